#pragma once

#include <cstdint>
#include <vector>

namespace zk {

// Angles of the dial run clockwise from straight up, in radians.
struct PolarResult {
    int32_t x = 0;
    int32_t y = 0;
    // rounded - exact, so a second point can round the same way.
    double remainderX = 0.0;
    double remainderY = 0.0;
};

PolarResult PolarPoint(double length, double angle, double centreX, double centreY);
double LinearMap(double x, double x0, double x1, double y0, double y1);
// The float-sized slack with which scale ends are compared: |x| 2^-23 + 2^-126.
double ScaleTolerance(double x);
constexpr double kDegreesToRadians = 0.017453292519943295;

// The pointer may overshoot the scale by 2 % of its span at either end.
double ClampPointerValue(double value, double startValue, double endValue);
int PointerWidth(int radius);

enum class MarkerClass { kNone, kThin, kMedium, kThick };

struct MarkerFactors {
    uint32_t thick = 10;
    uint32_t medium = 5;
    uint32_t thin = 1;
    uint32_t text = 10;
};

// floor(|v| / inc + 0.001): a relative slack, so a value that accumulated
// rounding error just below a multiple still counts as that multiple, at any
// size of increment. Values too large for a step number give none.
bool StepNumber(double value, double increment, uint64_t& number);
MarkerClass ClassifyMarker(uint64_t stepNumber, const MarkerFactors& factors);
int MarkerWidth(MarkerClass markerClass, int radius);

struct ScaleMark {
    double value = 0.0;
    double angle = 0.0;
    MarkerClass markerClass = MarkerClass::kNone;
    bool withNumber = false;
};

struct ScaleGeometry {
    double startValue = 0.0;
    double endValue = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    double increment = 0.0;
    double scaleRadius = 0.0;
};

// True when the gauge has a scale to draw between the two values.
bool HasScale(double startValue, double endValue);

// More markers than any dial can show apart.
constexpr double kMaxScaleMarks = 4096;

// The markers of a scale: v = start + k inc up to the end. Empty when an end
// is not finite, the increment is zero, markers would lie under a pixel apart
// along the scale arc or there would be more than kMaxScaleMarks of them.
std::vector<ScaleMark> WalkScale(const ScaleGeometry& scale, const MarkerFactors& factors);

} // namespace zk
