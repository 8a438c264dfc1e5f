/*
 * Builds the container header for each kind of Dravik file and finds the kind of an existing file
 * from its magic. The magic, name and key of a kind stand together in its own Make function. Both
 * the choice by document kind and the detection return what those functions build, so a file is
 * read back with the header it was written with. The magic itself is compared by the container
 * library, and the code here only turns the index it answers into a header.
 */
#include "drives/dravik/document/dravik_file_kinds.h"

#include "model/document_files.h"
#include "model/file_kind_magics.h"
#include "zk/app/software_errors.h"
#include "zkx/container/encoded_file.h"
#include "zkx/container/encoded_file_errors.h"

#include <wx/arrstr.h>

namespace dravik {

zkx::EncodedFileHeader MakeDravikFileHeader()
{
    return {zkx::kDeviceParameterFileMagic, "Dravik", 0xE7};
}

zkx::EncodedFileHeader MakeDravikMotorParameterFileHeader()
{
    return {zkx::kMotorParameterFileMagic, "DravikMotorParameter", 0xC3};
}

zkx::EncodedFileHeader MakeDravikParameterUpdateFileHeader()
{
    return {zkx::kParameterUpdateFileMagic, "DravikParameterUpdate", 0xB5};
}

zkx::EncodedFileHeader MakeDravikScopeFileHeader()
{
    return {zkx::kScopeFileMagic, "DravikScope", 0x5B};
}

zkx::EncodedFileHeader MakeDravikKindHeader(zkx::DocumentFileKind kind)
{
    switch (kind) {
    case zkx::DocumentFileKind::kMotorParameters:
        return MakeDravikMotorParameterFileHeader();
    case zkx::DocumentFileKind::kParameterUpdate:
        return MakeDravikParameterUpdateFileHeader();
    case zkx::DocumentFileKind::kScope:
        break;
    }
    // The scope case breaks out to this return, so a value outside the enumerators also gets the
    // scope header.
    return MakeDravikScopeFileHeader();
}

bool DetectFileKind(const wxString& path, zkx::EncodedFileHeader& header, wxString* errorText)
{
    // The order is the one the index below answers in.
    wxArrayString magics;
    magics.Add(zkx::kMotorParameterFileMagic);
    magics.Add(zkx::kDeviceParameterFileMagic);
    magics.Add(zkx::kParameterUpdateFileMagic);
    magics.Add(zkx::kScopeFileMagic);
    int index = -1;
    const zkx::EncodedFileResult result = zkx::DetectEncodedFileKind(path, magics, index);
    if (!result.Ok()) {
        if (errorText)
            *errorText = zkx::FormatEncodedFileError(path, result);
        return false;
    }
    // The numbers are positions in magics: a device parameter file matches the second entry,
    // answers 1 and gets the header with key 0xE7. Adding a magic in the middle shifts the cases
    // after it.
    switch (index) {
    case -1:
        return false;
    case 0:
        header = MakeDravikMotorParameterFileHeader();
        return true;
    case 1:
        header = MakeDravikFileHeader();
        return true;
    case 2:
        header = MakeDravikParameterUpdateFileHeader();
        return true;
    case 3:
        header = MakeDravikScopeFileHeader();
        return true;
    default:
        zk::ReportUnexpectedCase(index, __FILE__, __LINE__);
        return false;
    }
}

} // namespace dravik
