#pragma once

// The main window's pane of one filter group of a document's parameters:
// the group's picture and name, the grid of its values, and for the
// commissioning group on a drive the button that starts the
// self-commissioning and a small grid of the lookup table's number, name
// and RMS value. It follows the document's notifications, not the
// refresh timer.

#include "shell/drive_type_flags_receiver.h"
#include "shell/main_panel_with_gradient.h"

#include <wx/bitmap.h>

#include <cstdint>
#include <memory>

class ParameterGrid;
class ParameterMenu;
class wxGrid;

class ParameterMainPanel : public MainPanelWithGradient, public DriveTypeFlagsReceiver {
public:
    static constexpr int kCommissioningId = 6050;
    static constexpr int kLookupGridId = 6051;
    static constexpr int kListenerEventId = 6052;

    ParameterMainPanel() = default;
    ParameterMainPanel(int32_t filterGroup, InverterDocument* document, wxWindow* parent,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                       const wxString& name = "panel");
    ~ParameterMainPanel() override;

    // The values come with the document's notifications.
    void RefreshValues() override {}
    zkx::ReplyToken GetDriveTypeFlagsTarget() const override;

    int32_t GetFilterGroup() const { return filterGroup_; }
    ParameterGrid* GetGrid() const { return grid_; }
    // Null unless the commissioning group's pane shows lookup-table data.
    wxGrid* GetLookupGrid() const { return lookupGrid_; }
    bool IsLookupGridShown() const;
    // A picture of the resources folder; an empty bitmap when it does not
    // load. An unreadable file is logged, a missing one only when asked.
    wxBitmap LoadImage(const wxString& fileName, bool reportMissing) const;

private:
    void CreateContents();
    void CreateLookupGrid(wxSizer* mainSizer);
    void WriteLookupCells();
    void AddThirdLookupRow();
    void ShowTitle();
    void OnCommissioning(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnDocumentNotification(wxCommandEvent& event);

    std::unique_ptr<ParameterMenu> menu_;
    int32_t filterGroup_ = -1;
    ParameterGrid* grid_ = nullptr;
    wxWindow* title_ = nullptr;
    wxSizer* lookupSizer_ = nullptr;
    wxGrid* lookupGrid_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ParameterMainPanel);
};
