#include "zkx/console/console_panels.h"

#include "zk/log/run_log.h"

#include <wx/event.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace zkx {
namespace {

using PanelEntry = std::pair<wxEvtHandler*, int>;

// Panes come and go on the GUI thread while any thread's log line notifies
// them; a pane leaves the list before it is destroyed, so no event is queued
// to it once it is gone.
struct Panels {
    std::mutex guard;
    std::vector<PanelEntry> entries;
};

Panels& ThePanels()
{
    static Panels panels;
    return panels;
}

} // namespace

void RegisterConsolePanel(wxEvtHandler* panel)
{
    const PanelEntry entry{panel, kConsoleLinesChangedId};
    {
        Panels& panels = ThePanels();
        const std::lock_guard lock(panels.guard);
        if (std::find(panels.entries.begin(), panels.entries.end(), entry) == panels.entries.end())
            panels.entries.push_back(entry);
    }
    zk::TheRunLog().SetLineObserver(NotifyConsolePanels);
}

void UnregisterConsolePanel(wxEvtHandler* panel)
{
    Panels& panels = ThePanels();
    const std::lock_guard lock(panels.guard);
    std::erase_if(panels.entries, [panel](const PanelEntry& entry) { return entry.first == panel; });
}

void NotifyConsolePanels()
{
    // Queued, so each pane rereads the lines on the GUI thread.
    Panels& panels = ThePanels();
    const std::lock_guard lock(panels.guard);
    for (const auto& [panel, id] : panels.entries)
        wxQueueEvent(panel, new wxCommandEvent(wxEVT_TEXT_ENTER, id));
}

} // namespace zkx
