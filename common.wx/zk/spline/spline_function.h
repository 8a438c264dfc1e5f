#pragma once

namespace zk {

// One segment of a spline table: x and y are cubic polynomials of a parameter
// t that runs over the chord from the start point (t = 0) to the end point
// (t = chord). A value at x solves x(t) = x and answers y(t).
class SplineFunction {
public:
    SplineFunction() = default;
    virtual ~SplineFunction() = default;

    virtual double ValueAt(double x) const;

    // NaN is inside no range; the outer ranges end at the largest finite
    // double, so infinities are inside none either.
    bool Contains(double x) const { return startX <= x && x <= endX; }

    double startX = 0.0;
    double startY = 0.0;
    double endX = 0.0;
    double endY = 0.0;
    double endTangentX = 0.0;
    double endTangentY = 0.0;
    double chord = 0.0;
    double ax = 0.0, bx = 0.0, cx = 0.0, dx = 0.0;
    double ay = 0.0, by = 0.0, cy = 0.0, dy = 0.0;

private:
    double XAt(double t) const { return ((ax * t + bx) * t + cx) * t + dx; }
    double YAt(double t) const { return ((ay * t + by) * t + cy) * t + dy; }
    double SlopeXAt(double t) const { return (3.0 * ax * t + 2.0 * bx) * t + cx; }
    double ValueByBisection(double x) const;
};

// A straight segment over [low, high]: x itself is the parameter, cy the
// slope and dy the intercept.
class SplineFunctionLinear : public SplineFunction {
public:
    SplineFunctionLinear(double x1, double y1, double x2, double y2, double low, double high);

    double ValueAt(double x) const override { return cy * x + dy; }
};

} // namespace zk
