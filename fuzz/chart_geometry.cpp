// Chart data comes from a drive's statistics: any values and any window size
// must lay out to finite positions, pie angles within one turn and value
// axes of at most 12 labels, and must paint and hit-test without harm.
#include "charts/core/bar_chart.h"
#include "charts/core/pie_chart.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Check(bool condition)
{
    // Unlike assert, this still checks when NDEBUG is defined.
    if (!condition)
        std::abort();
}

void CheckFinite(double value)
{
    Check(std::isfinite(value));
}

// Aborts on anything non-finite the charts would hand the graphics library.
class CheckingCanvas final : public charts::ChartsCanvas {
public:
    // Besides finite coordinates, an arc's two angles, d and e, must each lie within 0 to one full
    // turn.
    void FillPath(const charts::ChartsPath& path, const charts::ChartsColour&,
                  const charts::ChartsStrokeSettings*) override
    {
        Check(path.IsFinite());
        for (const auto& op : path.Ops())
            if (op.kind == charts::ChartsPath::Kind::Arc) {
                Check(op.d >= 0 && op.d <= charts::kTwoPi);
                Check(op.e >= 0 && op.e <= charts::kTwoPi);
            }
    }
    void StrokeLine(charts::ChartsPoint from, charts::ChartsPoint to, const charts::ChartsStrokeSettings&) override
    {
        CheckFinite(from.x);
        CheckFinite(from.y);
        CheckFinite(to.x);
        CheckFinite(to.y);
    }
    charts::ChartsTextExtent MeasureText(const charts::ChartsTextSettings& font, const std::wstring& text) override
    {
        // Seven units per character whatever the font, so layout depends on the input alone:
        // "abcd" is 28 wide.
        return {7.0 * text.size(), static_cast<double>(font.GetSize())};
    }
    void DrawText(const std::wstring&, charts::ChartsPoint position, const charts::ChartsTextSettings&) override
    {
        CheckFinite(position.x);
        CheckFinite(position.y);
    }
};

// Reads a T from the front and moves data and size past it. With too few bytes left it returns
// zero and consumes nothing, so a smaller type may still be read afterwards. The memcpy avoids an
// unaligned read, and a double may come out as NaN or infinity.
template <typename T>
T Take(const uint8_t*& data, size_t& size)
{
    T value{};
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    return value;
}

// The limits may be equal, reversed or not finite; the axis must still end up with a finite range
// whose minimum is below its maximum, a positive step and 1 to 12 labels.
void CheckAxis(double minimum, double maximum, bool fixedStart)
{
    charts::ChartsAxisSettings settings(2);
    if (fixedStart)
        settings.SetFixedStart(minimum);
    const charts::ChartsNumericalAxis axis("y", minimum, maximum, settings);
    CheckFinite(axis.GetMinValue());
    CheckFinite(axis.GetMaxValue());
    Check(axis.GetStep() > 0 && std::isfinite(axis.GetStep()));
    Check(axis.GetMinValue() < axis.GetMaxValue());
    Check(axis.GetLabels().size() >= 1 && axis.GetLabels().size() <= 12);
}

// Puts the pointer on each element's tooltip anchor in turn and repaints, so drawing is also
// checked after the active elements change. The candidates must not hold null.
void Hover(charts::Chart& chart, CheckingCanvas& canvas, const charts::ChartsElementList& candidates)
{
    for (const auto& element : candidates) {
        const charts::ChartsPoint anchor = element->GetTooltipAnchor();
        CheckFinite(anchor.x);
        CheckFinite(anchor.y);
        // Converting a double outside the range of int is undefined, so far anchors skip the
        // pointer move; 1e9 stays below the 32-bit limit of about 2.1e9. The repaint happens
        // either way.
        if (std::fabs(anchor.x) < 1e9 && std::fabs(anchor.y) < 1e9)
            chart.UpdateActiveElements({static_cast<int>(anchor.x), static_cast<int>(anchor.y)});
        chart.Draw(canvas);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1024)
        return 0;
    // Zero and negative sizes are kept on purpose: the width runs from -131072 to 131068.
    const int32_t width = Take<int16_t>(data, size) * (1 + Take<uint8_t>(data, size) % 4);
    const int32_t height = Take<int16_t>(data, size);
    const uint8_t cutout = Take<uint8_t>(data, size);
    const uint8_t datasets = Take<uint8_t>(data, size) % 5;
    std::vector<double> values;
    // Takes the remaining bytes as raw doubles, 48 at most; a tail shorter than eight bytes is
    // ignored.
    while (size >= sizeof(double) && values.size() < 48)
        values.push_back(Take<double>(data, size));

    double minimum = 0, maximum = 0;
    // First and last value serve as limits without being sorted. Without values both stay 0, an
    // empty range the axis has to widen.
    if (!values.empty()) {
        minimum = values.front();
        maximum = values.back();
    }
    CheckAxis(minimum, maximum, false);
    CheckAxis(minimum, maximum, true);

    for (const charts::PieSpan& span : charts::ComputePieSpans(values)) {
        // Comparisons with NaN are false, so a NaN angle fails here as well.
        Check(span.start >= 0 && span.start <= span.end && span.end <= charts::kTwoPi);
    }

    CheckingCanvas canvas;
    auto pieData = charts::PieChartData::CreateShared();
    std::vector<charts::ChartSliceData> slices;
    for (size_t i = 0; i < values.size(); ++i)
        slices.emplace_back(values[i], charts::ChartsColour{1, 2, 3, 4}, std::to_wstring(i % 16));
    pieData->AddSlices(slices);
    auto options = std::make_shared<charts::PieChartOptions>();
    // The byte is passed unclamped, so values up to 255 reach a percentage.
    options->cutoutPercentage = cutout;
    charts::PieChart pie(pieData, options, {width, height});
    pie.Draw(canvas);
    for (const auto& slice : pie.GetSlices()) {
        Check(slice->GetStartAngle() >= 0 && slice->GetStartAngle() <= charts::kTwoPi);
        Check(slice->GetEndAngle() >= 0 && slice->GetEndAngle() <= charts::kTwoPi);
    }
    Hover(pie, canvas, charts::ChartsElementList(pie.GetSlices().begin(), pie.GetSlices().end()));

    // The division drops the remainder: 10 values in 3 datasets give 3 categories, dataset 1 takes
    // values 3 to 5 and the last value is unused. With no datasets, the labels stand alone; with
    // fewer values than datasets, every dataset is empty.
    const size_t categories = datasets == 0 ? values.size() : values.size() / datasets;
    std::vector<std::wstring> labels;
    for (size_t j = 0; j < categories; ++j)
        labels.push_back(std::to_wstring(j));
    auto barData = charts::ChartsCategoricalData::CreateShared(labels);
    for (size_t i = 0; i < datasets; ++i)
        barData->AddDataset(std::make_shared<charts::ChartsDoubleDataset>(
            L"set", std::vector<double>(values.begin() + i * categories, values.begin() + (i + 1) * categories)));
    charts::BarChart bars(barData, {width, height});
    bars.Draw(canvas);
    // The cast to a reference throws if the value axis is not numerical, which also ends the run
    // as a failure.
    const auto& value = dynamic_cast<const charts::ChartsNumericalAxis&>(*bars.GetGrid().GetMapper().GetYAxis());
    Check(value.GetLabels().size() <= 12);
    charts::ChartsElementList shown;
    for (const auto& set : bars.GetDatasets())
        for (const auto& bar : set)
            if (bar)
                shown.push_back(bar);
    Hover(bars, canvas, shown);
    return 0;
}
