#pragma once

#include "zkx/container/encoded_file.h"

#include <string_view>

namespace Solvane {

// The Solvane parameter file: a Dravik parameter file's container with the
// family's own kind magic, kind name and scrambling key.
zkx::EncodedFileHeader MakeSolvaneFileHeader();

// Whether a file's extension (without the dot) names the E variant: it is
// the brand's E-variant extension exactly, letter case included, as file
// names are. An empty brand text names none.
inline bool IsSolvaneEExtension(std::wstring_view extension, std::wstring_view eExtension)
{
    return !eExtension.empty() && extension == eExtension;
}

} // namespace Solvane
