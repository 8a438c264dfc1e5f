#pragma once

// Everything a chart paints is an element: it draws itself, says whether a
// window point lies on it and names the point its tooltip refers to.

#include "charts/core/charts_canvas.h"

#include <memory>
#include <string>
#include <vector>

namespace charts {

class ChartTooltipProvider {
public:
    virtual ~ChartTooltipProvider() = default;
    virtual std::wstring GetTitle() const = 0;
    virtual std::wstring GetText() const = 0;
    virtual ChartsColour GetAccentColour() const = 0;
};

class ChartTooltipProviderStatic : public ChartTooltipProvider {
public:
    ChartTooltipProviderStatic(std::wstring title, std::wstring text, ChartsColour accent)
        : title_(std::move(title)), text_(std::move(text)), accent_(accent)
    {
    }
    std::wstring GetTitle() const override { return title_; }
    std::wstring GetText() const override { return text_; }
    ChartsColour GetAccentColour() const override { return accent_; }

private:
    std::wstring title_;
    std::wstring text_;
    ChartsColour accent_;
};

class ChartsElement {
public:
    ChartsElement();
    explicit ChartsElement(const std::wstring& tooltipText);
    explicit ChartsElement(std::shared_ptr<ChartTooltipProvider> provider);
    virtual ~ChartsElement() = default;

    virtual void Draw(ChartsCanvas& canvas) const = 0;
    virtual bool HitTest(ChartsPixel point) const = 0;
    virtual ChartsPoint GetTooltipAnchor() const = 0;

    std::shared_ptr<ChartTooltipProvider> GetTooltipProvider() const { return provider_; }

private:
    std::shared_ptr<ChartTooltipProvider> provider_;
};

// Elements under the mouse. Shared so that an element a chart replaces
// stays valid for whoever still lists it.
using ChartsElementList = std::vector<std::shared_ptr<const ChartsElement>>;

class ChartsArcSettings {
public:
    ChartsArcSettings(unsigned outlineWidth, ChartsColour fill) : outlineWidth_(outlineWidth), fill_(fill) {}
    unsigned GetOutlineWidth() const { return outlineWidth_; }
    const ChartsColour& GetFillColour() const { return fill_; }

private:
    unsigned outlineWidth_;
    ChartsColour fill_;
};

// An annular sector; a start angle above the end angle wraps across 0.
class ChartsArc : public ChartsElement {
public:
    ChartsArc(double x, double y, double startAngle, double endAngle, double radius, double innerRadius,
              const std::wstring& tooltipText, const ChartsArcSettings& settings);

    void Draw(ChartsCanvas& canvas) const override;
    // The sector covers [start, end) in angle and [inner, outer] in radius;
    // a sector without span covers nothing.
    bool HitTest(ChartsPixel point) const override;
    ChartsPoint GetTooltipAnchor() const override;

    void SetCenter(double x, double y);
    void SetRadiuses(double radius, double innerRadius);
    void SetAngles(double startAngle, double endAngle);

    double GetStartAngle() const { return startAngle_; }
    double GetEndAngle() const { return endAngle_; }
    double GetRadius() const { return radius_; }
    double GetInnerRadius() const { return innerRadius_; }
    ChartsPoint GetCenter() const { return {x_, y_}; }
    const ChartsArcSettings& GetSettings() const { return settings_; }
    // The angle covered, counted across 0 for a wrapping sector.
    double Span() const;

private:
    ChartsArcSettings settings_;
    double x_;
    double y_;
    double startAngle_ = 0;
    double endAngle_ = 0;
    double radius_;
    double innerRadius_;
};

} // namespace charts
