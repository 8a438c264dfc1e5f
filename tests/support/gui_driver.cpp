/*
 * Drives wxWidgets windows from within the test's own process, so waiting means running the event
 * loop, which PumpUntil does for the other helpers. Simulated input is followed by a short pump
 * that gives handlers time to run. A modal dialog blocks its caller, so its answer is arranged
 * beforehand: ShowModalAndRun queues an action, ModalAnswer polls with a timer and
 * FileDialogAnswer hooks into modal dialogs. Each of these three has a time limit that ends a
 * stuck dialog.
 */
#include "support/gui_driver.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace zktest {

// done() is tested before the clock, so a condition that already holds succeeds even with a zero
// time-out. The limit is checked only between rounds, so a slow handler can overrun it.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // With true, a call made while another yield is running returns quietly instead of raising
        // an assertion.
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

void Pump(std::chrono::milliseconds duration)
{
    // The condition never holds, so the full time is used and the false result means nothing.
    PumpUntil([] { return false; }, duration);
}

bool Click(wxWindow* window)
{
    if (!PumpUntil([window] { return window->IsShownOnScreen(); }))
        return false;
    // A window that has just been mapped may not take input yet.
    Pump(200ms);
    wxUIActionSimulator simulator;
    const wxRect rect = window->GetScreenRect();
    simulator.MouseMove(rect.GetX() + rect.GetWidth() / 2, rect.GetY() + rect.GetHeight() / 2);
    Pump(50ms);
    simulator.MouseClick();
    Pump(100ms);
    return true;
}

bool Type(wxWindow* window, const wxString& text)
{
    if (!PumpUntil([window] { return window->IsShownOnScreen(); }))
        return false;
    window->SetFocus();
    // The focus change needs events to take effect before the keys are sent.
    Pump(100ms);
    wxUIActionSimulator simulator;
    simulator.Text(text.utf8_str());
    Pump(100ms);
    return true;
}

bool RightClickOpensMenu(wxWindow& window, wxWindow& area, const wxPoint& client, int command)
{
    // A queued call runs inside the menu's own loop while the menu is up,
    // or only after the event when none came up.
    bool inside = true;
    bool menuShown = false;
    window.CallAfter([&] {
        if (!inside)
            return;
        menuShown = true;
        if (command != 0) {
            wxCommandEvent choice(wxEVT_MENU, command);
            window.GetEventHandler()->ProcessEvent(choice);
        }
        // Escape closes the menu, which lets the ProcessEvent call that opened it return.
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    wxContextMenuEvent event(wxEVT_CONTEXT_MENU, window.GetId(), area.ClientToScreen(client));
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
    inside = false;
    // Runs the queued call if no menu loop did. It refers to this function's locals, so it has to
    // run before they go.
    Pump(50ms);
    return menuShown;
}

int ShowModalAndRun(wxDialog& dialog, const std::function<void()>& action, std::chrono::milliseconds timeout)
{
    wxTimer guard;
    // Fires from the dialog's own modal loop; EndModal is valid only while the dialog is modal,
    // hence the check.
    guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
        if (dialog.IsModal())
            dialog.EndModal(wxID_ABORT);
    });
    guard.StartOnce(static_cast<int>(timeout.count()));
    // ShowModal does not return until the dialog ends, so the action is queued first and runs
    // inside its loop.
    dialog.CallAfter([&dialog, action] {
        if (PumpUntil([&dialog] { return dialog.IsShownOnScreen(); }))
            action();
    });
    const int result = dialog.ShowModal();
    guard.Stop();
    return result;
}

// The smaller of the rows left from the top one and the page size: 20 rows with row 15 on top and
// a page of 8 give 5, with row 0 on top 8.
int WholeRowsShown(wxListCtrl& list)
{
    // A page is what the rows' area holds whole, scroll bars left out.
    return std::min(list.GetItemCount() - static_cast<int>(list.GetTopItem()), list.GetCountPerPage());
}

