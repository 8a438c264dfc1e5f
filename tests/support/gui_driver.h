#pragma once

// Helpers that drive real windows the way a person would: pump events until
// something shows, click, type, answer a modal dialog, take a screenshot.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class wxDialog;
class wxListCtrl;
class wxPoint;
class wxString;
class wxTimer;
class wxWindow;

namespace zktest {

using namespace std::chrono_literals;

// Runs pending events until done() holds or the time is up; answers done().
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s);

// Runs events for the given time.
void Pump(std::chrono::milliseconds duration);

// Waits until the window is on screen, then moves the mouse to its centre
// and clicks; false when it never showed.
bool Click(wxWindow* window);

// Gives the window the focus and types the text as key presses.
bool Type(wxWindow* window, const wxString& text);

// A right click at a point of area (its client coordinates) as window's
// context-menu event; true when a menu came up. With a command, the menu
// chooses it before it is dismissed.
bool RightClickOpensMenu(wxWindow& window, wxWindow& area, const wxPoint& client, int command = 0);

// Shows the dialog modally and runs action once it is on screen. A guard
// ends the dialog with wxID_ABORT after the time-out so a test never hangs.
int ShowModalAndRun(wxDialog& dialog, const std::function<void()>& action,
                    std::chrono::milliseconds timeout = 10s);

// The modal dialog on screen, or nullptr.
wxDialog* ShownModalDialog();

// Answers a modal dialog that code under test shows itself: the action runs
// on the first modal dialog on screen, from within its modal loop. While the
// object lives a guard ends every modal dialog with wxID_ABORT after the
// time-out, so a test never hangs.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(wxDialog&)> action, std::chrono::milliseconds timeout = 20s);
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;
    bool Answered() const { return answered_; }

private:
    std::function<void(wxDialog&)> action_;
    std::unique_ptr<wxTimer> poll_;
    std::unique_ptr<wxTimer> guard_;
    bool answered_ = false;
};

// Answers every file dialog shown while the object lives, as a person
// would: the path typed in and confirmed with Return, or, for an empty path,
// Escape.
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(const wxString& path);
    ~FileDialogAnswer();
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

private:
    class Hook;
    std::unique_ptr<Hook> hook_;
};

// How many rows a report list shows whole: below the header and above a
// horizontal scroll bar.
int WholeRowsShown(wxListCtrl& list);

// Writes a PNG of the whole test display; false when it could not.
bool TakeScreenshot(const std::string& path);

} // namespace zktest
