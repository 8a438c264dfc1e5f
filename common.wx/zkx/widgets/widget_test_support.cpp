/*
 * Opens value popups, sends keys to them and follows the keyboard focus, so that tests can edit a
 * field as a user does. EnterInPopup joins the smaller helpers: it opens the popup, finds it
 * through OpenPopup, presses Enter through PressInPopup and cleans up. FocusAfterEachEdit stands
 * apart and runs its edits inside a modal dialog.
 */
#include "zkx/widgets/widget_test_support.h"

#include "zkx/widgets/text_edit_with_unit_popup_window.h"
#include "zkx/widgets/text_with_unit_ctrl.h"

#include "support/gui_driver.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <X11/Xlib.h>

namespace zkx::test {

using namespace std::chrono_literals;

TextEditWithUnitPopupWindow* OpenPopup(TextWithUnitCtrl* field)
{
    // A popup that is finished may still be among the children, so being a child is not enough: it
    // must also be shown and not done.
    for (wxWindow* child : field->GetChildren())
        if (auto* popup = dynamic_cast<TextEditWithUnitPopupWindow*>(child))
            if (popup->IsShown() && !popup->IsDone())
                return popup;
    return nullptr;
}

void MovePointerAway()
{
    if (Display* display = XOpenDisplay(nullptr)) {
        const int screen = DefaultScreen(display);
        // The last pixel is one less than the size: 1919 for a width of 1920. With None as source
        // window the pointer moves wherever it was.
        XWarpPointer(display, None, RootWindow(display, screen), 0, 0, 0, 0, DisplayWidth(display, screen) - 1,
                     DisplayHeight(display, screen) - 1);
        // Closing the connection also sends the queued move; without a display nothing happens at
        // all.
        XCloseDisplay(display);
    }
}

void PressInPopup(TextEditWithUnitPopupWindow* popup, int keyCode, int modifiers)
{
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = keyCode;
    key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    key.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
    key.m_altDown = (modifiers & wxMOD_ALT) != 0;
    key.SetEventObject(popup->GetTextField());
    popup->GetTextField()->GetEventHandler()->ProcessEvent(key);
}

bool EnterInPopup(TextWithUnitCtrl* field, const wxString& text)
{
    if (!field->OpenEditPopup(text, false))
        return false;
    TextEditWithUnitPopupWindow* popup = OpenPopup(field);
    if (!popup)
        return false;
    PressInPopup(popup, WXK_RETURN);
    // Read before the pending events run, since these may delete the popup. One that refused the
    // text is cancelled, so none stays open for the next call.
    const bool closed = popup->IsDone();
    if (!closed)
        popup->Cancel();
    wxTheApp->ProcessPendingEvents();
    return closed;
}

std::string FocusAfterEachEdit(const std::function<wxWindow*(wxWindow* parent)>& makeField,
                               const std::vector<std::function<void(wxWindow* field)>>& edits)
{
    wxDialog dialog(nullptr, wxID_ANY, "focus", wxPoint(20, 20), wxSize(300, 200));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* before = new wxTextCtrl(&dialog, wxID_ANY);
    wxWindow* field = makeField(&dialog);
    auto* after = new wxTextCtrl(&dialog, wxID_ANY);
    // Creation order sets the tab order, so the field lies between the two text controls and
    // either direction can be told apart.
    for (wxWindow* window : {static_cast<wxWindow*>(before), field, static_cast<wxWindow*>(after)})
        sizer->Add(window, 0, wxALL, 5);
    dialog.SetSizer(sizer);
    dialog.Layout();
    std::string reached;
    zktest::ShowModalAndRun(dialog, [&] {
        for (const auto& edit : edits) {
            field->SetFocus();
            // Gives up after a second and goes on, so a field that never gets the focus cannot
            // hang the test.
            zktest::PumpUntil([&] { return wxWindow::FindFocus() == field; }, 1s);
            edit(field);
            zktest::PumpUntil([&] { return wxWindow::FindFocus() == before || wxWindow::FindFocus() == after; },
                              1s);
            // Two edits that leave forwards and then backwards give "after before "; focus that
            // stays in the field or goes elsewhere gives "? ".
            reached += wxWindow::FindFocus() == before ? "before " : wxWindow::FindFocus() == after ? "after " : "? ";
        }
        dialog.EndModal(wxID_OK);
    });
    return reached;
}

} // namespace zkx::test
