#pragma once

#include "drives/dravik/commands/dravik_com_thread.h"
#include "model/family_drive_link.h"

#include <memory>

namespace zkx {
extern template class FamilyDriveLink<ZIV::DravikComThread>;
}

namespace dravik {

class DravikDocumentCore;

// The Dravik document's link: the thread made for the document's port, or
// the simulator's, taken back from a tool and connected. A thread that does
// not stop in time is let go detached; its own reference keeps it alive
// until it ends.
class DravikDriveLink : public zkx::FamilyDriveLink<ZIV::DravikComThread> {
public:
    explicit DravikDriveLink(DravikDocumentCore& core);

    bool MakeComThread() override;
    // One given back that found another drive leaves the document.
    void ReturnComThread(std::shared_ptr<InverterComThread> thread) override;
    // Queues the connect for the document's port and starts the connect timer.
    bool StartConnect() override;

private:
    DravikDocumentCore& core_;
};

} // namespace dravik
