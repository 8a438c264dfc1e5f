/*
 * Creates the link's communication thread, refusing a second while one exists, and defers a
 * requested read to the event loop.
 */
#include "probe_dravik_link_document.h"

#include "probe_document_read.h"
#include "probe_ziv_arguments.h"

namespace zkprobe {

bool ProbeLink::MakeComThread()
{
    if (thread_)
        return false;
    thread_ = std::make_shared<ZIV::DravikComThread>(ProbeServices(settings_));
    return true;
}

void ReadingMainWindow::RequestReadParameters(zkx::InverterDocumentCore& document)
{
    CallAfter([&document] { ReadIdentifiedDocument(document); });
}

} // namespace zkprobe
