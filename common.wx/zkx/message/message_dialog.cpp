/*
 * Turns a style word into a layout, builds a wxDialog from it and ends the modal loop with an id
 * that says how the user answered. The constructors hand everything to Build, which creates the
 * controls, binds the events and leaves topSizer_ behind so that AddDetailList can still insert
 * its list before the dialog is shown. Build and AddDetailList collect the message in copyText_,
 * which OnCopy later puts on the clipboard. Button presses, Escape and the close box end in
 * EndModal, so the dialog has to be run with ShowModal.
 */
#include "zkx/message/message_dialog.h"

#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/paths/combine_file_name.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stdpaths.h>

#include <algorithm>

namespace zkx {
namespace {

namespace id = zk::message_id;
// The two enumerations are compared as the numbers the dialogs return.
constexpr bool Same(id::StandardId ours, int toolkit)
{
    return static_cast<int>(ours) == toolkit;
}
// Build hands these ids to wxButton unchanged and EndModal returns them to the caller, so a number
// that differs from the toolkit's must stop the build.
static_assert(Same(id::kClose, wxID_CLOSE) && Same(id::kSave, wxID_SAVE) && Same(id::kCopy, wxID_COPY));
static_assert(Same(id::kOk, wxID_OK) && Same(id::kCancel, wxID_CANCEL) && Same(id::kYes, wxID_YES) &&
              Same(id::kNo, wxID_NO));
static_assert(Same(id::kYesToAll, wxID_YESTOALL) && Same(id::kNoToAll, wxID_NOTOALL) && Same(id::kAbort, wxID_ABORT));
static_assert(Same(id::kRetry, wxID_RETRY) && Same(id::kIgnore, wxID_IGNORE) && Same(id::kForward, wxID_FORWARD) &&
              id::kNone == 0);

constexpr int kBorder = 10;
const wxSize kDetailListSize(500, 300);
constexpr int kDetailColumnWidth = 1024;

long WindowStyle(const zk::MessageLayout& layout)
{
    long style = wxCAPTION | wxSYSTEM_MENU;
    if (layout.hasCloseBox)
        style |= wxCLOSE_BOX;
    if (layout.resizable)
        style |= wxRESIZE_BORDER;
    return style;
}

wxArtID ArtOf(zk::MessageIcon icon)
{
    switch (icon) {
    case zk::MessageIcon::kWarning: return wxART_WARNING;
    case zk::MessageIcon::kError: return wxART_ERROR;
    case zk::MessageIcon::kQuestion: return wxART_QUESTION;
    case zk::MessageIcon::kInformation: return wxART_INFORMATION;
    case zk::MessageIcon::kNone: break;
    }
    return wxArtID();
}

// The picture that explains the serial connection, beside the program.
wxImage LoadHelpPicture()
{
    // CombineFileName replaces the base's file name, so for /opt/prog/bin/program the picture is
    // looked for at /opt/prog/bin/resources/mmifaq.png.
    const wxFileName path = CombineFileName(wxFileName(wxStandardPaths::Get().GetExecutablePath()),
                                            wxFileName("resources/mmifaq.png"));
    if (!path.FileExists())
        return wxImage();
    // wxImage takes ownership of the handler and keeps it for the rest of the process, so it is
    // added once.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // A damaged file leaves the picture out without a word.
    wxLogNull quiet;
    // A failed load gives an invalid image, which AddHelpPicture recognises with IsOk just as it
    // does a missing file.
    return wxImage(path.GetFullPath(), wxBITMAP_TYPE_ANY);
}

} // namespace

// The base class needs the window style before Build can run, so the layout is computed here for
// the style and again for the controls.
MessageDialog::MessageDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, WindowStyle(zk::StandardLayout(style)))
{
    Build(text, style, zk::StandardLayout(style), true);
}

MessageDialog::MessageDialog(wxWindow* parent, const wxString& text, const wxString& caption, zk::MessageStyle style,
                             const std::array<zk::CallerButton, 4>& buttons)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
               WindowStyle(zk::CallerButtonLayout(style, buttons)))
{
    Build(text, style, zk::CallerButtonLayout(style, buttons), false);
}

