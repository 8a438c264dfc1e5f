/*
 * Lets the user pick a port and turns the pick into a port string. The constructor builds the
 * controls, restores the last choice and starts a one-shot timer. The first idle event or the
 * first timer tick, whichever comes sooner, lists the ports known beforehand; later ticks probe
 * port numbers up to kProbeEnd. The event handlers keep portName_ and addressText_ in step with
 * the controls, and CurrentChoice gathers them for both the OK test and GetPortString. foundPorts_
 * remembers what was found, so a family change can rebuild the list without probing again.
 */
#include "documents/select_com_port_dialog.h"

#include "documents/select_com_port_texts.h"
#include "model/device_port.h"
#include "zk/app/app_services.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/failure_causes.h"
#include "zk/serial/serial_port_list.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/settings/settings_file.h"
#include "zkx/stock/stock_controls.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include <algorithm>
#include <chrono>

namespace zkx {
namespace {

// Serves both as the wait before a tick and as the time one tick may spend probing, so other
// events get their turn between slices.
constexpr int kProbeSliceMs = 100;
// The note wraps at the list's width.
constexpr int kListWidth = 320;

wxString ToWx(const std::wstring& text)
{
    return wxString(text);
}

// Why the list may be empty, with the file where ports are mapped when the
// program has one.
wxString EmptyListNote()
{
    const wxString settings = GetUserSettingsFile();
    return settings.empty() ? ToWx(texts::failure_cause::NoFreePortMapped.GetText())
                            : ToWx(texts::failure_cause::NoFreePort.Format1(settings.ToStdWstring()));
}

} // namespace

wxIMPLEMENT_CLASS(SelectComPortDialog, wxDialog);

// The OK and Cancel handlers do not skip their events, so wxDialog's own handling of these buttons
// does not run: a press closes the dialog only where the handler calls EndModal.
wxBEGIN_EVENT_TABLE(SelectComPortDialog, wxDialog)
    EVT_BUTTON(wxID_OK, SelectComPortDialog::OnOk)
    EVT_BUTTON(wxID_CANCEL, SelectComPortDialog::OnCancel)
    EVT_LISTBOX(SelectComPortDialog::kPortListId, SelectComPortDialog::OnPortSelected)
    EVT_LISTBOX_DCLICK(SelectComPortDialog::kPortListId, SelectComPortDialog::OnOk)
    EVT_CHOICE(SelectComPortDialog::kFamilyId, SelectComPortDialog::OnFamilyChanged)
    EVT_CHOICE(SelectComPortDialog::kAddressId, SelectComPortDialog::OnAddressChanged)
    EVT_CHOICE(SelectComPortDialog::kInterfaceId, SelectComPortDialog::OnInterfaceChanged)
    EVT_TEXT(SelectComPortDialog::kIpAddressId, SelectComPortDialog::OnIpTextChanged)
    EVT_TIMER(SelectComPortDialog::kProbeTimerId, SelectComPortDialog::OnProbeTimer)
    EVT_IDLE(SelectComPortDialog::OnIdle)
wxEND_EVENT_TABLE()

SelectComPortDialog::SelectComPortDialog(wxWindow* parent, const wxString& title, const wxString& prompt,
                                         int familyFilter, const wxString& currentPort, bool tcpExcluded,
                                         const wxString& extraPort, PortChooserServices services)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "SelectComPortDialog")
    , services_(std::move(services))
    , familyFilter_(familyFilter)
    , portName_(ToWx(DevicePort(currentPort.ToStdWstring()).GetName()))
    , extraPort_(extraPort)
    , probeTimer_(this, kProbeTimerId)
{
    // The order matters: stored values need existing controls, the address choice depends on the
    // restored family and address, and UpdateControls shows rows and enables OK from the result.
    BuildLayout(prompt, tcpExcluded);
    ReadWindowValues();
    FillAddressChoice();
    UpdateControls();
    PlaceDialogNearParent(this);
    // A fallback: if no idle event has come by then, OnProbeTimer calls RunFirstIdle itself.
    probeTimer_.StartOnce(kProbeSliceMs);
}

