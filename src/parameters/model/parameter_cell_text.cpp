#include "parameters/model/parameter_cell_text.h"

#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"
#include "model/parameter_object.h"
#include "zk/controls/value_display_format.h"
#include "zk/format/value_format.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace zkx {
namespace {

namespace names = ParameterAttributeNames;

// A cell's value and the row's properties it may read.
constexpr size_t kMostCellTextKeys = 6;

// The properties that change how a cell is shown when a column brings them.
// A value table's pattern counts only beside a value table, whose cells take
// the grid's way.
constexpr std::wstring_view kCellFormatKeys[] = {kValueKey, kUnitKey, kPrecKey, names::kValueTable};

bool BringsCellFormat(const ParameterGridColumn& column)
{
    return std::any_of(std::begin(kCellFormatKeys), std::end(kCellFormatKeys),
                       [&](std::wstring_view key) { return column.properties.Contains(key); });
}

// From the entries found: a getter's default for each one missing.
CellTextRow MakeRow(const zk::PropertyMapEntry* unit, const zk::PropertyMapEntry* secondUnit,
                    const zk::PropertyMapEntry* precision, const zk::PropertyMapEntry* valueTable,
                    const zk::PropertyMapEntry* noDataSet)
{
    CellTextRow row;
    row.unit = unit;
    row.secondUnit = secondUnit;
    // A parameter's precision comes from its file; the display's bound
    // keeps any of them from asking for an endless text.
    row.precision =
        std::min(precision != nullptr ? precision->value.ToInt(-1) : -1, zk::ValueDisplayFormat::kMaxPrecision);
    row.valueTable = valueTable != nullptr;
    row.noDataSet = noDataSet != nullptr && noDataSet->value.ToBool(false);
    return row;
}

const zk::PropertyMapEntry* UnitOf(const CellTextColumn& column, const CellTextRow& row)
{
    if (!column.secondUnit || row.secondUnit == nullptr)
        return row.unit;
    // The grid's cell stores the second unit over the first: one of another
    // kind is refused, and one that compares equal leaves the first in place
    // (doubles compare equal within a tolerance, yet print apart).
    if (row.unit != nullptr && (row.unit->value.GetKind() != row.secondUnit->value.GetKind() ||
                                row.secondUnit->value.Compare(row.unit->value) == 0))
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

// Whole numbers and addresses: the grid reworks their cells.
bool IsReworkedUnit(const zk::VariantValue& unit)
{
    if (unit.GetKind() != zk::VariantKind::String)
        return false;
    std::wstring unused;
    const std::wstring_view text = TextView(unit, unused);
    // Views of known length: comparing with a bare literal measures it first.
    return text == std::wstring_view(L"int", 3) || text == std::wstring_view(L"ipv4", 4);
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
    facts.key = zk::PropertyKey(column.key);
    facts.numeric = column.kind.numeric;
    facts.secondDataSet = column.kind.dataSet == ParameterGridDataSet::kSecond;
    facts.secondUnit = column.kind.IsSecondValue();
    facts.limit = column.kind.limit;
    facts.throughGrid = BringsCellFormat(column) || column.kind.groupNames;
    const ParameterKeys& keys = MadeParameterKeys();
    std::vector<zk::PropertyKey> wanted;
    const auto want = [&](const zk::PropertyKey& key, const zk::PropertyMapEntry* CellTextEntries::*target) {
        wanted.push_back(key);
        facts.targets.push_back(target);
    };
    want(facts.key, &CellTextEntries::value);
    if (facts.numeric) {
        want(keys.unit, &CellTextEntries::unit);
        if (facts.secondUnit)
            want(keys.unit2, &CellTextEntries::secondUnit);
        want(keys.precision, &CellTextEntries::precision);
        want(keys.valueTable, &CellTextEntries::valueTable);
    }
    if (facts.secondDataSet)
        want(keys.noDataSet, &CellTextEntries::noDataSet);
    facts.entries = EntryFinder(wanted);
    return facts;
}

CellTextRow ReadCellTextRow(const zk::PropertyMap& parameter, const CellTextColumn& column,
                            const zk::PropertyMapEntry*& value)
{
    value = nullptr;
    if (column.throughGrid)
        return {};
    std::array<const zk::PropertyMapEntry*, kMostCellTextKeys> found;
    column.entries.Find(parameter, found);
    CellTextEntries entries;
    for (size_t k = 0; k < column.targets.size(); ++k)
        entries.*column.targets[k] = found[k];
    value = entries.value;
    return MakeRow(entries.unit, entries.secondUnit, entries.precision, entries.valueTable, entries.noDataSet);
}

CellTextRowReader::CellTextRowReader(std::span<const CellTextColumn> columns)
{
    const ParameterKeys& keys = MadeParameterKeys();
    std::vector<zk::PropertyKey> wanted(kRowKeys);
    wanted[kUnit] = keys.unit;
    wanted[kSecondUnit] = keys.unit2;
    wanted[kPrecision] = keys.precision;
    wanted[kValueTable] = keys.valueTable;
    wanted[kNoDataSet] = keys.noDataSet;
    for (const CellTextColumn& column : columns)
        wanted.push_back(column.key);
    finder_ = EntryFinder(wanted);
    found_.resize(wanted.size());
}

CellTextRow CellTextRowReader::Read(const zk::PropertyMap& parameter)
{
    finder_.Find(parameter, found_);
    return MakeRow(found_[kUnit], found_[kSecondUnit], found_[kPrecision], found_[kValueTable], found_[kNoDataSet]);
}

bool AppendCellText(const CellTextColumn& column, const CellTextRow& row, const zk::PropertyMapEntry* value,
                    std::wstring& text, std::wstring* unit)
{
    if (column.throughGrid)
        return false;
    // The second data set of a parameter without one shows nothing.
    if (column.secondDataSet && row.noDataSet)
        return true;
    if (column.numeric && !column.limit && row.valueTable)
        return false;
    const zk::PropertyMapEntry* unitEntry = column.numeric ? UnitOf(column, row) : nullptr;
    if (unitEntry != nullptr && IsReworkedUnit(unitEntry->value))
        return false;
    const bool hasUnit = unitEntry != nullptr && !unitEntry->value.IsNull();
    if (unit != nullptr && hasUnit)
        AppendValueText(*unit, unitEntry->value);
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
                          zk::kValueUnitSeparator, std::wstring_view());
    return true;
}

} // namespace zkx
