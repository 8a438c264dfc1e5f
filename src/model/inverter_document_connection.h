#pragma once

#include "model/device_port.h"
#include "model/document_state.h"

#include <string>

namespace zkx {

class InverterDocumentCore;

// How a document connects to its drive and lets go of it: the port it
// connects to, the thread it stops or shuts down, and whether a lent thread
// is on its way back. The thread itself is the family's. GUI thread only.
class DocumentConnection {
public:
    explicit DocumentConnection(InverterDocumentCore& core) : core_(core) {}
    DocumentConnection(const DocumentConnection&) = delete;
    DocumentConnection& operator=(const DocumentConnection&) = delete;

    const DevicePort& GetDevicePort() const { return devicePort_; }
    void SetDevicePort(const DevicePort& port) { devicePort_ = port; }
    bool HasDevicePort() const { return devicePort_.IsValid(); }
    bool IsSimulator() const { return devicePort_.IsSimulator(); }
    // The values are not what a drive has now: the document is a file, a
    // drive let go of, or a drive whose link is down or lent to a tool.
    // Every value display reads this; the family tells the listeners of
    // document_notification::kCommunicationState whenever it may change.
    bool AreValuesStale() const;

    // An empty text reconnects the current port; false when connected, for
    // a file, or when the thread cannot run (the document is then
    // disconnected).
    bool ConnectTo(const std::wstring& portText);
    // The thread goes and the port is cleared; the state stays.
    void Disconnect();
    void ShutDownComThread();
    // Refused for a ready document. Unsaved edits stay marked modified, so
    // the close still asks for them.
    bool StopCommunication(DocumentState state);
    // While a lent thread becomes the document's again: views that would
    // react to a reconnection hold back.
    bool IsThreadReturning() const { return threadReturning_; }
    void SetThreadReturning(bool returning) { threadReturning_ = returning; }

private:
    InverterDocumentCore& core_;
    DevicePort devicePort_;
    bool threadReturning_ = false;
};

} // namespace zkx
