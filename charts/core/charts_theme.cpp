/*
 * Supplies the default looks of the chart controls. A ChartsTheme starts with one
 * default-constructed option object per chart kind, then registers three dataset themes under the
 * indices 0 to 2. Each of those starts from the defaults of ChartsDatasetTheme and overrides just
 * the kinds it has colours for. ChartsGlobalTheme hands out one shared instance, so a change made
 * through it is seen by whoever reads the theme later.
 */
#include "charts/core/charts_theme.h"

namespace charts {

namespace {

// Fixes everything but the colour, so that the bar-like looks differ in colour alone.
ChartsStrokeSettings Outline(ChartsColour colour)
{
    return ChartsStrokeSettings(colour, 2, kPenStyleSolid);
}

// Each fill constant repeats the red, green and blue of its partner and lowers the last component,
// as from 204 to 127 for grey. A change of hue has to be made in both.
constexpr ChartsColour kGrey{220, 220, 220, 204};
constexpr ChartsColour kGreyFill{220, 220, 220, 127};
constexpr ChartsColour kBlue{151, 187, 205, 255};
constexpr ChartsColour kBlueFill{151, 187, 205, 127};
constexpr ChartsColour kBrown{96, 83, 77, 108};
constexpr ChartsColour kBrownFill{96, 83, 77, 63};

// The compiler deduces Options from the member function passed in, so one helper serves the four
// bar-like kinds. It needs an Options type that can be built from stroke settings and a fill
// colour.
template <typename Options>
void ReplaceBarLike(ChartsDatasetTheme& theme, void (ChartsDatasetTheme::*replace)(const Options&),
                    ChartsColour outline, ChartsColour fill)
{
    (theme.*replace)(Options(Outline(outline), fill));
}

// Box plots keep the constructor's defaults here. The line options spell out their grey because
// kGrey has 204 as its last component, not 255.
std::shared_ptr<ChartsDatasetTheme> Theme0()
{
    auto theme = std::make_shared<ChartsDatasetTheme>();
    theme->ReplaceAreaChartDatasetOptions(AreaChartDatasetOptions(kBlueFill));
    ReplaceBarLike(*theme, &ChartsDatasetTheme::ReplaceBarChartDatasetOptions, kGrey, kGreyFill);
    theme->ReplaceLineChartDatasetOptions(
        LineChartDatasetOptions({220, 220, 220, 255}, kChartsWhite, {220, 220, 220, 51}));
    ReplaceBarLike(*theme, &ChartsDatasetTheme::ReplaceColumnChartDatasetOptions, kGrey, kGreyFill);
    ReplaceBarLike(*theme, &ChartsDatasetTheme::ReplaceStackedBarChartDatasetOptions, kBrown, kBrownFill);
    ReplaceBarLike(*theme, &ChartsDatasetTheme::ReplaceStackedColumnChartDatasetOptions, kBrown, kBrownFill);
    return theme;
}

// Area charts and box plots keep the defaults. The stacked kinds take the greys that Theme0 gives
// to plain bars and columns.
std::shared_ptr<ChartsDatasetTheme> Theme1()
{
    auto theme = std::make_shared<ChartsDatasetTheme>();
    ReplaceBarLike(*theme, &ChartsDatasetTheme::ReplaceBarChartDatasetOptions, kBlue, kBlueFill);
    theme->ReplaceLineChartDatasetOptions(LineChartDatasetOptions(kBlue, kChartsWhite, {151, 187, 205, 51}));
    ReplaceBarLike(*theme, &ChartsDatasetTheme::ReplaceColumnChartDatasetOptions, kBlue, kBlueFill);
    ReplaceBarLike(*theme, &ChartsDatasetTheme::ReplaceStackedBarChartDatasetOptions, kGrey, kGreyFill);
    ReplaceBarLike(*theme, &ChartsDatasetTheme::ReplaceStackedColumnChartDatasetOptions, kGrey, kGreyFill);
    return theme;
}

// Sets the stacked kinds alone; a third dataset of another kind gets default-constructed options.
std::shared_ptr<ChartsDatasetTheme> Theme2()
{
    auto theme = std::make_shared<ChartsDatasetTheme>();
    ReplaceBarLike(*theme, &ChartsDatasetTheme::ReplaceStackedBarChartDatasetOptions, kBlue, kBlueFill);
    ReplaceBarLike(*theme, &ChartsDatasetTheme::ReplaceStackedColumnChartDatasetOptions, kBlue, kBlueFill);
    return theme;
}

} // namespace

// Fills each pointer, so that a theme replacing just a few kinds, as Theme2 does, still has an
// object behind each getter.
ChartsDatasetTheme::ChartsDatasetTheme()
    : area_(std::make_shared<charts::AreaChartDatasetOptions>()),
      bar_(std::make_shared<charts::BarChartDatasetOptions>()),
      boxPlot_(std::make_shared<charts::BoxPlotDatasetOptions>()),
      column_(std::make_shared<charts::ColumnChartDatasetOptions>()),
      line_(std::make_shared<charts::LineChartDatasetOptions>()),
      stackedBar_(std::make_shared<charts::StackedBarChartDatasetOptions>()),
      stackedColumn_(std::make_shared<charts::StackedColumnChartDatasetOptions>())
{
}

// Allocates a new object instead of assigning into the old one, so code still holding the earlier
// pointer keeps the earlier options. The other Replace functions of this class work the same way.
void ChartsDatasetTheme::ReplaceAreaChartDatasetOptions(const charts::AreaChartDatasetOptions& options)
{
    area_ = std::make_shared<charts::AreaChartDatasetOptions>(options);
}

void ChartsDatasetTheme::ReplaceBarChartDatasetOptions(const charts::BarChartDatasetOptions& options)
{
    bar_ = std::make_shared<charts::BarChartDatasetOptions>(options);
}

void ChartsDatasetTheme::ReplaceBoxPlotDatasetOptions(const charts::BoxPlotDatasetOptions& options)
{
    boxPlot_ = std::make_shared<charts::BoxPlotDatasetOptions>(options);
}

void ChartsDatasetTheme::ReplaceColumnChartDatasetOptions(const charts::ColumnChartDatasetOptions& options)
{
    column_ = std::make_shared<charts::ColumnChartDatasetOptions>(options);
}

void ChartsDatasetTheme::ReplaceLineChartDatasetOptions(const charts::LineChartDatasetOptions& options)
{
    line_ = std::make_shared<charts::LineChartDatasetOptions>(options);
}

void ChartsDatasetTheme::ReplaceStackedBarChartDatasetOptions(const charts::StackedBarChartDatasetOptions& options)
{
    stackedBar_ = std::make_shared<charts::StackedBarChartDatasetOptions>(options);
}

void ChartsDatasetTheme::ReplaceStackedColumnChartDatasetOptions(
    const charts::StackedColumnChartDatasetOptions& options)
{
    stackedColumn_ = std::make_shared<charts::StackedColumnChartDatasetOptions>(options);
}

ChartsTheme::ChartsTheme()
    : area_(std::make_shared<charts::AreaChartOptions>()), bar_(std::make_shared<charts::BarChartOptions>()),
      boxPlot_(std::make_shared<charts::BoxPlotOptions>()), bubble_(std::make_shared<charts::BubbleChartOptions>()),
      candlestick_(std::make_shared<charts::CandlestickChartOptions>()),
      column_(std::make_shared<charts::ColumnChartOptions>()),
      doughnut_(std::make_shared<charts::DoughnutChartOptions>()),
      histogram_(std::make_shared<charts::HistogramOptions>()), line_(std::make_shared<charts::LineChartOptions>()),
      math2D_(std::make_shared<charts::Math2DPlotOptions>()), ohlc_(std::make_shared<charts::OHLCChartOptions>()),
      pie_(std::make_shared<charts::PieChartOptions>()),
      polarArea_(std::make_shared<charts::PolarAreaChartOptions>()),
      radar_(std::make_shared<charts::RadarChartOptions>()),
      scatter_(std::make_shared<charts::ScatterPlotOptions>()),
      stackedBar_(std::make_shared<charts::StackedBarChartOptions>()),
      stackedColumn_(std::make_shared<charts::StackedColumnChartOptions>()),
      timeSeries_(std::make_shared<charts::TimeSeriesChartOptions>())
{
    // These keys have an empty name, so a lookup has to use FromIndex or an equal key to find
    // them.
    ReplaceDatasetTheme(ChartsDatasetKey::FromIndex(0), Theme0());
    ReplaceDatasetTheme(ChartsDatasetKey::FromIndex(1), Theme1());
    ReplaceDatasetTheme(ChartsDatasetKey::FromIndex(2), Theme2());
}

// Not const, because operator[] may insert. On a fresh theme, asking for index 3 returns an empty
// pointer and raises DatasetThemeCount from 3 to 4, so callers should test the result.
std::shared_ptr<ChartsDatasetTheme> ChartsTheme::DatasetTheme(const ChartsDatasetKey& key)
{
    return datasetThemes_[key];
}

// Adds the entry or overwrites it. The object itself is shared, not copied, so later changes the
// caller makes to it show through the theme.
void ChartsTheme::ReplaceDatasetTheme(const ChartsDatasetKey& key, std::shared_ptr<ChartsDatasetTheme> theme)
{
    datasetThemes_[key] = std::move(theme);
}

// The reference to a const pointer stops callers from swapping the theme for another, yet the
// theme it points to can still be changed.
const std::shared_ptr<ChartsTheme>& ChartsGlobalTheme()
{
    static const std::shared_ptr<ChartsTheme> theme = std::make_shared<ChartsTheme>();
    return theme;
}

} // namespace charts
