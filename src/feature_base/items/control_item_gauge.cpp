/*
 * Shows one parameter on a round meter and rebuilds the meter's properties when its scale or the
 * link changes. A value notice goes to OnValueChanged, which either moves the needle through
 * UpdateValue or rebuilds; a link notice goes straight to RebuildGauge. BuildProperties records
 * scaleLow_ and scaleHigh_, and the next value notice is checked against them. Without a document
 * or a known parameter the constructor stops before the meter exists, so the later methods test
 * meter_ for null.
 */
#include "feature_base/items/control_item_gauge.h"

#include "shell/inverter_document.h"
#include "model/document_notification_ids.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "panels/model/value_items/gauge_item_properties.h"
#include "panels/model/value_items/value_item_rules.h"
#include "zk/restext/error_texts.h"
#include "zkx/controls/circular_meter.h"

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemGauge, ControlItem);

namespace {

using Names = panels::ControlItemAttributeNames;
namespace app_texts = zkx::texts::application;

wxPoint GaugePosition(const zk::PropertyMap& attributes, const wxPoint& fallback)
{
    const zk::Point point = zk::GetScaledPoint(attributes, {fallback.x, fallback.y});
    return {point.x, point.y};
}

wxSize GaugeSize(const zk::PropertyMap& attributes, const wxSize& fallback)
{
    const zk::Size size = zk::GetScaledSize(attributes, {fallback.x, fallback.y});
    return {size.width, size.height};
}

// An item without the id attribute shows "-" in its place.
wxString UnknownParameterText(const zk::PropertyMap& attributes)
{
    return app_texts::E1008.Format1(attributes.GetString(std::wstring(Names::kParamObjId), L"-"));
}

} // namespace

ControlItemGauge::ControlItemGauge(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                   wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                   const wxString& name)
    : ControlItem(attributes, document, parent, id, GaugePosition(attributes, pos), GaugeSize(attributes, size),
                  style | wxTRANSPARENT_WINDOW, name)
{
    // Kept so that each ApplyLayout scales from the same size and not from one already scaled.
    basePointSize_ = GetFont().GetPointSize();
    if (document_ == nullptr) {
        SetErrorText(app_texts::E1007.GetText());
        return;
    }
    if (!document_->Core().Values().HasParameter(GetParameterId())) {
        SetErrorText(UnknownParameterText(attributes_));
        return;
    }
    meter_ = new zkx::CircularMeter(BuildProperties(), this, wxID_ANY, wxPoint(0, 0), GetClientSize());
    // The meter fills the client area, so the mouse meets it and not the item.
    WatchForDrag(meter_);
    UpdateValue();
    Bind(wxEVT_COMMAND_ENTER, &ControlItemGauge::OnValueChanged, this, kValueChangedId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemGauge::RebuildGauge, this, kLinkChangedId);
    document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueChangedId, GetParameterId());
    document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kLinkChangedId,
                                       zkx::document_notification::kCommunicationState);
    SetOk();
}

zk::PropertyMap ControlItemGauge::BuildProperties()
{
    panels::GaugeProperties built = panels::BuildGaugeProperties(document_->Core(), GetParameterId(), attributes_);
    ++builds_;
    // For an unknown parameter the old scale limits stay, while the map is still returned and the
    // build is counted.
    if (!built.parameterKnown) {
        SetErrorText(UnknownParameterText(attributes_));
        return std::move(built.map);
    }
    scaleLow_ = built.scaleLow;
    scaleHigh_ = built.scaleHigh;
    // Returning a member of a local copies it unless it is moved explicitly.
    return std::move(built.map);
}

void ControlItemGauge::UpdateValue()
{
    if (meter_ == nullptr || document_ == nullptr)
        return;
    const double value = document_->Core().Values().GetDouble(GetParameterId(), zkx::kValueKey, 0.0);
    if (shownValue_ && panels::IsSameShownNumber(*shownValue_, value))
        return;
    shownValue_ = value;
    meter_->SetValue(value);
}

void ControlItemGauge::OnValueChanged(wxCommandEvent& event)
{
    if (document_ == nullptr)
        return;
    // Checked first, because UpdateValue alone would send the needle over the old scale.
    if (panels::GaugeScaleChanged(document_->Core(), GetParameterId(), scaleLow_, scaleHigh_))
        RebuildGauge(event);
    else
        UpdateValue();
}

void ControlItemGauge::RebuildGauge(wxCommandEvent& event)
{
    if (meter_ == nullptr || document_ == nullptr)
        return;
    // The notice's int is used as the id of a value; if that value is marked as modified, the
    // meter keeps its present properties.
    if (document_->Core().Values().IsPropertyModified(static_cast<zkx::NativeID>(event.GetInt()), zkx::kValueKey))
        return;
    meter_->SetProperties(BuildProperties());
    // Without the reset UpdateValue would find the value unchanged and not send it to the rebuilt
    // meter.
    shownValue_.reset();
    UpdateValue();
}

void ControlItemGauge::ApplyLayout(double scale, int originX, int originY)
{
    ControlItem::ApplyLayout(scale, originX, originY);
    if (meter_ == nullptr)
        return;
    // A "fontsize" of 10 gives 12.0 before scaling; without the attribute the item's first font
    // size is used.
    const double size = attributes_.GetLong(L"fontsize", basePointSize_) * 1.2;
    wxFont font = meter_->GetFont();
    font.SetPointSize(panels::ScaledItemPointSize(size, scale, basePointSize_));
    font.SetWeight(wxFONTWEIGHT_BOLD);
    meter_->SetFont(font);
    // Relies on the base call above having resized the item, since the meter takes its client
    // size.
    meter_->SetSize(GetClientSize());
    meter_->Move(0, 0);
}
