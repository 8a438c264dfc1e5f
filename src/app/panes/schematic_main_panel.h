#pragma once

#include "shell/main_panel.h"
#include "zkx/controls/draw_helpers.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <string>
#include <vector>

class ControlItem;
class wxScrolledWindow;
namespace zk {
class PropertyMap;
}
namespace schematic {
struct ControlFault;
}

// A picture of the drive and its surroundings read from a layout file, in
// its own scrolled host window, scaled in steps of a tenth to the room
// there is, with a control item for each "control" element laid over it.
// The picture is the panel's own painting, so see-through items over it
// show it. A load that meets faults says so in one box.
class SchematicMainPanel : public MainPanel, public zkx::BackgroundPainter {
public:
    static constexpr int kReloadId = 6001;
    static constexpr int kToggleGridId = 6002;
    static constexpr int kToggleFixedScaleId = 6003;

    SchematicMainPanel() = default;
    // The layout file is relative to the program's folder; an empty one
    // leaves the pane empty in the workspace colour.
    SchematicMainPanel(const std::wstring& layoutFile, InverterDocument* document, wxWindow* parent,
                       const wxString& name = "panel");

    // Every item asks for its value.
    void RefreshValues() override;
    // The items follow the pane to the new document.
    void SetDocument(InverterDocument* document) override;
    wxWindow* GetHostWindow() override;
    bool UsesRefreshTimer() const override { return usesRefresh_; }
    // The host window goes and takes the pane with it.
    bool Destroy() override;

    const std::wstring& GetLayoutPath() const { return layoutPath_; }
    // A picture of known size to show; it is decoded when first painted.
    bool HasPicture() const { return pictureSize_.x > 0 && pictureSize_.y > 0; }
    double GetScale() const { return scale_; }
    bool IsAutoScaling() const { return autoScaling_; }
    void Rescale();
    // The picture and the grid under a see-through item.
    void PaintChildBackground(wxDC& dc, const wxRect& area) override;
    const std::vector<ControlItem*>& GetControlItems() const { return items_; }
    // The latest item whose rectangle holds the point (x, y) of the panel,
    // right and bottom edges outside; null for none.
    ControlItem* FindItemAt(int x, int y) const;

private:
    static wxScrolledWindow* MakeHost(wxWindow* parent);
    void Init();
    void LoadSchematic();
    // Creates the item of the element, the position-th "control" (from 1);
    // false with the reason when it made none.
    bool AddControl(const zk::PropertyMap& element, int position, std::vector<schematic::ControlFault>& faults);
    void DestroyItems();
    void ShowEmpty();
    // The picture at the shown scale; false, leaving the pane empty, when
    // the file no longer decodes.
    bool MakeShownBitmap();
    void OnPaint(wxPaintEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnReload(wxCommandEvent& event);
    void OnToggleGrid(wxCommandEvent& event);
    void OnToggleFixedScale(wxCommandEvent& event);
    void OnHostSize(wxSizeEvent& event);
    void DrawGrid(wxDC& dc, const wxPoint& offset = wxPoint()) const;

    std::wstring layoutFile_;
    std::wstring layoutPath_;
    // The background file; the window takes the picture's size from its
    // header and decodes it at the first paint, which may never come.
    std::wstring picturePath_;
    wxSize pictureSize_;
    wxImage picture_;
    // The picture at the shown scale; made at the first paint after each
    // change, not at every paint.
    wxBitmap shownBitmap_;
    bool autoScaling_ = false;
    double scale_ = 1.0;
    double minScale_ = 0.5;
    double maxScale_ = 2.0;
    bool gridShown_ = false;
    bool fixedScale_ = false;
    // In creation order; the windows belong to their parents.
    std::vector<ControlItem*> items_;
    // Some item shows a drive value; a reload never clears it.
    bool usesRefresh_ = false;

    wxDECLARE_DYNAMIC_CLASS(SchematicMainPanel);
    wxDECLARE_EVENT_TABLE();
};
