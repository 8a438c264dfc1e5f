#pragma once

// The dialogs that read a name the drive is known by on a network, check it
// while it is typed and write it back: the PROFINET station name and the
// Bluetooth name. Both read and write only through the document: the read
// is a value request answered by a listener event, the write result comes
// as a second one.

#include "model/native_id.h"

#include <wx/dialog.h>

#include <string>

class InverterDocument;
class wxButton;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class DriveNameDialog : public wxDialog {
public:
    ~DriveNameDialog() override;

    // The listener events of the value and of the write result.
    static constexpr int kValueEvent = 6054;
    static constexpr int kWriteResultEvent = 6053;
    static constexpr int kTextId = 6050;
    static constexpr int kReadId = 6051;
    static constexpr int kWriteId = 6052;

protected:
    struct NameProperty {
        zkx::NativeID id;
        const wchar_t* key;
    };
    DriveNameDialog(InverterDocument* document, wxWindow* parent, const wxString& title, const wxString& name,
                    NameProperty property);
    // The controls with the dialog's own button labels; maxLength 0: no limit.
    void Build(const wxString& readLabel, const wxString& writeLabel, size_t maxLength);
    // The name as the drive sent it, as the field shows it.
    virtual wxString ShownName(const std::wstring& driveName) const { return driveName; }
    // The text sent for the field's text.
    virtual std::wstring NameToWrite(const wxString& text) const { return text.ToStdWstring(); }
    // Shows why the text is refused, or clears the status and sets Write.
    virtual void CheckName() = 0;
    // The rule a name must follow, shown under the field, so a refusal in
    // the status bar is never the only hint.
    virtual wxString NameRule() const = 0;
    // Invalid: Write off and the message shown; else the status cleared.
    void ShowCheck(const wxString& message);

    InverterDocument* document_;
    wxTextCtrl* text_ = nullptr;
    wxButton* write_ = nullptr;
    // Set once a value from the drive has been shown.
    bool nameArrived_ = false;

private:
    void OnClose(wxCommandEvent& event);
    void OnRead(wxCommandEvent& event);
    void OnWrite(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnValue(wxCommandEvent& event);
    void OnWriteResult(wxCommandEvent& event);
    void OnChar(wxKeyEvent& event);
    void Unregister();
    void ShowRule();

    NameProperty property_;
    wxStaticText* rule_ = nullptr;
    wxStatusBar* status_ = nullptr;
    size_t maxLength_ = 0;
};

// The PROFINET station name, "value" of its object.
class ProfinetNameDialog : public DriveNameDialog {
public:
    ProfinetNameDialog(InverterDocument* document, wxWindow* parent, const wxString& title,
                       const wxString& name = "frame");

private:
    void CheckName() override;
    wxString NameRule() const override;
};

// The Bluetooth name, the user name of its object. Write waits for the drive's
// name, so a click before the read cannot overwrite it unseen.
class BluetoothNameDialog : public DriveNameDialog {
public:
    BluetoothNameDialog(InverterDocument* document, wxWindow* parent, const wxString& title,
                        const wxString& name = "frame");

    // What the drive takes for "no name".
    static constexpr wchar_t kUnusedName[] = L"nicht verwendet";

private:
    wxString ShownName(const std::wstring& driveName) const override;
    std::wstring NameToWrite(const wxString& text) const override;
    void CheckName() override;
    wxString NameRule() const override;
};
