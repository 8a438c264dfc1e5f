/*
 * Paints one scope recording on a panel and sends the same picture to the clipboard, a drag or an
 * image file. Window painting and RenderToBitmap both pass through DrawDiagram, which works in a
 * fixed order: channel records, text layout, plot size, plot points, cached background, traces.
 * Each step reads what the one before it left, so the steps can't be swapped. The timer tick and
 * the mouse readout work on state left by the last drawing, namely the layout, the edge digits and
 * the last seen change counter. Copy and export are also bound on the top-level window, so its
 * menu reaches a panel.
 */
#include "scope/scope_diagram_panel.h"

#include "shell/document_presentation.h"
#include "shell/frame_dialogs.h"
#include "scope/model/scope_texts.h"
#include "scope/scope_diagram_drawing.h"
#include "scope/scope_file_menu.h"
#include "zk/app/app_services.h"
#include "zk/format/time_value_format.h"
#include "zk/format/value_format.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/wildcard_builder.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/draw/shapes.h"
#include "zkx/scope/scope_data.h"
#include "zkx/widgets/popup_menu.h"
#include "zkx/widgets/tool_tip_text.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

namespace diagram = scope_diagram;

// Indices into palette_. FillPalette lists its colours in exactly this order, so an entry added or
// moved here has to be added or moved there, and the array size in the class adjusted.
enum PaletteEntry : std::size_t {
    kGrid = 0,
    kTextBackground = 1,
    kText = 2,
    kRangeFrame = 3,
    kRangeFill = 4,
    kBackground = 5,
    kFrame = 6,
};

// Width and height in pixels of the square in which a zero marker is drawn.
constexpr int kMarkerSide = 12;
// Pixels by which the upper scale texts are raised: with the strip at y 50 and lines of 14, the
// second record's text starts at 50 + 14 - 3 = 61.
constexpr int kScaleTextLift = 3;

// Used for the scale texts and for the readout, so a channel's value has the same precision and
// unit in both places.
wxString ChannelValueText(const zkx::ScopeChannelInfo& info, double value)
{
    return zk::FormatDoubleValue(value, info.precision, -1, info.unit, L"", zk::kValueUnitSeparator, L"");
}

wxSize TextSize(wxDC& dc, const wxString& text)
{
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetTextExtent(text, &width, &height);
    return {width, height};
}

zk::Size ToZkSize(const wxSize& size)
{
    return {size.x, size.y};
}

} // namespace

// Keeps only the address of the data set, which must stay alive until the panel is gone or
// SetScopeData has replaced it.
template <class Menu, class Ticks>
ScopeDiagramPanelBase<Menu, Ticks>::ScopeDiagramPanelBase(zkx::ScopeData& data, InverterDocument* document,
                                                          wxWindow* parent, const wxString& name)
    : MainPanel(document, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name),
      data_(&data),
      timer_(this, diagram::kTimerId),
      menu_(this, document)
{
    // Everything is painted into the buffer; GTK must not clear first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    FillPalette();
    SetMinSize(wxSize(250, 250));
    int stored = 0;
    // An absent interval is written back with the default. A stored value that is out of range
    // stays in the settings as it is; RefreshIntervalMs only picks the interval to run with.
    const bool found = zkx::ReadWindowInt(this, diagram::kUpdateIntervalKey, stored);
    if (!found)
        zkx::WriteWindowInt(this, diagram::kUpdateIntervalKey, scope::kDefaultRefreshIntervalMs);
    BindFrameCommands();

    Bind(wxEVT_PAINT, &ScopeDiagramPanelBase::OnPaint, this);
    Bind(wxEVT_SIZE, &ScopeDiagramPanelBase::OnSize, this);
    Bind(wxEVT_MOTION, &ScopeDiagramPanelBase::OnMouseMotion, this);
    Bind(wxEVT_CONTEXT_MENU, &ScopeDiagramPanelBase::OnContextMenu, this);
    Bind(wxEVT_LEFT_DOWN, &ScopeDiagramPanelBase::OnLeftDown, this);
    // Command events climb from child to parent and OnCopy doesn't skip them, so a copy command
    // that reaches this panel first is handled here, whichever panel was bound last on the frame.
    Bind(wxEVT_MENU, &ScopeDiagramPanelBase::OnCopy, this, diagram::kCopyId);
    Bind(wxEVT_TIMER, &ScopeDiagramPanelBase::OnTimer, this, diagram::kTimerId);
    timer_.Start(scope::RefreshIntervalMs(found, stored));
}

