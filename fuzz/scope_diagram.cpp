// The oscilloscope diagram's layout and its trace paths with sizes, text
// extents and points from the input: no rectangle of negative size, and
// every path point inside the box the path is cut to, however far off the
// points lie.
#include "fuzz_fail.h"
#include "fuzz_input_bytes.h"
#include "scope/model/scope_diagram_layout.h"
#include "scope/model/scope_trace_path.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void CheckBoxed(std::span<const zkx::PlotPoint> path, const scope::PathBox& box)
{
    for (const zkx::PlotPoint& p : path)
        FuzzCheck(p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom,
                  "a path point outside its box");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zkfuzz::InputBytes input(data, size);
    const zk::Rect client{input.Next32(), input.Next32(), input.Next32(), input.Next32()};
    const zk::Size legend{input.Next32(), input.Next32()};
    const zk::Size scale{input.Next32(), input.Next32()};
    const int records = static_cast<int8_t>(input.Next());
    const scope::ScopeDiagramLayout layout = scope::LayoutScopeDiagram(client, legend, scale, records);
    std::vector<zk::Rect> all = {layout.plot,     layout.timeLabels, layout.markerStrip,
                                 layout.rangeBar, layout.dateLine,   layout.scaleStrip};
    all.insert(all.end(), layout.legendCells.begin(), layout.legendCells.end());
    for (const zk::Rect& r : all)
        FuzzCheck(r.width >= 0 && r.height >= 0, "a rectangle of negative size");

    // A plot of up to 4095 x 4095 pixels and points anywhere.
    const int width = input.Next() << 4 | input.Next() >> 4;
    const int height = input.Next() << 4 | input.Next() >> 4;
    zkx::ColumnEnvelope envelope;
    envelope.Resize(width);
    std::vector<zkx::PlotPoint> points;
    while (!input.Empty()) {
        const zkx::PlotPoint p{input.Next32(), input.Next32()};
        points.push_back(p);
        envelope.FoldRun(p.x, zkx::ColumnExtent{p.y, p.y, p.y, p.y});
    }
    const scope::PathBox box = scope::PlotPathBox(width, height);
    scope::TracePath path;
    const auto fromEnvelope = path.FromEnvelope(envelope, width, height);
    CheckBoxed(fromEnvelope, box);
    FuzzCheck(fromEnvelope.size() <= 8u * static_cast<std::size_t>(width) + 8, "more than four points a column");
    CheckBoxed(path.FromPoints(points, width, height), box);
    return 0;
}
