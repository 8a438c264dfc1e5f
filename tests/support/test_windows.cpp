#include "support/test_windows.h"

#include "shell/inverter_doc_view_frame.h"
#include "shell/inverter_document.h"
#include "shell/main_panel.h"

#include <wx/menu.h>
#include <wx/weakref.h>

namespace zktest {

namespace {

// A plain frame built from the request, with default position, size and style.
class RecordingFrame : public InverterDocViewFrame {
public:
    explicit RecordingFrame(const WindowRequest& request)
        : InverterDocViewFrame(request.document, request.view, request.parent, wxID_ANY, request.title,
                               wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, request.name)
    {
    }
};

// Adds no content of its own; it carries kPaneName, by which a test can find it.
class RecordingPane : public MainPanel {
public:
    explicit RecordingPane(const WindowRequest& request)
        : MainPanel(request.document, request.parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                    RecordingWindows::kPaneName)
    {
    }
    void RefreshValues() override {}
    wxWindow* GetHostWindow() override { return this; }
};

// Handles its item on the owner's top-level window while it lives.
class RecordingMenu : public PaneMenuHandler {
public:
    // Bound to the top-level window, since menu events travel up to it from the window that showed
    // the menu. Without an owner the menu is still counted, but handles nothing.
    RecordingMenu(RecordingWindows& windows, wxWindow* owner)
        : windows_(windows), owner_(owner ? wxGetTopLevelParent(owner) : nullptr)
    {
        ++windows_.menusAlive;
        if (owner_)
            owner_->Bind(wxEVT_MENU, &RecordingMenu::OnItem, this, RecordingWindows::kMenuItemId);
    }
    ~RecordingMenu() override
    {
        --windows_.menusAlive;
        // Undoes the constructor's Bind with the same arguments; left bound, the window would call
        // a destroyed handler.
        if (owner_)
            owner_->Unbind(wxEVT_MENU, &RecordingMenu::OnItem, this, RecordingWindows::kMenuItemId);
    }
    wxMenu* CreateMenu(wxMenu* menu) override
    {
        // Adds to the caller's menu when one is given, else to a new one, and answers the menu
        // used.
        if (menu == nullptr)
            menu = new wxMenu;
        menu->Append(RecordingWindows::kMenuItemId, RecordingWindows::kMenuItemLabel);
        return menu;
    }

private:
    void OnItem(wxCommandEvent&) { ++windows_.menuCommands; }

    RecordingWindows& windows_;
    // Becomes null when the window is destroyed first, so the destructor then skips Unbind.
    wxWeakRef<wxWindow> owner_;
};

} // namespace

void RecordingWindows::SetInto(WindowMakers& makers)
{
    makers.Set(WindowKey::ControlFrame, [this](const WindowRequest& request) -> InverterDocViewFrame* {
        made.push_back({WindowKey::ControlFrame, request});
        return new RecordingFrame(request);
    });
    makers.Set(WindowKey::ActualValuesMainPanel, [this](const WindowRequest& request) -> MainPanel* {
        made.push_back({WindowKey::ActualValuesMainPanel, request});
        return new RecordingPane(request);
    });
    makers.Set(WindowKey::ParameterMenu, [this](const WindowRequest& request) -> std::unique_ptr<PaneMenuHandler> {
        made.push_back({WindowKey::ParameterMenu, request});
        return std::make_unique<RecordingMenu>(*this, request.parent);
    });
    // Opens no dialog: the answer is read from dialogAnswer at the time of the call, so a test may
    // change it after SetInto.
    makers.Set(WindowKey::ProfinetNameDialog, [this](const WindowRequest& request) {
        made.push_back({WindowKey::ProfinetNameDialog, request});
        return dialogAnswer;
    });
}

} // namespace zktest
