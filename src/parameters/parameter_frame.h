#pragma once

// The window of one document's parameter list in one of four uses: the
// value list, the administration of parameter definitions or of operating
// panel entries, or a selection list. It carries the grid, the menus and
// tool bar its type, write level, port and family allow (decided in
// parameters_model's frame rules), reads and writes through the document,
// and creates new definitions, one by one or from a definition file.

#include "shell/drive_type_flags_receiver.h"
#include "shell/inverter_doc_view_frame.h"
#include "shell/manuals_menu.h"
#include "parameters/model/parameter_frame_rules.h"
#include "parameters/parameter_menu.h"

#include <wx/arrstr.h>

#include <cstdint>
#include <filesystem>
#include <memory>

class ParameterGrid;
class wxCheckBox;
class wxToolBar;
namespace zkx {
class ComboBox;
}

class ParameterFrame : public InverterDocViewFrame, public DriveTypeFlagsReceiver {
public:
    using FrameType = parameter_frame::FrameType;

    static constexpr int kReadId = 6003;
    static constexpr int kWriteId = 6004;
    static constexpr int kAutoWriteItemId = 6005;
    static constexpr int kGroupComboId = 6050;
    static constexpr int kNewEntryId = 6051;
    static constexpr int kImportId = 6052;
    static constexpr int kAutoWriteBoxId = 6054;
    static constexpr int kManualsId = 6055;
    static constexpr int kFirstManualId = 6056;
    static constexpr int kListenerEventId = 6157;

    // The type is a raw number: one outside the four is reported, not cast.
    ParameterFrame(int32_t type, int32_t groupValue, InverterDocument* document, wxView* view, wxWindow* parent,
                   const wxString& title, const wxString& name);
    ~ParameterFrame() override;

    int32_t GetFrameType() const { return type_; }
    int32_t GetGroupValue() const { return groupValue_; }
    ParameterGrid* GetGrid() const { return grid_; }
    zkx::ComboBox* GetGroupCombo() const { return groupCombo_; }
    wxCheckBox* GetAutoWriteBox() const { return autoWriteBox_; }
    const wxArrayString& GetManuals() const { return manuals_.Get(); }

    void SetDocument(wxDocument* document) override;
    void UpdateFromDocument() override;
    void OnInternalIdle() override;
    zkx::ReplyToken GetDriveTypeFlagsTarget() const override;

    // Tool images from beside another program file (tests); before the first idle.
    void SetToolImageProgramFile(const std::filesystem::path& programFile) { toolImageProgramFile_ = programFile; }
    // Replaces the Help menu's manuals (full paths); no Help menu without any.
    void SetManuals(const wxArrayString& manuals) { manuals_.Set(manuals); }
    // Shows the grid anew in the frame type's mode with the group value.
    void RefreshGrid();
    void UpdateGroupChoices();
    // Creates definitions from the file; what could not be used is shown in
    // one message box. Frame types without definitions import nothing.
    void ImportConfigFile(const wxString& path);

private:
    void CreateMenuBar();
    void CreateGrid();
    void BuildToolBar();
    void WidenToFit(wxToolBar* toolBar);
    void SetUpView();
    void RestoreGroupSelection();
    bool HasDevicePort() const;
    parameter_frame::FrameCommandSet Commands() const;
    void ShowAutoWriteState();

    void OnExit(wxCommandEvent& event);
    void OnRead(wxCommandEvent& event);
    void OnWrite(wxCommandEvent& event);
    void OnAutoWriteMenu(wxCommandEvent& event);
    void OnAutoWriteCheckBox(wxCommandEvent& event);
    void SetAutoWrite(bool on);
    void OnGroupSelected(wxCommandEvent& event);
    void OnNewEntry(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnDocumentNotification(wxCommandEvent& event);
    void ShowError(const wxString& text);

    std::unique_ptr<ParameterMenu> menu_;
    ManualsMenu manuals_{*this, kManualsId, kFirstManualId};
    ParameterGrid* grid_ = nullptr;
    int32_t type_;
    bool firstIdle_ = true;
    zkx::ComboBox* groupCombo_ = nullptr;
    int32_t groupValue_;
    wxCheckBox* autoWriteBox_ = nullptr;
    std::filesystem::path toolImageProgramFile_;
};