void MessageDialog::Build(const wxString& text, zk::MessageStyle style, const zk::MessageLayout& layout,
                          bool standard)
{
    style_ = style;
    layout_ = layout;
    // With the caller's own buttons copyText_ stays empty, and the message is not offered for
    // copying.
    if (standard)
        copyText_ = text;

    topSizer_ = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (layout.icon != zk::MessageIcon::kNone) {
        auto* icon = new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(ArtOf(layout.icon), wxART_MESSAGE_BOX));
        if (wxSystemSettings::GetScreenType() <= wxSYS_SCREEN_PDA)
            topSizer_->Add(icon, 0, wxTOP | wxLEFT | wxRIGHT, kBorder);
        else
            row->Add(icon, 0, wxALIGN_CENTER_VERTICAL);
    }
    row->Add(CreateTextSizer(text), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kBorder);
    topSizer_->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxLEFT | wxRIGHT, kBorder);
    if (standard && zk::ShowsHelpPicture(text.ToStdWstring()))
        AddHelpPicture();

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    wxButton* focused = nullptr;
    // The first button is the fallback for the focus; a later one marked takesFocus replaces it,
    // and the last marked one wins.
    for (const zk::MessageButton& entry : layout.buttons) {
        auto* button = new wxButton(this, entry.id, entry.label);
        // Key events do not travel up to the parent window, so the buttons need their own binding
        // beside the dialog's. The detail list gets none, which leaves Ctrl+C there to the list.
        button->Bind(wxEVT_KEY_UP, &MessageDialog::OnKeyUp, this);
        buttonRow->Add(button, 0, wxALL, kBorder);
        buttons_.push_back(button);
        if (entry.takesFocus || !focused)
            focused = button;
    }
    // Return presses this button even where a detail list would take the
    // focus and keep the key for its rows.
    if (focused) {
        focused->SetDefault();
        CallAfter([focused] { focused->SetFocus(); });
    }
    topSizer_->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    // wxID_NONE switches the toolkit's own Escape handling off, as for a Yes/No question, where
    // Escape must not choose an answer.
    SetEscapeId(layout.escapeResult != zk::message_id::kNone ? layout.escapeResult : wxID_NONE);

    Bind(wxEVT_BUTTON, &MessageDialog::OnButton, this);
    Bind(wxEVT_CLOSE_WINDOW, &MessageDialog::OnClose, this);
    Bind(wxEVT_KEY_UP, &MessageDialog::OnKeyUp, this);
    Bind(wxEVT_CONTEXT_MENU, &MessageDialog::OnContextMenu, this);
    Bind(wxEVT_MENU, &MessageDialog::OnCopy, this, zk::message_id::kCopy);

    SetSizer(topSizer_);
    topSizer_->SetSizeHints(this);
    Fit();
    WidenDialog(this);
    PlaceDialogNearParent(this);
    SetAppIcon(this);
}

void MessageDialog::AddHelpPicture()
{
    const wxImage picture = LoadHelpPicture();
    if (!picture.IsOk())
        return;
    helpPicture_ = new wxStaticBitmap(this, wxID_ANY, wxBitmap(picture));
    topSizer_->Add(helpPicture_, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxLEFT | wxRIGHT, kBorder);
}

void MessageDialog::AddDetailList(const std::vector<wxString>* lines)
{
    if (!lines)
        return;
    // The blank line is added even when the list is empty: "msg" becomes "msg\n\n".
    copyText_ += "\n\n";
    detailList_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, kDetailListSize, wxLC_REPORT);
    detailList_->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT);
    detailList_->SetColumnWidth(0, kDetailColumnWidth);
    for (const wxString& line : *lines) {
        detailList_->InsertItem(detailList_->GetItemCount(), line);
        copyText_ += line + "\n";
    }
    // Proportion 1 gives the list the extra height when the dialog is enlarged; the sizer's other
    // entries have 0 and keep theirs.
    topSizer_->Insert(1, detailList_, 1, wxEXPAND | wxALL, kBorder);
    topSizer_->Layout();
    topSizer_->SetSizeHints(this);
}

wxButton* MessageDialog::GetButton(int id) const
{
    const auto found =
        std::find_if(buttons_.begin(), buttons_.end(), [id](const wxButton* b) { return b->GetId() == id; });
    return found == buttons_.end() ? nullptr : *found;
}

void MessageDialog::OnButton(wxCommandEvent& event)
{
    // The sender is compared, not the id: a cancel command sent by the dialog itself also carries
    // wxID_CANCEL but may have to end with another result, cancelCommandResult. What neither
    // branch takes goes on to wxDialog.
    const bool ours = std::find(buttons_.begin(), buttons_.end(), event.GetEventObject()) != buttons_.end();
    if (ours)
        EndModal(event.GetId());
    else if (event.GetId() == wxID_CANCEL && layout_.cancelCommandResult != zk::message_id::kNone)
        EndModal(layout_.cancelCommandResult);
    else
        event.Skip();
}

void MessageDialog::OnClose(wxCloseEvent& event)
{
    // The close box presses the same button as Escape.
    const int result = layout_.escapeResult != zk::message_id::kNone ? layout_.escapeResult
                                                                      : layout_.cancelCommandResult;
    // Without an escape or cancel result the user must press a button, so the close is refused.
    // Where a refusal is not allowed, the dialog ends with wxID_CANCEL.
    if (result == zk::message_id::kNone && event.CanVeto()) {
        event.Veto();
        return;
    }
    EndModal(result == zk::message_id::kNone ? wxID_CANCEL : result);
}

void MessageDialog::OnKeyUp(wxKeyEvent& event)
{
    const bool copyKey = event.GetKeyCode() == 'C' && event.ControlDown() && !event.ShiftDown() && !event.AltDown();
    if (copyKey && IsShownOnScreen()) {
        wxCommandEvent copy(wxEVT_MENU, zk::message_id::kCopy);
        OnCopy(copy);
        return;
    }
    // Other keys must reach the control, which handles its own key releases, such as Space on a
    // button.
    event.Skip();
}

void MessageDialog::OnContextMenu(wxContextMenuEvent&)
{
    // GTK gives a dialog no window menu: the copy entry lives here instead.
    wxMenu menu;
    // The chosen entry arrives as a menu command with this id, which Build has bound to OnCopy.
    menu.Append(zk::message_id::kCopy, texts::application::EditCopy.GetText());
    PopupMenu(&menu);
}

void MessageDialog::OnCopy(wxCommandEvent&)
{
    wxClipboardLocker clipboard;
    if (!clipboard)
        return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(copyText_));
}

} // namespace zkx
