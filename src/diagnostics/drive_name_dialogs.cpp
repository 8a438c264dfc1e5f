/*
 * Two modal dialogs that read a name from the drive, check it while it is edited and write it
 * back, on a shared base. The base registers for the name's record and requests it; the answer
 * goes into the text field, and that change runs the check, just as typing does. The check puts a
 * message in the status bar or clears it, and decides whether the write button is enabled. The
 * derived classes supply the record and key, the rule, the check and, for Bluetooth, a translation
 * of the unused name.
 */
#include "diagnostics/drive_name_dialogs.h"

#include "diagnostics/model/drive_name_checks.h"
#include "diagnostics/model/service_dialog_texts.h"
#include "diagnostics/service_dialog_layout.h"
#include "shell/inverter_document.h"
#include "drives/common/drive_ids.h"
#include "zk/app/app_services.h"
#include "zk/app/software_errors.h"
#include "zk/value/variant_value.h"
#include "zkx/app_ui/dialog_services.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace {

// The rule wraps at about the width of the field and its buttons.
constexpr int kRuleWidth = 360;

// Picks the message for a fault. The switch has no default label, so a compiler can warn when a
// new fault is left out.
const zkx::ResTextError& ProfinetFaultText(diagnostics::ProfinetNameFault fault)
{
    using diagnostics::ProfinetNameFault;
    namespace texts = diagnostics::texts;
    switch (fault) {
    case ProfinetNameFault::kTooLong:
        return texts::ProfinetTooLong;
    case ProfinetNameFault::kInvalidChar:
        return texts::ProfinetInvalidChar;
    case ProfinetNameFault::kInvalidFirstChar:
        return texts::ProfinetInvalidFirstChar;
    case ProfinetNameFault::kInvalidLastChar:
        return texts::ProfinetInvalidLastChar;
    case ProfinetNameFault::kInvalidSubstring:
        return texts::ProfinetInvalidSubstring;
    case ProfinetNameFault::kSubstringTooLong:
        return texts::ProfinetSubstringTooLong;
    // Neither value has a text of its own; both leave the switch and get the general invalid name
    // message.
    case ProfinetNameFault::kNone:
    case ProfinetNameFault::kInvalidName:
        break;
    }
    return texts::ProfinetInvalidName;
}

} // namespace

// Only binds the handlers. The controls are made in Build, which the derived constructors call: it
// needs NameRule, and a virtual call from this constructor would not reach the derived class.
DriveNameDialog::DriveNameDialog(InverterDocument* document, wxWindow* parent, const wxString& title,
                                 const wxString& name, NameProperty property)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kServiceDialogStyle, name)
    , document_(document)
    , property_(property)
{
    zkx::SetAppIcon(this);
    Bind(wxEVT_MENU, &DriveNameDialog::OnClose, this, kServiceDialogCloseMenu);
    Bind(wxEVT_BUTTON, &DriveNameDialog::OnRead, this, kReadId);
    Bind(wxEVT_BUTTON, &DriveNameDialog::OnWrite, this, kWriteId);
    Bind(wxEVT_COMMAND_ENTER, &DriveNameDialog::OnValue, this, kValueEvent);
    Bind(wxEVT_COMMAND_ENTER, &DriveNameDialog::OnWriteResult, this, kWriteResultEvent);
}

DriveNameDialog::~DriveNameDialog()
{
    Unregister();
}

// A maxLength of 0 means that typing is not limited.
void DriveNameDialog::Build(const wxString& readLabel, const wxString& writeLabel, size_t maxLength)
{
    maxLength_ = maxLength;
    text_ = new wxTextCtrl(this, kTextId, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
    wxButton* read = MakeServiceButton(*this, kReadId, readLabel);
    write_ = MakeServiceButton(*this, kWriteId, writeLabel);
    rule_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "rule");
    ShowRule();
    status_ = LayOutServiceDialog(*this, text_, {read, write_}, rule_);

    // The toolkit's own length limit would cut a longer name the drive
    // sends; only typing is limited, so such a name shows in full and fails.
    if (maxLength_ != 0)
        text_->Bind(wxEVT_CHAR, &DriveNameDialog::OnChar, this);
    // Bound only now, because OnText uses the rule, the status bar and the write button, which
    // must exist by then.
    text_->Bind(wxEVT_TEXT, &DriveNameDialog::OnText, this);
    // Writing stays disabled until a check has passed.
    write_->Disable();
    if (document_ != nullptr) {
        // Registered before the request, so the answer cannot arrive unheard.
        document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueEvent, property_.id);
        document_->Core().Drive().RequestValue(property_.id);
    }
}

