/*
 * Paints a chart into an in-memory bitmap and checks single pixels of the result against expected
 * colours, with room for small rounding differences. MeasuredRecorder combines the recording
 * canvas with a graphics context over a tiny image, so a layout gets real text sizes while the
 * drawing itself is only recorded.
 */
#include "charts/tests/pixel_probe.h"

#include "charts/controls/chart_ctrl.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <cstdlib>

namespace charts::test {

wxImage RenderChart(Chart& chart, wxSize size)
{
    wxBitmap bitmap(size, 24);
    {
        // The inner scope ends the DC, which releases the bitmap, before the bitmap is converted
        // to an image.
        wxMemoryDC dc(bitmap);
        PaintChart(dc, *wxWHITE, chart);
    }
    return bitmap.ConvertToImage();
}

testing::AssertionResult PixelIs(const wxImage& image, int x, int y, Rgb expected)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return testing::AssertionFailure() << "(" << x << "," << y << ") lies outside the image";
    const Rgb actual{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    if (std::abs(actual.red - expected.red) <= 3 && std::abs(actual.green - expected.green) <= 3 &&
        std::abs(actual.blue - expected.blue) <= 3)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << x << "," << y << ") is (" << actual.red << ","
                                       << actual.green << "," << actual.blue << "), expected (" << expected.red << ","
                                       << expected.green << "," << expected.blue << ")";
}

Rgb Over(Rgb below, const ChartsColour& colour)
{
    // Alpha 127 of 151 over 255 gives 255 - 104 * 127 / 255 = 203.2, rounded to 203.
    const auto mix = [&](int under, int over) {
        return static_cast<int>(std::lround(under + (over - under) * colour.alpha / 255.0));
    };
    return {mix(below.red, colour.red), mix(below.green, colour.green), mix(below.blue, colour.blue)};
}

MeasuredRecorder::MeasuredRecorder()
    : image_(8, 8), gc_(wxGraphicsContext::Create(image_)), canvas_(std::make_unique<GraphicsCanvas>(*gc_))
{
}

MeasuredRecorder::~MeasuredRecorder() = default;

ChartsTextExtent MeasuredRecorder::MeasureText(const ChartsTextSettings& font, const std::wstring& text)
{
    // Called only for its side effect of noting the font's colour; its extent is dropped.
    RecordingCanvas::MeasureText(font, text);
    return canvas_->MeasureText(font, text);
}

} // namespace charts::test
