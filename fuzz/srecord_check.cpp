// A firmware file is whatever the user picked. Any bytes must check without
// a crash or a read past the line, and a valid answer needs a termination
// record among the lines it counted, records the flash can take (0 to 240
// data bytes) and nothing but blank lines after the terminator.
#include "drives/dravik/commands/srecord_file_check.h"
#include "fuzz_scratch_folder.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzScratchFolder folder("fuzz_srecord_check");
    if (size == 0)
        return 0;
    // The first byte picks the access level, the rest is the file.
    const int level = 2 + data[0] % 4;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::filesystem::path path = folder.Path() / "f.rec";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const dravik::SRecordFileCheck check = dravik::CheckSRecordFile(path.wstring(), level);
    if (!check.opened_)
        std::abort();
    if (check.valid_ && (check.lineCount_ < 1 || bytes.find('S') == std::string_view::npos))
        std::abort();
    if (check.lineCount_ > bytes.size() + 1)
        std::abort();
    const dravik::SRecordFile file = dravik::ParseSRecordBytes(bytes, level);
    if (file.valid_ != check.valid_ || file.lineCount_ != check.lineCount_)
        std::abort();
    if (file.valid_) {
        if (!file.terminated_ || file.failingLine_ != 0)
            std::abort();
        for (const dravik::SRecord& record : file.records_) {
            if (record.dataOffset + size_t{record.dataSize} > file.data_.size() ||
                file.DataOf(record).size() > dravik::kMaxSRecordDataBytes || record.line == 0 ||
                record.line >= file.lineCount_)
                std::abort();
        }
        // Past the terminating line only blank lines remain.
        size_t line = 1;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (line > file.lineCount_ && bytes[i] != ' ' && bytes[i] != '\t' && bytes[i] != '\r' && bytes[i] != '\n')
                std::abort();
            if (bytes[i] == '\n')
                ++line;
        }
    } else if (file.reason_ == dravik::SRecordFault::kNone) {
        std::abort();
    }
    return 0;
}
