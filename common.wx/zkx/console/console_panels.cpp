#include "zkx/console/console_panels.h"

#include "zk/log/run_log.h"

#include <wx/event.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace zkx {
namespace {

using PanelEntry = std::pair<wxEvtHandler*, int>;

std::vector<PanelEntry>& Panels()
{
    static std::vector<PanelEntry> panels;
    return panels;
}

} // namespace

void RegisterConsolePanel(wxEvtHandler* panel)
{
    const PanelEntry entry{panel, kConsoleLinesChangedId};
    auto& panels = Panels();
    if (std::find(panels.begin(), panels.end(), entry) == panels.end())
        panels.push_back(entry);
    zk::TheRunLog().SetLineObserver(NotifyConsolePanels);
}

void UnregisterConsolePanel(wxEvtHandler* panel)
{
    auto& panels = Panels();
    panels.erase(std::remove_if(panels.begin(), panels.end(),
                                [panel](const PanelEntry& entry) { return entry.first == panel; }),
                 panels.end());
}

void NotifyConsolePanels()
{
    for (const auto& [panel, id] : Panels())
        wxQueueEvent(panel, new wxCommandEvent(wxEVT_TEXT_ENTER, id));
}

} // namespace zkx
