#pragma once

#include <wx/filename.h>

namespace zkx {

// The relative name's folders and file name placed below the base file's
// folder, then fully normalised but for case: "." and ".." resolved,
// variables and "~" expanded, made absolute, links resolved. An absolute
// relative name still lands below the base folder.
wxFileName CombineFileName(const wxFileName& base, const wxFileName& relative);

} // namespace zkx
