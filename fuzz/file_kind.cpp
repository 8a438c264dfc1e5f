// Which Dravik document kind a file is, told from its first bytes, for a
// file of any content: no crash; a kind is answered only for a file that
// starts with the container tag and that kind's magic, and a file the
// reader refuses gets an error text.

#include "drives/dravik/document/dravik_file_kinds.h"
#include "fuzz_fail.h"
#include "fuzz_scratch_folder.h"

#include <wx/log.h>

#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxLogNull quiet;
    const FuzzScratchFolder folder("fuzz_file_kind");
    const std::string path = (folder.Path() / "file.inv").string();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary) << bytes;

    zkx::EncodedFileHeader header;
    header.SetKindMagic("untouched");
    wxString error = "untouched";
    if (dravik::DetectFileKind(path, header, &error)) {
        const std::string start = (header.GetContainerTag() + header.GetKindMagic()).ToStdString();
        FuzzCheck(bytes.starts_with(start), "the kind's tag and magic begin the file");
        FuzzCheck(error == "untouched", "a kind found leaves the error text");
    } else {
        FuzzCheck(header.GetKindMagic() == "untouched", "no kind leaves the header as it was");
        FuzzCheck(!error.empty(), "a refused file keeps or gets an error text");
    }
    return 0;
}