// Takes the handlers off the frame while the panel is still whole; another panel bound earlier on
// the same frame then answers the commands again.
template <class Menu, class Ticks>
ScopeDiagramPanelBase<Menu, Ticks>::~ScopeDiagramPanelBase()
{
    UnbindFrameCommands();
    timer_.Stop();
}

template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::FillPalette()
{
    const wxColour lightGrey(192, 192, 192);
    // Same order as PaletteEntry: grid, range frame and range fill share the light grey.
    palette_ = {lightGrey, *wxWHITE, *wxBLACK, lightGrey, lightGrey, *wxWHITE, *wxBLACK};
}

// wx asks the handler bound last first, and neither handler skips its event. With several panels
// on one frame, the panel bound last therefore answers alone.
template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::BindFrameCommands()
{
    wxWindow* topLevel = zkx::FindTopLevelParent(this);
    if (!topLevel)
        return;
    // Keeps the window that was really bound, so that unbinding doesn't depend on a new search
    // through the parents. The weak reference turns null when that window is destroyed first.
    boundTopLevel_ = topLevel;
    topLevel->Bind(wxEVT_MENU, &ScopeDiagramPanelBase::OnCopy, this, diagram::kCopyId);
    topLevel->Bind(wxEVT_MENU, &ScopeDiagramPanelBase::OnExportImage, this, scope::command_id::kExportImage);
}

// Event type, method, sink and id must be the same as in BindFrameCommands, or wx doesn't find the
// entry to remove. Does nothing when no window was bound or the bound one is gone.
template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::UnbindFrameCommands()
{
    wxWindow* topLevel = boundTopLevel_.get();
    if (!topLevel)
        return;
    topLevel->Unbind(wxEVT_MENU, &ScopeDiagramPanelBase::OnCopy, this, diagram::kCopyId);
    topLevel->Unbind(wxEVT_MENU, &ScopeDiagramPanelBase::OnExportImage, this, scope::command_id::kExportImage);
    boundTopLevel_ = nullptr;
}

// Swaps the pointer and requests no repaint. A non-null pointer doesn't restart a timer that an
// earlier null stopped.
template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::SetScopeData(zkx::ScopeData* data)
{
    data_ = data;
    if (!data)
        timer_.Stop();
}

// Needs a data set. Records are packed by position in the list of used channels, not by channel
// number: used channels 0, 2 and 3 fill records 0, 1 and 2, and each record keeps its channel
// number for later queries.
template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::UpdateChannelRecords()
{
    const std::vector<std::uint32_t>& used = data_->GetUsedChannels();
    // Used channels beyond the record array are left out. Records past the count keep their old
    // contents, so readers must stop at recordCount_.
    recordCount_ = static_cast<unsigned>(std::min<std::size_t>(scope::kDiagramRecords, used.size()));
    for (unsigned i = 0; i < recordCount_; ++i) {
        DiagramChannelRecord& record = records_[i];
        const std::uint32_t channel = used[i];
        // The record is blanked but still counted, so its place in the layout remains. Its channel
        // is then -1, which is why readers test shown before they use the number.
        if (!data_->IsChannelUsed(channel)) {
            record.Reset();
            continue;
        }
        const zkx::ScopeChannelInfo& info = data_->GetChannelInfo(channel);
        record.channel = static_cast<int>(channel);
        record.colour = GetScopeChannelColour(record.channel);
        // A hidden channel still gets its texts below, so hiding it doesn't move the legend cells
        // of the others.
        record.shown = data_->IsChannelVisible(channel);
        record.topText = ChannelValueText(info, data_->GetChannelTop(channel));
        record.bottomText = ChannelValueText(info, data_->GetChannelBottom(channel));
        // A name "Speed" with a per-division text of "1 V" gives "Speed: 1 V".
        record.legendText = info.name + L": " + info.perDivision;
    }
}