// Called by the close menu and again by the destructor, so a dialog closed through the menu comes
// here twice.
void DriveNameDialog::Unregister()
{
    if (document_ != nullptr)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
}

void DriveNameDialog::OnClose(wxCommandEvent&)
{
    Unregister();
    Close(false);
}

void DriveNameDialog::OnRead(wxCommandEvent&)
{
    if (document_ == nullptr) {
        zk::ReportInternalError(__FILE__, __LINE__);
        return;
    }
    document_->Core().Drive().RequestValue(property_.id);
}

void DriveNameDialog::OnWrite(wxCommandEvent&)
{
    if (document_ == nullptr) {
        zk::ReportInternalError(__FILE__, __LINE__);
        return;
    }
    // An error can come back in two ways: at once as the return value, reported below, or later
    // through kWriteResultEvent, which OnWriteResult reports.
    const zkx::ParameterError error =
        document_->Core().Editing().SetParameterValue(property_.id, property_.key, zk::VariantValue(NameToWrite(text_->GetValue())),
                                            true, static_cast<wxEvtHandler*>(this), kWriteResultEvent);
    if (error != 0)
        zk::ReportError(this, document_->Core().Values().FormatParameterError(error, property_.id));
}

void DriveNameDialog::OnText(wxCommandEvent& event)
{
    event.Skip();
    if (document_ == nullptr)
        return;
    // The rule is renewed with each text change, since it may depend on options of the drive that
    // changed meanwhile.
    ShowRule();
    CheckName();
}

void DriveNameDialog::ShowRule()
{
    const wxString rule = NameRule();
    if (rule == rule_->GetLabel())
        return;
    rule_->SetLabel(rule);
    // A new label comes without line breaks, so it has to be wrapped again each time.
    rule_->Wrap(FromDIP(kRuleWidth));
    // A changed rule may take more or fewer lines, so the dialog's size is fitted again. During
    // Build there may be no sizer yet.
    if (GetSizer()) {
        GetSizer()->SetSizeHints(this);
        Layout();
    }
}

void DriveNameDialog::OnValue(wxCommandEvent& event)
{
    // The event's integer is the id of the reported record; reports for other records are ignored.
    if (document_ == nullptr || static_cast<zkx::NativeID>(event.GetInt()) != property_.id)
        return;
    // Set before the text, because SetValue runs CheckName at once and the Bluetooth check enables
    // writing from this flag.
    nameArrived_ = true;
    // Setting the value is a text change: the check runs at once.
    text_->SetValue(ShownName(document_->Core().Values().GetString(property_.id, property_.key, std::wstring())));
}

void DriveNameDialog::OnWriteResult(wxCommandEvent& event)
{
    const auto error = static_cast<zkx::ParameterError>(event.GetExtraLong());
    if (error != 0 && document_ != nullptr)
        zk::ReportError(this, document_->Core().Values().FormatParameterError(error, property_.id));
}

// Drops a typed character by not skipping the event. Backspace, Enter and keys without a character
// lie below 0x20 and pass, as do Ctrl and Alt combinations. With a limit of 20, a character typed
// into a 20 character name is dropped, but it is accepted when a selection is there to be
// replaced.
void DriveNameDialog::OnChar(wxKeyEvent& event)
{
    const bool printable = event.GetUnicodeKey() >= 0x20 && event.GetUnicodeKey() != WXK_DELETE &&
                           !event.ControlDown() && !event.AltDown();
    long from = 0;
    long to = 0;
    text_->GetSelection(&from, &to);
    if (printable && from == to && text_->GetValue().length() >= maxLength_)
        return;
    event.Skip();
}

