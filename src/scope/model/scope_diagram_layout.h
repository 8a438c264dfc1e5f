#pragma once

// Where the parts of an oscilloscope diagram go, and the numbers its timer
// and labels take, decided without a window so that the probe and the
// fuzzer see what the panels paint.

#include "zk/app/dialog_placement.h"
#include "zk/property/geometry.h"

#include <array>
#include <cstdint>

namespace scope {

// At most this many channels are drawn, legend cells and scale texts too.
inline constexpr int kDiagramRecords = 4;

struct ScopeDiagramLayout {
    zk::Rect plot;
    zk::Rect timeLabels;     // the edge times under the plot
    zk::Rect markerStrip;    // the zero markers left of the plot
    std::array<zk::Rect, kDiagramRecords> legendCells;
    zk::Rect rangeBar;
    zk::Rect dateLine;       // start date and time with the comment
    zk::Rect scaleStrip;     // the channels' edge values right of the plot
    int scaleLineHeight = 12;
};

// The client rectangle cut into strips: range bar on top, marker strip on
// the left, legend rows, date line and time labels at the bottom, scale
// strip on the right, the plot in the middle. legendText and scaleText are
// the largest extents of the records' texts (at least 12 x 12 is used);
// records is how many channels are drawn (0 to 4). A strip too large for
// what is left stays empty, and no rectangle ever gets a negative size.
ScopeDiagramLayout LayoutScopeDiagram(const zk::Rect& client, zk::Size legendText, zk::Size scaleText,
                                      int records);

// A client area below this in either direction shows only the white area
// and its frame.
inline constexpr int kDiagramMinimumSide = 200;

// How many timer ticks a running recording waits between repaints: long
// time bases and many samples are drawn less often.
int RefreshDivider(double timePerDivision, std::uint32_t samples);

// One tick of a refresh timer over its tick counter: true when the panel
// repaints now (the counter then starts again). A data set that neither
// changed nor runs is not repainted.
bool TickRepaints(int& ticks, int divider, bool changed, bool running);

// The timer's interval for a stored "UpdateInterval": 100 ms when none is
// stored or it lies outside 10 to 10000 ms (0 would keep the timer busy).
int RefreshIntervalMs(bool stored, int value);
inline constexpr int kDefaultRefreshIntervalMs = 100;

// The decimals of the edge times: one more per decade below one second per
// division; the read-out shows three more.
int EdgeTimeDigits(double timePerDivision);
inline constexpr int kReadoutExtraDigits = 3;

// Seconds as the 100-ns ticks the time formatter takes: the edge times and
// a sample's time rounded half a nanosecond up, a time between samples cut.
std::int64_t EdgeTimeTicks(double seconds);
std::int64_t SampleTimeTicks(double seconds);
std::int64_t PointerTimeTicks(double seconds);

// The range bar's fractions of the recording: in view from start to start
// + length; the whole bar for a recording of no duration.
struct RangeFractions {
    double length = 1.0;
    double start = 0.0;
};
RangeFractions RangeInView(double timeLeft, double timeRight, double duration);

} // namespace scope
