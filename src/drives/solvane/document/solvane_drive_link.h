#pragma once

#include "drives/solvane/commands/solvane_com_thread.h"
#include "model/family_drive_link.h"

#include <functional>
#include <memory>

namespace zkx {
extern template class FamilyDriveLink<Solvane::SolvaneComThread>;
}

namespace Solvane {

class SolvaneDocumentCore;

// The Solvane document's link: the thread made for the document's port, or
// by the simulator, taken back from a tool and connected. A thread that
// does not stop in time is only forgotten: the worker's own reference keeps
// it, its connection and the oscilloscope links alive until it ends, and it
// no longer reaches the document.
class SolvaneDriveLink : public zkx::FamilyDriveLink<SolvaneComThread> {
public:
    // How the document gets a thread; tests put recording threads in place.
    struct ThreadMaker {
        std::function<bool()> libraryCopyFree;
        std::function<std::shared_ptr<SolvaneComThread>()> make;
    };

    SolvaneDriveLink(SolvaneDocumentCore& core, ThreadMaker maker);

    bool MakeComThread() override;
    void ReturnComThread(std::shared_ptr<InverterComThread> thread) override;
    // Queues the connect and starts the connect timer, whose expiry does
    // nothing: the connect's reply alone ends the attempt.
    bool StartConnect() override;
    // False, keeping the thread, when the document has one already.
    bool Reconnect() override;

private:
    SolvaneDocumentCore& core_;
    ThreadMaker threadMaker_;
};

} // namespace Solvane