// A message disables writing, but an empty one does not enable it: that is left to the caller,
// which may have further conditions.
void DriveNameDialog::ShowCheck(const wxString& message)
{
    status_->SetStatusText(message, 0);
    if (!message.empty())
        write_->Disable();
}

// Passes 0 as the limit, so a name that is too long can be typed and is then explained by the
// check.
ProfinetNameDialog::ProfinetNameDialog(InverterDocument* document, wxWindow* parent, const wxString& title,
                                       const wxString& name)
    : DriveNameDialog(document, parent, title, name, {drives::kProfinetNameId, L"value"})
{
    Build(diagnostics::texts::ProfinetRead.GetText(), diagnostics::texts::ProfinetWrite.GetText(), 0);
}

// Uses the document without a test, since OnText, its caller, returns early when there is none.
// The extended option is passed to the check and also adds a sentence in NameRule, so both must
// use the same one.
void ProfinetNameDialog::CheckName()
{
    const diagnostics::ProfinetNameCheck check = diagnostics::CheckProfinetName(
        text_->GetValue().ToStdWstring(), document_->Core().Values().GetOption(L"FeatureProfiNetNameExtended"));
    if (!check.Valid()) {
        ShowCheck(ProfinetFaultText(check.fault).Format1(std::to_wstring(check.position)));
        return;
    }
    ShowCheck(wxString());
    // A valid name alone is not enough: the drive must also offer writing.
    if (document_->Core().Values().GetOption(L"FeatureWriteProfiNetName"))
        write_->Enable();
}

// Build calls this even when the dialog has no document, hence the test for null.
wxString ProfinetNameDialog::NameRule() const
{
    namespace texts = diagnostics::texts;
    wxString rule = texts::ProfinetRule.Format2(std::to_wstring(diagnostics::kMaxProfinetNameLength),
                                                std::to_wstring(diagnostics::kMaxProfinetLabelLength));
    // The drive's features decide, and they may change while the dialog is open.
    if (document_ != nullptr && document_->Core().Values().GetOption(L"FeatureProfiNetNameExtended"))
        rule += L" " + texts::ProfinetEmptyAllowed.GetText();
    return rule;
}

BluetoothNameDialog::BluetoothNameDialog(InverterDocument* document, wxWindow* parent, const wxString& title,
                                         const wxString& name)
    : DriveNameDialog(document, parent, title, name, {drives::kBluetoothNameId, L"usr_name"})
{
    Build(diagnostics::texts::BluetoothRead.GetText(), diagnostics::texts::BluetoothWrite.GetText(),
          diagnostics::kMaxBluetoothNameLength);
}

// The counterpart of NameToWrite: the drive's kUnusedName appears as an empty field, and an empty
// field is written as kUnusedName. Both must change together, or a name that is read and written
// back would alter.
wxString BluetoothNameDialog::ShownName(const std::wstring& driveName) const
{
    return driveName == kUnusedName ? wxString() : wxString(driveName);
}

std::wstring BluetoothNameDialog::NameToWrite(const wxString& text) const
{
    return text.empty() ? std::wstring(kUnusedName) : text.ToStdWstring();
}

void BluetoothNameDialog::CheckName()
{
    if (diagnostics::IsInvalidBluetoothName(text_->GetValue().ToStdWstring())) {
        ShowCheck(diagnostics::texts::BluetoothInvalidName.GetText());
        return;
    }
    ShowCheck(wxString());
    // A valid name can be written only after the drive's own name has arrived once, so text typed
    // before the first answer cannot replace a name nobody has seen.
    write_->Enable(nameArrived_);
}

wxString BluetoothNameDialog::NameRule() const
{
    return diagnostics::texts::BluetoothRule.Format1(std::to_wstring(diagnostics::kMaxBluetoothNameLength));
}
