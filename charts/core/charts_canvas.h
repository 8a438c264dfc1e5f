#pragma once

// What the chart core draws on. The controls put a graphics context behind
// it; tests and the probe put a recorder with fixed text sizes behind it, so
// every position the charts compute is checked without a display.

#include "charts/core/charts_settings.h"

#include <string>
#include <vector>

namespace charts {

class ChartsPath {
public:
    enum class Kind { MoveTo, LineTo, Arc, Rectangle, RoundedRectangle, Close };
    struct Op {
        Kind kind;
        double a = 0, b = 0, c = 0, d = 0, e = 0;
        bool clockwise = false;
    };

    void MoveTo(double x, double y) { Add({Kind::MoveTo, x, y}); }
    void LineTo(double x, double y) { Add({Kind::LineTo, x, y}); }
    // As the graphics context draws arcs: angles in radians, clockwise on the
    // screen means growing angles.
    void AddArc(double cx, double cy, double r, double startAngle, double endAngle, bool clockwise)
    {
        Add({Kind::Arc, cx, cy, r, startAngle, endAngle, clockwise});
    }
    void AddRectangle(double x, double y, double w, double h) { Add({Kind::Rectangle, x, y, w, h}); }
    void AddRoundedRectangle(double x, double y, double w, double h, double radius)
    {
        Add({Kind::RoundedRectangle, x, y, w, h, radius});
    }
    void Close() { ops_.push_back({Kind::Close}); }

    const std::vector<Op>& Ops() const { return ops_; }
    // A path with a NaN or infinite coordinate is never drawn: the graphics
    // library aborts on a NaN arc angle.
    bool IsFinite() const { return finite_; }

private:
    void Add(const Op& op);

    std::vector<Op> ops_;
    bool finite_ = true;
};

class ChartsCanvas {
public:
    virtual ~ChartsCanvas() = default;

    // Fills with the odd-even rule, then strokes the same path when an
    // outline is given.
    virtual void FillPath(const ChartsPath& path, const ChartsColour& fill,
                          const ChartsStrokeSettings* outline = nullptr) = 0;
    virtual void StrokeLine(ChartsPoint from, ChartsPoint to, const ChartsStrokeSettings& pen) = 0;
    virtual ChartsTextExtent MeasureText(const ChartsTextSettings& font, const std::wstring& text) = 0;
    // position is the top left corner of the text.
    virtual void DrawText(const std::wstring& text, ChartsPoint position, const ChartsTextSettings& font) = 0;
};

// Fills a rounded rectangle with the box colour; nothing is stroked.
void FillBox(ChartsCanvas& canvas, const ChartsBoxSettings& box, double x, double y, double width, double height);
void FillBox(ChartsCanvas& canvas, const ChartsBoxSettings& box, ChartsPoint position, ChartsSize size);

// The text's extent in the font, measured as drawn in black.
ChartsTextExtent MeasureText(ChartsCanvas& canvas, const ChartsTextSettings& font, const std::wstring& text);

} // namespace charts
