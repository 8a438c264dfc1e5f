#pragma once

#include "zkx/container/encoded_file.h"

namespace Solvane {

// The Solvane parameter file: a Dravik parameter file's container with the
// family's own kind magic, kind name and scrambling key.
zkx::EncodedFileHeader MakeSolvaneFileHeader();

} // namespace Solvane
