/*
 * Defines nested value records with their defaults and little logic beyond sums and position
 * tests. Records contain one another by value, so a copied ChartsGridSettings or ChartsOptionsBase
 * is independent of its source. Stroke, text and box looks have only getters and are changed by
 * assigning a new object, whereas the plain structs can be written field by field.
 */
#pragma once

// The value records charts are assembled from: outlines, text looks, boxes,
// margins, tooltip looks, the flags every chart has, axes and grid lines.

#include "charts/core/charts_types.h"

namespace charts {

class ChartsStrokeSettings {
public:
    // There is no default constructor, so every holder must supply an outline or a default for
    // one.
    ChartsStrokeSettings(ChartsColour colour, int width, int style) : colour_(colour), width_(width), style_(style) {}
    const ChartsColour& GetColour() const { return colour_; }
    int GetWidth() const { return width_; }
    int GetStyle() const { return style_; }

private:
    ChartsColour colour_;
    int width_;
    int style_;
};

class ChartsTextSettings {
public:
    // Family, size, style and weight are all plain ints, so the compiler does not notice swapped
    // arguments; keep to this order.
    ChartsTextSettings(int family, int size, int style, int weight, ChartsColour colour)
        : family_(family), size_(size), style_(style), weight_(weight), colour_(colour)
    {
    }
    int GetFamily() const { return family_; }
    // The font's pixel height, not points.
    int GetSize() const { return size_; }
    int GetStyle() const { return style_; }
    int GetWeight() const { return weight_; }
    const ChartsColour& GetColour() const { return colour_; }

private:
    int family_;
    int size_;
    int style_;
    int weight_;
    ChartsColour colour_;
};

class ChartsBoxSettings {
public:
    ChartsBoxSettings(ChartsColour colour, double cornerRadius) : colour_(colour), cornerRadius_(cornerRadius) {}
    const ChartsColour& GetColour() const { return colour_; }
    double GetCornerRadius() const { return cornerRadius_; }

private:
    ChartsColour colour_;
    double cornerRadius_;
};

struct ChartsMargins {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;

    // The sum of both sides: left 4 and right 6 give 10.
    double GetTotalHorizontalMargin() const { return left + right; }
    double GetTotalVerticalMargin() const { return top + bottom; }
};

struct ChartsTooltipSettings {
    int fontFamily = kFontFamilySwiss;
    int fontSize = 14;
    int fontStyle = kFontStyleNormal;
    ChartsColour textColour = kChartsWhite;
    double horizontalInset = 6.0;
    double verticalInset = 6.0;
    ChartsBoxSettings box{{0, 0, 0, 204}, 6.0};

    // The tooltip text is always of normal weight.
    ChartsTextSettings TextSettings() const
    {
        // Builds a new record from the current fields on each call, so a result obtained earlier
        // does not follow later changes to the font or colour.
        return {fontFamily, fontSize, fontStyle, kFontWeightNormal, textColour};
    }
};

struct ChartsCombinedTooltipSettings {
    bool showTitle = true;
    // Title and lines differ only in weight by default. They are separate records, so a font
    // change for the whole tooltip has to be made in both.
    ChartsTextSettings titleText{kFontFamilySwiss, 14, kFontStyleNormal, kFontWeightBold, kChartsWhite};
    ChartsTextSettings lineText{kFontFamilySwiss, 14, kFontStyleNormal, kFontWeightNormal, kChartsWhite};
    int alignment = kAlignCenter;
    double horizontalInset = 6.0;
    double verticalInset = 6.0;
    ChartsColour boxColour{0, 0, 0, 204};
    double cornerRadius = 6.0;
    double lineSpacing = 5.0;

