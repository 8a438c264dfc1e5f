#pragma once

#include "documents/ui/main_panel.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <string>

class wxScrolledWindow;

// A picture of the drive and its surroundings read from a layout file, in
// its own scrolled host window, scaled in steps of a tenth to the room
// there is. The control items over it come with their subsystem; until
// then the layout's "control" elements are read and skipped.
class SchematicMainPanel : public MainPanel {
public:
    static constexpr int kReloadId = 6001;
    static constexpr int kToggleGridId = 6002;
    static constexpr int kToggleFixedScaleId = 6003;

    SchematicMainPanel() = default;
    // The layout file is relative to the program's folder; an empty one
    // leaves the pane empty in the workspace colour.
    SchematicMainPanel(const std::wstring& layoutFile, InverterDocument* document, wxWindow* parent,
                       const wxString& name = "panel");

    void RefreshValues() override {}
    wxWindow* GetHostWindow() override;
    // The host window goes and takes the pane with it.
    bool Destroy() override;

    const std::wstring& GetLayoutPath() const { return layoutPath_; }
    // A picture of known size to show; it is decoded when first painted.
    bool HasPicture() const { return pictureSize_.x > 0 && pictureSize_.y > 0; }
    double GetScale() const { return scale_; }
    bool IsAutoScaling() const { return autoScaling_; }
    void Rescale();

private:
    static wxScrolledWindow* MakeHost(wxWindow* parent);
    void Init();
    void LoadSchematic();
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
    void DrawGrid(wxDC& dc) const;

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

    wxDECLARE_DYNAMIC_CLASS(SchematicMainPanel);
    wxDECLARE_EVENT_TABLE();
};
