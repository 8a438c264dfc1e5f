#pragma once

// The chart core's canvas on a wx graphics context, with the toolkit objects
// the chart records turn into.

#include "charts/core/charts_canvas.h"

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/pen.h>

namespace charts {

wxColour ToWx(const ChartsColour& colour);
wxPen CreatePen(const ChartsStrokeSettings& stroke);
// A font of the record's pixel height. GTK has no pixel-sized fonts: wx picks
// the point size whose height fits, so the fonts are kept once made.
wxFont CreateFont(const ChartsTextSettings& text);

class GraphicsCanvas final : public ChartsCanvas {
public:
    explicit GraphicsCanvas(wxGraphicsContext& gc) : gc_(gc) {}

    void FillPath(const ChartsPath& path, const ChartsColour& fill, const ChartsStrokeSettings* outline) override;
    void StrokeLine(ChartsPoint from, ChartsPoint to, const ChartsStrokeSettings& pen) override;
    ChartsTextExtent MeasureText(const ChartsTextSettings& font, const std::wstring& text) override;
    void DrawText(const std::wstring& text, ChartsPoint position, const ChartsTextSettings& font) override;

private:
    wxGraphicsPath ToWx(const ChartsPath& path);

    wxGraphicsContext& gc_;
};

} // namespace charts
