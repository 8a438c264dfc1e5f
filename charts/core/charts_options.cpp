/*
 * Fills in the grid settings of the chart kinds that depart from the plain grid defaults. Bar and
 * column kinds get a category axis and a value axis from CategoryGrid, with the two positions
 * swapped between them.
 */
#include "charts/core/charts_options.h"

namespace charts {

namespace {

constexpr int kLeft = static_cast<int>(ChartsAxisPosition::Left);
constexpr int kBottom = static_cast<int>(ChartsAxisPosition::Bottom);

// Categories on one axis with their labels between the ticks, values on the
// other starting at 0.
ChartsGridSettings CategoryGrid(int categoryPosition, int valuePosition)
{
    // The category axis always becomes xAxis, so in a bar chart the X axis is the one standing on
    // the left.
    ChartsAxisSettings category(categoryPosition, 1);
    ChartsAxisSettings value(valuePosition, 0);
    value.SetFixedStart(0.0);
    return ChartsGridSettings(category, value);
}

} // namespace

BarChartOptions::BarChartOptions()
{
    grid = CategoryGrid(kLeft, kBottom);
}

ColumnChartOptions::ColumnChartOptions()
{
    grid = CategoryGrid(kBottom, kLeft);
}

StackedBarChartOptions::StackedBarChartOptions()
{
    grid = CategoryGrid(kLeft, kBottom);
}

StackedColumnChartOptions::StackedColumnChartOptions()
{
    grid = CategoryGrid(kBottom, kLeft);
}

ChartsFinancialGridOptions::ChartsFinancialGridOptions()
{
    // The axes keep their default positions and automatic start; only these flags and the line
    // looks change.
    grid.xAxis.SetStartMargin(1);
    grid.xAxis.SetEndMargin(1);
    grid.horizontalLines.SetMinorLines(4);
    grid.horizontalLines.SetColour({0, 0, 0, 48});
    grid.verticalLines.SetColour({0, 0, 0, 48});
}

} // namespace charts
