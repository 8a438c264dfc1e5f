#pragma once

#include "model/native_id.h"

#include <string>

namespace dravik {

class DravikParameterObjectVector;

enum class EtherCatExportResult {
    kWritten,
    kTemplateMissing,    // E1402
    kTemplateUnreadable, // no message: the template exists but cannot be read
    kUnknownDataType,    // E1403
    kCannotWrite,        // E10202
};

struct EtherCatExportPaths {
    std::wstring templateFile;  // ISO 8859-1
    std::wstring dataTypesFile; // named by E1403
    std::wstring target;        // UTF-8 with CR LF line ends
};

// The drive's process-data entries into the EtherCAT template: a line with
// "<ZkxInputEntry" becomes one entry per named output selection (the
// master's inputs, index "#x3000"), a line with "<ZkxOutputEntry" one per
// input selection ("#x2000").
// The text is built whole and written through an atomic file, so on any
// failure an existing target stays as it was. message is the text to show,
// empty when there is none.
EtherCatExportResult ExportEtherCat(const DravikParameterObjectVector& vector, const EtherCatExportPaths& paths,
                                    std::wstring& message);

} // namespace dravik
