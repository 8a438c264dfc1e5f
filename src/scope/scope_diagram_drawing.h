#pragma once

// What the diagram panels draw and write besides their layout: a trace path
// as one crisp polyline, and the picture as an image file.

#include "zkx/scope/scope_column_envelope.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <span>
#include <vector>

class wxDC;

namespace scope {

// Traces and grid lines are drawn without anti-aliasing, so a line covers
// whole pixels as on every other desktop.
void UseCrispLines(wxDC& dc);

// The rasteriser's cost grows with the edges that cross each row, so a dense
// trace is stroked in runs of this many columns, each clipped to its own
// columns with the segments that reach one column beyond. Runs start at
// multiples of it: every path through the same columns is cut alike. The
// pixels are those of one polyline except where the toolkit's stroke of a
// whole polyline differs around overlapping strokes: beside a run's edge.
inline constexpr int kTraceRunColumns = 32;

// A polyline through the path, moved by the origin, in the current pen,
// stroked in runs of columns while its x never steps back; scratch keeps its
// storage from one drawing to the next.
void DrawTracePath(wxDC& dc, std::span<const zkx::PlotPoint> path, const wxPoint& origin,
                   std::vector<wxPoint>& scratch);

// PNG pictures need their handler, for files and for the clipboard.
void EnsurePngHandler();

// The picture written whole or not at all: to a temporary file beside the
// target, then renamed over it. "" on success, else the E10202 or E10205
// text with the path.
wxString SaveDiagramImage(const wxBitmap& bitmap, const wxString& path, wxBitmapType type);

// The path with ".png" or ".bmp" appended when its file name has no
// extension.
wxString ImagePathWithExtension(const wxString& path, wxBitmapType type);

} // namespace scope