// Measures with the font already set on dc. Width and height grow separately: texts of 40 x 12 and
// 30 x 14 reserve 40 x 14. Hidden channels are measured too.
template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::LayoutAreas(wxDC& dc, const wxRect& client)
{
    wxSize legend(0, 0);
    wxSize scale(0, 0);
    for (unsigned i = 0; i < recordCount_; ++i) {
        legend.IncTo(TextSize(dc, records_[i].legendText));
        scale.IncTo(TextSize(dc, records_[i].topText));
        scale.IncTo(TextSize(dc, records_[i].bottomText));
    }
    layout_ = scope::LayoutScopeDiagram(zkx::ToZkRect(client), ToZkSize(legend), ToZkSize(scale),
                                        static_cast<int>(recordCount_));
}

template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::DrawDiagram(wxDC& dc)
{
    const wxSize size = GetClientSize();
    const wxRect client(wxPoint(0, 0), size);
    scope::UseCrispLines(dc);
    // LayoutAreas measures with this font, and DrawBackground sets the same one, so the texts fit
    // the space reserved for them.
    dc.SetFont(*wxSWISS_FONT);
    // Leaves before any layout, so layout_ and the cached background keep the state of the last
    // full drawing.
    if (!data_ || size.x < scope::kDiagramMinimumSide || size.y < scope::kDiagramMinimumSide) {
        dc.SetBrush(wxBrush(palette_[kBackground]));
        dc.SetPen(wxPen(palette_[kFrame]));
        dc.DrawRectangle(client);
        return;
    }

    UpdateChannelRecords();
    // Filled only with the fields SameLayout compares. The rest can't be read yet, because it is
    // taken after the plot points are updated.
    DiagramBackgroundInputs inputs;
    inputs.size = size;
    inputs.recordCount = recordCount_;
    inputs.records = records_;
    const bool cached = background_.IsOk();
    if (!cached || !inputs.SameLayout(backgroundInputs_))
        LayoutAreas(dc, client);
    const wxRect plot = zkx::ToWxRect(layout_.plot);

    data_->SetPlotSize(plot.width, plot.height);
    const int counter = data_->UpdatePlotPoints();
    // Only a drawing started by the timer marks the changes as seen. A paint after a resize or an
    // image export leaves lastCounter_ alone, so the next tick still repaints for them.
    if (timerDrawing_)
        lastCounter_ = counter;

    // Now the full set, with zero lines and times as they stand after the data set was updated for
    // this plot size.
    inputs = BackgroundInputs();
    if (!cached || !(inputs == backgroundInputs_)) {
        // Stored before drawing, so the next call compares against exactly what this background
        // shows.
        backgroundInputs_ = std::move(inputs);
        DrawBackground(client);
    }
    dc.DrawBitmap(background_, 0, 0);
    // wx intersects a new clipping region with the current one, so an earlier region has to go
    // before the plot is set.
    dc.DestroyClippingRegion();
    dc.SetClippingRegion(plot);
    DrawTraces(dc);
    dc.DestroyClippingRegion();
}

// Must run after UpdateChannelRecords, since it copies records_ and asks for zero lines by their
// channel numbers.
template <class Menu, class Ticks>
DiagramBackgroundInputs ScopeDiagramPanelBase<Menu, Ticks>::BackgroundInputs() const
{
    DiagramBackgroundInputs inputs;
    inputs.size = GetClientSize();
    inputs.recordCount = recordCount_;
    inputs.records = records_;
    for (unsigned i = 0; i < recordCount_; ++i) {
        // Hidden channels keep 0 here, so moving the zero line of a channel that isn't drawn
        // doesn't cost a new background. The test also keeps a blank record's -1 from being used
        // as a channel.
        if (records_[i].shown)
            inputs.zeroY[i] = data_->GetZeroY(static_cast<std::uint32_t>(records_[i].channel));
    }
    inputs.timeLeft = data_->GetTimeLeft();
    inputs.timeRight = data_->GetTimeRight();
    inputs.duration = data_->GetDuration();
    inputs.timePerDiv = data_->GetTimePerDiv();
    const wxDateTime start = data_->GetStartTime();
    inputs.hasStart = start.IsValid();
    // An invalid wxDateTime has no value to read; hasStart tells "no start" apart from a start
    // whose value equals the default.
    if (inputs.hasStart)
        inputs.start = start.GetValue();
    inputs.comment = data_->GetComment();
    return inputs;
}

