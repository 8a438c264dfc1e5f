/*
 * Builds a round meter's property map in one pass over the document's values, the item's
 * attributes and the link state, and later tells whether that map is out of date.
 * BuildGaugeProperties returns the scale it read along with the map; the caller hands those two
 * numbers back to GaugeScaleChanged.
 */
#include "panels/model/value_items/gauge_item_properties.h"

#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"

#include <utility>

namespace panels {

namespace {

namespace names = zkx::ParameterAttributeNames;
constexpr auto kReplace = zk::PropertySetMode::kCreateOrStore;

void SetColour(zk::PropertyMap& map, std::wstring_view key, const zk::Colour& colour)
{
    map.Set(key, zk::VariantValue(zk::ColourToBgr(colour)), kReplace);
}

} // namespace

GaugeProperties BuildGaugeProperties(const zkx::InverterDocumentCore& document, zkx::NativeID id,
                                     const zk::PropertyMap& attributes)
{
    GaugeProperties result;
    zk::PropertyMap& map = result.map;
    map.Set(L"label", zk::VariantValue(document.Values().GetLabel(id)), kReplace);
    map.Set(L"unit", zk::VariantValue(document.Values().GetDisplayUnit(id, zkx::kValueKey)), kReplace);
    // Without a stored precision an empty variant goes into the map, so the key is present either
    // way.
    map.Set(L"prec", document.Values().GetValue(id, zkx::kPrecKey, zk::VariantValue()), kReplace);
    if (!document.Values().HasParameter(id))
        return result;
    result.parameterKnown = true;
    result.scaleLow = document.Values().GetDouble(id, names::kScaleLo, 0.0);
    result.scaleHigh = document.Values().GetDouble(id, names::kScaleHi, 0.0);
    // An entry keeps its kind once made, so an attribute's limit goes in
    // instead of the parameter's, never over it.
    for (const auto& [key, scale] : {std::pair{names::kLimitLo, result.scaleLow},
                                     std::pair{names::kLimitHi, result.scaleHigh}}) {
        // The returned scale stays the parameter's own even when an attribute supplies the limit.
        if (attributes.Contains(key))
            map.CopyValue(key, attributes, kReplace);
        else
            map.Set(key, zk::VariantValue(scale), kReplace);
    }
    const bool connected = document.Link().IsConnected();
    SetColour(map, L"color pointer", connected ? kGaugePointerOnline : kGaugeOffline);
    SetColour(map, L"color label", kGaugeLabel);
    // The item's own colour counts only while connected; offline the value turns grey like the
    // pointer.
    SetColour(map, L"color value",
              connected ? attributes.GetColour(zk::geometry_keys::kColor, kGaugeValueDefault) : kGaugeOffline);
    // The fallback of -1 keeps a limit that is not a double from passing as 0. A scale from 0 to
    // 50 gets the end angle, one from -10 to 50 does not.
    if (map.GetDoubleStrict(names::kLimitLo, -1.0) == 0.0)
        map.Set(L"end angle", zk::VariantValue(90.0), kReplace);
    map.Set(L"show extra unit", zk::VariantValue(true), kReplace);
    return result;
}

bool GaugeScaleChanged(const zkx::InverterDocumentCore& document, zkx::NativeID id, double scaleLow,
                       double scaleHigh)
{
    // NaN compares unequal to everything, itself included.
    return !(document.Values().GetDouble(id, names::kScaleLo, 0.0) == scaleLow &&
             document.Values().GetDouble(id, names::kScaleHi, 0.0) == scaleHigh);
}

} // namespace panels
