#pragma once

#include "zk/spline/spline_function.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zk {

// A smooth function through a list of points (x, y) given in increasing x:
// chord-parametric cubic segments with zero curvature at both ends, continued
// by straight lines beyond the first and the last point. The segments are
// built on the first evaluation after a change of the points.
class SplineTable {
public:
    SplineTable() = default;
    SplineTable(SplineTable&&) = default;
    SplineTable& operator=(SplineTable&&) = default;

    void AddPoint(double x, double y);

    // Point text "x;y|x;y|...", numbers with "." in any locale. False on bad
    // text; the points before the fault stay.
    bool AppendPoints(const std::wstring& text);
    bool SetPoints(const std::wstring& text);

    // The default when the table has no points or x is NaN or infinite.
    double Evaluate(double x, double defaultValue);

    void ClearSegments() { segments_.clear(); }

    // Built by the last evaluation: the left continuation, the cubic
    // segments, the right continuation (or one line for up to two points).
    const std::vector<std::unique_ptr<SplineFunction>>& Segments() const { return segments_; }

    const std::vector<double>& XValues() const { return xValues_; }
    const std::vector<double>& YValues() const { return yValues_; }

private:
    void BuildSegments();
    void BuildCubicSegments();
    double CubicValueAt(double x) const;

    std::vector<double> xValues_;
    std::vector<double> yValues_;
    std::vector<std::unique_ptr<SplineFunction>> segments_;
};

constexpr std::uint32_t kSplineTableCount = 10;
using SplineSet = std::array<SplineTable, kSplineTableCount>;

// The set operations refuse a table number above 9: false, or the default.
bool SetSplinePoints(SplineSet& set, std::uint32_t table, const std::wstring& text);
bool AppendSplinePoints(SplineSet& set, std::uint32_t table, const std::wstring& text);
bool AddSplinePoint(SplineSet& set, std::uint32_t table, double x, double y);
double EvaluateSpline(SplineSet& set, std::uint32_t table, double x, double defaultValue);

} // namespace zk
