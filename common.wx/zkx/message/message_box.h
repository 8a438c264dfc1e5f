#pragma once

#include "zk/app/app_services.h"
#include "zk/message/message_style.h"

#include <wx/string.h>

#include <atomic>
#include <functional>
#include <vector>

class wxWindow;

namespace zkx {

// Every show function runs one modal MessageDialog and answers the id of the
// button (or command) that ended it. Each message is also logged, so it stays
// in a batch run's log; in a quiet run it is only logged, and the function
// answers what Escape would (else the first button). GUI thread only.

// The error box: caption "Error - <application>"; with detail lines it is resizable.
int ShowMessageBox(wxWindow* parent, const wxString& text, const std::vector<wxString>* details,
                   zk::MessageStyle style);
int ShowMessageDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style);
// Buttons OK and Abort.
int ShowOkAbortDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style,
                      const wxString& label1, const wxString& label2);
// Buttons Save, the caller's id, and Abort.
int ShowSaveQuestionDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style,
                           const wxString& label1, int id2, const wxString& label2, const wxString& label3);
int ShowSingleButtonDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style,
                           int id, const wxString& label);
int ShowCustomButtonDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style,
                           const std::array<zk::CallerButton, 4>& buttons);

// The error box as it is, without logging and whatever the run's switches.
int RunMessageBox(wxWindow* parent, const wxString& text, const std::vector<wxString>* details,
                  zk::MessageStyle style);

// "Error - " and the application's display name.
wxString GetErrorCaption();

// The software-error reports E99999 and E99998, with the place in the source.
void ReportInternalError(const char* sourceFile, int line);
void ReportUnexpectedCase(long long value, const char* sourceFile, int line);

// The services the foundation reports through, on the toolkit: errors go to
// the run log, boxes to the program's message box, tasks for the GUI thread
// through the application's event loop, and the access level to the settings
// store. The application adds its command-line switches.
class ToolkitAppServices : public zk::AppServices {
public:
    std::wstring GetDisplayName() const override;

    int GetAccessLevel() const override { return accessLevel_; }
    bool SetAccessLevel(int level) override;
    // The level stored by an earlier run, when it is one that can be set.
    void RestoreAccessLevel();
    std::wstring GetDeveloperPath(std::wstring_view fileName) const override;

    void LogError(std::wstring_view line) override;
    int ShowMessageBox(zk::WindowHandle parent, std::wstring_view message, const std::vector<std::wstring>* details,
                       zk::MessageStyle style) override;

    bool IsGuiThread() const override;
    // Posted with CallAfter; without an application object it runs at once.
    void RunOnGuiThread(std::function<void()> task) override;

private:
    std::atomic<int> accessLevel_{zk::kStartAccessLevel};
};

} // namespace zkx
