/*
 * Binds two timer events to the main frame and, on each tick, asks a ready device document's drive
 * for values or has the panes read theirs again. Both handlers start from the same readiness test.
 * Start and Stop act on timer_ alone; the refresh timer's events come from a control outside this
 * class.
 */
#include "app/main_frame_ticks.h"

#include "app/main_frame.h"
#include "model/document_ids.h"
#include "shell/inverter_document.h"
#include "shell/main_panel.h"
#include "zkx/widgets/refresh_timer_ctrl.h"

namespace {

bool IsReadyDeviceDocumentShown(const MainFrame& frame)
{
    const InverterDocument* document = frame.GetDeviceDocument();
    return frame.HasView() && document && document->Core().GetState() == zkx::DocumentState::kReady;
}

} // namespace

MainFrameTicks::MainFrameTicks(MainFrame& frame) : frame_(frame), timer_(&frame, MainFrame::kTimerId)
{
    frame.Bind(wxEVT_TIMER, &MainFrameTicks::OnTimer, this, MainFrame::kTimerId);
    frame.Bind(zkxEVT_REFRESH_TIMER, &MainFrameTicks::OnRefreshTimer, this, MainFrame::kRefreshTimerId);
}

void MainFrameTicks::Start()
{
    timer_.Start(MainFrame::kTimerMilliseconds);
}

void MainFrameTicks::Stop()
{
    timer_.Stop();
}

void MainFrameTicks::OnTimer(wxTimerEvent&)
{
    if (IsReadyDeviceDocumentShown(frame_)) {
        zkx::InverterDocumentCore& core = frame_.GetDeviceDocument()->Core();
        core.Drive().RequestValue(zkx::kDriveStateId);
        // The active data set is requested only where the document has such a parameter.
        if (core.Values().HasParameter(zkx::kActiveDataSetId))
            core.Drive().RequestValue(zkx::kActiveDataSetId);
    }
    // Runs on each tick, ready or not, so the commands also follow a document that has gone.
    frame_.GetMenus().UpdateDeviceCommands();
}

void MainFrameTicks::OnRefreshTimer(wxCommandEvent&)
{
    if (!IsReadyDeviceDocumentShown(frame_))
        return;
    frame_.GetSideBarController().RefreshValues();
    if (MainPanel* pane = frame_.GetCurrentPane())
        pane->RefreshValues();
}
