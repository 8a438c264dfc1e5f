/*
 * Writes the grid to a separated text file: a line of labels, then a line for each row, with a
 * unit field after each numeric column. How a column's cells become text is worked out once, and a
 * reader then takes a row's values from its parameter's property map. Cells that AppendCellText
 * declines, and rows without a parameter, are formatted by the grid model instead. Write results
 * are gathered along the way and settled when the file is closed; ExportErrorText words a failure
 * for the user.
 */
#include "parameters/model/parameter_grid_export.h"

#include "model/inverter_document_core.h"
#include "model/parameter_object.h"
#include "parameters/model/parameter_cell_text.h"
#include "parameters/model/parameter_grid_texts.h"
#include "zk/csv/csv_file_sequential.h"
#include "zk/platform/c_locale.h"
#include "zk/restext/failure_causes.h"
#include "zk/restext/library_texts.h"

#include <cerrno>
#include <cstddef>
#include <span>
#include <vector>

namespace zkx {
namespace {

// A cell the grid reworks, made the grid's way.
void ExportThroughGrid(const ParameterGridModel& model, int row, int column, zk::PropertyMap& properties,
                       std::wstring& text, std::wstring& unit)
{
    // The caller reuses one map for many cells, so it is emptied first; otherwise the unit of an
    // earlier cell could turn up in this one.
    properties.Clear();
    model.GetCellTextProperties(row, column, properties);
    text = ParameterGridModel::FormatCellText(properties, true);
    unit = properties.GetString(kUnitKey, L"");
}

// Rows' parameters lie scattered over the heap: asking for a later row's
// map, then for its entries, then for their texts, ahead of their turn
// spares the export a wait for memory on every row.
constexpr size_t kMapsAhead = 8;
// The distances must shrink from stage to stage, as each stage reads what the one before has
// fetched. At row 10 the entries of row 14 are requested, whose map was asked for at row 6, and
// the texts of row 12, whose entries were asked for at row 8.
constexpr size_t kEntriesAhead = 4;
constexpr size_t kTextsAhead = 2;

// A map's entries, which it keeps in one array.
std::span<const zk::PropertyMapEntry> EntriesOf(const zk::PropertyMap& map)
{
    const int count = map.GetCount();
    // An empty map has no first entry to point to.
    if (count == 0)
        return {};
    return {map.GetAt(0), static_cast<size_t>(count)};
}

// Steps through the array by cache lines: 160 bytes take three requests, at offsets 0, 64 and 128.
void PrefetchEntries(const zk::PropertyMap& map)
{
    const std::span<const zk::PropertyMapEntry> entries = EntriesOf(map);
    const std::span<const std::byte> bytes = std::as_bytes(entries);
    constexpr size_t kCacheLine = 64;
    for (size_t at = 0; at < bytes.size(); at += kCacheLine)
        __builtin_prefetch(bytes.data() + at);
}

// Has to read the entries to find their texts, so it pays off only once those are in the cache.
void PrefetchTexts(const zk::PropertyMap& map)
{
    for (const zk::PropertyMapEntry& entry : EntriesOf(map)) {
        if (entry.value.GetKind() == zk::VariantKind::String)
            __builtin_prefetch(zk::VariantValue::TextOf(&entry.value));
    }
}

// A row past the end and a row without a parameter both give null, and that stage is skipped. With
// 10 rows, row 3 requests the entries of row 7 and the texts of row 5, but no map, since 3 + 8 is
// out of range.
void PrefetchRow(std::span<const ParameterObject* const> objects, size_t row)
{
    const auto ahead = [&](size_t rows) {
        return row + rows < objects.size() ? objects[row + rows] : nullptr;
    };
    if (const ParameterObject* object = ahead(kMapsAhead))
        __builtin_prefetch(&object->GetProperties());
    if (const ParameterObject* object = ahead(kEntriesAhead))
        PrefetchEntries(object->GetProperties());
    if (const ParameterObject* object = ahead(kTextsAhead))
        PrefetchTexts(object->GetProperties());
}

} // namespace

std::wstring ExportErrorText(const std::wstring& path, const ParameterGridExportResult& result)
{
    // Three error numbers select the message about removing the file; the others, 0 included,
    // select the one about creating it. The cause is added to either.
    const int error = result.systemError;
    const bool targetKept = error == EACCES || error == EISDIR || error == EINVAL;
    return WithSaveFailureCause(targetKept ? texts::application::ErrorFileRemove.Format1(path)
                                           : texts::application::ErrorFileCreate.Format1(path),
                                path, error);
}

ParameterGridExportResult ExportParameterGrid(const ParameterGridModel& model, const std::wstring& path,
                                              const std::wstring& separator)
{
    CsvFileSequential file;
    file.SetSeparator(separator);
    if (!file.Create(path))
        return {false, file.Error()};
    // While this object lives, numbers are formatted with a decimal point, so the file does not
    // depend on the user's locale and a decimal comma cannot meet a comma used as separator.
    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    const std::wstring unitLabel = texts::parameter_grid::LabelUnit.GetText();
    bool ok = true;
    std::vector<CellTextColumn> columns;
    for (int c = 0; c < model.GetColumnCount(); ++c) {
        columns.push_back(MakeCellTextColumn(model.GetColumn(c)));
        // The write stands before ok, so it is still carried out after an earlier failure; the
        // other way round && would skip it.
        ok = file.WriteField(model.GetColumn(c).label) && ok;
        // A numeric column takes two fields. The row loop has to apply the same test, or the cells
        // would shift against their labels.
        if (columns.back().numeric)
            ok = file.WriteField(unitLabel) && ok;
    }
    ok = file.EndLine() && ok;
    zk::PropertyMap properties;
    // Created after the loop above, because it is built from the finished columns.
    CellTextRowReader reader(columns);
    // One text and one unit buffer serve every cell.
    std::wstring text;
    std::wstring unit;
    std::vector<const ParameterObject*> objects(static_cast<size_t>(model.GetRowCount()));
    // Gathered beforehand so that PrefetchRow can reach later rows without asking the model again.
    for (size_t r = 0; r < objects.size(); ++r)
        objects[r] = model.GetRowObject(static_cast<int>(r));
    for (int r = 0; r < model.GetRowCount(); ++r) {
        PrefetchRow(objects, static_cast<size_t>(r));
        const ParameterObject* object = objects[static_cast<size_t>(r)];
        const CellTextRow row = object != nullptr ? reader.Read(object->GetProperties()) : CellTextRow{};
        for (int c = 0; c < model.GetColumnCount(); ++c) {
            text.clear();
            unit.clear();
            // The null test comes first, so the empty row is not formatted. ExportThroughGrid
            // assigns both buffers, which discards anything already appended to them.
            if (object == nullptr || !AppendCellText(columns[c], row, reader.ValueOf(static_cast<size_t>(c)), text, &unit))
                ExportThroughGrid(model, r, c, properties, text, unit);
            ok = file.WriteField(text) && ok;
            if (columns[c].numeric)
                ok = file.WriteField(unit) && ok;
        }
        ok = file.EndLine() && ok;
    }
    // A write that failed anywhere makes the save fail and keeps the old file.
    const bool saved = file.Close();
    // The file has been closed by now whether or not the writes succeeded, and the error is read
    // after closing, so a failure of the close itself can be reported too.
    return {ok && saved, file.Error()};
}

} // namespace zkx
