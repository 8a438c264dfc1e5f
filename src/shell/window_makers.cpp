/*
 * Keeps the makers that build windows by key, and the pointer to the table in force. KindOf sorts
 * a key into one of five kinds, and each kind has its own map; Set stores a maker only where
 * Accepts agrees, and the Make methods and RunDialog look it up through Found.
 * WindowMakersInstallation swaps the table in force for its lifetime.
 */
#include "shell/window_makers.h"

#include "zk/app/software_errors.h"

#include <wx/defs.h>

namespace {

WindowMakers* installedMakers = nullptr;

} // namespace

// Relies on the order of the WindowKey enumerators: each test names the last key of its group.
// ParameterMenu lies past the last task bar panel but not past InternalOscilloscopeMenu, so it is
// a menu. A key added behind a group's last one counts as the next kind until the bound here is
// moved.
WindowKind KindOf(WindowKey key)
{
    if (key <= WindowKey::ParameterFrame)
        return WindowKind::kToolFrame;
    if (key <= WindowKey::SimulationMainPanel)
        return WindowKind::kPane;
    if (key <= WindowKey::InternalOscilloscopeControlPanelOffline)
        return WindowKind::kTaskBarPanel;
    if (key <= WindowKey::InternalOscilloscopeMenu)
        return WindowKind::kMenu;
    return WindowKind::kDialog;
}

bool WindowMakers::Accepts(WindowKey key, WindowKind kind) const
{
    if (KindOf(key) == kind)
        return true;
    zk::ReportInternalError(__FILE__, __LINE__);
    return false;
}

bool WindowMakers::Has(WindowKey key) const
{
    switch (KindOf(key)) {
    case WindowKind::kToolFrame: return frames_.contains(key);
    case WindowKind::kPane: return panes_.contains(key);
    case WindowKind::kTaskBarPanel: return taskBarPanels_.contains(key);
    case WindowKind::kMenu: return menus_.contains(key);
    case WindowKind::kDialog: return dialogs_.contains(key);
    }
    return false;
}

template <class Table>
bool WindowMakers::Found(const Table& table, WindowKey key)
{
    if (table.contains(key))
        return true;
    // insert answers true only for a key not yet in the set, which limits the report to one per
    // key.
    if (reported_.insert(key).second)
        zk::ReportUnexpectedCase(static_cast<long long>(key), __FILE__, __LINE__);
    return false;
}

InverterDocViewFrame* WindowMakers::MakeFrame(WindowKey key, const WindowRequest& request)
{
    return Found(frames_, key) ? frames_.at(key)(request) : nullptr;
}

MainPanel* WindowMakers::MakePane(WindowKey key, const WindowRequest& request)
{
    return Found(panes_, key) ? panes_.at(key)(request) : nullptr;
}

wxWindow* WindowMakers::MakeTaskBarPanel(WindowKey key, const WindowRequest& request)
{
    return Found(taskBarPanels_, key) ? taskBarPanels_.at(key)(request) : nullptr;
}

std::unique_ptr<PaneMenuHandler> WindowMakers::MakeMenu(WindowKey key, const WindowRequest& request)
{
    return Found(menus_, key) ? menus_.at(key)(request) : nullptr;
}

int WindowMakers::RunDialog(WindowKey key, const WindowRequest& request)
{
    return Found(dialogs_, key) ? dialogs_.at(key)(request) : wxID_CANCEL;
}

WindowMakers& CurrentWindowMakers()
{
    static WindowMakers none;
    return installedMakers ? *installedMakers : none;
}

// previous_ is initialised before the body overwrites the pointer. Installations must end in
// reverse order, and the makers must outlive theirs.
WindowMakersInstallation::WindowMakersInstallation(WindowMakers& makers) : previous_(installedMakers)
{
    installedMakers = &makers;
}

WindowMakersInstallation::~WindowMakersInstallation()
{
    installedMakers = previous_;
}