void SelectComPortDialog::BuildLayout(const wxString& prompt, bool tcpExcluded)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(new wxStaticText(this, wxID_ANY, prompt), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    portList_ = new wxListBox(this, kPortListId, wxDefaultPosition, wxSize(kListWidth, 150), 0, nullptr, wxLB_SINGLE);
    main->Add(portList_, 1, wxEXPAND | wxALL, 10);
    emptyNote_ = new wxStaticText(this, wxID_ANY, EmptyListNote(), wxDefaultPosition, wxDefaultSize, 0, kEmptyNoteName);
    emptyNote_->Wrap(FromDIP(kListWidth));
    emptyNote_->Hide();
    main->Add(emptyNote_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    // Returns the label so that UpdateControls can show and hide it together with its control.
    const auto addRow = [this, grid](const ResText& label, wxWindow* control) {
        auto* text = new wxStaticText(this, wxID_ANY, ToWx(label.GetText()));
        grid->Add(text, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 1, wxEXPAND);
        return text;
    };

    // The entries must stand in the order of PortFamily's values, because GetFamily casts the
    // selected index: entry 1 is kDravik and entry 2 is kSolvane.
    family_ = new wxChoice(this, kFamilyId);
    family_->Append(ToWx(texts::com_port_type::Auto.GetText()));
    family_->Append(ToWx(texts::brand::Device.GetText()));
    family_->Append(ToWx(texts::brand::Device2.GetText()));
    // Only the Solvane filter fixes another family than the first.
    family_->SetSelection(familyFilter_ == static_cast<int>(PortFamily::kSolvane) ? familyFilter_
                                                                                  : static_cast<int>(PortFamily::kDravik));
    familyLabel_ = addRow(texts::select_com_port::Type, family_);

    // COM comes first, so its index stays 0 when TCP is left out. A stored InterfaceType of 1 then
    // fails the count check in ReadWindowValues, and COM stays selected.
    interface_ = new wxChoice(this, kInterfaceId);
    interface_->Append("COM");
    if (!tcpExcluded)
        interface_->Append("TCP");
    interface_->SetSelection(static_cast<int>(PortInterface::kCom));
    interfaceLabel_ = addRow(texts::select_com_port::Interface, interface_);

    // This filters single characters as they are typed. Whether the whole text is a usable address
    // is decided in IsComplete.
    wxTextValidator digitsAndPoints(wxFILTER_INCLUDE_CHAR_LIST);
    digitsAndPoints.SetCharIncludes(wxString(kIpTextCharacters.data(), kIpTextCharacters.size()));
    ipAddress_ = new wxTextCtrl(this, kIpAddressId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                digitsAndPoints);
    ipAddress_->SetMaxLength(kIpTextMaxLength);
    ipLabel_ = addRow(texts::select_com_port::IpAddress, ipAddress_);

    address_ = new wxChoice(this, kAddressId);
    addressLabel_ = addRow(texts::select_com_port::Address, address_);

    bluetooth_ = new wxCheckBox(this, kBluetoothId, wxEmptyString);
    bluetooth_->SetToolTip(ToWx(texts::select_com_port::Bth.GetText()));
    bluetoothLabel_ = addRow(texts::select_com_port::Bt, bluetooth_);
    main->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    ok_ = CreateStockButton(this, wxID_OK);
    ok_->Disable();
    buttons->Add(ok_, 0, wxRIGHT, 10);
    buttons->Add(CreateStockButton(this, wxID_CANCEL));
    main->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizer(main);
}

// Restores what OnOk stored. A missing value, or a number outside its range, leaves the control as
// BuildLayout set it.
void SelectComPortDialog::ReadWindowValues()
{
    int number = 0;
    // A stored family counts only when the caller leaves the choice open: with familyFilter 1, a
    // stored Type of 2 is not even read.
    if (familyFilter_ == 0 && ReadWindowInt(this, "Type", number) && number >= 0 &&
        number < static_cast<int>(family_->GetCount()))
        family_->SetSelection(number);
    // The bus address itself, selected again once the address choice is filled.
    if (ReadWindowInt(this, "Address", number) && number >= 1 && number <= kHighestBusAddress)
        addressText_ = wxString::Format("%d", number);
    bool flag = false;
    if (ReadWindowBool(this, "Bluetooth", flag))
        bluetooth_->SetValue(flag);
    if (ReadWindowInt(this, "InterfaceType", number) && number >= 0 &&
        number < static_cast<int>(interface_->GetCount()))
        interface_->SetSelection(number);
    wxString text;
    // ChangeValue sends no text event, so OnIpTextChanged does not run during construction. The
    // text is cut here because SetMaxLength limits only what the user enters.
    if (ReadWindowString(this, "IPAddress", text))
        ipAddress_->ChangeValue(text.Left(kIpTextMaxLength));
}

PortFamily SelectComPortDialog::GetFamily() const
{
    // No selection is -1, which would be no valid family; it counts as entry 0, the automatic
    // kind.
    return static_cast<PortFamily>(std::max(family_->GetSelection(), 0));
}

PortInterface SelectComPortDialog::GetInterface() const
{
    return static_cast<PortInterface>(std::max(interface_->GetSelection(), 0));
}

// Takes the port and address from the remembered strings, not from the selections. portName_ can
// name a port that is not listed, which is why IsComplete passes the two selections separately.
// The IP text is included even while its row is hidden.
PortChoice SelectComPortDialog::CurrentChoice() const
{
    PortChoice choice;
    choice.family = GetFamily();
    choice.interface = GetInterface();
    choice.portName = portName_.ToStdWstring();
    choice.address = addressText_.ToStdWstring();
    choice.bluetooth = bluetooth_->GetValue();
    choice.ipText = ipAddress_->GetValue().ToStdWstring();
    return choice;
}

bool SelectComPortDialog::IsComplete() const
{
    return IsChoiceComplete(CurrentChoice(), portList_->GetSelection() != wxNOT_FOUND,
                            address_->GetSelection() != wxNOT_FOUND, services_);
}

bool SelectComPortDialog::IsSolvanePort(const wxString& name) const
{
    // Fetched anew on each call and compared by exact name, so the answer follows what the service
    // reports at that moment.
    const std::vector<std::wstring> ports = services_.getSolvanePortsInUse();
    return std::find(ports.begin(), ports.end(), name.ToStdWstring()) != ports.end();
}

void SelectComPortDialog::RunFirstIdle()
{
    // Cleared before any other work, so that neither OnIdle nor OnProbeTimer can start a second
    // run.
    firstIdlePending_ = false;
    wxBusyCursor busy;
    // The extra port is listed without a presence check. Its number is noted as found, for
    // OnFamilyChanged to list it again after clearing the list.
    if (!extraPort_.empty()) {
        const uint32_t number = PortListNumber(extraPort_.ToStdWstring());
        if (portList_->FindString(extraPort_, true) == wxNOT_FOUND)
            portList_->Append(extraPort_);
        foundPorts_.push_back(number);
    }
    // Forced in, because a port that one of our own connections holds may not pass as free. Forced
    // ports are not noted in foundPorts_; OnFamilyChanged asks the service for them again.
    for (const std::wstring& name : services_.getSolvanePortsInUse()) {
        if (const auto number = zk::ParseSerialPortName(name))
            AddPort(*number, true);
    }
    if (const auto current = zk::ParseSerialPortName(portName_.ToStdWstring()))
        AddPort(*current, false);
    if (!portName_.empty() && portList_->FindString(portName_, true) != wxNOT_FOUND) {
        // Selecting from code sends no event, so the handler is called directly to set the family,
        // the address and OK.
        portList_->SetStringSelection(portName_, true);
        HandlePortSelection();
    }
    // Starting a running timer restarts it, so a tick still pending from the constructor is
    // replaced and not doubled.
    probeTimer_.StartOnce(kProbeSliceMs);
    Layout();
}

void SelectComPortDialog::AddPort(uint32_t number, bool force)
{
    // The upper bound protects the casts below: 65537 would wrap to 1 as uint16_t and list COM1.
    if (number == 0 || number > UINT16_MAX)
        return;
    const wxString name = ToWx(zk::FormatSerialPortName(static_cast<uint16_t>(number)));
    // Checked before the presence test, so a port listed earlier is neither opened to a second
    // check nor noted twice in foundPorts_.
    if (portList_->FindString(name, true) != wxNOT_FOUND)
        return;
    if (!force && !services_.isSerialPortPresent(static_cast<uint16_t>(number)))
        return;
    // Ports can arrive out of order, as when the current port COM20 is listed before the probe
    // reaches COM3. The place is therefore worked out from the names already in the list.
    std::vector<std::wstring> names;
    for (const wxString& entry : portList_->GetStrings())
        names.push_back(entry.ToStdWstring());
    const size_t position = PortListInsertPosition(names, name.ToStdWstring());
    if (position < names.size())
        portList_->Insert(name, static_cast<unsigned>(position));
    else
        portList_->Append(name);
    if (!force)
        foundPorts_.push_back(number);
}

// Rebuilds the entries for the current family and brings addressText_ and the selection together.
// It reads the family choice and portName_, so both must be set before the call. Example for
// Solvane with addresses 1 and 2 in use on the port: the entries start at 3, a remembered 7 is
// selected again, and a remembered 2 is replaced by 3.
void SelectComPortDialog::FillAddressChoice()
{
    const PortFamily family = GetFamily();
    std::vector<uint32_t> inUse;
    if (family == PortFamily::kSolvane)
        inUse = services_.getSolvaneAddressesInUse(portName_.ToStdWstring());
    address_->Clear();
    for (const std::wstring& entry : OfferedBusAddresses(family, inUse))
        address_->Append(ToWx(entry));
    if (family == PortFamily::kSolvane) {
        if (addressText_.empty())
            addressText_ = "1";
        if (!address_->SetStringSelection(addressText_) && address_->GetCount() > 0) {
            address_->SetSelection(0);
            addressText_ = address_->GetString(0);
        }
    } else if (family == PortFamily::kAuto) {
        // The automatic kind gets address 1 whatever was remembered. For kDravik neither branch
        // runs: addressText_ stays as it is and the choice has no selection.
        addressText_ = "1";
        address_->SetStringSelection(addressText_);
    }
}

// Derives what is shown and enabled from the family, the interface and IsSerialAutoEnabled. Code
// that changes the family or interface must call this afterwards, since selecting an entry from
// code sends no event.
void SelectComPortDialog::UpdateControls()
{
    const bool serialAuto = zk::CurrentAppServices().IsSerialAutoEnabled();
    familyLabel_->Show(serialAuto);
    family_->Show(serialAuto);
    family_->Enable(familyFilter_ == 0);

    const PortFamily family = GetFamily();
    const bool solvane = family == PortFamily::kSolvane;
    const bool dravik = family == PortFamily::kDravik;
    const bool tcp = GetInterface() == PortInterface::kTcp;
    // Only this pair works without a serial port; the other families use the list whatever
    // interface_ holds.
    portList_->Enable(!(dravik && tcp));
    for (wxWindow* window : {static_cast<wxWindow*>(addressLabel_), static_cast<wxWindow*>(address_),
                             static_cast<wxWindow*>(bluetoothLabel_), static_cast<wxWindow*>(bluetooth_)})
        window->Show(solvane);
    interfaceLabel_->Show(dravik);
    interface_->Show(dravik);
    // Hiding keeps the text: an address typed under TCP is still in the field after a return to
    // COM, and goes into the port string.
    ipLabel_->Show(dravik && tcp);
    ipAddress_->Show(dravik && tcp);
    ok_->Enable(IsComplete());
    // Rows come and go: the dialog takes the size of what it shows.
    GetSizer()->SetSizeHints(this);
    Layout();
}

void SelectComPortDialog::UpdateOk(bool focus)
{
    const bool complete = IsComplete();
    ok_->Enable(complete);
    if (complete && focus)
        ok_->SetFocus();
}

// Changes only the selection. When the port is not listed, portName_ keeps its name, while
// HandlePortSelection clears it if nothing is selected.
void SelectComPortDialog::SelectPortByName()
{
    if (!portName_.empty() && portList_->FindString(portName_, true) != wxNOT_FOUND)
        portList_->SetStringSelection(portName_, true);
}

void SelectComPortDialog::HandlePortSelection()
{
    const int selection = portList_->GetSelection();
    if (selection == wxNOT_FOUND) {
        portName_.clear();
        ok_->Disable();
        return;
    }
    portName_ = portList_->GetString(static_cast<unsigned>(selection));
    // Must be worked out before the family is changed below, or it would be false for each Solvane
    // port and the rows would not be updated.
    const bool switchesFamily = IsSolvanePort(portName_) && GetFamily() != PortFamily::kSolvane;
    if (IsSolvanePort(portName_)) {
        family_->SetSelection(static_cast<int>(PortFamily::kSolvane));
        address_->Enable();
    } else {
        // A plain port does not switch the family back; only the address returns to 1, which
        // FillAddressChoice replaces if a Solvane port choice does not offer it.
        addressText_ = "1";
    }
    // Runs after portName_, the family and addressText_ have their new values, because it reads
    // all three.
    FillAddressChoice();
    // The Solvane rows must show, or the user could not see the bus address.
    if (switchesFamily)
        UpdateControls();
    UpdateOk(true);
}

void SelectComPortDialog::OnPortSelected(wxCommandEvent&)
{
    HandlePortSelection();
}

void SelectComPortDialog::OnFamilyChanged(wxCommandEvent&)
{
    FillAddressChoice();
    portList_->Clear();
    // Forcing skips a second presence check, and it also keeps AddPort from appending to
    // foundPorts_, which would invalidate this loop's iterators.
    for (const uint32_t number : foundPorts_)
        AddPort(number, true);
    if (GetFamily() != PortFamily::kDravik) {
        for (const std::wstring& name : services_.getSolvanePortsInUse()) {
            if (const auto number = zk::ParseSerialPortName(name))
                AddPort(*number, true);
        }
        // The interface row is hidden for these families, so a TCP choice left behind could
        // neither be seen nor changed by the user.
        interface_->SetSelection(static_cast<int>(PortInterface::kCom));
    }
    // Clearing the list dropped the selection. It has to be back before UpdateControls, whose
    // IsComplete looks at it.
    SelectPortByName();
    UpdateControls();
    UpdateEmptyNote();
}

void SelectComPortDialog::OnAddressChanged(wxCommandEvent&)
{
    addressText_ = address_->GetStringSelection();
    UpdateOk(true);
}

void SelectComPortDialog::OnInterfaceChanged(wxCommandEvent&)
{
    UpdateControls();
}

void SelectComPortDialog::OnIpTextChanged(wxCommandEvent&)
{
    UpdateOk(false);
}

void SelectComPortDialog::OnIdle(wxIdleEvent& event)
{
    // Skipped so that wxWidgets' own idle processing still happens.
    event.Skip();
    if (firstIdlePending_)
        RunFirstIdle();
}

// Probes one slice and rearms the timer until the probe is through. The loop tests its limits at
// the end, so a tick tries at least one port even when a single check takes longer than the slice.
void SelectComPortDialog::OnProbeTimer(wxTimerEvent&)
{
    if (firstIdlePending_) {
        RunFirstIdle();
        // RunFirstIdle has started the timer again, so probing begins with the next tick.
        return;
    }
    if (IsProbeFinished())
        return;
    const auto start = std::chrono::steady_clock::now();
    bool added = false;
    do {
        // AddPort returns nothing, so a changed count is what tells that a port was listed.
        const size_t before = portList_->GetCount();
        // The last number tried is 39: nextPortToProbe_ is then 40, and IsProbeFinished ends the
        // loop.
        AddPort(nextPortToProbe_++, false);
        added = added || portList_->GetCount() != before;
    } while (!IsProbeFinished() && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kProbeSliceMs));
    if (!IsProbeFinished())
        probeTimer_.StartOnce(kProbeSliceMs);
    else
        UpdateEmptyNote();
    if (added)
        Layout();
}

