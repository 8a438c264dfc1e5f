#pragma once

#include "documents/port_choice_rules.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <cstdint>
#include <vector>

class wxCheckBox;
class wxChoice;
class wxIdleEvent;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

namespace zkx {

// The modal dialog in which the user chooses how to reach a drive: a serial
// port (a Bluetooth link counts as one) or TCP with an IPv4 address, and on
// a port a Solvane connection uses, a free bus address. It opens at once and
// lists the present ports as a background probe finds them, in slices of
// about 100 ms on the GUI thread. The last choice is kept as window values.
class SelectComPortDialog : public wxDialog {
public:
    enum ControlId : int {
        kPortListId = 6001,
        kFamilyId = 6002,
        kAddressId = 6003,
        kBluetoothId = 6004,
        kProbeTimerId = 6006,
        kInterfaceId = 6007,
        kIpAddressId = 6008,
    };
    // The probe tries COM1 up to the port before this one.
    static constexpr uint32_t kProbeEnd = 40;

    // familyFilter 0 lets the user choose the family, 1 or 2 fixes it;
    // currentPort is a port string whose port is chosen when present;
    // extraPort is a port name listed even when the probe misses it.
    SelectComPortDialog(wxWindow* parent, const wxString& title, const wxString& prompt, int familyFilter,
                        const wxString& currentPort, bool tcpExcluded, const wxString& extraPort = wxString(),
                        PortChooserServices services = DefaultPortChooserServices());

    // The choice as a port string; its name is empty after Cancel.
    wxString GetPortString() const;
    bool IsProbeFinished() const { return nextPortToProbe_ >= kProbeEnd; }
    // The note under the list that says why no port is listed.
    static constexpr const char* kEmptyNoteName = "emptyNote";

private:
    void BuildLayout(const wxString& prompt, bool tcpExcluded);
    void ReadWindowValues();
    PortFamily GetFamily() const;
    PortInterface GetInterface() const;
    PortChoice CurrentChoice() const;
    bool IsComplete() const;
    bool IsSolvanePort(const wxString& name) const;

    void RunFirstIdle();
    // Lists the port unless listed; unless forced only when present, and it
    // is then noted as found.
    void AddPort(uint32_t number, bool force);
    void FillAddressChoice();
    void UpdateControls();
    // Enables OK, and focuses it when asked, exactly when the choice is complete.
    void UpdateOk(bool focus);
    void SelectPortByName();
    // Once the probe is through, an empty list says why it is empty.
    void UpdateEmptyNote();

    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnPortSelected(wxCommandEvent& event);
    void OnFamilyChanged(wxCommandEvent& event);
    void OnAddressChanged(wxCommandEvent& event);
    void OnInterfaceChanged(wxCommandEvent& event);
    void OnIpTextChanged(wxCommandEvent& event);
    void OnProbeTimer(wxTimerEvent& event);
    void OnIdle(wxIdleEvent& event);
    void HandlePortSelection();

    const PortChooserServices services_;
    const int familyFilter_;
    wxListBox* portList_ = nullptr;
    wxStaticText* emptyNote_ = nullptr;
    wxStaticText* familyLabel_ = nullptr;
    wxChoice* family_ = nullptr;
    wxStaticText* interfaceLabel_ = nullptr;
    wxChoice* interface_ = nullptr;
    wxStaticText* ipLabel_ = nullptr;
    wxTextCtrl* ipAddress_ = nullptr;
    wxStaticText* addressLabel_ = nullptr;
    wxChoice* address_ = nullptr;
    wxStaticText* bluetoothLabel_ = nullptr;
    wxCheckBox* bluetooth_ = nullptr;
    wxWindow* ok_ = nullptr;
    wxString portName_;
    wxString addressText_;
    wxString extraPort_;
    bool firstIdlePending_ = true;
    uint32_t nextPortToProbe_ = 1;
    std::vector<uint32_t> foundPorts_;
    wxTimer probeTimer_;

    wxDECLARE_CLASS(SelectComPortDialog);
    wxDECLARE_EVENT_TABLE();
};

} // namespace zkx
