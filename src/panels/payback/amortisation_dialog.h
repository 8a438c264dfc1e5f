#pragma once

// The payback add-on: three linked lists (load, machine, power) from
// "custom1/choices.xml" beside the program; OK opens the document of the
// chosen combination, prepared with the payback schematic and overlays, and
// fills the main window's side bar with the payback values.

#include "panels/model/payback/amortisation_choices.h"

#include <wx/dialog.h>

#include <filesystem>
#include <vector>

class wxComboBox;

class ATBAmortisationDialog : public wxDialog {
public:
    static constexpr int kLoadId = 6050;
    static constexpr int kMachineId = 6051;
    static constexpr int kPowerId = 6052;

    // Only the parent, title and name are used: the dialog has a fixed look.
    ATBAmortisationDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                          const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = 0, const wxString& name = "frame");

    wxComboBox* GetLoadChoice() const { return loadChoice_; }
    wxComboBox* GetMachineChoice() const { return machineChoice_; }
    wxComboBox* GetPowerChoice() const { return powerChoice_; }
    const std::vector<zkx::AmortisationChoice>& GetChoices() const { return choices_; }

    // An empty name passes; else "custom1/<name>" beside the program must
    // exist, or E1003 is shown.
    bool CheckCustomFile(const wxString& name);
    // Opens "custom1/<file>" prepared with the overlays that exist; false
    // when the file is missing.
    bool ApplyChoice(const wxString& file, const wxString& machineParameter, const wxString& loadParameter);

private:
    void CreateControls();
    void InitChoices();
    void LoadChoices();
    void UpdateMachineChoices();
    void UpdatePowerChoices();
    void ShowHelp();
    void ShowError(const std::wstring& text);
    std::filesystem::path ProgramFolder() const;

    void OnHelp(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnLoadSelected(wxCommandEvent& event);
    void OnMachineSelected(wxCommandEvent& event);

    wxComboBox* loadChoice_ = nullptr;
    wxComboBox* machineChoice_ = nullptr;
    wxComboBox* powerChoice_ = nullptr;
    std::wstring overlay1_;
    std::wstring overlay2_;
    std::wstring overlay3_;
    std::vector<zkx::AmortisationChoice> choices_;
};
