#pragma once

// Gives a tool operation (a firmware update, a parameter dialog) a
// document's drive link for as long as the guard lives, in one of two ways:
// - offline: the document's communication thread is shut down, the tool
//   connects on its own, and the destructor lets the document reconnect;
// - borrowed: the running thread is taken from the document, the tool
//   queues its commands on it, and the destructor hands it back.
// A document without a device port or without a thread is left alone, and
// the tool asks the user for a port. GUI thread only; lives on the stack.

#include "model/port_chooser.h"
#include "zk/app/app_services.h"

#include <cstdint>
#include <memory>
#include <string>

class InverterComThread;

namespace zkx {

class InverterDocumentCore;

class DocumentOfflineGuard {
public:
    // Takes the document offline; null guards nothing (borrowers then Attach).
    explicit DocumentOfflineGuard(InverterDocumentCore* document);
    DocumentOfflineGuard(const DocumentOfflineGuard&) = delete;
    DocumentOfflineGuard& operator=(const DocumentOfflineGuard&) = delete;
    // Restores the document, then releases a thread it still holds.
    ~DocumentOfflineGuard();

    // A document guarded before is restored first, so a thread never goes
    // back to another document than the one it came from.
    void TakeOffline(InverterDocumentCore* document);
    void Attach(InverterDocumentCore* document);

    // The borrowed thread, or null.
    InverterComThread* GetComThread() const { return thread_.get(); }

    // The document's own port string when it has a device port; else the
    // user's choice (empty after Cancel), offered with the last choice over
    // parent and kept as the new last choice only on OK and with a parent.
    std::wstring GetPortString(PortChooser& chooser, zk::WindowHandle parent, const std::wstring& title,
                               const std::wstring& prompt, int32_t familyFilter, bool tcpExcluded) const;

    // The document taken offline stays so when the guard ends: a document
    // deleted next need not log in again only to close the link. A borrowed
    // thread still goes back.
    void KeepOffline();

    // At most once per guarding: true when a borrowed thread went back, else
    // the document's reconnect result; false when there is nothing to restore.
    bool Restore();

    // Lets a held thread go without giving it back: its replies go nowhere
    // from now on and it is asked to stop. When its loop does not end
    // within kReleaseTries x kReleaseWaitMs it is dropped all the same; the
    // thread's own reference keeps it alive until it ends on its own.
    void ReleaseComThread();

    static constexpr std::uint32_t kReleaseTries = 100;
    static constexpr std::uint32_t kReleaseWaitMs = 50;

private:
    bool active_ = false;
    InverterDocumentCore* document_ = nullptr;
    std::shared_ptr<InverterComThread> thread_;
};

} // namespace zkx