template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::DrawBackground(const wxRect& client)
{
    // The bitmap is reused while the size stays; the filled rectangle below then covers the whole
    // of the old picture.
    if (!background_.IsOk() || background_.GetSize() != client.GetSize())
        background_ = wxBitmap(client.GetSize());
    wxMemoryDC dc(background_);
    scope::UseCrispLines(dc);
    dc.SetBrush(wxBrush(palette_[kBackground]));
    dc.SetPen(wxPen(palette_[kFrame]));
    dc.SetFont(*wxSWISS_FONT);
    dc.DrawRectangle(client);
    zkx::DrawGrid(dc, zkx::ToWxRect(layout_.plot), wxPen(palette_[kGrid]), wxPen(palette_[kGrid], 1, wxPENSTYLE_DOT));
    DrawRangeBar(dc);
    DrawChannelTexts(dc);
    DrawTimesAndDate(dc);
    // Releases the bitmap from this context before DrawDiagram draws it onto another one.
    dc.SelectObject(wxNullBitmap);
    ++backgroundDraws_;
}

template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::DrawRangeBar(wxDC& dc)
{
    const wxRect rangeBar = zkx::ToWxRect(layout_.rangeBar);
    if (rangeBar.width <= 0 || rangeBar.height <= 0)
        return;
    dc.SetPen(wxPen(palette_[kRangeFrame]));
    dc.SetBrush(wxBrush(palette_[kRangeFill]));
    const scope::RangeFractions range =
        scope::RangeInView(data_->GetTimeLeft(), data_->GetTimeRight(), data_->GetDuration());
    // The length is passed before the start. The qualified name is needed, as the plain one would
    // find this method.
    zkx::DrawRangeBar(dc, rangeBar, palette_[kRangeFill], range.length, range.start);
}

// Draws marker, legend and scale texts of the shown records. A hidden record is skipped but keeps
// its index, so its legend cell and scale lines stay blank and the others don't close up.
template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::DrawChannelTexts(wxDC& dc)
{
    const wxRect plot = zkx::ToWxRect(layout_.plot);
    const wxRect markers = zkx::ToWxRect(layout_.markerStrip);
    const wxRect scale = zkx::ToWxRect(layout_.scaleStrip);
    const int lineHeight = layout_.scaleLineHeight;
    const int count = static_cast<int>(recordCount_);
    dc.SetTextBackground(palette_[kTextBackground]);
    for (int i = 0; i < count; ++i) {
        const DiagramChannelRecord& record = records_[static_cast<std::size_t>(i)];
        if (!record.shown)
            continue;
        dc.SetTextForeground(record.colour);
        dc.SetPen(wxPen(record.colour));
        const auto channel = static_cast<std::uint32_t>(record.channel);
        // The zero line is relative to the top of the plot and may lie outside it. The cast drops
        // the fraction, so 41.8 with a strip at 20 gives row 61.
        const int y = static_cast<int>(data_->GetZeroY(channel)) + markers.y;
        // Both ends count: a strip at 20 with height 100 takes rows 20 to 119.
        if (y >= markers.y && y <= markers.y + markers.height - 1) {
            const wxPoint top = zkx::DrawGroundMarker(dc, wxRect(markers.x, y, kMarkerSide, kMarkerSide));
            dc.DrawLine(top, wxPoint(plot.x, top.y));
        }
        const wxRect cell = zkx::ToWxRect(layout_.legendCells[static_cast<std::size_t>(i)]);
        dc.DrawText(record.legendText, cell.GetTopLeft());
        // Without a scale strip in the layout there is no room for the edge values.
        if (scale.width > 0) {
            dc.DrawText(record.topText, scale.x, scale.y + i * lineHeight - kScaleTextLift);
            // The lower texts are stacked so that the last record ends at the strip's lower edge.
            // With y 20, height 300, line height 14 and four records, record 0 starts at 321 - 56
            // = 265 and record 3 at 321 - 14 = 307.
            dc.DrawText(record.bottomText, scale.x, scale.y + scale.height + 1 - (count - i) * lineHeight);
        }
    }
}

