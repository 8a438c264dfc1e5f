#pragma once

// The screen of an oscilloscope: the 10 x 10 grid, up to four traces in
// their channel colours with zero markers, edge values and times, the range
// bar of the part in view, start time and comment, and the legend. The
// panel only reads its data set: a timer of its own polls the data set's
// change counter and repaints what changed or is being recorded. Only the
// traces are drawn at every repaint: the picture behind them is kept in a
// bitmap and redrawn when what it shows changes. Copy, drag and image
// export draw the same picture into a bitmap.
//
// The device and the internal oscilloscope each have their panel class over
// the one template below, with their own file menu, texts, settings group
// and tick counter.

#include "shell/main_panel.h"
#include "scope/model/scope_diagram_layout.h"
#include "scope/model/scope_file_commands.h"
#include "scope/model/scope_trace_path.h"
#include "scope/oscilloscope_menus.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/longlong.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <array>
#include <string>
#include <vector>

namespace zkx {
class ScopeData;
}
class wxDC;

struct DiagramChannelRecord {
    int channel = -1;
    wxColour colour = *wxBLACK;
    wxString topText;
    wxString bottomText;
    wxString legendText;
    bool shown = false;
    void Reset() { *this = DiagramChannelRecord(); }
    bool operator==(const DiagramChannelRecord&) const = default;
};

// Everything the picture behind the traces is drawn from. While it stays
// the same, that picture comes from the panel's cache and only the traces
// are drawn anew.
struct DiagramBackgroundInputs {
    wxSize size;
    unsigned recordCount = 0;
    std::array<DiagramChannelRecord, scope::kDiagramRecords> records;
    std::array<double, scope::kDiagramRecords> zeroY{};
    double timeLeft = 0.0;
    double timeRight = 0.0;
    double duration = 0.0;
    double timePerDiv = 0.0;
    bool hasStart = false;
    wxLongLong start;
    std::wstring comment;
    bool SameLayout(const DiagramBackgroundInputs& other) const
    {
        return size == other.size && recordCount == other.recordCount && records == other.records;
    }
    bool operator==(const DiagramBackgroundInputs&) const = default;
};

namespace scope_diagram {
inline constexpr int kTimerId = 6004;
inline constexpr int kCopyId = 5032; // number-check: no drive number (a command id)
inline constexpr char kUpdateIntervalKey[] = "UpdateInterval";
inline constexpr char kImageFolderKey[] = "PathImageFiles";

// Each panel kind counts its ticks in one counter for all its panels.
struct DeviceTicks {
    static constexpr scope::ScopeKind kKind = scope::ScopeKind::kDevice;
};
struct InternalTicks {
    static constexpr scope::ScopeKind kKind = scope::ScopeKind::kInternal;
};
} // namespace scope_diagram

template <class Menu, class Ticks>
class ScopeDiagramPanelBase : public MainPanel {
public:
    ScopeDiagramPanelBase(zkx::ScopeData& data, InverterDocument* document, wxWindow* parent, const wxString& name);
    ~ScopeDiagramPanelBase() override;

    // Null detaches the data and stops the timer for good.
    virtual void SetScopeData(zkx::ScopeData* data);
    zkx::ScopeData* GetScopeData() const { return data_; }

    void RefreshValues() override {}
    wxWindow* GetHostWindow() override { return this; }

    // The whole picture on any context, at the panel's client size.
    void DrawDiagram(wxDC& dc);
    // The picture at the client size; invalid for an empty client area.
    wxBitmap RenderToBitmap();
    void CopyToClipboard();
    void ExportImage();
    // Writes the picture to the path (its extension added when it has none,
    // ".png" or ".bmp" by type); a failure is reported with the path.
    bool ExportImageTo(const wxString& path, wxBitmapType type);
    // The values under a point of the client area, as the tool tip.
    void UpdateReadout(const wxPoint& client);
    // What one tick of the refresh timer does.
    void RunTimerTick();

    wxTimer& RefreshTimer() { return timer_; }
    const scope::ScopeDiagramLayout& GetLayout() const { return layout_; }
    const std::array<DiagramChannelRecord, scope::kDiagramRecords>& GetChannelRecords() const { return records_; }
    unsigned GetRecordCount() const { return recordCount_; }
    // How often the panel painted itself, for tests of the timer.
    int GetPaintCount() const { return paintCount_; }
    // How often the picture behind the traces was drawn, for tests of its cache.
    int GetBackgroundDrawCount() const { return backgroundDraws_; }

protected:
    static int& TickCounter()
    {
        static int ticks = 0;
        return ticks;
    }

private:
    void FillPalette();
    void BindFrameCommands();
    void UnbindFrameCommands();
    void UpdateChannelRecords();
    void LayoutAreas(wxDC& dc, const wxRect& client);
    DiagramBackgroundInputs BackgroundInputs() const;
    void DrawBackground(const wxRect& client);
    void DrawRangeBar(wxDC& dc);
    void DrawChannelTexts(wxDC& dc);
    void DrawTimesAndDate(wxDC& dc);
    void DrawTraces(wxDC& dc);
    void RefreshFromTimer();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnExportImage(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    zkx::ScopeData* data_;
    wxTimer timer_;
    scope::ScopeDiagramLayout layout_;
    std::array<DiagramChannelRecord, scope::kDiagramRecords> records_;
    std::array<wxColour, 7> palette_;
    unsigned recordCount_ = 0;
    int lastCounter_ = 0;
    bool timerDrawing_ = false;
    int edgeDigits_ = 0;
    int paintCount_ = 0;
    bool sawMouse_ = false;
    wxPoint lastMouse_;
    wxWeakRef<wxWindow> boundTopLevel_;
    Menu menu_;
    scope::TracePath tracePath_;
    std::vector<wxPoint> traceScratch_;
    wxBitmap background_;
    DiagramBackgroundInputs backgroundInputs_;
    int backgroundDraws_ = 0;
};

class OscilloscopeDiagramPanel : public ScopeDiagramPanelBase<OscilloscopeMenu, scope_diagram::DeviceTicks> {
public:
    OscilloscopeDiagramPanel(zkx::ScopeData& data, InverterDocument* document, wxWindow* parent);

    wxDECLARE_CLASS(OscilloscopeDiagramPanel);
};

class InternalOscilloscopeDiagramPanel
    : public ScopeDiagramPanelBase<InternalOscilloscopeMenu, scope_diagram::InternalTicks> {
public:
    InternalOscilloscopeDiagramPanel(zkx::ScopeData& data, InverterDocument* document, wxWindow* parent);

    wxDECLARE_CLASS(InternalOscilloscopeDiagramPanel);
};
