#pragma once

// What the document commands share: reading a parameter list into a
// document.

#include "model/inverter_document_core.h"

#include <string>

namespace zkprobe {

// Prints why when the file is no parameter list.
bool ReadParameterListFile(const std::wstring& path, zkx::InverterDocumentCore& document);

} // namespace zkprobe