template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::DrawTimesAndDate(wxDC& dc)
{
    dc.SetTextForeground(palette_[kText]);
    zk::TimeValueFormat format;
    // Kept for UpdateReadout, which adds its extra digits. The time per division belongs to the
    // background inputs, so a change of it always leads back here.
    edgeDigits_ = scope::EdgeTimeDigits(data_->GetTimePerDiv());
    format.digits = edgeDigits_;
    const wxRect times = zkx::ToWxRect(layout_.timeLabels);
    dc.DrawLabel(format.Format(scope::EdgeTimeTicks(data_->GetTimeRight())), times, wxALIGN_RIGHT | wxALIGN_TOP);
    // Both labels share one rectangle and are kept apart only by their alignment.
    dc.DrawLabel(format.Format(scope::EdgeTimeTicks(data_->GetTimeLeft())), times, wxALIGN_LEFT | wxALIGN_TOP);

    wxString date;
    const wxDateTime start = data_->GetStartTime();
    if (start.IsValid())
        date = start.Format("%x %X    ");
    date += data_->GetComment();
    dc.DrawLabel(date, zkx::ToWxRect(layout_.dateLine), wxALIGN_LEFT | wxALIGN_TOP);
}

// Relies on the caller's clipping to the plot, because a path may lead to points outside it.
template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::DrawTraces(wxDC& dc)
{
    const wxRect plot = zkx::ToWxRect(layout_.plot);
    if (data_->GetPlotPointCount() == 0)
        return;
    for (unsigned i = 0; i < recordCount_; ++i) {
        const DiagramChannelRecord& record = records_[i];
        if (!record.shown)
            continue;
        const auto channel = static_cast<std::uint32_t>(record.channel);
        const zkx::ColumnEnvelope& envelope = data_->GetColumnEnvelope(channel);
        // A trace whose x steps back has no column summary that stands for it.
        const std::span<const zkx::PlotPoint> path =
            envelope.StepsBack() ? tracePath_.FromPoints(data_->GetPlotPoints(channel), plot.width, plot.height)
                                 : tracePath_.FromEnvelope(envelope, plot.width, plot.height);
        dc.SetPen(wxPen(record.colour));
        // The paths are relative to the plot, so its corner is added while drawing. The scratch
        // vector is a member so that its memory is reused from trace to trace.
        scope::DrawTracePath(dc, path, plot.GetTopLeft(), traceScratch_);
    }
}

// Counts only real window paints; pictures made by RenderToBitmap don't raise the number.
template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    ++paintCount_;
    DrawDiagram(dc);
}

// Nearly every area depends on the client size, so the whole panel is repainted. Skipping lets
// other size handlers run as well.
template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::OnSize(wxSizeEvent& event)
{
    Refresh(true);
    event.Skip();
}

template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::OnMouseMotion(wxMouseEvent& event)
{
    // Remembered so that a timer tick can renew the readout under a pointer that rests while new
    // samples come in.
    lastMouse_ = event.GetPosition();
    sawMouse_ = true;
    if (data_)
        UpdateReadout(lastMouse_);
    event.Skip();
}

