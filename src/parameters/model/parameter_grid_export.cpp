#include "parameters/model/parameter_grid_export.h"

#include "parameters/model/parameter_grid_texts.h"
#include "zk/csv/csv_file_sequential.h"
#include "zk/platform/c_locale.h"
#include "zk/restext/library_texts.h"

#include <cerrno>

namespace zkx {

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
    for (int c = 0; c < model.GetColumnCount(); ++c) {
        ok = file.WriteField(model.GetColumn(c).label) && ok;
        if (IsNumericColumnKey(model.GetColumn(c).key))
            ok = file.WriteField(unitLabel) && ok;
    }
    ok = file.EndLine() && ok;
    zk::PropertyMap properties;
    for (int r = 0; r < model.GetRowCount(); ++r) {
        for (int c = 0; c < model.GetColumnCount(); ++c) {
            properties.Clear();
            model.GetCellTextProperties(r, c, properties);
            ok = file.WriteField(ParameterGridModel::FormatCellText(properties, true)) && ok;
            if (IsNumericColumnKey(model.GetColumn(c).key))
                ok = file.WriteField(properties.GetString(kUnitKey, L"")) && ok;
        }
        ok = file.EndLine() && ok;
    }
    // A write that failed anywhere makes the save fail and keeps the old file.
    const bool saved = file.Close();
    return {ok && saved, file.Error()};
}

} // namespace zkx