    void SetShowTitle(bool show) { showTitle = show; }
    void SetAlignment(int value) { alignment = value; }
};

struct ChartsGeneralSettings {
    bool resize = true;
    bool showTooltips = true;
    ChartsCombinedTooltipSettings combinedTooltip;
};

struct ChartsOptionsBase {
    ChartsGeneralSettings general;
    ChartsMargins margins;
};

// ChartsAxisSettings stores the position as a plain int, hence the casts where these values are
// used. An int that is neither 0 nor 2 makes both IsLeft and IsBottom false.
enum class ChartsAxisPosition : int { Left = 0, Bottom = 2 };

class ChartsAxisSettings {
public:
    // CategoryGrid passes label type 1 for labels between the ticks; the default 0 is what its
    // value axis uses.
    explicit ChartsAxisSettings(int position, int labelType = 0) : position_(position), labelType_(labelType) {}

    int GetPosition() const { return position_; }
    bool IsLeft() const { return position_ == static_cast<int>(ChartsAxisPosition::Left); }
    bool IsBottom() const { return position_ == static_cast<int>(ChartsAxisPosition::Bottom); }
    int GetLabelType() const { return labelType_; }
    int GetStartMargin() const { return startMargin_; }
    int GetEndMargin() const { return endMargin_; }
    int GetStartMode() const { return startMode_; }
    double GetStartValue() const { return startValue_; }
    int GetEndMode() const { return endMode_; }
    double GetEndValue() const { return endValue_; }
    int GetLineWidth() const { return lineWidth_; }
    const ChartsColour& GetLineColour() const { return lineColour_; }
    double GetOverhang() const { return overhang_; }
    const ChartsTextSettings& GetLabelTextSettings() const { return labelText_; }

    // Sets mode and value together, so that the start is never marked as fixed while holding an
    // old value.
    void SetFixedStart(double value)
    {
        startMode_ = 1;
        startValue_ = value;
    }
    // Leaves startValue_ untouched: after SetFixedStart(5) and this call, GetStartValue still
    // returns 5. Check GetStartMode before relying on the value.
    void SetAutomaticStart() { startMode_ = 0; }
    void SetStartMargin(int flag) { startMargin_ = flag; }
    void SetEndMargin(int flag) { endMargin_ = flag; }

private:
    int position_;
    int labelType_;
    int startMargin_ = 0;
    int endMargin_ = 0;
    int startMode_ = 0;
    double startValue_ = 0.0;
    int endMode_ = 0;
    double endValue_ = 0.0;
    int lineWidth_ = 1;
    ChartsColour lineColour_{0, 0, 0, 25};
    double overhang_ = 3.0;
    ChartsTextSettings labelText_{kFontFamilySwiss, 12, kFontStyleNormal, kFontWeightNormal, {102, 102, 102, 255}};
};

struct ChartsGridLineSettings {
    bool shown = true;
    int width = 1;
    ChartsColour colour{0, 0, 0, 12};
    int minorLines = 0;

    void SetColour(ChartsColour value) { colour = value; }
    void SetMinorLines(int value) { minorLines = value; }
};

struct ChartsGridSettings {
    // The names do not fix the direction. These defaults put X at the bottom and Y on the left,
    // but a bar chart's grid has them the other way round, so ask IsLeft or IsBottom for the
    // direction.
    ChartsAxisSettings xAxis{static_cast<int>(ChartsAxisPosition::Bottom), 0};
    ChartsAxisSettings yAxis{static_cast<int>(ChartsAxisPosition::Left), 0};
    ChartsGridLineSettings horizontalLines;
    ChartsGridLineSettings verticalLines;

    // Has to be declared because the constructor below suppresses the implicit one, and
    // ChartsGridOptions creates its grid without arguments.
    ChartsGridSettings() = default;
    // Pass one left and one bottom axis: ChartsValueMapper yields (0, 0) for tick points in other
    // arrangements. The line settings keep their defaults.
    ChartsGridSettings(ChartsAxisSettings x, ChartsAxisSettings y) : xAxis(x), yAxis(y) {}
};

} // namespace charts
