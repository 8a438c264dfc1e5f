#pragma once

// Bulk creation of parameter definitions or operating-panel entries from a
// semicolon-separated definition file. Every usable row creates one object
// in the document and fills its properties from fixed columns; what cannot
// be used is collected in a report instead of stopping the import. Nothing
// is sent to the drive. GUI thread (it edits the document).

#include "model/inverter_document_core.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zkx {

class CsvFile;

// The object group an administration frame of the type imports into: 2 for
// parameters, 14 for panel entries, 0 for the types that import nothing.
// An unknown type is reported as an unexpected case and imports nothing.
uint16_t ImportObjectGroupOf(int32_t frameType);

enum class ConfigImportStatus {
    kImported,
    kCannotOpen,   // E1003
    kNoSignature,  // E601: row 1 is not a definition file's first row
    kNoDataStart,  // E603: no row starts the data
};

struct ConfigImportCreated {
    uint32_t row = 0;
    uint32_t index = 0;
    NativeID id = 0;
};

struct ConfigImportResult {
    ConfigImportStatus status = ConfigImportStatus::kImported;
    std::vector<ConfigImportCreated> created;
    // E602 and E604 lines, joined by line feeds; empty when every row fitted.
    std::wstring report;
};

// Adds one E604 line for a column the document refused.
void AppendImportError(std::wstring& report, const std::wstring& indexText, uint32_t row, uint32_t column,
                       ParameterError error);

// The import from a file, decoded as UTF-8 when it is valid UTF-8, else as
// Windows-1252. group is what ImportObjectGroupOf gave (not 0).
ConfigImportResult ImportConfigFile(InverterDocumentCore& document, uint16_t group, const std::wstring& path);
// The same from a reader already open with ";" and '"'.
ConfigImportResult ImportConfigRows(InverterDocumentCore& document, uint16_t group, CsvFile& file);

// The message box text of a failed import (E1003, E601, E603); empty for kImported.
std::wstring ConfigImportFailureText(ConfigImportStatus status, const std::wstring& path);

} // namespace zkx
