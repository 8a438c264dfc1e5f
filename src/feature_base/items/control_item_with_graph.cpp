/*
 * Holds what items with a graph share: colours and line widths taken from the attributes, sizing
 * of the graph with the item, repainting and the pause menu. A derived class creates the graph and
 * passes it to AdoptGraph; until then graph_ is null, and RepaintGraph and ApplyLayout allow for
 * that.
 */
#include "feature_base/items/control_item_with_graph.h"

#include "feature_base/items/watch_item_texts.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/controls/xy_graph_control.h"
#include "zkx/widgets/popup_menu.h"

#include <array>
#include <string>

namespace {

// Defaults by curve index: red, blue, green and black. The loop in AdoptGraph indexes this array,
// so kCurveCount must not exceed its size.
const std::array<zk::Colour, 4> kCurveColours = {zk::Colour{255, 0, 0}, zk::Colour{0, 0, 255},
                                                 zk::Colour{0, 255, 0}, zk::Colour{0, 0, 0}};

} // namespace

ControlItemWithGraph::ControlItemWithGraph(const zk::PropertyMap& attributes, InverterDocument* document,
                                           wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, AttributePosition(attributes, pos),
                  AttributeSize(attributes, size), style, name)
{
}

long ControlItemWithGraph::GraphStyle() const
{
    return IsTransparent() ? wxTRANSPARENT_WINDOW : 0;
}

// The graph must not be null. Attribute names count from 1 while curves count from 0: curve 0
// reads "color1" and "width1", and without them is red and 1 wide.
void ControlItemWithGraph::AdoptGraph(zkx::XYGraphControl* graph)
{
    graph_ = graph;
    if (GetBackgroundColour().IsOk())
        graph_->SetBackgroundColour(GetBackgroundColour());
    for (int curve = 0; curve < zkx::XYGraphControl::kCurveCount; ++curve) {
        const std::wstring number = std::to_wstring(curve + 1);
        graph_->SetCurveColour(curve, zkx::ToWxColour(attributes_.GetColour(L"color" + number, kCurveColours[curve])));
        graph_->SetCurveWidth(curve, attributes_.GetLong(L"width" + number, 1));
    }
    graph_->SetBorderColour(zkx::ToWxColour(attributes_.GetColour(L"bordercolor", zk::Colour{0, 0, 0})));
}

void ControlItemWithGraph::RepaintGraph()
{
    if (graph_ != nullptr)
        graph_->Refresh(true);
}

void ControlItemWithGraph::ApplyLayout(double scale, int originX, int originY)
{
    // The base class goes first because it sets the item's size, and the graph is then made to
    // fill the resulting client area.
    ControlItem::ApplyLayout(scale, originX, originY);
    if (graph_ == nullptr)
        return;
    graph_->SetSize(GetClientSize());
    graph_->Move(0, 0);
    RepaintGraph();
}

void ControlItemWithGraph::ShowPauseMenu(int pauseId, bool paused)
{
    zkx::PopupMenu menu(this);
    menu.AppendCheckItem(pauseId, panels::texts::GraphPause.GetText(), panels::texts::GraphPauseHelp.GetText());
    // The item must be appended before it can be checked, as the menu finds it by its id. The tick
    // shows the state passed in; this method doesn't change it.
    menu.Check(pauseId, paused);
    menu.Popup();
}
