#pragma once

// Compare values from a file: which kinds of file a document may be
// compared with, and the reading of one into a vector aside, so a file that
// fails changes nothing; on success the document's compare values are the
// file's values, and the windows are told to show the list anew.

#include "zk/restext/res_text.h"
#include "zkx/container/encoded_file_header.h"

#include <wx/arrstr.h>

#include <optional>
#include <string>

namespace zkx {

class InverterDocumentCore;

namespace texts::parameter_frame {
extern ResText TitleCompareDialog;
} // namespace texts::parameter_frame

// The magics of the kinds a compare file may be, in detection order:
// motor, Dravik parameter, download and Solvane parameter file.
wxArrayString CompareFileKindMagics();

// The header a file of the detected kind is read with, for this document;
// none for a kind that does not fit the document's family or no kind.
std::optional<EncodedFileHeader> ChooseCompareFileHeader(int kindIndex, const InverterDocumentCore& document);

// Each answers the message to show, empty when the compare values were set.
// Nothing changes on a failure.
std::wstring LoadCompareFile(InverterDocumentCore& document, const std::wstring& path,
                             const EncodedFileHeader& header);
// Detects the file's kind and loads it when it fits the document.
std::wstring CompareWithFile(InverterDocumentCore& document, const std::wstring& path);
// The document's factory settings, read as a Dravik parameter file.
std::wstring CompareWithFactorySettings(InverterDocumentCore& document);
// Whether the document has a factory-settings file to compare with.
bool HasFactorySettingsFile(const InverterDocumentCore& document);

} // namespace zkx
