/*
 * Strokes diagram traces and writes the finished picture to an image file. DrawTracePath converts
 * a path to toolkit points and picks between clipped column runs and one plain polyline.
 * SaveDiagramImage encodes in memory first and touches the disk only once that has worked.
 */
#include "scope/scope_diagram_drawing.h"

#include "scope/model/scope_file_commands.h"
#include "zk/platform/atomic_file.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace scope {

void UseCrispLines(wxDC& dc)
{
    if (wxGraphicsContext* context = dc.GetGraphicsContext())
        context->SetAntialiasMode(wxANTIALIAS_NONE);
}

namespace {

// Division rounded down, also below zero: columns 0 to 31 are run 0, -1 and -32 are run -1, and
// -33 is run -2. Plain division would put -31 to 31 into one run.
int RunOf(int column)
{
    return column >= 0 ? column / kTraceRunColumns : -((kTraceRunColumns - 1 - column) / kTraceRunColumns);
}

// Equal columns are allowed. StrokeInColumnRuns relies on this order, since it takes the points of
// a run to lie next to each other.
bool StepsOnlyForward(std::span<const wxPoint> points)
{
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].x < points[i - 1].x)
            return false;
    }
    return true;
}

// Strokes each run clipped to its own columns, with the segments that reach
// one column beyond either side, so that every join and segment that covers
// a pixel of the run is stroked with it.
void StrokeInColumnRuns(wxDC& dc, wxGraphicsContext& context, std::span<const wxPoint> points,
                        const wxPoint& origin)
{
    wxRect clip;
    dc.GetClippingBox(clip);
    std::size_t begin = 0;
    while (begin < points.size()) {
        const int run = RunOf(points[begin].x);
        std::size_t end = begin;
        while (end < points.size() && RunOf(points[end].x) == run)
            ++end;
        // The run owns its columns up to the next run's first one.
        const int left = begin == 0 ? clip.x : origin.x + run * kTraceRunColumns;
        // The next run is the next one that has points, so clips meet without a gap: points at
        // columns 219 and 256 lie in runs 6 and 8, and run 6 is clipped up to column 255.
        const int right = end == points.size() ? clip.GetRight() + 1 : origin.x + RunOf(points[end].x) * kTraceRunColumns;
        const int lastColumn = end == points.size() ? points.back().x : points[end].x;
        std::size_t from = begin;
        // Goes back over points in the column just before and then one point further, so the
        // segment entering that column is included.
        while (from > 0 && points[from - 1].x >= points[begin].x - 1)
            --from;
        from = from > 0 ? from - 1 : 0;
        std::size_t to = end;
        while (to < points.size() && points[to].x <= lastColumn)
            ++to;
        to = std::min(points.size(), to + 1);
        // A line needs two points. A first run that ends at or before the clip's left edge has no
        // width and is skipped.
        if (to - from >= 2 && right > left) {
            // Clip can only narrow the current region, so without restoring the state each run
            // would be cut by the one before and vanish.
            context.PushState();
            context.Clip(left, clip.y, right - left, clip.height);
            dc.DrawLines(static_cast<int>(to - from), points.data() + from, origin.x, origin.y);
            context.PopState();
        }
        begin = end;
    }
}

} // namespace

void DrawTracePath(wxDC& dc, std::span<const zkx::PlotPoint> path, const wxPoint& origin,
                   std::vector<wxPoint>& scratch)
{
    if (path.size() < 2)
        return;
    scratch.resize(path.size());
    for (std::size_t i = 0; i < path.size(); ++i)
        scratch[i] = wxPoint(path[i].x, path[i].y);
    wxGraphicsContext* context = dc.GetGraphicsContext();
    if (context && StepsOnlyForward(scratch))
        StrokeInColumnRuns(dc, *context, scratch, origin);
    else
        dc.DrawLines(static_cast<int>(scratch.size()), scratch.data(), origin.x, origin.y);
}

wxString ImagePathWithExtension(const wxString& path, wxBitmapType type)
{
    return WithExtension(path.ToStdWstring(), type == wxBITMAP_TYPE_BMP ? L"bmp" : L"png");
}

void EnsurePngHandler()
{
    // The handler list takes ownership of the new handler; the test keeps repeated calls from
    // adding another.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

wxString SaveDiagramImage(const wxBitmap& bitmap, const wxString& path, wxBitmapType type)
{
    EnsurePngHandler();
    zkx::ScopeExportResult result;
    wxMemoryOutputStream encoded;
    if (!bitmap.IsOk() || !bitmap.ConvertToImage().SaveFile(encoded, type)) {
        result.code = zkx::ScopeExportCode::kCannotWrite;
        return ExportErrorText(path.ToStdWstring(), result);
    }
    const wxStreamBuffer& buffer = *encoded.GetOutputStreamBuffer();
    const std::string_view bytes(static_cast<const char*>(buffer.GetBufferStart()), encoded.GetLength());
    // Cleared so that a failure does not report an error number left by some earlier call.
    errno = 0;
    switch (zk::WriteFileAtomically(path.ToStdWstring(), bytes)) {
    case zk::AtomicWriteResult::kWritten:
        return {};
    case zk::AtomicWriteResult::kCannotCreate:
        result.code = zkx::ScopeExportCode::kCannotCreate;
        break;
    case zk::AtomicWriteResult::kCannotWrite:
        result.code = zkx::ScopeExportCode::kCannotWrite;
        break;
    }
    result.systemError = errno;
    return ExportErrorText(path.ToStdWstring(), result);
}

} // namespace scope