// Needs a data set, which both callers in this class check. It relies on the layout, edge digits
// and plot points of the last drawing, so it means nothing before the first one.
template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::UpdateReadout(const wxPoint& client)
{
    const wxRect plot = zkx::ToWxRect(layout_.plot);
    // Only x is looked up, so a sample is also found with the pointer above or below the plot; -1
    // means no sample there.
    const std::int64_t found = data_->FindPlotPointByX(client.x - plot.x);
    zk::TimeValueFormat format;
    format.digits = edgeDigits_ + scope::kReadoutExtraDigits;
    const wxString time = scope::TextsOf(Ticks::kKind).time.GetText() + L" = ";
    if (found != -1) {
        const auto index = static_cast<std::uint32_t>(found);
        wxString text = time + format.Format(scope::SampleTimeTicks(data_->GetSampleTime(index)));
        // Goes through the data set's channels and not through records_, so hidden channels are
        // listed too.
        for (std::uint32_t channel = 0; channel < data_->GetNoOfChannels(); ++channel) {
            if (!data_->IsChannelUsed(channel))
                continue;
            const zkx::ScopeChannelInfo& info = data_->GetChannelInfo(channel);
            text += L"\n" + info.name + L" = " + ChannelValueText(info, data_->GetSampleValue(channel, index));
        }
        zkx::SetToolTipIfChanged(*this, text);
    } else if (plot.Contains(client) && plot.width > 0) {
        const double left = data_->GetTimeLeft();
        // Linear between the edges: with 0 s to 1 s on 700 pixels, a pointer 630 pixels into the
        // plot reads 0.9 s. The width test above keeps the division away from zero.
        const double seconds = left + (data_->GetTimeRight() - left) / plot.width * (client.x - plot.x);
        zkx::SetToolTipIfChanged(*this, time + format.Format(scope::PointerTimeTicks(seconds)));
    } else {
        zkx::SetToolTipIfChanged(*this, wxString());
    }
}

template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::OnTimer(wxTimerEvent&)
{
    RunTimerTick();
}

// TickCounter is one counter for all panels of the same kind, so a divider counts their ticks
// together and not those of this panel alone.
template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::RunTimerTick()
{
    if (!data_)
        return;
    const int divider = scope::RefreshDivider(data_->GetTimePerDiv(), data_->GetSampleCount());
    // Any difference counts as a change, not just a higher value.
    const bool changed = data_->GetChangeCounter() != lastCounter_;
    const bool running = data_->GetState() == zkx::ScopeData::eScopeRunning;
    if (!scope::TickRepaints(TickCounter(), divider, changed, running))
        return;
    RefreshFromTimer();
    if (sawMouse_ && data_)
        UpdateReadout(lastMouse_);
}

// Update paints before it returns, while the flag is set. With Refresh alone the paint would come
// after the flag was cleared, lastCounter_ would stay behind, and every later tick would see the
// same change again.
template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::RefreshFromTimer()
{
    timerDrawing_ = true;
    Refresh(true);
    Update();
    timerDrawing_ = false;
}

