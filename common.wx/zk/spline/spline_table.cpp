/*
 * Keeps tables of points and evaluates a smooth curve through them. Points arrive singly or as
 * text such as 1;2|3;4, and any change drops the built segments; the next Evaluate builds them
 * again and searches them for x. One point gives a constant and two a straight line; three or more
 * give a cubic per interval, with a straight extension on each side. The free functions at the end
 * select a table in a set by number and refuse numbers out of range.
 */
#include "zk/spline/spline_table.h"

#include "zk/value/number_scan.h"

#include <cmath>
#include <limits>

namespace zk {
namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

bool IsSplineBlank(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

struct KnotPoint {
    double x;
    double y;
};

// One component's tangent at an inner point, from the component's steps d1
// (into the point) and d2 (out of it) and the chord lengths h1 and h2.
double TangentComponent(double before, double at, double after, double h1, double h2)
{
    const double d1 = at - before;
    const double d2 = after - at;
    // The component turns back at this point, so the two slopes are averaged: steps of 2 over 2
    // and -1 over 1 give 0.
    if (d1 * d2 < 0.0)
        return (d2 / h2 + d1 / h1) / 2.0;
    // Otherwise the tangent is the geometric mean of the two slopes: 1 and 4 give 2, and a zero
    // step on either side gives 0. The root loses the sign, which the next line restores from the
    // overall direction.
    const double tangent = std::sqrt(std::fabs(d1) / h1 * std::fabs(d2) / h2);
    return before > after ? -tangent : tangent;
}

struct Tangent {
    double x;
    double y;
};

Tangent TangentAt(const KnotPoint& before, const KnotPoint& at, const KnotPoint& after)
{
    // Both lengths end up as divisors, so neighbouring points are presumed to be distinct.
    const double h1 = std::hypot(at.x - before.x, at.y - before.y);
    const double h2 = std::hypot(after.x - at.x, after.y - at.y);
    return {TangentComponent(before.x, at.x, after.x, h1, h2),
            TangentComponent(before.y, at.y, after.y, h1, h2)};
}

struct Coefficients {
    double a, b, c, d;
};

// start: zero curvature at t = 0, ends with tangent m1.
Coefficients FirstCoefficients(double ca, double cb, double h, double m1)
{
    // Solves for the value cb and the slope m1 at t = h with b fixed at 0. For ca = 0, cb = 1, h =
    // 1 and m1 = 2 this gives a = 0.5 and c = 0.5, so the value at 1 is 1 and the slope 1.5 + 0.5
    // = 2.
    const double a = ((cb - ca) - h * m1) / (-2.0 * h * h * h);
    return {a, 0.0, m1 - 3.0 * a * h * h, ca};
}

// Meets the values and the tangents at both ends. From 0 to 1 over h = 1 with both tangents 0, b
// is 3 and a is -2, the curve 3t² - 2t³.
Coefficients MiddleCoefficients(double ca, double cb, double h, double m0, double m1)
{
    const double b = 3.0 * (cb - ca) / (h * h) - (2.0 * m0 + m1) / h;
    const double a = (cb - b * h * h - h * m0 - ca) / (h * h * h);
    return {a, b, m0, ca};
}

// Ends with zero curvature at t = h.
Coefficients LastCoefficients(double ca, double cb, double h, double m0)
{
    // With ca = 0, cb = 1, h = 1 and m0 = 0, b is 1.5 and a is -0.5, so the second derivative 6at
    // + 2b is 0 at t = 1.
    const double b = 3.0 * (cb - h * m0 - ca) / (2.0 * h * h);
    const double a = (cb - b * h * h - h * m0 - ca) / (h * h * h);
    return {a, b, m0, ca};
}

std::unique_ptr<SplineFunction> MakeCubic(const KnotPoint& from, const KnotPoint& to, const Coefficients& x,
                                          const Coefficients& y, const Tangent& endTangent)
{
    auto segment = std::make_unique<SplineFunction>();
    segment->startX = from.x;
    segment->startY = from.y;
    segment->endX = to.x;
    segment->endY = to.y;
    segment->endTangentX = endTangent.x;
    segment->endTangentY = endTangent.y;
    // Must be the same length h that the coefficients were computed with, since t runs from 0 to
    // it.
    segment->chord = std::hypot(to.x - from.x, to.y - from.y);
    segment->ax = x.a;
    segment->bx = x.b;
    segment->cx = x.c;
    segment->dx = x.d;
    segment->ay = y.a;
    segment->by = y.b;
    segment->cy = y.c;
    segment->dy = y.d;
    return segment;
}

} // namespace

void SplineTable::AddPoint(double x, double y)
{
    xValues_.push_back(x);
    yValues_.push_back(y);
    // An empty segment list is the sign for Evaluate to build anew.
    segments_.clear();
}

bool SplineTable::AppendPoints(const std::wstring& text)
{
    segments_.clear();
    const wchar_t* const begin = text.c_str();
    const wchar_t* const end = begin + text.size();
    const wchar_t* position = begin;
    auto skipBlanks = [&] {
        while (position < end && IsSplineBlank(*position))
            ++position;
    };
    auto readNumber = [&](double& number) {
        // The scan is given a start but no end, so it depends on the terminating null that c_str
        // supplies.
        const DoubleScan<wchar_t> scan = ScanDouble(position, kScanInCLocale);
        if (scan.status == DoubleScanStatus::NoNumber)
            return false;
        number = scan.value;
        position = scan.end;
        return true;
    };

    for (;;) {
        skipBlanks();
        // Blank text succeeds without adding a point, and so does a trailing separator: 1;2| adds
        // one point.
        if (position == end)
            return true;
        double x = 0.0;
        double y = 0.0;
        if (!readNumber(x))
            return false;
        skipBlanks();
        if (position == end || *position != L';')
            return false;
        ++position;
        skipBlanks();
        if (!readNumber(y))
            return false;
        // Each point is stored as soon as it is read, so 1;2|x returns false but leaves (1, 2) in
        // the table.
        AddPoint(x, y);
        skipBlanks();
        if (position == end)
            return true;
        if (*position != L'|')
            return false;
        ++position;
    }
}

// The old points are gone even if the new text fails; AppendPoints drops the old segments.
bool SplineTable::SetPoints(const std::wstring& text)
{
    xValues_.clear();
    yValues_.clear();
    return AppendPoints(text);
}

double SplineTable::Evaluate(double x, double defaultValue)
{
    // The work is put off until a value is asked for, so adding many points costs one build. A
    // table without points has no segments and gives the default.
    if (segments_.empty() && !xValues_.empty())
        BuildSegments();
    for (const auto& segment : segments_) {
        // Neighbouring segments share their end x, and the earlier one answers there. A NaN x lies
        // in no segment and gets the default.
        if (segment->Contains(x))
            return segment->ValueAt(x);
    }
    return defaultValue;
}

void SplineTable::BuildSegments()
{
    segments_.clear();
    const size_t count = xValues_.size();
    if (count == 1) {
        // The same point twice makes the slope 0, so the value is constant for every finite x.
        segments_.push_back(std::make_unique<SplineFunctionLinear>(
            xValues_[0], yValues_[0], xValues_[0], yValues_[0], -kLargest, kLargest));
        return;
    }
    if (count == 2) {
        segments_.push_back(std::make_unique<SplineFunctionLinear>(
            xValues_[0], yValues_[0], xValues_[1], yValues_[1], -kLargest, kLargest));
        return;
    }

    // The cubics must come first, because both extensions below take a point from them through
    // CubicValueAt.
    BuildCubicSegments();

    // Beyond the ends the table goes on along the end segments' slopes,
    // measured over the last thousandth of their x span.
    const double x0 = xValues_[0];
    // With the first two x values 0 and 10, the slope is measured between 0 and 0.01.
    const double xa = x0 + 0.001 * (xValues_[1] - x0);
    auto left = std::make_unique<SplineFunctionLinear>(x0, yValues_[0], xa, CubicValueAt(xa), -kLargest, x0);
    const double xn = xValues_[count - 1];
    const double xb = xn - 0.001 * (xn - xValues_[count - 2]);
    auto right =
        std::make_unique<SplineFunctionLinear>(xb, CubicValueAt(xb), xn, yValues_[count - 1], xn, kLargest);
    // Inserted only after both lines are computed, so that CubicValueAt searches cubics alone. The
    // left line goes to the front to keep the segments in x order.
    segments_.insert(segments_.begin(), std::move(left));
    segments_.push_back(std::move(right));
}

void SplineTable::BuildCubicSegments()
{
    const size_t count = xValues_.size();
    auto point = [&](size_t i) { return KnotPoint{xValues_[i], yValues_[i]}; };
    auto chord = [](const KnotPoint& a, const KnotPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); };

