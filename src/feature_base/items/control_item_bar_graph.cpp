/*
 * Fills a bar with one parameter's value measured against a second parameter's and keeps it
 * current while the document changes. The constructor first checks the document and the value
 * parameter, and leaves the item not OK with an error text if either is lacking. Otherwise it
 * styles the bar, fills it once and only then registers for both parameters. Notifications of
 * either value meet in one update, which compares its inputs with the last ones and repaints only
 * if the length or the text differs.
 */
#include "feature_base/items/control_item_bar_graph.h"

#include "shell/inverter_document.h"
#include "panels/model/value_items/bar_graph_item_rules.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "panels/model/value_items/value_item_rules.h"
#include "zk/restext/error_texts.h"
#include "zkx/controls/bar_graph_control.h"

#include <wx/colour.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemBarGraph, ControlItem);

namespace {

using Names = panels::ControlItemAttributeNames;
namespace app_texts = zkx::texts::application;

// Stands in for four attributes when they are absent: the bar border's width, the border height,
// the centre gap and the text border.
constexpr int kBarBorderDefault = 15;

wxColour ToWx(const zk::Colour& colour)
{
    return {colour.red, colour.green, colour.blue};
}

} // namespace

ControlItemBarGraph::ControlItemBarGraph(const zk::PropertyMap& attributes, InverterDocument* document,
                                         wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, AttributePosition(attributes, pos),
                  AttributeSize(attributes, size), style, name)
{
    // Kept from before any layout, so that each scaling starts from the same size.
    basePointSize_ = GetFont().GetPointSize();
    // Both early returns leave bar_ null and no listener registered, so the later methods have to
    // test bar_ before using it.
    if (document_ == nullptr) {
        SetErrorText(app_texts::E1007.GetText());
        return;
    }
    if (!document_->Core().Values().HasParameter(GetParameterId())) {
        SetErrorText(app_texts::E1008.Format1(attributes_.GetString(std::wstring(Names::kParamObjId), L"-")));
        return;
    }
    // Unlike the value parameter, the maximum is not required to exist: UpdateBar falls back to
    // 100 when no value is held for it.
    maximumId_ = attributes_.GetULong(L"maxValueID", 0);
    bar_ = new zkx::BarGraphControl(this, wxID_ANY, wxString(), wxPoint(0, 0), GetClientSize(),
                                    IsTransparent() ? wxTRANSPARENT_WINDOW : 0, "BarGraphControl");
    bar_->SetBarBorderWidth(attributes_.GetLong(L"barBorderWidth", kBarBorderDefault), false);
    bar_->SetBarColour(ToWx(attributes_.GetColour(L"colorBarGraph", {0, 0, 255})), false);
    bar_->SetBorderHeight(attributes_.GetLong(L"borderHeight", kBarBorderDefault), false);
    bar_->SetCenterGapHeight(attributes_.GetLong(L"centerGapHeight", kBarBorderDefault), false);
    bar_->SetTextBorderWidth(attributes_.GetLong(L"textBorderWidth", kBarBorderDefault), false);
    bar_->SetTextColour(ToWx(attributes_.GetColour(L"colorText", {0, 0, 0})), false);
    bar_->SetTextAlignment(wxALIGN_CENTRE_HORIZONTAL, false);
    bar_->SetMaximum(panels::kBarGraphScale, false);
    bar_->SetValue(0, false);
    if (!IsTransparent())
        bar_->SetBackgroundColour(GetBackgroundColour());
    // The bar covers the item's whole client area, so the mouse reaches the bar and not the item
    // itself.
    WatchForDrag(bar_);
    UpdateBar();
    Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { UpdateBar(); }, kValueChangedId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemBarGraph::OnWriteResult, this, kWriteResultId);
    // Both registrations carry the same event id, so a change of either parameter runs the same
    // update.
    document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId, maximumId_);
    document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId, GetParameterId());
    SetOk();
}

void ControlItemBarGraph::UpdateBar()
{
    if (document_ == nullptr || bar_ == nullptr)
        return;
    const zkx::InverterDocumentCore& core = document_->Core();
    const zkx::NativeID id = GetParameterId();
    panels::BarGraphInputs inputs{core.Values().GetDouble(id, zkx::kValueKey, 50.0),
                                  core.Values().GetDouble(maximumId_, zkx::kValueKey, 100.0),
                                  core.Values().GetLong(id, zkx::kPrecKey, -1), core.Values().GetLong(id, L"display double width", -1),
                                  core.Values().GetDisplayUnit(id, zkx::kValueKey)};
    if (shown_ && panels::SameBarGraphInputs(inputs, *shown_))
        return;
    const uint32_t fill = panels::BarGraphFill(inputs.value, inputs.maximum);
    const wxString text = panels::BarGraphText(inputs.value, inputs.precision, inputs.width, inputs.unit);
    // The move empties the inputs, so it has to follow the last use of them in the fill and the
    // text.
    shown_ = std::move(inputs);
    // One repaint for either change: a new maximum alone moves the bar under
    // the same text.
    if (fill == fill_ && text == text_)
        return;
    fill_ = fill;
    text_ = text;
    bar_->SetValue(static_cast<int32_t>(fill_), false);
    bar_->SetText(text_, false);
    bar_->Refresh();
}

void ControlItemBarGraph::OnWriteResult(wxCommandEvent& event)
{
    if (document_ != nullptr && !document_->Core().Values().IsPropertyModified(event.GetInt(), zkx::kValueKey))
        UpdateBar();
}

wxString ControlItemBarGraph::GetValueText() const
{
    return text_;
}

void ControlItemBarGraph::ApplyLayout(double scale, int originX, int originY)
{
    // The base resizes the item first; the client size read further down is then the new one.
    ControlItem::ApplyLayout(scale, originX, originY);
    if (bar_ == nullptr)
        return;
    wxFont font = bar_->GetFont();
    // Scaled from the base size and not from the bar's present font, so a layout at 0.5 followed
    // by one at 2.0 does not compound.
    font.SetPointSize(panels::ScaledItemPointSize(basePointSize_, scale, basePointSize_));
    bar_->SetFont(font);
    bar_->SetSize(GetClientSize());
    bar_->Move(0, 0);
}