// Runs the full DrawDiagram, so it also renews the layout and plot points of a panel that was
// never painted.
template <class Menu, class Ticks>
wxBitmap ScopeDiagramPanelBase<Menu, Ticks>::RenderToBitmap()
{
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return wxNullBitmap;
    wxBitmap bitmap(size);
    wxMemoryDC dc(bitmap);
    DrawDiagram(dc);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::CopyToClipboard()
{
    const wxBitmap bitmap = RenderToBitmap();
    if (!bitmap.IsOk())
        return;
    // GTK hands bitmaps over as PNG.
    scope::EnsurePngHandler();
    if (!wxTheClipboard->Open())
        return;
    // The clipboard takes over the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxBitmapDataObject(bitmap));
    wxTheClipboard->Close();
    // Handed to the desktop's clipboard manager, the picture outlives the program.
    wxTheClipboard->Flush();
}

template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::OnCopy(wxCommandEvent&)
{
    CopyToClipboard();
}

// The drag starts at the press itself. DoDragDrop returns only when the drag has ended, so the
// local picture lives long enough.
template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::OnLeftDown(wxMouseEvent&)
{
    const wxBitmap bitmap = RenderToBitmap();
    if (!bitmap.IsOk())
        return;
    wxBitmapDataObject picture(bitmap);
    wxDropSource source(picture, this);
    source.DoDragDrop(wxDrag_CopyOnly);
}

template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::ExportImage()
{
    const scope::ScopeTexts& texts = scope::TextsOf(Ticks::kKind);
    zkx::WildcardBuilder wildcard;
    // The order of these two calls fixes the filter index that comes back: 0 is PNG and 1 is BMP.
    wildcard.AddImageType(wxBITMAP_TYPE_PNG);
    wildcard.AddImageType(wxBITMAP_TYPE_BMP);
    FileChoice choice;
    choice.save = true;
    choice.title = texts.titleSaveImage.GetText();
    choice.wildcard = wildcard.GetWildcard();
    // With no stored folder the choice keeps its empty one.
    zkx::ReadWindowString(this, diagram::kImageFolderKey, choice.folder);
    int filter = 0;
    const wxString chosen = CurrentFrameDialogs().ChooseFileAndFilter(this, choice, filter);
    if (chosen.empty())
        return;
    const auto type = static_cast<wxBitmapType>(wildcard.GetTypeAt(filter));
    const wxString extension = type == wxBITMAP_TYPE_BMP ? "bmp" : "png";
    const wxString path = CompletedSavePath(this, chosen, extension, choice.title);
    if (path.empty())
        return;
    // Remembered before the file is written, so the next dialog opens in this folder even when
    // saving fails.
    zkx::WriteWindowString(this, diagram::kImageFolderKey, wxFileName(path).GetPath());
    ExportImageTo(path, type);
}

// An empty text from SaveDiagramImage means success; any other text is shown to the user and gives
// false.
template <class Menu, class Ticks>
bool ScopeDiagramPanelBase<Menu, Ticks>::ExportImageTo(const wxString& path, wxBitmapType type)
{
    const wxString error = scope::SaveDiagramImage(RenderToBitmap(), scope::ImagePathWithExtension(path, type), type);
    if (error.empty())
        return true;
    zk::ReportError(this, error.ToStdWstring());
    return false;
}

template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::OnExportImage(wxCommandEvent&)
{
    ExportImage();
}

template <class Menu, class Ticks>
void ScopeDiagramPanelBase<Menu, Ticks>::OnContextMenu(wxContextMenuEvent&)
{
    if (!data_)
        return;
    zkx::PopupMenu menu(zkx::FindTopLevelParent(this));
    // Copy is added before the file commands, which CreateMenu appends to the same menu.
    menu.Append(diagram::kCopyId, zkx::texts::application::EditCopy.GetText(),
                zkx::texts::application::HelpEditCopy.GetText());
    Menu::CreateMenu(document_, &menu);
    menu.Popup();
}

// The method bodies are in this source file, so each pair of menu and tick type needs its
// instantiation here; another pair wouldn't link without a line of its own.
template class ScopeDiagramPanelBase<OscilloscopeMenu, scope_diagram::DeviceTicks>;
template class ScopeDiagramPanelBase<InternalOscilloscopeMenu, scope_diagram::InternalTicks>;

// Names MainPanel as the base, since the template in between declares no wx class information.
wxIMPLEMENT_CLASS(OscilloscopeDiagramPanel, MainPanel);

// The window name also selects the settings group, so changing it would lose the stored interval
// and image folder.
OscilloscopeDiagramPanel::OscilloscopeDiagramPanel(zkx::ScopeData& data, InverterDocument* document,
                                                   wxWindow* parent)
    : ScopeDiagramPanelBase(data, document, parent, "OscilloscopeDiagramPanel")
{
}

wxIMPLEMENT_CLASS(InternalOscilloscopeDiagramPanel, MainPanel);

// A name of its own keeps this panel's settings apart from those of the device panel.
InternalOscilloscopeDiagramPanel::InternalOscilloscopeDiagramPanel(zkx::ScopeData& data, InverterDocument* document,
                                                                   wxWindow* parent)
    : ScopeDiagramPanelBase(data, document, parent, "InternalOscilloscopeDiagramPanel")
{
}
