#include "zkx/message/message_box.h"

#include "zk/app/app_services.h"
#include "zk/log/run_log.h"
#include "zk/message/message_box_texts.h"
#include "zkx/message/message_dialog.h"

#include <wx/app.h>

namespace zkx {
namespace {

// A quiet run never waits for a person: the dialog ends as Escape would
// end it, else with its first button.
int QuietResult(const zk::MessageLayout& layout)
{
    if (layout.escapeResult != zk::message_id::kNone)
        return layout.escapeResult;
    return layout.buttons.empty() ? zk::message_id::kCancel : layout.buttons.front().id;
}

int RunCallerButtonDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style,
                          const std::array<zk::CallerButton, 4>& buttons)
{
    zk::LogMessage(text.ToStdWstring());
    if (zk::CurrentAppServices().IsQuiet())
        return QuietResult(zk::CallerButtonLayout(style, buttons));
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
    zk::LogError(text.ToStdWstring());
    if (details) {
        for (const wxString& line : *details)
            zk::LogError(line.ToStdWstring());
    }
    if (zk::CurrentAppServices().IsQuiet())
        return QuietResult(zk::StandardLayout(style));
    return RunMessageBox(parent, text, details, style);
}

int RunMessageBox(wxWindow* parent, const wxString& text, const std::vector<wxString>* details,
                  zk::MessageStyle style)
{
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
        return QuietResult(zk::StandardLayout(style));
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
    const std::wstring text =
        texts::application::SwInternal.Format2(wxString(sourceFile).ToStdWstring(), std::to_wstring(line));
    ShowMessageBox(nullptr, text, nullptr, zk::message_style::kError);
}

void ReportUnexpectedCase(long long value, const char* sourceFile, int line)
{
    const std::wstring text = texts::application::SwDefaultCase.Format3(
        std::to_wstring(value), wxString(sourceFile).ToStdWstring(), std::to_wstring(line));
    ShowMessageBox(nullptr, text, nullptr, zk::message_style::kError);
}

void ToolkitAppServices::LogError(std::wstring_view line)
{
    zk::LogError(std::wstring(line));
}

int ToolkitAppServices::ShowMessageBox(zk::WindowHandle parent, std::wstring_view message, uint32_t style)
{
    // The caller has logged the message and decided about quiet runs.
    return RunMessageBox(static_cast<wxWindow*>(parent), wxString(message.data(), message.size()), nullptr, style);
}

std::wstring ToolkitAppServices::GetDisplayName() const
{
    return wxTheApp ? wxTheApp->GetAppDisplayName().ToStdWstring() : std::wstring();
}

} // namespace zkx
