/*
 * Runs posted events on the calling thread and shuts a communication thread down: detach its
 * replies, request the stop, wait, then drain.
 */
#include "probe_ziv_thread.h"

#include "probe.h"

#include "drives/dravik/commands/dravik_com_thread.h"

#include <wx/app.h>

namespace zkprobe {

void DeliverReplies()
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    while (app != nullptr && app->HasPendingEvents())
        app->ProcessPendingEvents();
}

bool StopProbeThread(ZIV::DravikComThread& thread)
{
    thread.ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    thread.RequestStop();
    const bool stopped = thread.WaitUntilStopped(50, 50);
    // Replies posted before the exchange may still be queued, so they run here even after a
    // timeout.
    DeliverReplies();
    if (!stopped)
        PrintError(L"the thread did not stop in time");
    return stopped;
}

} // namespace zkprobe
