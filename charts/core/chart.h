#pragma once

// A chart knows its data, lays itself out lazily, paints itself and tells
// which of its elements lie under a point. Its control owns it.

#include "charts/core/charts_element.h"

#include <optional>

namespace charts {

class Chart {
public:
    explicit Chart(ChartsSize size) : size_(size) {}

    virtual const ChartsGeneralSettings& GetGeneralSettings() const = 0;

    void SetSize(ChartsSize size);
    ChartsSize GetSize() const { return size_; }
    void LayoutIfNeeded();
    bool IsLayoutDue() const { return layoutDue_; }
    void Draw(ChartsCanvas& canvas) { Render(canvas, false); }

    // Takes the elements under the point as the active ones; answers whether
    // the set changed, so an unchanged hover needs no repaint.
    bool UpdateActiveElements(ChartsPixel point);
    // The mouse left: nothing is active. Answers whether anything was.
    bool ClearActiveElements();
    const ChartsElementList& GetActiveElements() const { return active_; }

    void DrawTooltips(ChartsCanvas& canvas) const;

protected:
    ~Chart() = default;

    virtual void ResizeContent(ChartsSize size) = 0;
    virtual void ComputeLayout() = 0;
    virtual void Render(ChartsCanvas& canvas, bool suppressTooltips) = 0;
    virtual ChartsElementList FindElementsAt(ChartsPixel point) const = 0;

    void MarkLayoutDue() { layoutDue_ = true; }
    // After the elements were rebuilt or moved: find the active ones anew at
    // the last mouse position, so the list never names a replaced element.
    void RefindActiveElements();

private:
    ChartsSize size_;
    bool layoutDue_ = true;
    ChartsElementList active_;
    std::optional<ChartsPixel> mouse_;
};

} // namespace charts
