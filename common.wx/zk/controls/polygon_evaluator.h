#pragma once

#include "zk/controls/bar_layout.h"
#include "zk/property/geometry.h"
#include "zk/series/value_pair_array.h"

#include <cstdint>
#include <vector>

namespace zk {

struct CurveRange {
    double xMinimum = -1.0;
    double xMaximum = 1.0;
    double yMinimum = -1.0;
    double yMaximum = 1.0;
};

// Maps a curve's pairs onto a plot rectangle: x minimum on the left column,
// x maximum on the right one, y maximum on the top row and y minimum on the
// bottom row. Equal limits map the raw value as a fraction of the plot.
// Mapping and clipping run in double; only clipped ends become pixels, so no
// huge or NaN value reaches an integer. A NaN point breaks the line.
class PolygonEvaluator : public DoubleValuePairProcessor {
public:
    static constexpr uint32_t kMaxCapacity = 1048576;

    explicit PolygonEvaluator(uint32_t capacity);

    void SetPlot(const Rect& plot) { plot_ = plot; }
    // Starts a new curve: forgets the points of the previous one.
    void SetCurve(const CurveRange& range);

    bool Process(uint32_t index, uint32_t count, const DoubleValuePair& pair) override;

    // The visible pieces of the curve, each a connected polyline.
    const std::vector<std::vector<Point>>& GetPolylines() const { return polylines_; }
    int32_t GetPointCount() const { return pointCount_; }
    // The last finite point, held near the plot so its marker's cross can
    // still reach in; false when there is none.
    bool GetLastPoint(Point& point) const;

    // The mapped position of a pair, in pixels, unrounded.
    void Map(const DoubleValuePair& pair, double& x, double& y) const;

private:
    void AddSegment(double x0, double y0, double x1, double y1);

    uint32_t capacity_;
    Rect plot_;
    CurveRange range_;
    bool haveCurve_ = false;
    int32_t pointCount_ = 0;
    bool havePrevious_ = false;
    double previousX_ = 0.0;
    double previousY_ = 0.0;
    bool haveLast_ = false;
    double lastX_ = 0.0;
    double lastY_ = 0.0;
    std::vector<std::vector<Point>> polylines_;
};

// Clips the segment to the closed box [left, right] x [top, bottom]; false
// when nothing of it lies inside.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top, double right, double bottom);

} // namespace zk
