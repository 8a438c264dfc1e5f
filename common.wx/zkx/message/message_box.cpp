/*
 * Shows modal message dialogs, logging the text first and giving a computed answer in quiet runs.
 * The variants with caller buttons meet in RunCallerButtonDialog. The error box has two layers:
 * ShowMessageBox logs and decides about quiet runs, RunMessageBox just shows. ToolkitAppServices
 * passes the foundation's requests to the toolkit and enters at the lower layer, so a message its
 * caller has logged is not logged again.
 */
#include "zkx/message/message_box.h"

#include "zk/app/app_services.h"
#include "zk/app/software_errors.h"
#include "zk/language/resources_folder.h"
#include "zk/log/run_log.h"
#include "zk/message/message_box_texts.h"
#include "zkx/message/message_dialog.h"
#include "zkx/settings/access_level_setting.h"

#include <wx/app.h>
#include <wx/thread.h>

#include <optional>
#include <utility>

namespace zkx {
namespace {

// The quiet answer is worked out from the same style and buttons as the dialog, so both paths
// answer from one set of ids. Unused places in the array hold an empty CallerButton.
int RunCallerButtonDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style,
                          const std::array<zk::CallerButton, 4>& buttons)
{
    zk::LogMessage(text.ToStdWstring());
    if (zk::CurrentAppServices().IsQuiet())
        return zk::QuietAnswer(zk::CallerButtonLayout(style, buttons));
    MessageDialog dialog(parent, text, caption, style, buttons);
    return dialog.ShowModal();
}

zk::CallerButton Button(int id, const wxString& label)
{
    return {id, label.ToStdWstring()};
}

} // namespace

int ShowMessageBox(wxWindow* parent, const wxString& text, const std::vector<wxString>* details,
                   zk::MessageStyle style)
{
    // Logged before the quiet test, so the text and its details are kept in either case. Error
    // boxes use LogError, the other dialogs LogMessage.
    zk::LogError(text.ToStdWstring());
    if (details) {
        for (const wxString& line : *details)
            zk::LogError(line.ToStdWstring());
    }
    if (zk::CurrentAppServices().IsQuiet())
        return zk::QuietAnswer(zk::StandardLayout(style));
    return RunMessageBox(parent, text, details, style);
}

int RunMessageBox(wxWindow* parent, const wxString& text, const std::vector<wxString>* details,
                  zk::MessageStyle style)
{
    // The pointer decides, not the number of lines: an empty list makes the box resizable too. The
    // other style bits stay as given.
    if (details)
        style |= zk::message_style::kResizable;
    MessageDialog dialog(parent, text, GetErrorCaption(), style);
    dialog.AddDetailList(details);
    return dialog.ShowModal();
}

int ShowMessageDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style)
{
    zk::LogMessage(text.ToStdWstring());
    if (zk::CurrentAppServices().IsQuiet())
        return zk::QuietAnswer(zk::StandardLayout(style));
    MessageDialog dialog(parent, text, caption, style);
    return dialog.ShowModal();
}

int ShowOkAbortDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style,
                      const wxString& label1, const wxString& label2)
{
    return RunCallerButtonDialog(parent, text, caption, style,
                                 {Button(zk::message_id::kOk, label1), Button(zk::message_id::kAbort, label2), {}, {}});
}

int ShowSaveQuestionDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style,
                           const wxString& label1, int id2, const wxString& label2, const wxString& label3)
{
    // The answer is the id and not the label, so id2 should differ from kSave and kAbort if the
    // caller is to tell the buttons apart.
    return RunCallerButtonDialog(
        parent, text, caption, style,
        {Button(zk::message_id::kSave, label1), Button(id2, label2), Button(zk::message_id::kAbort, label3), {}});
}

int ShowSingleButtonDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style,
                           int id, const wxString& label)
{
    return RunCallerButtonDialog(parent, text, caption, style, {Button(id, label), {}, {}, {}});
}

int ShowCustomButtonDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style,
                           const std::array<zk::CallerButton, 4>& buttons)
{
    return RunCallerButtonDialog(parent, text, caption, style, buttons);
}

wxString GetErrorCaption()
{
    return texts::error_message::Title.Format1(zk::CurrentAppServices().GetDisplayName());
}

void ReportInternalError(const char* sourceFile, int line)
{
    zk::ReportInternalError(sourceFile, line);
}

void ReportUnexpectedCase(long long value, const char* sourceFile, int line)
{
    zk::ReportUnexpectedCase(value, sourceFile, line);
}

std::wstring ToolkitAppServices::GetDisplayName() const
{
    // Empty while no application object exists, so captions can be built that early as well.
    return wxTheApp ? wxTheApp->GetAppDisplayName().ToStdWstring() : std::wstring();
}

bool ToolkitAppServices::SetAccessLevel(int level)
{
    // A refused level changes neither the member nor the store.
    if (!zk::IsSettableAccessLevel(level))
        return false;
    accessLevel_ = level;
    StoreAccessLevel(level);
    return true;
}

void ToolkitAppServices::RestoreAccessLevel()
{
    // A missing or unsettable stored level leaves the current one, which is kStartAccessLevel
    // unless it was set before. Nothing is written back.
    if (const std::optional<int> stored = ReadStoredAccessLevel(); stored && zk::IsSettableAccessLevel(*stored))
        accessLevel_ = *stored;
}

std::wstring ToolkitAppServices::GetDeveloperPath(std::wstring_view fileName) const
{
    return zk::MakeDeveloperPath(std::wstring(fileName));
}

void ToolkitAppServices::LogError(std::wstring_view line)
{
    zk::LogError(std::wstring(line));
}

int ToolkitAppServices::ShowMessageBox(zk::WindowHandle parent, std::wstring_view message,
                                       const std::vector<std::wstring>* details, zk::MessageStyle style)
{
    // The caller has logged the message and decided about quiet runs.
    std::vector<wxString> lines;
    if (details)
        lines.assign(details->begin(), details->end());
    // The cast is unchecked, so the handle must stand for a wxWindow. The view may lack a
    // terminating null, hence the explicit length. Null details are passed on as null, because a
    // pointer to the empty list would make the box resizable.
    return RunMessageBox(static_cast<wxWindow*>(parent), wxString(message.data(), message.size()),
                         details ? &lines : nullptr, style);
}

bool ToolkitAppServices::IsGuiThread() const
{
    return wxThread::IsMain();
}

void ToolkitAppServices::RunOnGuiThread(std::function<void()> task)
{
    // CallAfter queues the task even when called on the GUI thread, so it runs after this function
    // returns and whatever it refers to must live until then. Without an application the task has
    // finished on return, on the calling thread.
    if (wxTheApp)
        wxTheApp->CallAfter(std::move(task));
    else
        task();
}

} // namespace zkx
