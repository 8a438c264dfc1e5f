#include "drives/dravik/commands/srecord_file_check.h"

#include "zk/platform/file_read.h"
#include "zk/text_encoding/utf8.h"
#include "zk/value/number_scan.h"

#include <algorithm>

#include <atomic>
#include <string_view>

namespace dravik {

namespace {

constexpr size_t kLineBufferSize = 512;
constexpr int kProgrammingWaitMs = 4000;
constexpr int kSlowProgrammingWaitMs = 6000;
constexpr uint8_t kSlowProgrammingKind = 2;
constexpr int kProtectedKindLevel = 4;

std::atomic<int> programmingWaitMs{kProgrammingWaitMs};

// The next read of a 512-byte line buffer: up to and including a line feed,
// at most 511 bytes; the text ends at a zero byte as the buffer's string does.
std::string_view NextRead(std::string_view bytes, size_t& position)
{
    const size_t start = position;
    const size_t limit = std::min(bytes.size(), start + kLineBufferSize - 1);
    size_t end = start;
    while (end < limit && bytes[end] != '\n')
        ++end;
    if (end < limit)
        ++end;
    position = end;
    std::string_view read = bytes.substr(start, end - start);
    return read.substr(0, read.find('\0'));
}

std::string_view StripTrailingSpace(std::string_view line)
{
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return line;
}

int HexDigit(char c)
{
    const unsigned digit = zk::DigitOf(zk::Wide(c));
    return digit < 16 ? static_cast<int>(digit) : -1;
}

// The byte at a character index; past the end reads as 0.
uint8_t ByteAt(std::string_view line, size_t index)
{
    if (index + 1 >= line.size())
        return 0;
    return static_cast<uint8_t>(HexDigit(line[index]) * 16 + HexDigit(line[index + 1]));
}

bool IsWellFormedRecord(std::string_view line)
{
    if (line.size() < 6 || line[0] != 'S' || line[1] < '0' || line[1] > '9')
        return false;
    for (size_t i = 2; i < line.size(); ++i) {
        if (HexDigit(line[i]) < 0)
            return false;
    }
    const size_t count = ByteAt(line, 2);
    if (line.size() < 4 + 2 * count)
        return false;
    // The count, address and data bytes modulo 256 plus the checksum make 255.
    unsigned sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += ByteAt(line, 2 + 2 * i);
    return sum % 256 + ByteAt(line, 2 + 2 * count) == 255;
}

} // namespace

SRecordFileCheck CheckSRecordFile(const std::wstring& path, int accessLevel)
{
    SRecordFileCheck check;
    std::string bytes;
    if (zk::ReadWholeFile(zk::WideToUtf8(path), bytes) != zk::FileReadResult::kRead)
        return check;
    check.opened_ = true;
    size_t position = 0;
    while (position < bytes.size()) {
        const std::string_view line = StripTrailingSpace(NextRead(bytes, position));
        ++check.lineCount_;
        if (!IsWellFormedRecord(line))
            return check;
        const int type = line[1] - '0';
        if (check.lineCount_ == 2) {
            const uint8_t kind = ByteAt(line, 6 + 2 * static_cast<size_t>(type));
            check.deviceKind_ = kind;
            if (kind == kSlowProgrammingKind)
                programmingWaitMs = kSlowProgrammingWaitMs;
            if ((kind == 2 || kind == 3) && accessLevel < kProtectedKindLevel)
                return check;
        }
        if (type >= 7) {
            check.valid_ = true;
            return check;
        }
    }
    return check;
}

int GetProgrammingWaitMs()
{
    return programmingWaitMs;
}

} // namespace dravik
