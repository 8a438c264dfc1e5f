#include "parameters/model/parameter_cell_text.h"

#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"
#include "zk/controls/value_display_format.h"
#include "zk/format/value_format.h"

#include <algorithm>
#include <iterator>

namespace zkx {
namespace {

namespace names = ParameterAttributeNames;

// The properties that change how a cell is shown when a column brings them.
// A value table's pattern counts only beside a value table, whose cells take
// the grid's way.
constexpr std::wstring_view kCellFormatKeys[] = {kValueKey, kUnitKey, kPrecKey, names::kValueTable};

bool BringsCellFormat(const ParameterGridColumn& column)
{
    return std::any_of(std::begin(kCellFormatKeys), std::end(kCellFormatKeys),
                       [&](std::wstring_view key) { return column.properties.Contains(key); });
}

CellTextRow ReadRow(const zk::PropertyMap& parameter, bool numeric, bool secondUnit, bool secondDataSet)
{
    CellTextRow row;
    row.parameter = &parameter;
    if (numeric) {
        row.unit = parameter.Find(kUnitKey);
        if (secondUnit)
            row.secondUnit = parameter.Find(names::kUnit2);
        // A parameter's precision comes from its file; the display's bound
        // keeps any of them from asking for an endless text.
        row.precision = std::min(parameter.GetLong(kPrecKey, -1), zk::ValueDisplayFormat::kMaxPrecision);
        row.valueTable = parameter.Contains(names::kValueTable);
    }
    if (secondDataSet)
        row.noDataSet = parameter.GetBool(names::kNoDataSet, false);
    return row;
}

const zk::PropertyMapEntry* UnitOf(const CellTextColumn& column, const CellTextRow& row)
{
    if (!column.secondUnit || row.secondUnit == nullptr)
        return row.unit;
    // The grid's cell keeps the first unit when the second is of another kind.
    if (row.unit != nullptr && row.unit->value.GetKind() != row.secondUnit->value.GetKind())
        return row.unit;
    return row.secondUnit;
}

// A value's text, read in place when it is one.
std::wstring_view TextView(const zk::VariantValue& value, std::wstring& converted)
{
    if (value.GetKind() == zk::VariantKind::String) {
        const wchar_t* stored = zk::VariantValue::TextOf(&value);
        return stored != nullptr ? std::wstring_view(stored, value.TextLength()) : std::wstring_view();
    }
    converted = value.ToString();
    return converted;
}

void AppendValueText(std::wstring& text, const zk::VariantValue& value)
{
    std::wstring converted;
    text += TextView(value, converted);
}

} // namespace

bool IsShownAsNumber(zk::VariantKind kind)
{
    return kind == zk::VariantKind::Double || kind == zk::VariantKind::Long || kind == zk::VariantKind::ULong;
}

CellTextColumn MakeCellTextColumn(const ParameterGridColumn& column)
{
    CellTextColumn facts;
    facts.column = &column;
    facts.numeric = IsNumericColumnKey(column.key);
    facts.secondDataSet = IsSecondDataSetColumnKey(column.key);
    facts.secondUnit = column.key == names::kValue2;
    facts.limit = column.key == names::kLimitLo || column.key == names::kLimitHi;
    facts.throughGrid = BringsCellFormat(column) || column.key == names::kGroup;
    return facts;
}

CellTextRow ReadCellTextRow(const zk::PropertyMap& parameter)
{
    return ReadRow(parameter, true, true, true);
}

CellTextRow ReadCellTextRow(const zk::PropertyMap& parameter, const CellTextColumn& column)
{
    if (column.throughGrid)
        return {&parameter};
    return ReadRow(parameter, column.numeric, column.secondUnit, column.secondDataSet);
}

bool AppendCellText(const CellTextColumn& column, const CellTextRow& row, std::wstring& text, std::wstring* unit)
{
    if (column.throughGrid)
        return false;
    // The second data set of a parameter without one shows nothing.
    if (column.secondDataSet && row.noDataSet)
        return true;
    if (column.numeric && !column.limit && row.valueTable)
        return false;
    const zk::PropertyMapEntry* unitEntry = column.numeric ? UnitOf(column, row) : nullptr;
    if (unitEntry != nullptr && (unitEntry->value.TextEquals(L"int") || unitEntry->value.TextEquals(L"ipv4")))
        return false;
    const bool hasUnit = unitEntry != nullptr && !unitEntry->value.IsNull();
    if (unit != nullptr && hasUnit)
        AppendValueText(*unit, unitEntry->value);
    const zk::PropertyMapEntry* value = row.parameter->Find(column.column->key);
    if (value == nullptr)
        return true;
    if (!IsShownAsNumber(value->value.GetKind())) {
        AppendValueText(text, value->value);
        return true;
    }
    const int32_t precision = column.numeric ? row.precision : -1;
    std::wstring converted;
    const std::wstring_view shownUnit =
        unit == nullptr && hasUnit ? TextView(unitEntry->value, converted) : std::wstring_view();
    zk::AppendDoubleValue(text, value->value.ToDouble(0.0), precision, -1, shownUnit, zk::kValueUnitSeparator,
                          zk::kValueUnitSeparator, L"");
    return true;
}

} // namespace zkx
