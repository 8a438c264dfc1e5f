/*
 * Merges slice data by label and shows it as arcs with an optional legend. A data change handed to
 * OnDataChanged rebuilds the arcs at once and marks the layout as due. The next Render first
 * measures the legend, which may shrink the pie's area, then lets the layout assign the angles,
 * and only then paints. Painting and hit testing both rely on Geometry, so they agree on whether
 * there is a pie.
 */
#include "charts/core/pie_chart.h"

#include "charts/core/charts_number.h"

namespace charts {

std::wstring ChartSliceData::MakeTooltipText() const
{
    return label_ + L": " + FormatChartNumber(value_);
}

// Does not notify; the public functions do so once after their last insertion.
void PieChartData::Insert(const ChartSliceData& slice)
{
    ChartSliceMap& map = MutableValue();
    const auto found = map.find(slice.GetLabel());
    if (found == map.end())
        map.emplace(slice.GetLabel(), slice);
    else
        found->second.SetValue(found->second.GetValue() + slice.GetValue());
}

void PieChartData::AddSlice(const ChartSliceData& slice)
{
    Insert(slice);
    NotifyObservers();
}

void PieChartData::AddSlices(const std::vector<ChartSliceData>& slices)
{
    for (const ChartSliceData& slice : slices)
        Insert(slice);
    NotifyObservers();
}

// Observers are told after the refill, so this call does not notify them of the emptied map.
void PieChartData::ReplaceSlices(const std::vector<ChartSliceData>& slices)
{
    MutableValue().clear();
    for (const ChartSliceData& slice : slices)
        Insert(slice);
    NotifyObservers();
}

// Both angles start at 0, and ComputeLayout sets them later. The value is kept because
// ComputeLayout reads it back from the arc.
DoughnutAndPieChartBase::SliceArc::SliceArc(const PieGeometry& geometry, const ChartSliceData& slice,
                                            unsigned outlineWidth)
    : ChartsArc(geometry.cx, geometry.cy, 0, 0, geometry.radius, geometry.innerRadius, slice.MakeTooltipText(),
                ChartsArcSettings(outlineWidth, slice.GetColour())),
      value_(slice.GetValue())
{
}

DoughnutAndPieChartBase::DoughnutAndPieChartBase(std::shared_ptr<PieChartData> data, ChartsSize size)
    : Chart(size), data_(std::move(data))
{
}

// With no legend, an area of 200 by 100, an outline of 2 and no cutout give the centre (98, 48)
// and the radius 48 - 1 = 47.
PieGeometry DoughnutAndPieChartBase::Geometry() const
{
    const RoundChartOptions& options = GetRoundOptions();
    const ChartsSize area = legendShown_ ? pieArea_ : GetSize();
    return ComputePieGeometry(area, options.GetOutlineWidth(), options.GetCutoutPercentage());
}

void DoughnutAndPieChartBase::ShowLegend(bool show)
{
    if (show == legendShown_)
        return;
    legendShown_ = show;
    legendLines_.clear();
    // Until the first paint measures the legend, the pie has the whole area.
    pieArea_ = GetSize();
    MarkLayoutDue();
}

// Follows the map's label order, which is also the order of the arcs.
std::vector<PieLegendEntry> DoughnutAndPieChartBase::LegendEntries() const
{
    std::vector<PieLegendEntry> entries;
    for (const auto& [label, slice] : data_->GetValue())
        entries.push_back({slice.GetColour(), label});
    return entries;
}

void DoughnutAndPieChartBase::LayOutLegend(ChartsCanvas& canvas)
{
    PieLegendLayout layout = LayoutPieLegend(canvas, GetSize(), LegendEntries());
    legendLines_ = std::move(layout.lines);
    // Without this test every paint with a legend would mark the layout as due and rebuild the
    // arcs.
    if (layout.pieArea == pieArea_)
        return;
    pieArea_ = layout.pieArea;
    MarkLayoutDue();
}

void DoughnutAndPieChartBase::RebuildSlices(const ChartSliceMap& slices)
{
    const PieGeometry geometry = Geometry();
    const unsigned outline = GetRoundOptions().GetOutlineWidth();
    std::vector<std::shared_ptr<SliceArc>> rebuilt;
    rebuilt.reserve(slices.size());
    total_ = 0;
    for (const auto& [label, slice] : slices) {
        total_ += slice.GetValue();
        rebuilt.push_back(std::make_shared<SliceArc>(geometry, slice, outline));
    }
    slices_ = std::move(rebuilt);
    // Comes after the swap because the arcs are new objects, and elements found earlier are the
    // old ones.
    RefindActiveElements();
}

void DoughnutAndPieChartBase::OnDataChanged(const ChartSliceMap& slices)
{
    RebuildSlices(slices);
    MarkLayoutDue();
}

// Rebuilds the arcs too, since a new size or legend width changes the centre and radius each arc
// was built with.
void DoughnutAndPieChartBase::ComputeLayout()
{
    RebuildSlices(data_->GetValue());
    std::vector<double> values;
    values.reserve(slices_.size());
    for (const auto& slice : slices_)
        values.push_back(slice->GetValue());
    // There is one span per value, even for a value that gets no angle, so k fits both lists. The
    // values 1 and 3 span 0 to a quarter turn and from there to the full turn.
    const std::vector<PieSpan> spans = ComputePieSpans(values);
    for (size_t k = 0; k < slices_.size(); ++k)
        slices_[k]->SetAngles(spans[k].start, spans[k].end);
}

void DoughnutAndPieChartBase::Render(ChartsCanvas& canvas, bool suppressTooltips)
{
    // The legend's width depends on its texts, which only a canvas measures.
    if (legendShown_)
        LayOutLegend(canvas);
    // Must follow LayOutLegend, which can mark the layout as due, and precede the drawing of the
    // slices, which need their angles.
    LayoutIfNeeded();
    for (const ChartsLegendLine& line : legendLines_)
        line.Draw(canvas);
    // Tested after the legend is drawn, so the legend still appears when its pie has no room.
    if (!Geometry().IsDrawable())
        return;
    for (const auto& slice : slices_)
        slice->Draw(canvas);
    if (!suppressTooltips)
        DrawTooltips(canvas);
}

ChartsElementList DoughnutAndPieChartBase::FindElementsAt(ChartsPixel point) const
{
    ChartsElementList found;
    if (!Geometry().IsDrawable())
        return found;
    for (const auto& slice : slices_)
        if (slice->HitTest(point))
            found.push_back(slice);
    return found;
}

PieChart::PieChart(std::shared_ptr<PieChartData> data, ChartsSize size)
    : PieChart(std::move(data), ChartsGlobalTheme()->PieChartOptions(), size)
{
}

// The options must not be null, as the getters dereference them. They are shared, not copied.
PieChart::PieChart(std::shared_ptr<PieChartData> data, std::shared_ptr<const RoundChartOptions> options,
                   ChartsSize size)
    : DoughnutAndPieChartBase(std::move(data), size), options_(std::move(options))
{
}

} // namespace charts
