#include "parameters/model/parameter_grid_export.h"

#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"
#include "parameters/model/parameter_grid_texts.h"
#include "zk/controls/value_display_format.h"
#include "zk/csv/csv_file_sequential.h"
#include "zk/format/value_format.h"
#include "zk/platform/c_locale.h"
#include "zk/restext/library_texts.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

namespace zkx {
namespace {

namespace names = ParameterAttributeNames;

// The properties that change how a cell is shown when a column brings them.
// A value table's pattern counts only beside a value table, whose cells take
// the grid's way.
constexpr std::wstring_view kCellFormatKeys[] = {kValueKey, kUnitKey, kPrecKey, names::kValueTable};

struct ExportedCell {
    std::wstring text;
    std::wstring unit;
};

// What decides how a column's cells are written, worked out once.
struct ExportColumn {
    const ParameterGridColumn* column = nullptr;
    bool numeric = false;
    bool secondDataSet = false;
    bool secondUnit = false;
    bool limit = false;
    // Cells the grid reworks: the column brings formatting properties of its
    // own, or shows group names.
    bool throughGrid = false;
};

// The properties every numeric cell of a row reads, looked up once a row.
struct ExportRow {
    const zk::PropertyMap* parameter = nullptr;
    const zk::PropertyMapEntry* unit = nullptr;
    const zk::PropertyMapEntry* secondUnit = nullptr;
    int32_t precision = -1;
    bool valueTable = false;
    bool noDataSet = false;
};

bool IsShownAsNumber(zk::VariantKind kind)
{
    return kind == zk::VariantKind::Double || kind == zk::VariantKind::Long || kind == zk::VariantKind::ULong;
}

bool BringsCellFormat(const ParameterGridColumn& column)
{
    return std::any_of(std::begin(kCellFormatKeys), std::end(kCellFormatKeys),
                       [&](std::wstring_view key) { return column.properties.Contains(key); });
}

ExportColumn MakeExportColumn(const ParameterGridColumn& column)
{
    ExportColumn facts;
    facts.column = &column;
    facts.numeric = IsNumericColumnKey(column.key);
    facts.secondDataSet = IsSecondDataSetColumnKey(column.key);
    facts.secondUnit = column.key == names::kValue2;
    facts.limit = column.key == names::kLimitLo || column.key == names::kLimitHi;
    facts.throughGrid = BringsCellFormat(column) || column.key == names::kGroup;
    return facts;
}

ExportRow MakeExportRow(const zk::PropertyMap& parameter)
{
    ExportRow row;
    row.parameter = &parameter;
    row.unit = parameter.Find(kUnitKey);
    row.secondUnit = parameter.Find(names::kUnit2);
    row.precision = std::min(parameter.GetLong(kPrecKey, -1), zk::ValueDisplayFormat::kMaxPrecision);
    row.valueTable = parameter.Contains(names::kValueTable);
    row.noDataSet = parameter.GetBool(names::kNoDataSet, false);
    return row;
}

const zk::PropertyMapEntry* UnitOf(const ExportColumn& column, const ExportRow& row)
{
    if (!column.secondUnit || row.secondUnit == nullptr)
        return row.unit;
    // The grid's cell keeps the first unit when the second is of another kind.
    if (row.unit != nullptr && row.unit->value.GetKind() != row.secondUnit->value.GetKind())
        return row.unit;
    return row.secondUnit;
}

// A cell made from the parameter's own properties, as the grid makes its
// text; nothing for the cells the grid reworks (value tables, group names,
// whole numbers and addresses, columns with properties of their own), which
// take the grid's way.
std::optional<ExportedCell> ExportDirectly(const ExportColumn& column, const ExportRow& row)
{
    if (column.throughGrid)
        return std::nullopt;
    if (column.secondDataSet && row.noDataSet)
        return ExportedCell{};
    if (column.numeric && !column.limit && row.valueTable)
        return std::nullopt;
    const zk::PropertyMapEntry* unit = column.numeric ? UnitOf(column, row) : nullptr;
    if (unit != nullptr && (unit->value.TextEquals(L"int") || unit->value.TextEquals(L"ipv4")))
        return std::nullopt;
    ExportedCell cell;
    if (unit != nullptr && !unit->value.IsNull())
        cell.unit = unit->value.ToString();
    const zk::PropertyMapEntry* value = row.parameter->Find(column.column->key);
    if (value == nullptr)
        return cell;
    if (!IsShownAsNumber(value->value.GetKind())) {
        cell.text = value->value.ToString();
        return cell;
    }
    cell.text = zk::FormatDoubleValue(value->value.ToDouble(0.0), column.numeric ? row.precision : -1, -1, L"",
                                      zk::kValueUnitSeparator, zk::kValueUnitSeparator, L"");
    return cell;
}

ExportedCell ExportThroughGrid(const ParameterGridModel& model, int row, int column, zk::PropertyMap& properties)
{
    properties.Clear();
    model.GetCellTextProperties(row, column, properties);
    return {ParameterGridModel::FormatCellText(properties, true), properties.GetString(kUnitKey, L"")};
}

} // namespace

std::wstring ExportErrorText(const std::wstring& path, const ParameterGridExportResult& result)
{
    const int error = result.systemError;
    const bool targetKept = error == EACCES || error == EISDIR || error == EINVAL;
    return targetKept ? texts::application::ErrorFileRemove.Format1(path)
                      : texts::application::ErrorFileCreate.Format1(path);
}

ParameterGridExportResult ExportParameterGrid(const ParameterGridModel& model, const std::wstring& path,
                                              const std::wstring& separator)
{
    CsvFileSequential file;
    file.SetSeparator(separator);
    if (!file.Create(path))
        return {false, file.Error()};
    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    const std::wstring unitLabel = texts::parameter_grid::LabelUnit.GetText();
    bool ok = true;
    std::vector<ExportColumn> columns;
    for (int c = 0; c < model.GetColumnCount(); ++c) {
        columns.push_back(MakeExportColumn(model.GetColumn(c)));
        ok = file.WriteField(model.GetColumn(c).label) && ok;
        if (columns.back().numeric)
            ok = file.WriteField(unitLabel) && ok;
    }
    ok = file.EndLine() && ok;
    const ParameterObjectVector* parameters =
        model.GetDocument() != nullptr ? model.GetDocument()->GetParameters() : nullptr;
    zk::PropertyMap properties;
    for (int r = 0; r < model.GetRowCount(); ++r) {
        const ParameterObject* object = parameters != nullptr ? parameters->Find(model.GetRowId(r)) : nullptr;
        const ExportRow row = object != nullptr ? MakeExportRow(object->GetProperties()) : ExportRow{};
        for (int c = 0; c < model.GetColumnCount(); ++c) {
            std::optional<ExportedCell> cell;
            if (object != nullptr)
                cell = ExportDirectly(columns[c], row);
            if (!cell)
                cell = ExportThroughGrid(model, r, c, properties);
            ok = file.WriteField(cell->text) && ok;
            if (columns[c].numeric)
                ok = file.WriteField(cell->unit) && ok;
        }
        ok = file.EndLine() && ok;
    }
    // A write that failed anywhere makes the save fail and keeps the old file.
    const bool saved = file.Close();
    return {ok && saved, file.Error()};
}

} // namespace zkx
