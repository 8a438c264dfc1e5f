#pragma once

#include <memory>

class InverterComThread;

namespace zkx {

class InverterDocumentCore;

// The document's link to its drive: the family's communication thread,
// made, started, lent to a tool and stopped, and the connect it queues. A
// family's core supplies its own; the bodies here are those of a document
// that has no thread. GUI thread only.
class DriveLink {
public:
    explicit DriveLink(InverterDocumentCore& core) : core_(core) {}
    DriveLink(const DriveLink&) = delete;
    DriveLink& operator=(const DriveLink&) = delete;
    virtual ~DriveLink() = default;

    // How often and how long a stop waits for the thread.
    static constexpr int kStopTries = 100;
    static constexpr int kStopWaitMs = 50;

    virtual bool MakeComThread() { return false; }
    virtual void DestroyComThread(int /*tries*/, int /*waitMs*/) {}
    virtual InverterComThread* GetComThread() const { return nullptr; }
    virtual bool HasComThread() const { return GetComThread() != nullptr; }
    virtual bool IsComThreadRunning() const { return false; }
    // Hands the running thread to a tool: it no longer serves the document,
    // which has no thread until the tool gives it back.
    virtual std::shared_ptr<InverterComThread> TakeComThread() { return nullptr; }
    virtual void ReturnComThread(std::shared_ptr<InverterComThread>) {}
    virtual bool StartComThread() { return false; }
    virtual bool StopComThread(int /*tries*/, int /*waitMs*/) { return true; }
    virtual bool StartConnect() { return false; }
    virtual bool IsConnected() const { return false; }
    // Makes and starts the thread, hands it the oscilloscope records and
    // queues the connect; false, and the link as it was, when the document's
    // thread is running already.
    virtual bool Reconnect();
    // Queues the stop of a running recording and pauses it at once; the
    // thread's stop notice finishes it. Never waits for the thread.
    virtual void StopDeviceScope();

private:
    InverterDocumentCore& core_;
};

} // namespace zkx
