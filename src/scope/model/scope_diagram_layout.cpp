/*
 * Cuts a diagram's client area into strips and works out the repaint timing and time values that
 * go with it, all without any state of its own. LayoutScopeDiagram takes one strip after another
 * off a shrinking rectangle; what remains is the plot, and some strips are then trimmed to its
 * edges. RefreshDivider's result is meant for TickRepaints, whose counter the caller keeps between
 * ticks. The conversions from seconds to ticks differ only in rounding and share ToTicks, which
 * catches values an integer cannot hold.
 */
#include "scope/model/scope_diagram_layout.h"

#include "zk/controls/bar_layout.h"

#include <algorithm>
#include <cmath>

namespace scope {

namespace {

// Sizes beyond any screen are taken as this, so no sum of them overflows.
constexpr int kLargestSide = 1 << 20;
constexpr int kSmallestText = 12;
constexpr int kMargin = 10;
constexpr int kGap = 5;
constexpr int kRangeStrip = 13;
constexpr int kRangeBarHeight = 8;
constexpr int kMarkerStrip = 14;
constexpr int kTextRow = 12;
constexpr int kRangeInsetPercent = 25;

// The lower bound is 0 for sizes, while positions may go down to -kLargestSide.
int Bounded(int value, int low)
{
    return std::clamp(value, low, kLargestSide);
}

// Shrinks from the right and the bottom, never below nothing.
void CutRightBottom(zk::Rect& r, int right, int bottom)
{
    r.width = std::max(0, r.width - right);
    r.height = std::max(0, r.height - bottom);
}

// Negative sizes become 0 first and then the smallest text size, so a legend cell never has a
// width of zero to divide by.
zk::Size AtLeastTextSize(zk::Size size)
{
    return {std::max(kSmallestText, Bounded(size.width, 0)), std::max(kSmallestText, Bounded(size.height, 0))};
}

} // namespace

ScopeDiagramLayout LayoutScopeDiagram(const zk::Rect& client, zk::Size legendText, zk::Size scaleText, int records)
{
    records = std::clamp(records, 0, kDiagramRecords);
    ScopeDiagramLayout layout;
    zk::Rect r{Bounded(client.x, -kLargestSide) + kMargin, Bounded(client.y, -kLargestSide) + kMargin,
               std::max(0, Bounded(client.width, 0) - 2 * kMargin),
               std::max(0, Bounded(client.height, 0) - 2 * kMargin)};
    const zk::Size legend = records > 0 ? AtLeastTextSize(legendText) : zk::Size{kSmallestText, kSmallestText};
    const zk::Size scale = records > 0 ? AtLeastTextSize(scaleText) : zk::Size{kSmallestText, kSmallestText};
    layout.scaleLineHeight = scale.height;

    // The order of the cuts fixes the layout, since each one shortens r for those that follow. The
    // strip is 13 high and the bar 8, which leaves 5 free below it.
    layout.rangeBar = zk::SplitRectTop(r, kRangeStrip);
    layout.rangeBar.height = kRangeBarHeight;
    layout.markerStrip = zk::SplitRectLeft(r, kMarkerStrip);
    if (records > 0) {
        const int cellWidth = legend.width + kMargin;
        // The last cell's right margin may hang over the edge, hence the added kMargin: at 766
        // wide, (766 + 10) / 110 gives 7 cells. At least one cell per row keeps the divisions
        // below valid.
        const int perRow = std::max(1, (r.width + kMargin) / cellWidth);
        // Rounds up: 3 records at 2 per row need (3 - 1) / 2 + 1 = 2 rows.
        const int rows = (records - 1) / perRow + 1;
        const int cellHeight = legend.height + kGap;
        // The last row has no gap below it, so one kGap is taken off: two rows of 18 need 31.
        const zk::Rect block = zk::SplitRectBottom(r, rows * cellHeight - kGap);
        for (int i = 0; i < kDiagramRecords; ++i)
            layout.legendCells[static_cast<std::size_t>(i)] = {block.x + (i % perRow) * cellWidth,
                                                                block.y + (i / perRow) * cellHeight, cellWidth,
                                                                cellHeight};
    }
    CutRightBottom(r, 0, kGap);
    layout.dateLine = zk::SplitRectBottom(r, kTextRow);
    CutRightBottom(r, 0, kGap);
    layout.scaleStrip = zk::SplitRectRight(r, scale.width);
    CutRightBottom(r, kGap, 0);
    layout.timeLabels = zk::SplitRectBottom(r, kTextRow);
    CutRightBottom(r, kGap, kGap);
    const zk::Rect& plot = layout.plot = r;

    // These strips were cut before the plot's final size was known, so they are shortened to end
    // at its right or bottom edge.
    layout.dateLine.width = std::max(0, plot.x + plot.width - layout.dateLine.x);
    layout.markerStrip.height = std::max(0, plot.y + plot.height - layout.markerStrip.y);
    layout.scaleStrip.height = std::max(0, plot.y + plot.height - layout.scaleStrip.y);
    const int inset = plot.width * kRangeInsetPercent / 100;
    layout.rangeBar.x = plot.x + inset;
    layout.rangeBar.width = plot.width - 2 * inset;
    return layout;
}

// Either a long time base or many samples raises the divider, and the higher demand wins: 1 s with
// 20001 samples gives 4. The negated comparisons put a NaN time base with the short ones.
int RefreshDivider(double timePerDivision, std::uint32_t samples)
{
    if (!(timePerDivision > 60.0) && samples <= 10000)
        return 0;
    if (!(timePerDivision > 600.0) && samples <= 20000)
        return 2;
    return timePerDivision > 3600.0 ? 10 : 4;
}

// Counting comes before comparing, so dividers 0 and 1 both repaint on every tick of a running
// recording. A change repaints at once and starts the count again.
bool TickRepaints(int& ticks, int divider, bool changed, bool running)
{
    ++ticks;
    if (!changed && (ticks < divider || !running))
        return false;
    ticks = 0;
    return true;
}

int RefreshIntervalMs(bool stored, int value)
{
    return stored && value >= 10 && value <= 10000 ? value : kDefaultRefreshIntervalMs;
}

int EdgeTimeDigits(double timePerDivision)
{
    // Ticks of 100 ns show seven decimals at most.
    constexpr int kMostDigits = 7;
    // Zero, negative, infinite and NaN values leave here, before the logarithm.
    if (!(timePerDivision > 0.0) || !std::isfinite(timePerDivision))
        return 0;
    // For 0.02 the logarithm is about -1.7, its floor -2, and so two decimals. 100 would give -2
    // and is raised to 0.
    const double digits = -std::floor(std::log10(timePerDivision));
    return static_cast<int>(std::clamp(digits, 0.0, static_cast<double>(kMostDigits)));
}

namespace {

constexpr double kTicksPerSecond = 10'000'000.0;
// Beyond this the tick count would not fit; no recording lasts that long.
constexpr double kLargestTicks = 9.0e18;

std::int64_t ToTicks(double ticks)
{
    // Only NaN differs from itself. It must be caught here because clamp would pass it on, and
    // casting NaN or an out-of-range double to an integer is undefined.
    if (!(ticks == ticks))
        return 0;
    return static_cast<std::int64_t>(std::clamp(ticks, -kLargestTicks, kLargestTicks));
}

} // namespace

std::int64_t EdgeTimeTicks(double seconds)
{
    // The added 0.0005 tick lifts products that fall a hair short of a whole tick. The cast then
    // cuts toward zero, unlike the floor in SampleTimeTicks, so the two differ for negative times.
    return ToTicks(seconds * kTicksPerSecond + 0.0005);
}

std::int64_t SampleTimeTicks(double seconds)
{
    return ToTicks(std::floor(seconds * kTicksPerSecond + 0.0005));
}

std::int64_t PointerTimeTicks(double seconds)
{
    return ToTicks(std::floor(seconds * kTicksPerSecond));
}

RangeFractions RangeInView(double timeLeft, double timeRight, double duration)
{
    if (duration == 0.0)
        return {};
    // The fractions are not limited: a view reaching beyond the recording gives a start below 0 or
    // a length above 1.
    return {(timeRight - timeLeft) / duration, timeLeft / duration};
}

} // namespace scope
