#pragma once

#include "app/model/side_bar_rules.h"
#include "app/model/side_bar_value_log.h"
#include "model/native_id.h"
#include "feature_base/items/error_list_host.h"

#include <wx/dnd.h>
#include <wx/scrolwin.h>

#include <span>
#include <vector>

class ControlItem;
class InverterDocument;
class wxBoxSizer;
class wxButton;

// The user's own column of values beside the pane: control items collected
// by drag and drop or "add2sidebar", sorted and removed through a context
// menu, stored per window name (and Solvane device name), and logged to a
// CSV file one line per refresh cycle.
class SideBarPanel : public wxScrolledWindow, public ErrorListHost {
public:
    static constexpr int kUpId = 6900;
    static constexpr int kDownId = 6901;
    static constexpr int kTopId = 6902;
    static constexpr int kBottomId = 6903;
    static constexpr int kRemoveId = 6904;
    static constexpr int kDocumentEventId = 6905;
    static constexpr int kLogButtonId = 6906;

    SideBarPanel() = default;
    SideBarPanel(InverterDocument* document, wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, const wxString& name = "SideBar");
    ~SideBarPanel() override;

    // False when nothing was added: id 0, an id already shown, a log running.
    bool AddParameterControl(zkx::NativeID id);
    void RemoveParameterControl(int index);
    void MoveParameterControl(int from, int to);
    void RefreshValues();
    // Stores the list and leaves the document; the main window calls it
    // right before it destroys the side bar.
    void ReleaseDocument();
    // A new name is a new settings group: the list stored under it replaces
    // the current one, which is stored first.
    void SetName(const wxString& name) override;
    void UpdateLayout() override;
    void ScrollToEnd() override;
    void UpdatePaneSize();
    // The size the items need, with room for the scroll bar when they are
    // taller than the side bar; the window's own best size is small, as it
    // scrolls both ways.
    wxSize GetContentSize() const;

    void SaveParameterControls();
    void RestoreParameterControls();

    // The drag and drop steps, driven by the drop target.
    void DragOver(const wxPoint& point);
    void EndDrag(bool restore);
    // The toolkit reports the pointer leaving right before a drop, too: the
    // drag's state is put back on the next turn of the event loop unless a
    // drop came first and keeps it for the data.
    void LeaveDrag();
    void KeepDragForDrop();
    wxDragResult DropParameter(zkx::NativeID id, int x, int y, wxDragResult suggested);

    // The save dialog, then the log into the chosen file.
    void StartLog();
    // Type index 0 separates by TAB, any other by ",". A file that cannot be
    // made is reported; the side bar then stays not logging.
    bool StartLogTo(const wxString& path, int typeIndex);
    void StopLog();
    bool IsLogging() const { return logging_; }

    const std::vector<ControlItem*>& GetControls() const { return controls_; }
    int GetControlIndex(zkx::NativeID id) const;
    int GetControlIndexAt(const wxPoint& point) const;
    ControlItem* GetErrorItem() const { return errorItem_; }
    wxButton* GetLogButton() const { return logButton_; }
    InverterDocument* GetDocument() const { return document_; }
    int GetMenuIndex() const { return menuIndex_; }
    int GetDragPosition() const { return dragPosition_; }

private:
    void CreateControls();
    ControlItem* MakeControl(zkx::NativeID id);
    bool HasRealControl() const;
    std::vector<bool> RealFlags() const;
    void EnableLogButton();
    void RemoveAllControls();
    void RefitColumn();
    bool ShowsRelocatedActualValues() const;
    std::span<const zkx::NativeID> GetDefaultIds() const;
    std::wstring GetSettingsPrefix() const;
    void ShowError(const wxString& message);
    void WriteLogHeader();
    void WriteLogLine();
    void RebuildParameterControls();
    void SortCommand(app::SideBarMove move);
    void HighlightAt(int index);

    void OnContextMenu(wxContextMenuEvent& event);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnMoveTop(wxCommandEvent& event);
    void OnMoveBottom(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnDocumentEvent(wxCommandEvent& event);
    void OnLogButton(wxCommandEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnControlNotDropped(wxCommandEvent& event);
    void OnControlGrown(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    InverterDocument* document_ = nullptr;
    std::vector<ControlItem*> controls_;
    wxBoxSizer* column_ = nullptr;
    int menuIndex_ = -1;
    bool constructing_ = true;
    bool logging_ = false;
    app::SideBarValueLog valueLog_;
    wxButton* logButton_ = nullptr;
    ControlItem* errorItem_ = nullptr;
    int dragPosition_ = -1;
    int draggedIndex_ = -1;
    bool leavePending_ = false;

    wxDECLARE_DYNAMIC_CLASS(SideBarPanel);
    wxDECLARE_EVENT_TABLE();
};

// The side bar's drop target: NativeIDs dropped anywhere on it.
class ZIVDropTarget : public wxDropTarget {
public:
    explicit ZIVDropTarget(SideBarPanel* sideBar);

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult suggested) override;
    void OnLeave() override;
    bool OnDrop(wxCoord x, wxCoord y) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult suggested) override;

private:
    SideBarPanel* sideBar_;
};