    // Needs at least three points, which BuildSegments ensures. The tangent is carried along in
    // end: each segment finishes with the one the next starts with, so the curve has no kink at
    // the inner points.
    Tangent end = TangentAt(point(0), point(1), point(2));
    {
        const KnotPoint from = point(0);
        const KnotPoint to = point(1);
        const double h = chord(from, to);
        segments_.push_back(MakeCubic(from, to, FirstCoefficients(from.x, to.x, h, end.x),
                                      FirstCoefficients(from.y, to.y, h, end.y), end));
    }
    // Covers the intervals between the first and the last: none for 3 points, 1-2 and 2-3 for 5.
    // Adding to i avoids an unsigned subtraction from count.
    for (size_t i = 1; i + 2 < count; ++i) {
        const KnotPoint from = point(i);
        const KnotPoint to = point(i + 1);
        const double h = chord(from, to);
        const Tangent start = end;
        end = TangentAt(from, to, point(i + 2));
        segments_.push_back(MakeCubic(from, to, MiddleCoefficients(from.x, to.x, h, start.x, end.x),
                                      MiddleCoefficients(from.y, to.y, h, start.y, end.y), end));
    }
    const KnotPoint from = point(count - 2);
    const KnotPoint to = point(count - 1);
    const double h = chord(from, to);
    segments_.push_back(MakeCubic(from, to, LastCoefficients(from.x, to.x, h, end.x),
                                  LastCoefficients(from.y, to.y, h, end.y), Tangent{0.0, 0.0}));
}

double SplineTable::CubicValueAt(double x) const
{
    for (const auto& segment : segments_) {
        if (segment->Contains(x))
            return segment->ValueAt(x);
    }
    // Reached when x lies in no cubic, which can happen if the points do not ascend; the NaN then
    // carries over into the extension line.
    return std::numeric_limits<double>::quiet_NaN();
}

bool SetSplinePoints(SplineSet& set, std::uint32_t table, const std::wstring& text)
{
    // The range test comes first and short-circuits, so a bad number never indexes the set.
    return table < kSplineTableCount && set[table].SetPoints(text);
}

bool AppendSplinePoints(SplineSet& set, std::uint32_t table, const std::wstring& text)
{
    return table < kSplineTableCount && set[table].AppendPoints(text);
}

bool AddSplinePoint(SplineSet& set, std::uint32_t table, double x, double y)
{
    if (table >= kSplineTableCount)
        return false;
    set[table].AddPoint(x, y);
    return true;
}

// The set is not const because the first evaluation after a change builds the table's segments.
double EvaluateSpline(SplineSet& set, std::uint32_t table, double x, double defaultValue)
{
    return table < kSplineTableCount ? set[table].Evaluate(x, defaultValue) : defaultValue;
}

} // namespace zk
