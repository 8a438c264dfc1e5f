#pragma once

// The parameter grid's table as a file for a spreadsheet: a header of the
// column labels with "Unit" after each numeric column, then one line per row
// with each cell's text (numbers without unit, in the "C" locale) and, after
// a numeric cell, its unit. UTF-16LE with byte-order mark and CR LF; the
// file is saved whole, so a failed export leaves the old file as it was.

#include "parameters/model/parameter_grid_model.h"

#include <string>

namespace zkx {

struct ParameterGridExportResult {
    bool written = false;
    // The system error of a failure, 0 when none is known.
    int systemError = 0;
};

// The message of a failed export, naming the file: a target that may not be
// replaced, else one that could not be made.
std::wstring ExportErrorText(const std::wstring& path, const ParameterGridExportResult& result);

ParameterGridExportResult ExportParameterGrid(const ParameterGridModel& model, const std::wstring& path,
                                              const std::wstring& separator);

} // namespace zkx