bool TakeScreenshot(const std::string& path)
{
    // Lets pending paints finish, so the picture shows the windows' current state.
    wxTheApp->Yield(true);
    const std::string command = "import -window root '" + path + "'";
    return std::system(command.c_str()) == 0;
}

wxDialog* ShownModalDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal() && dialog->IsShownOnScreen())
            return dialog;
    return nullptr;
}

ModalAnswer::ModalAnswer(std::function<void(wxDialog&)> action, std::chrono::milliseconds timeout)
    : action_(std::move(action)), poll_(std::make_unique<wxTimer>()), guard_(std::make_unique<wxTimer>())
{
    poll_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        wxDialog* dialog = ShownModalDialog();
        if (!dialog)
            return;
        // Stopped before the action runs, because the action may pump events and a further tick
        // would then run it a second time.
        poll_->Stop();
        answered_ = true;
        action_(*dialog);
    });
    poll_->Start(50);
    // An answer does not stop this one-shot timer: when it fires, it ends whatever dialogs are
    // modal then, answered or not.
    guard_->Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
                dialog->EndModal(wxID_ABORT);
    });
    guard_->StartOnce(static_cast<int>(timeout.count()));
}

ModalAnswer::~ModalAnswer()
{
    poll_->Stop();
    guard_->Stop();
}

// The answer is typed once the dialog has been up a moment, and again every
// second while it stays up: on a busy display a key typed before the dialog
// has the keyboard goes elsewhere. A dialog that takes no answer for a long
// time is cancelled, so the test fails instead of waiting for good.
class FileDialogAnswer::Hook : public wxModalDialogHook {
public:
    explicit Hook(const wxString& path) : path_(path)
    {
        Register();
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Answer(); });
        timer_.Start(100);
    }
    ~Hook() override { Unregister(); }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kSettle = 300ms;
    static constexpr auto kRetype = 1s;
    static constexpr auto kGiveUp = 60s;

    void Answer()
    {
        // typing_ keeps a tick that arrives while Char is still running from sending a second key.
        if (!shown_ || !shown_->IsShownOnScreen() || typing_)
            return;
        const Clock::time_point now = Clock::now();
        // The first tick that finds the dialog on screen only sets the path and starts the clock;
        // the confirming key waits for a later tick.
        if (!seenAt_) {
            seenAt_ = now;
            if (!path_.empty())
                shown_->SetPath(path_);
            return;
        }
        if (now - *seenAt_ >= kGiveUp) {
            ADD_FAILURE() << "the file dialog took no answer";
            shown_->EndModal(wxID_CANCEL);
            return;
        }
        // Counted from the first sighting, the key goes out at about 0.3 s, then 1.3 s, 2.3 s and
        // so on, until the dialog closes or 60 s have passed.
        if (now - *seenAt_ < kSettle || (typedAt_ && now - *typedAt_ < kRetype))
            return;
        typedAt_ = now;
        typing_ = true;
        wxUIActionSimulator().Char(path_.empty() ? WXK_ESCAPE : WXK_RETURN);
        typing_ = false;
    }
    int Enter(wxDialog* dialog) override
    {
        // A modal dialog of another kind makes this null, so no key is typed at it.
        shown_ = dynamic_cast<wxFileDialog*>(dialog);
        seenAt_.reset();
        typedAt_.reset();
        // wxID_NONE lets the dialog open as usual; another value would become ShowModal's result
        // without showing it.
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == shown_)
            shown_ = nullptr;
    }

    wxString path_;
    wxFileDialog* shown_ = nullptr;
    std::optional<Clock::time_point> seenAt_;
    std::optional<Clock::time_point> typedAt_;
    bool typing_ = false;
    wxTimer timer_;
};

FileDialogAnswer::FileDialogAnswer(const wxString& path) : hook_(std::make_unique<Hook>(path)) {}

// Defined here, where Hook is a complete type, as unique_ptr needs to delete it.
FileDialogAnswer::~FileDialogAnswer() = default;

} // namespace zktest
