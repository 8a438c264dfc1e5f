// A trace stroked in runs of columns against one polyline through the same
// points: the pictures may differ only beside the edges of the runs, where
// the toolkit's stroke of overlapping segments differs with the path.
#include "scope/scope_diagram_drawing.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 500;
const wxPoint kOrigin(20, 10);

// Draws into a white picture clipped like a plot at the origin.
template <class Stroke>
wxImage Picture(Stroke&& stroke)
{
    // The margins, 20 columns at each side and 10 rows above and below the plot, stay white
    // because of the clip.
    wxBitmap bitmap(kWidth + 40, kHeight + 20);
    wxMemoryDC dc(bitmap);
    scope::UseCrispLines(dc);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetClippingRegion(kOrigin.x, kOrigin.y, kWidth, kHeight);
    dc.SetPen(wxPen(*wxRED));
    stroke(dc);
    // The bitmap has to be released from the drawing context before it is converted.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// Columns run from 3 before the plot to 3 after it, so lines cross both side edges. The function
// gets a running point number: with 4 points a column, column 10 asks for 40 to 43.
std::vector<zkx::PlotPoint> Trace(int perColumn, const std::function<double(int)>& y, int step = 1)
{
    std::vector<zkx::PlotPoint> points;
    for (int x = -3; x < kWidth + 3; x += step)
        for (int k = 0; k < perColumn; ++k)
            points.push_back({x, static_cast<int>(std::lround(y(x * perColumn + k)))});
    return points;
}

bool BesideARunEdge(int column)
{
    // Adding the run width before the second remainder keeps the offset positive: column -1 gives
    // 31. Offsets 31, 0 and 1 count as beside an edge.
    const int offset = ((column % scope::kTraceRunColumns) + scope::kTraceRunColumns) % scope::kTraceRunColumns;
    return offset <= 1 || offset == scope::kTraceRunColumns - 1;
}

TEST(TracePathDrawing, RunsOfColumnsDifferFromOnePolylineOnlyBesideTheirEdges)
{
    // A fixed seed repeats the same noise on each run with the same library. The cases draw from
    // one generator in order, so inserting a noisy case changes the noise of those after it.
    std::mt19937 random(11);
    std::normal_distribution<double> noise(0.0, 1.0);
    const struct {
        const char* what;
        std::vector<zkx::PlotPoint> points;
    } cases[] = {
        {"a noisy sine, four points a column",
         Trace(4, [&](int n) { return 250 + 150 * std::sin(n * 0.003) + 15 * noise(random); })},
        {"zigzags over the whole height", Trace(4, [&](int n) { return 250 + 240 * std::sin(n * 1.7) + 5 * noise(random); })},
        {"a square wave", Trace(4, [](int n) { return (n / 300) % 2 == 0 ? 100.0 : 400.0; })},
        {"many points a column", Trace(40, [&](int) { return 250 + 60 * noise(random); })},
        {"sparse points with wide gaps",
         Trace(1, [&](int n) { return 250 + 200 * std::sin(n * 0.05) + 30 * noise(random); }, 37)},
        {"beyond the plot's top and bottom", Trace(2, [&](int n) { return 250 + 400 * std::sin(n * 0.02); })},
    };
    for (const auto& c : cases) {
        std::vector<wxPoint> scratch;
        const wxImage runs = Picture([&](wxDC& dc) { scope::DrawTracePath(dc, c.points, kOrigin, scratch); });
        const wxImage whole = Picture([&](wxDC& dc) {
            std::vector<wxPoint> line;
            for (const zkx::PlotPoint& point : c.points)
                line.emplace_back(point.x, point.y);
            dc.DrawLines(static_cast<int>(line.size()), line.data(), kOrigin.x, kOrigin.y);
        });
        int traced = 0;
        int differing = 0;
        for (int y = 0; y < whole.GetHeight(); ++y)
            for (int x = 0; x < whole.GetWidth(); ++x) {
                // The pen is red on white without anti-aliasing, so green is 0 on the trace and
                // 255 elsewhere.
                const bool inRuns = runs.GetGreen(x, y) == 0;
                traced += inRuns;
                if (inRuns != (whole.GetGreen(x, y) == 0)) {
                    ++differing;
                    EXPECT_TRUE(BesideARunEdge(x - kOrigin.x)) << c.what << ": column " << x - kOrigin.x << " row "
                                                               << y - kOrigin.y;
                }
            }
        // Guards against two blank pictures passing as equal: the trace must cover more than one
        // pixel per plot column on average.
        EXPECT_GT(traced, kWidth) << c.what;
        // Even beside the edges few pixels may differ: with 5000 traced pixels, fewer than 5000 /
        // 100 + 20 = 70.
        EXPECT_LT(differing, traced / 100 + 20) << c.what;
    }
}

// A path whose x steps back is drawn as one polyline.
TEST(TracePathDrawing, APathThatStepsBackIsOnePolyline)
{
    std::vector<zkx::PlotPoint> points;
    // The column wraps at the plot's width: point 18 lies at 666 and point 19 at 703 - 700 = 3,
    // the first step back.
    for (int i = 0; i < 2000; ++i)
        points.push_back({(i * 37) % kWidth, 250 + static_cast<int>(200 * std::sin(i * 0.3))});
    std::vector<wxPoint> scratch;
    const wxImage drawn = Picture([&](wxDC& dc) { scope::DrawTracePath(dc, points, kOrigin, scratch); });
    const wxImage whole = Picture([&](wxDC& dc) {
        std::vector<wxPoint> line;
        for (const zkx::PlotPoint& point : points)
            line.emplace_back(point.x, point.y);
        dc.DrawLines(static_cast<int>(line.size()), line.data(), kOrigin.x, kOrigin.y);
    });
    // Both pictures come from the same single polyline, so here each of the three colour bytes of
    // every pixel must match.
    EXPECT_EQ(std::memcmp(drawn.GetData(), whole.GetData(), static_cast<std::size_t>(drawn.GetWidth()) * drawn.GetHeight() * 3), 0);
}

} // namespace