void SelectComPortDialog::UpdateEmptyNote()
{
    // OnFamilyChanged can refill or empty the list after the probe, so it calls this as well and
    // the note may also disappear again.
    const bool empty = IsProbeFinished() && portList_->IsEmpty();
    if (emptyNote_->IsShown() == empty)
        return;
    emptyNote_->Show(empty);
    GetSizer()->SetSizeHints(this);
    Layout();
}

void SelectComPortDialog::OnOk(wxCommandEvent&)
{
    // A double click on a port must not end an incomplete choice with OK.
    if (!IsComplete())
        return;
    const int selection = portList_->GetSelection();
    // Under TCP no port need be selected, and the name is then empty.
    portName_ = selection == wxNOT_FOUND ? wxString() : portList_->GetString(static_cast<unsigned>(selection));
    const PortFamily family = GetFamily();
    if (family != PortFamily::kSolvane && address_->GetSelection() != wxNOT_FOUND)
        addressText_ = address_->GetStringSelection();
    // The family is stored in each case, the rest only for a definite family, so an automatic
    // choice leaves the earlier values in place.
    WriteWindowInt(this, "Type", static_cast<int>(family));
    if (family != PortFamily::kAuto) {
        long number = 0;
        // An empty addressText_ fails ToLong, so a TCP choice made without a port stores no
        // address.
        if (addressText_.ToLong(&number) && number >= 1 && number <= kHighestBusAddress)
            WriteWindowInt(this, "Address", static_cast<int>(number));
        WriteWindowBool(this, "Bluetooth", bluetooth_->GetValue());
        WriteWindowInt(this, "InterfaceType", static_cast<int>(GetInterface()));
        WriteWindowString(this, "IPAddress", ipAddress_->GetValue());
    }
    EndModal(wxID_OK);
}

// Clears the name and the address but not the IP field, whose text can still appear in
// GetPortString. Nothing is stored.
void SelectComPortDialog::OnCancel(wxCommandEvent&)
{
    portName_.clear();
    addressText_.clear();
    EndModal(wxID_CANCEL);
}

wxString SelectComPortDialog::GetPortString() const
{
    return ToWx(ToPortString(CurrentChoice()));
}

} // namespace zkx
