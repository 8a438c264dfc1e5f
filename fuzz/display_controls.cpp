// Arbitrary numbers into the display controls' logic: value texts stay
// bounded, the meter's scale stays sane and its pointer comes to rest, the
// bar's strips and the XY graph's pixels stay inside their rectangles, the
// gauge's scale walk stays bounded by the dial.

#include "zk/controls/bar_layout.h"
#include "zk/controls/gauge_geometry.h"
#include "zk/controls/meter_scale.h"
#include "zk/controls/polygon_evaluator.h"
#include "zk/controls/value_display_format.h"
#include "zk/property/property_map.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Aborts after naming the broken rule, so the fuzzer records the input. Unlike assert, it also
// works in builds that define NDEBUG.
void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Hands out the fuzz bytes as typed values in sequence. It keeps only a pointer, so the data must
// outlive it.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    template <typename T>
    T Take()
    {
        // A short remainder fills just the leading bytes and the rest stay zero; once the input is
        // used up, every further value is zero. The offset never passes the size, so the
        // subtraction cannot wrap.
        T value{};
        const size_t n = std::min(sizeof(T), size_ - offset_);
        std::memcpy(&value, data_ + offset_, n);
        offset_ += n;
        return value;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
};

bool Inside(const zk::Rect& inner, const zk::Rect& outer)
{
    // An empty rectangle covers no pixel, so its position does not matter.
    if (inner.width <= 0 || inner.height <= 0)
        return true;
    // Edges may touch: an inner strip ending at x 100 fits an outer one that also ends at 100.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Precision and width take any 32-bit number, negative ones included, so the bound on the text has
// to come from the formatter itself.
void DisplayFormat(Input& in)
{
    zk::PropertyMap map;
    map.SetLong(L"prec", in.Take<int32_t>());
    map.SetLong(L"display double width", in.Take<int32_t>());
    if (in.Take<uint8_t>() & 1)
        map.SetString(L"display group separator", L" ");
    if (in.Take<uint8_t>() & 1)
        map.SetString(L"unit", L"1/min");
    const std::wstring text = zk::ValueDisplayFormat(map).FormatDouble(in.Take<double>());
    Check(text.size() <= 450, "display text bounded");
}

void Meter(Input& in)
{
    const double lo = in.Take<double>();
    const double hi = in.Take<double>();
    const zk::MeterScale s = zk::AutoScale(lo, hi, in.Take<int32_t>(), in.Take<int16_t>());
    Check(s.textPrecision >= 0 && s.textPrecision <= 20, "scale precision bounded");
    // An empty scale promises nothing beyond its precision, so span and steps are checked only for
    // the others.
    if (!s.empty) {
        Check(std::isfinite(s.startValue) && std::isfinite(s.endValue) && s.endValue > s.startValue, "scale span");
        Check(s.markerIncrement > 0 && s.thickFactor > 0 && s.textFactor > 0, "scale steps");
    }
    zk::MeterMotion motion;
    motion.SetSpan(in.Take<double>());
    motion.SetTarget(in.Take<double>());
    // Starts at one because the Tick that reports rest ends the loop without being counted in its
    // body.
    int ticks = 1;
    while (!motion.Tick())
        ++ticks;
    Check(ticks <= zk::MeterMotion::kMaxTicks, "meter comes to rest");
}

void Bar(Input& in)
{
    // Width and height are signed and may be negative. When LayOutBar returns false, its
    // rectangles are not examined.
    const zk::Rect client{0, 0, in.Take<int16_t>(), in.Take<int16_t>()};
    zk::BarSettings s;
    s.maximum = in.Take<uint32_t>();
    s.value = in.Take<int32_t>();
    s.borderHeight = in.Take<int32_t>();
    s.centreGapHeight = in.Take<int32_t>();
    s.textBorderWidth = in.Take<int32_t>();
    s.barBorderWidth = in.Take<int32_t>();
    s.alignment = zk::BarAlignmentFromFlags(in.Take<int32_t>());
    zk::BarLayout l;
    if (!zk::LayOutBar(client, in.Take<int16_t>(), in.Take<int16_t>(), s, l))
        return;
    for (const zk::Rect& r : {l.text, l.bar, l.topMargin, l.gap, l.bottomMargin, l.leftOfBar, l.leftOfText,
                              l.rightOfBar, l.rightOfText})
        Check(Inside(r, client), "bar strip inside the client");
}

void Graph(Input& in)
{
    // The origin may be negative, but the size is 0 to 255. Braced initialisers are evaluated left
    // to right, so the input bytes reach the fields in written order.
    const zk::Rect plot{in.Take<int16_t>(), in.Take<int16_t>(), in.Take<uint8_t>(), in.Take<uint8_t>()};
    zk::PolygonEvaluator evaluator(64);
    evaluator.SetPlot(plot);
    evaluator.SetCurve(zk::CurveRange{in.Take<double>(), in.Take<double>(), in.Take<double>(), in.Take<double>()});
    for (uint32_t i = 0; i < 8; ++i)
        evaluator.Process(i, 8, zk::DoubleValuePair{in.Take<double>(), in.Take<double>()});
    for (const auto& line : evaluator.GetPolylines())
        for (const zk::Point& p : line)
            Check(p.x >= plot.x && p.y >= plot.y && p.x < plot.x + plot.width && p.y < plot.y + plot.height,
                  "curve pixel inside the plot");
}

void Scale(Input& in)
{
    zk::ScaleGeometry g{in.Take<double>(), in.Take<double>(), in.Take<double>(), in.Take<double>(),
                        in.Take<double>(), static_cast<double>(in.Take<uint16_t>())};
    const auto marks = zk::WalkScale(g, zk::MarkerFactors{});
    if (!marks.empty()) {
        // Radius times sweep is the arc's length, so a radius of 100 and a sweep of 2 allow 202
        // marks, the extra 2 leaving room at the ends. A product that is NaN compares false, so
        // such a geometry must yield no marks at all.
        Check(marks.size() <= std::fabs(g.scaleRadius * (g.endAngle - g.startAngle)) + 2, "markers a pixel apart");
        Check(marks.size() <= zk::kMaxScaleMarks + 2, "scale walk bounded");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    // The first byte picks one control and the rest feeds it: 7 goes to Bar, since 7 % 5 is 2. An
    // empty input reads as 0 and runs DisplayFormat on zeros.
    switch (in.Take<uint8_t>() % 5) {
    case 0: DisplayFormat(in); break;
    case 1: Meter(in); break;
    case 2: Bar(in); break;
    case 3: Graph(in); break;
    default: Scale(in); break;
    }
    return 0;
}
