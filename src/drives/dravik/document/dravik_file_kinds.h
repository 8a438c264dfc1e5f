#pragma once

#include "zkx/container/encoded_file_header.h"

#include <wx/string.h>

namespace zkx {
enum class DocumentFileKind;
}

namespace dravik {

// The four kinds of Dravik document files: the container's defaults with the
// kind's magic, kind name and key. A file reads only with its own kind's
// header.
zkx::EncodedFileHeader MakeDravikFileHeader();
zkx::EncodedFileHeader MakeDravikMotorParameterFileHeader();
zkx::EncodedFileHeader MakeDravikParameterUpdateFileHeader();
zkx::EncodedFileHeader MakeDravikScopeFileHeader();
// The header of each file kind in its Dravik form; any document that keeps
// Dravik files makes its headers here.
zkx::EncodedFileHeader MakeDravikKindHeader(zkx::DocumentFileKind kind);

// Which Dravik kind the file is, from its magic; true with that kind's
// header. A file that cannot be read gives false and, when asked for, the
// container's error text; a container of another kind gives false and
// leaves the text as it was.
bool DetectFileKind(const wxString& path, zkx::EncodedFileHeader& header, wxString* errorText = nullptr);

} // namespace dravik
