/*
 * Reads a parameter's attributes from the document and turns them into choices for the value
 * items: editor, control properties, data-set mark and look. Nothing is written back and no state
 * is kept between calls, so a caller has to ask again after the document changes. ChooseValueLook
 * leaves the age of a value to JudgeFreshness and passes on its recheck delay.
 */
#include "panels/model/value_items/value_item_rules.h"

#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"
#include "model/drive_numbers.h"
#include "panels/model/value_items/value_freshness.h"

#include <cmath>

namespace panels {

namespace {

namespace names = zkx::ParameterAttributeNames;

constexpr std::wstring_view kIPv4Unit = L"ipv4";
constexpr std::wstring_view kSecondValueKey = names::kValue2;

} // namespace

ValueEditorKind ChooseValueEditor(const zkx::InverterDocumentCore& document, zkx::NativeID id,
                                  std::wstring_view displayedProperty)
{
    // Has to come before the number checks: an address stored as an unsigned long would otherwise
    // get the integer editor.
    if (document.Values().GetString(id, zkx::kUnitKey, L"") == kIPv4Unit)
        return ValueEditorKind::kText;
    if (document.Values().HasPropertyKind(id, displayedProperty, zk::VariantKind::Double))
        return ValueEditorKind::kDouble;
    // Just these two integer kinds count; a 16-bit integer, for example, falls through to text.
    if (document.Values().HasPropertyKind(id, displayedProperty, zk::VariantKind::Long) ||
        document.Values().HasPropertyKind(id, displayedProperty, zk::VariantKind::ULong))
        return ValueEditorKind::kInteger;
    return ValueEditorKind::kText;
}

zk::PropertyMap ChoiceControlProperties(const zkx::InverterDocumentCore& document, zkx::NativeID id)
{
    zk::PropertyMap map;
    for (std::wstring_view key : {std::wstring_view(L"value_table_generate_template"), names::kValueTable,
                                  names::kHelptext, names::kLimitLo, names::kLimitHi})
        document.Values().CopyPropertyToMapSameKey(map, key, id);
    return map;
}

zk::PropertyMap EditControlProperties(const zkx::InverterDocumentCore& document, zkx::NativeID id)
{
    zk::PropertyMap map;
    document.Values().CopyPropertyToMapSameKey(map, names::kHelptext, id);
    document.Values().CopyPropertyToMapSameKey(map, zkx::kPrecKey, id);
    // The edit control knows the limits under other names than the document, so these two are
    // copied from limit_lo and limit_hi to a new key.
    document.Values().CopyPropertyToMap(map, L"minvalue", id, names::kLimitLo);
    document.Values().CopyPropertyToMap(map, L"maxvalue", id, names::kLimitHi);
    document.Values().CopyPropertyToMapSameKey(map, L"value_tolerable", id);
    document.Values().CopyPropertyToMapSameKey(map, L"display int as hex", id);
    return map;
}

DataSetMark ChooseDataSetMark(const zkx::InverterDocumentCore& document, zkx::NativeID id,
                              std::wstring_view displayedProperty)
{
    // Each of these rules out a mark whatever property is displayed: another group, a drive
    // without a data-set selection, or a parameter flagged as having no data sets.
    if (zkx::NativeIdGroup(id) != zkx::kParameterGroup || !document.Values().HasDataSetSelection() ||
        document.Values().GetBool(id, names::kNoDataSet, false))
        return DataSetMark::kNone;
    if (displayedProperty == zkx::kValueKey)
        return DataSetMark::kFirst;
    if (displayedProperty == kSecondValueKey)
        return DataSetMark::kSecond;
    return DataSetMark::kNone;
}

bool IsDataSetMarkActive(DataSetMark mark, int32_t activeDataSet)
{
    switch (mark) {
    case DataSetMark::kFirst:
        // With 0 both marks are active; a number other than 0, 1 and 2 activates neither.
        return activeDataSet == 0 || activeDataSet == 1;
    case DataSetMark::kSecond:
        return activeDataSet == 0 || activeDataSet == 2;
    case DataSetMark::kNone:
        break;
    }
    return false;
}

ValueLookChoice ChooseValueLook(const zkx::InverterDocumentCore& document, zkx::NativeID id,
                                std::wstring_view displayedProperty, bool judgeFreshness, uint64_t nowMs)
{
    // Tested first, so a modified value keeps its look even when it is old, the link is down or
    // freshness is not judged.
    if (document.Values().IsPropertyModified(id, displayedProperty))
        return {document.Connection().HasDevicePort() ? ValueLook::kModifiedDevice : ValueLook::kModifiedFile, std::nullopt};
    if (!judgeFreshness)
        return {};
    if (document.Connection().AreValuesStale())
        return {ValueLook::kStale, std::nullopt};
    std::optional<uint64_t> stamp;
    // A missing stamp must stay none, which counts as fresh; read as 0 it would look like a value
    // from 1970 and turn stale.
    if (document.Values().HasProperty(id, names::kTimestamp))
        stamp = document.Values().GetValue(id, names::kTimestamp, zk::VariantValue()).ToUInt64(0);
    const ValueFreshness freshness = JudgeFreshness(stamp, nowMs);
    return {freshness.stale ? ValueLook::kStale : ValueLook::kNormal, freshness.recheckInMs};
}

std::optional<double> ParseEnteredIPv4(std::wstring_view text)
{
    // NaN is the sign of failure here, since 0 is a valid result, that of 0.0.0.0.
    const double address = zkx::ParseWholeIPv4(text);
    if (std::isnan(address))
        return std::nullopt;
    return address;
}

int32_t ScaledItemPointSize(double size, double scale, int32_t basePointSize)
{
    // The rounded size is held against this lower bound. With size 10, scale 0.5 and base 10, 5 is
    // below 7, so 7 is returned; size 15 at the same scale gives 7.5, rounded up to 8.
    const double smallest = basePointSize * 0.7;
    const double scaled = size * scale;
    if (smallest > std::trunc(scaled + 0.5))
        return static_cast<int32_t>(std::trunc(smallest));
    return static_cast<int32_t>(std::trunc(scaled + 0.5));
}

} // namespace panels
