#include "probe_dravik_link_document.h"

#include "probe_ziv_arguments.h"

#include "drives/dravik/commands/dravik_post_helpers.h"

namespace zkprobe {

namespace {
// The pseudo id whose answer says the read is through.
constexpr zkx::NativeID kLinkedReadComplete = 0x10001;
} // namespace

bool LinkedDravikDocument::MakeComThread()
{
    if (thread_)
        return false;
    thread_ = std::make_shared<ZIV::DravikComThread>(ProbeServices(settings_));
    return true;
}

void ReadingMainWindow::RequestReadParameters(zkx::InverterDocumentCore& document)
{
    auto& dravik = static_cast<dravik::DravikDocumentCore&>(document);
    bool queued = dravik.GetComThread() != nullptr;
    for (const zkx::NativeID id : dravik.GetReadIds())
        queued = queued && ZIV::PostValueRequest(dravik.GetComThread(), id);
    queued = queued && ZIV::PostValueRequest(dravik.GetComThread(), kLinkedReadComplete);
    if (!queued && document.GetState() == zkx::DocumentState::kConnected)
        document.StopCommunication(zkx::DocumentState::kDisconnected);
}

} // namespace zkprobe
