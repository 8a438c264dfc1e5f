/*
 * Keeps a chart's size, lazy layout and hover state, and leaves geometry and painting to virtual
 * hooks. A resize only marks the layout due; the next LayoutIfNeeded computes it. The elements
 * under the remembered mouse position are then found anew, and DrawTooltips describes them.
 */
#include "charts/core/chart.h"

#include "charts/core/charts_tooltip.h"

namespace charts {

void Chart::SetSize(ChartsSize size)
{
    size_ = size;
    ResizeContent(size);
    layoutDue_ = true;
}

void Chart::LayoutIfNeeded()
{
    if (!layoutDue_)
        return;
    ComputeLayout();
    layoutDue_ = false;
    RefindActiveElements();
}

bool Chart::UpdateActiveElements(ChartsPixel point)
{
    mouse_ = point;
    ChartsElementList found = FindElementsAt(point);
    // The lists compare by shared pointer, so a rebuilt element counts as a change even when it
    // shows the same data.
    if (found == active_)
        return false;
    active_ = std::move(found);
    return true;
}

bool Chart::ClearActiveElements()
{
    mouse_.reset();
    if (active_.empty())
        return false;
    active_.clear();
    return true;
}

void Chart::RefindActiveElements()
{
    if (mouse_)
        active_ = FindElementsAt(*mouse_);
    else
        active_.clear();
}

void Chart::DrawTooltips(ChartsCanvas& canvas) const
{
    if (active_.empty())
        return;
    const ChartsTooltipBounds bounds{static_cast<double>(size_.width), static_cast<double>(size_.height)};
    if (active_.size() == 1) {
        const ChartsElement& element = *active_.front();
        ChartsTooltipBox(element.GetTooltipAnchor(), element.GetTooltipProvider()->GetText()).Draw(canvas, bounds);
        return;
    }
    // With several active elements, the first one supplies the title for all.
    ChartsCombinedTooltipBox box(active_.front()->GetTooltipProvider()->GetTitle(),
                                 GetGeneralSettings().combinedTooltip);
    for (const auto& element : active_)
        box.AddTooltip(ChartsTooltipBox(element->GetTooltipAnchor(), element->GetTooltipProvider()));
    box.Draw(canvas, bounds);
}

} // namespace charts
