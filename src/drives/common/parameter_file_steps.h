#pragma once

#include <string>

namespace zkx {
class EncodedFileHeader;
class InverterDocumentCore;
} // namespace zkx

namespace drives {

// The steps every family takes alike when a document opens or saves its
// parameter file.

// Before the family reads the file: the document takes the file's path as
// its name, is opening, and starts unmodified.
void BeginParameterFileOpen(zkx::InverterDocumentCore& document, const std::wstring& path);

// Writes the document's parameters to the file in the family's form; once
// written, an offline document's values count as saved, and the document
// is unmodified and saved once. False, changing nothing, when the write
// fails.
bool SaveParameterFileAs(zkx::InverterDocumentCore& document, const std::wstring& path,
                         const zkx::EncodedFileHeader& header);

} // namespace drives
