#pragma once

// Drawing a chart into an image the way its paint handler does, and probing
// the image's pixels.

#include "charts/controls/graphics_canvas.h"
#include "charts/core/chart.h"
#include "charts/tests/recording_canvas.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <memory>

namespace charts::test {

// The chart painted on white over an area of its own size.
wxImage RenderChart(Chart& chart, wxSize size);

struct Rgb {
    int red, green, blue;
};

// Every channel within 3 of the expected value.
testing::AssertionResult PixelIs(const wxImage& image, int x, int y, Rgb expected);

// Expected colour of a translucent colour over an opaque one.
Rgb Over(Rgb below, const ChartsColour& colour);
inline constexpr Rgb kWhiteRgb{255, 255, 255};

// Records what the chart draws, with the text sizes a real graphics
// context measures.
class MeasuredRecorder : public RecordingCanvas {
public:
    MeasuredRecorder();
    ~MeasuredRecorder() override;
    ChartsTextExtent MeasureText(const ChartsTextSettings& font, const std::wstring& text) override;

private:
    wxImage image_;
    std::unique_ptr<wxGraphicsContext> gc_;
    std::unique_ptr<GraphicsCanvas> canvas_;
};

} // namespace charts::test
