// The safety warning before manual control hands a drive to the PC.
#include "shell/control_warning_dialog.h"

#include "zk/app/app_services.h"
#include "zk/message/message_style.h"
#include "zk/restext/library_texts.h"
#include "zk/restext/res_text.h"
#include "zkx/app_ui/dialog_services.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <algorithm>
#include <vector>

namespace {

constexpr wchar_t kDomain[] = L"WarnManControl";
zkx::ResText Title(kDomain, L"title", L"Manual Control");
zkx::ResText Message(kDomain, L"message",
                    L"Please make sure that no danger is caused by the drive, before activating manual control!\n\n"
                    L"- Drive settings will be changed.\n"
                    L"- The drive may be charged.\n"
                    L"- The drive may start.\n"
                    L"- External devices like brakes or braking resistors might be activated.\n"
                    L"- After switching off manual control settings are reverted. This might cause a restart of "
                    L"the drive!");
zkx::ResText Security(kDomain, L"security", L"I have read and understood the safety instructions");

// Ends with the id of one of two buttons: kForward, which can be pressed only while the box is
// ticked, or kCancel. The constructor lays out the controls, then binds the handlers, then sizes
// and places the dialog. The windows that make up the message are remembered, so that a right
// click on them can be told from one on a control.
class ControlWarningDialog : public wxDialog {
public:
    explicit ControlWarningDialog(wxWindow* parent)
        : wxDialog(parent, wxID_ANY, Title.GetText(), wxDefaultPosition, wxDefaultSize,
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog")
    {
        auto* icon = new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX),
                                        wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
        auto* text = new wxBoxSizer(wxVERTICAL);
        // CreateTextSizer breaks the message at its line ends into static texts, so the message is
        // several windows and not one.
        wxSizer* message = CreateTextSizer(Message.GetText());
        text->Add(message, 0, wxALIGN_CENTRE | wxLEFT, 10);
        text->AddSpacer(20);
        acknowledge_ = new wxCheckBox(this, 0, Security.GetText(), wxDefaultPosition, wxDefaultSize, 0,
                                      wxDefaultValidator, "check");
        text->Add(acknowledge_, 0, wxALL, 10);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(icon, 0);
        row->Add(text, 1);

        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        continue_ = new wxButton(this, zk::message_id::kForward, zkx::texts::application::Continue.GetText(),
                                 wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
        // Disabled to match the box, which starts unticked. The check box handler below keeps the
        // two in step, so taking the tick away disables the button again.
        continue_->Disable();
        auto* cancel = new wxButton(this, zk::message_id::kCancel, zkx::texts::application::Cancel.GetText(),
                                    wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
        buttons->Add(continue_, 0, wxALL, 10);
        buttons->Add(cancel, 0, wxALL, 10);

        auto* main = new wxBoxSizer(wxVERTICAL);
        main->Add(row, 1, wxCENTRE | wxLEFT | wxRIGHT | wxTOP, 10);
        main->Add(buttons, 0, wxCENTRE | wxALL, 10);
        SetAutoLayout(true);
        SetSizerAndFit(main);
        // Escape and the close box now act as a press of this button and end in the same handler
        // as a click on it.
        SetEscapeId(zk::message_id::kCancel);

        acknowledge_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { continue_->Enable(acknowledge_->GetValue()); });
        // The button's id becomes the result of ShowModal and so the answer to the caller.
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { EndModal(event.GetId()); }, zk::message_id::kForward);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { EndModal(event.GetId()); }, zk::message_id::kCancel);
        // The char hook sees a key before the focused control does, so Ctrl+C works wherever the
        // focus is.
        Bind(wxEVT_CHAR_HOOK, &ControlWarningDialog::OnKey, this);
        // Without a window menu on this desktop, the message's own context
        // menu offers the copy.
        CollectMessageLines(*message);
        Bind(wxEVT_CONTEXT_MENU, &ControlWarningDialog::OnContextMenu, this);
        Bind(wxEVT_MENU, [this](wxCommandEvent&) { CopyMessage(); }, kCopyId);

        zkx::WidenDialog(this);
        zkx::PlaceDialogNearParent(this);
        zkx::SetAppIcon(this);
    }

    // Shared by the context menu's item and the handler that answers it; the two must stay equal.
    static constexpr int kCopyId = wxID_COPY;

private:
    // Follows nested sizers to any depth. Spacers, such as those for blank lines, are neither
    // window nor sizer and are passed over.
    void CollectMessageLines(wxSizer& sizer)
    {
        for (wxSizerItem* item : sizer.GetChildren()) {
            if (wxWindow* window = item->GetWindow())
                messageLines_.push_back(window);
            else if (wxSizer* inner = item->GetSizer())
                CollectMessageLines(*inner);
        }
    }
    // On the message or the dialog's own background; the controls keep
    // their menus.
    void OnContextMenu(wxContextMenuEvent& event)
    {
        // A context menu event climbs from the window clicked to its parents, so the event object
        // tells where it began.
        const wxObject* on = event.GetEventObject();
        if (on != this && std::find(messageLines_.begin(), messageLines_.end(), on) == messageLines_.end()) {
            event.Skip();
            return;
        }
        wxMenu menu;
        menu.Append(kCopyId, zkx::texts::application::EditCopy.GetText());
        // PopupMenu returns only when the menu has closed, so the menu may live on the stack. A
        // choice arrives at the dialog as a menu event and runs CopyMessage.
        PopupMenu(&menu);
    }

    // Ctrl+C, without Alt or Shift, copies the warning.
    void OnKey(wxKeyEvent& event)
    {
        // The modifiers must equal Ctrl exactly; testing the Ctrl bit alone would also take
        // Ctrl+Shift+C.
        if (IsEnabled() && (event.GetKeyCode() == 'C' || event.GetKeyCode() == 'c') &&
            event.GetModifiers() == wxMOD_CONTROL) {
            CopyMessage();
            return;
        }
        // Without this the dialog would swallow the other keys, Tab and Escape among them.
        event.Skip();
    }
    void CopyMessage()
    {
        // When the clipboard cannot be opened, nothing is copied and nothing is reported. On
        // success the clipboard takes over the data object, which must not be deleted here.
        if (wxTheClipboard->Open()) {
            wxTheClipboard->SetData(new wxTextDataObject(Message.GetText()));
            wxTheClipboard->Close();
        }
    }

    // Held only to compare addresses with an event's object; the windows themselves belong to the
    // dialog.
    std::vector<const wxObject*> messageLines_;
    wxCheckBox* acknowledge_ = nullptr;
    wxButton* continue_ = nullptr;
};

} // namespace

int ShowControlWarningDialog(wxWindow* parent)
{
    const zk::AppServices& services = zk::CurrentAppServices();
    // Decided before the dialog is built, so that an unattended run neither opens a window nor
    // waits for a click.
    if (services.IsQuiet() || services.IsBatchMode())
        return zk::message_id::kCancel;
    ControlWarningDialog dialog(parent);
    return dialog.ShowModal();
}
