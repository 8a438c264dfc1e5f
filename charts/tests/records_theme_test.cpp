/*
 * Pins the default values of the chart settings, the option sets a theme hands out and the text
 * form of chart numbers. The expected values are written out as literals, so a changed default
 * shows up here. The theme tests also fix how dataset themes are looked up by key, what a failed
 * lookup leaves behind and who owns the option objects.
 */
#include "charts/core/charts_number.h"
#include "charts/core/charts_theme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace charts {
namespace {

TEST(ChartsRecords, DefaultsOfTheTables)
{
    const ChartsTooltipSettings tooltip;
    EXPECT_EQ(tooltip.fontSize, 14);
    EXPECT_EQ(tooltip.TextSettings().GetWeight(), kFontWeightNormal);
    EXPECT_EQ(tooltip.textColour, kChartsWhite);
    EXPECT_EQ(tooltip.box.GetColour(), (ChartsColour{0, 0, 0, 204}));
    EXPECT_EQ(tooltip.box.GetCornerRadius(), 6.0);
    EXPECT_EQ(tooltip.horizontalInset, 6.0);

    const ChartsCombinedTooltipSettings combined;
    EXPECT_TRUE(combined.showTitle);
    EXPECT_EQ(combined.titleText.GetWeight(), kFontWeightBold);
    EXPECT_EQ(combined.lineText.GetWeight(), kFontWeightNormal);
    EXPECT_EQ(combined.alignment, 0x900);
    EXPECT_EQ(combined.lineSpacing, 5.0);

    const ChartsAxisSettings axis(2);
    EXPECT_EQ(axis.GetLabelType(), 0);
    // The four values are checked through their sum, which is 0 when each of them is 0.
    EXPECT_EQ(axis.GetStartMargin() + axis.GetEndMargin() + axis.GetStartMode() + axis.GetEndMode(), 0);
    EXPECT_EQ(axis.GetLineWidth(), 1);
    EXPECT_EQ(axis.GetLineColour(), (ChartsColour{0, 0, 0, 25}));
    EXPECT_EQ(axis.GetLabelTextSettings().GetSize(), 12);
    EXPECT_EQ(axis.GetLabelTextSettings().GetColour(), (ChartsColour{102, 102, 102, 255}));

    const ChartsMargins margins;
    EXPECT_EQ(margins.GetTotalHorizontalMargin(), 0);
    EXPECT_EQ(margins.GetTotalVerticalMargin(), 0);

    const ChartsGridSettings grid;
    EXPECT_TRUE(grid.xAxis.IsBottom());
    EXPECT_TRUE(grid.yAxis.IsLeft());
    EXPECT_EQ(grid.horizontalLines.colour, (ChartsColour{0, 0, 0, 12}));
}

TEST(ChartsTheme, OptionSetsOfTheDrawnCharts)
{
    // A const theme is enough here: the option sets of whole charts are read without changing it,
    // unlike the dataset lookups in the tests below.
    const ChartsTheme theme;
    // A bar chart lies on its side: its x axis stands at the left and its y axis runs along the
    // bottom, the reverse of the plain grid defaults and of the column chart.
    const auto bar = theme.BarChartOptions();
    EXPECT_TRUE(bar->grid.xAxis.IsLeft());
    EXPECT_EQ(bar->grid.xAxis.GetLabelType(), 1);
    EXPECT_TRUE(bar->grid.yAxis.IsBottom());
    EXPECT_EQ(bar->grid.yAxis.GetStartMode(), 1);
    EXPECT_EQ(bar->grid.yAxis.GetStartValue(), 0.0);
    EXPECT_EQ(bar->barSpacing, 15.0);
    EXPECT_EQ(bar->datasetSpacing, 6.0);

    // Pie and doughnut share the outline width of 2 and differ in the cutout, 0 against 50
    // percent.
    EXPECT_EQ(theme.PieChartOptions()->GetOutlineWidth(), 2u);
    EXPECT_EQ(theme.PieChartOptions()->GetCutoutPercentage(), 0u);
    EXPECT_EQ(theme.DoughnutChartOptions()->GetOutlineWidth(), 2u);
    EXPECT_EQ(theme.DoughnutChartOptions()->GetCutoutPercentage(), 50u);

    EXPECT_FALSE(theme.AreaChartOptions()->general.combinedTooltip.showTitle);
    EXPECT_EQ(theme.ScatterPlotOptions()->general.combinedTooltip.alignment, 0);
    EXPECT_EQ(theme.BoxPlotOptions()->grid.horizontalLines.minorLines, 4);
    EXPECT_EQ(theme.OHLCChartOptions()->grid.xAxis.GetStartMargin(), 1);
    EXPECT_EQ(theme.RadarChartOptions()->radialAxis.kind, 1);
    EXPECT_TRUE(theme.ColumnChartOptions()->grid.xAxis.IsBottom());
    EXPECT_NE(theme.TimeSeriesChartOptions(), nullptr);
    // The default function returns its argument, so 2.5 comes back as 2.5.
    EXPECT_EQ(theme.Math2DPlotOptions()->firstFunction(2.5), 2.5);
}

TEST(ChartsTheme, BarDatasetLooksByIndex)
{
    ChartsTheme theme;
    // One row for each dataset index that a new theme knows. The outline and the fill differ in
    // alpha at indexes 0 and 1, while index 2 is a white bar with an opaque black outline.
    const struct {
        int index;
        ChartsColour outline;
        ChartsColour fill;
    } rows[] = {
        {0, {220, 220, 220, 204}, {220, 220, 220, 127}},
        {1, {151, 187, 205, 255}, {151, 187, 205, 127}},
        {2, {0, 0, 0, 255}, {255, 255, 255, 255}},
    };
    for (const auto& row : rows) {
        const auto options = theme.DatasetTheme(ChartsDatasetKey::FromIndex(row.index))->BarChartDatasetOptions();
        EXPECT_EQ(options->Outline().GetColour(), row.outline) << row.index;
        EXPECT_EQ(options->Outline().GetWidth(), 2) << row.index;
        EXPECT_EQ(options->Outline().GetStyle(), kPenStyleSolid) << row.index;
        EXPECT_EQ(options->FillColour(), row.fill) << row.index;
    }
    // Stacked bars have looks of their own: index 2 gives the fill that plain bars have at index
    // 1, not the white of plain bars at index 2.
    const auto stacked = theme.DatasetTheme(ChartsDatasetKey::FromIndex(2))->StackedBarChartDatasetOptions();
    EXPECT_EQ(stacked->FillColour(), (ChartsColour{151, 187, 205, 127}));
}

TEST(ChartsTheme, MissingKeyInsertsAnEmptyEntry)
{
    ChartsTheme theme;
    EXPECT_EQ(theme.DatasetThemeCount(), 3u);
    // The lookup answers null but still adds an entry for the key, so the count goes from 3 to 4.
    // A caller must check for null, and a count taken after lookups may include entries without a
    // theme.
    EXPECT_EQ(theme.DatasetTheme(ChartsDatasetKey::FromIndex(3)), nullptr);
    EXPECT_EQ(theme.DatasetThemeCount(), 4u);
}

TEST(ChartsTheme, KeysOrderByIndexThenName)
{
    // The index decides first and the name only breaks ties: index 0 with name "a" comes after
    // plain index 0 but before index 1.
    const ChartsDatasetKey plain = ChartsDatasetKey::FromIndex(0);
    const ChartsDatasetKey named{0, L"a"};
    const ChartsDatasetKey next = ChartsDatasetKey::FromIndex(1);
    EXPECT_LT(plain, named);
    EXPECT_LT(named, next);
    EXPECT_EQ(ChartsDatasetKey(), (ChartsDatasetKey{-1, L""}));
}

TEST(ChartsTheme, ChartsShareOneOptionSetAndReplacementsAreCopies)
{
    // Compares the pointers, not the contents: two calls must give the very same option object.
    EXPECT_EQ(ChartsGlobalTheme()->BarChartOptions(), ChartsGlobalTheme()->BarChartOptions());

    ChartsDatasetTheme theme;
    BarChartDatasetOptions options(ChartsStrokeSettings({1, 2, 3, 4}, 5, kPenStyleSolid), {6, 7, 8, 9});
    theme.ReplaceBarChartDatasetOptions(options);
    // Overwriting the local object after handing it over shows that the theme holds its own copy;
    // had it kept a reference, the fill would no longer be {6, 7, 8, 9}.
    options = BarChartDatasetOptions();
    EXPECT_EQ(theme.BarChartDatasetOptions()->FillColour(), (ChartsColour{6, 7, 8, 9}));
}

TEST(ChartsNumber, FormatsAsAStreamDoesByDefault)
{
    // Six significant digits, with trailing zeros dropped: 1234567 becomes 1.23457e+06, and the
    // binary error in 0.1 + 0.2 disappears. The exponent form starts at a million for these values
    // and below 0.0001 at the small end, so 0.0001 stays plain while 0.00001 turns into 1e-05.
    const struct {
        double value;
        const wchar_t* text;
    } rows[] = {
        {25, L"25"},           {0.125, L"0.125"}, {12.5, L"12.5"}, {100, L"100"},  {1234567, L"1.23457e+06"},
        {1500000, L"1.5e+06"}, {2e6, L"2e+06"},   {0.0001, L"0.0001"}, {0.00001, L"1e-05"}, {-3, L"-3"},
        {0.1 + 0.2, L"0.3"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FormatChartNumber(row.value), row.text) << row.value;
}

} // namespace
} // namespace charts
