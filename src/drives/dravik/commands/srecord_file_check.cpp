/*
 * Parses a text image of S-records in one pass and stops at the first broken rule. Each line is
 * measured, stripped of trailing blanks and decoded, with form, count and checksum checked before
 * its bytes are used. Data records go into one shared byte buffer, and the terminating record
 * hands over to a scan of what follows it. Checking a file runs the same parse and keeps only its
 * summary. A programming wait shared by the whole process is raised along the way and outlives the
 * result.
 */
#include "drives/dravik/commands/srecord_file_check.h"

#include "zk/platform/file_read.h"
#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace dravik {

namespace {

constexpr int kProgrammingWaitMs = 4000;
constexpr int kSlowProgrammingWaitMs = 6000;
constexpr uint8_t kSlowProgrammingKind = 2;
constexpr int kProtectedKindLevel = 4;
constexpr size_t kShortestRecord = 6;

// Parsing stores 6000 here and nothing sets it back to 4000; atomic because one thread may read it
// while another parses.
std::atomic<int> programmingWaitMs{kProgrammingWaitMs};

constexpr std::array<int8_t, 256> MakeHexTable()
{
    std::array<int8_t, 256> table{};
    // -1 marks a character that is no hexadecimal digit; left at 0 it would pass as the digit 0.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = -1;
    for (int i = 0; i < 10; ++i)
        table['0' + i] = static_cast<int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        table['A' + i] = static_cast<int8_t>(10 + i);
        table['a' + i] = static_cast<int8_t>(10 + i);
    }
    return table;
}

constexpr std::array<int8_t, 256> kHexValue = MakeHexTable();

int HexOf(char c)
{
    // Where char is signed, a byte above 0x7F would be a negative index without the cast.
    return kHexValue[static_cast<unsigned char>(c)];
}

bool IsTrailingSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view StripTrailingSpace(std::string_view line)
{
    while (!line.empty() && IsTrailingSpace(line.back()))
        line.remove_suffix(1);
    return line;
}

// The byte at a character index of an all-hexadecimal line; past the end
// reads as 0.
uint8_t ByteAt(std::string_view line, size_t index)
{
    if (index + 1 >= line.size())
        return 0;
    return static_cast<uint8_t>(HexOf(line[index]) * 16 + HexOf(line[index + 1]));
}

// Address bytes by record type; S4 has no defined layout.
size_t AddressLength(int type)
{
    static constexpr uint8_t kLengths[10] = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};
    return kLengths[type];
}

// The bytes after the count: address, data and checksum.
using RecordBytes = std::array<uint8_t, 256>;

// Checks the record's form and checksum, decoding its bytes in the same
// pass; the kind byte of line 2 reads from the line itself.
SRecordFault DecodeRecord(std::string_view line, RecordBytes& bytes)
{
    if (line.size() < kShortestRecord || line[0] != 'S' || line[1] < '0' || line[1] > '9')
        return SRecordFault::kSyntax;
    // Every character from the third on, those past the count too.
    for (size_t i = 2; i < line.size(); ++i) {
        if (HexOf(line[i]) < 0)
            return SRecordFault::kSyntax;
    }
    const size_t count = ByteAt(line, 2);
    // Each counted byte takes two characters after the first four: an S1 record with count 7 needs
    // 4 + 14 = 18. The second test also keeps count at 1 or more, so bytes[count - 1] below is in
    // range.
    if (line.size() < 4 + 2 * count || count < AddressLength(line[1] - '0') + 1)
        return SRecordFault::kCount;
    // The count, address and data bytes modulo 256 plus the checksum make 255.
    const char* digits = line.data() + 4;
    for (size_t i = 0; i < count; ++i, digits += 2)
        bytes[i] = static_cast<uint8_t>(HexOf(digits[0]) << 4 | HexOf(digits[1]));
    unsigned sum = static_cast<unsigned>(count);
    for (size_t i = 0; i + 1 < count; ++i)
        sum += bytes[i];
    // S9030000FC: the count 3 plus two zero address bytes is 3, and 3 + 0xFC (252) = 255.
    return sum % 256 + bytes[count - 1] == 255 ? SRecordFault::kNone : SRecordFault::kChecksum;
}

// A data record; false when it holds more than one flash write takes.
bool AddDataRecord(int type, const RecordBytes& bytes, size_t count, SRecordFile& file)
{
    SRecord record;
    record.line = file.lineCount_;
    record.type = static_cast<uint8_t>(type);
    const size_t addressLength = AddressLength(type);
    for (size_t i = 0; i < addressLength; ++i)
        record.address = record.address << 8 | bytes[i];
    // The count includes address and checksum, so an S1 record with count 7 has 7 - 1 - 2 = 4 data
    // bytes. DecodeRecord has ruled out a count small enough to wrap this subtraction.
    const std::span<const uint8_t> data(bytes.data() + addressLength, count - 1 - addressLength);
    if (data.size() > kMaxSRecordDataBytes)
        return false;
    file.AddRecord(record, data);
    return true;
}

// The next line and whether it fits the line buffer with its line feed.
std::string_view NextLine(std::string_view bytes, size_t& position, bool& fits)
{
    const size_t start = position;
    const size_t feed = bytes.find('\n', start);
    const size_t end = feed == std::string_view::npos ? bytes.size() : feed + 1;
    position = end;
    // Measured before trailing blanks are stripped: 510 characters and a line feed fit, one more
    // blank does not.
    fits = end - start <= kMaxSRecordLineLength;
    return bytes.substr(start, end - start);
}

void Fail(SRecordFile& file, SRecordFault fault)
{
    file.reason_ = fault;
    file.failingLine_ = file.lineCount_;
}

// Only blank lines may follow the terminator: anything else would have been
// sent after the drive was told the image is complete.
void CheckAfterEnd(std::string_view bytes, size_t position, SRecordFile& file)
{
    // A local count, so that lineCount_ stays at the terminating record while failingLine_ can
    // point past it.
    uint32_t line = file.lineCount_;
    while (position < bytes.size()) {
        bool fits = true;
        const std::string_view text = NextLine(bytes, position, fits);
        ++line;
        if (!StripTrailingSpace(text).empty()) {
            file.reason_ = SRecordFault::kAfterEnd;
            file.failingLine_ = line;
            return;
        }
    }
    // The one place that sets valid_: a file that passes has reached its terminating record and
    // the end of its bytes.
    file.valid_ = true;
}

} // namespace

SRecordFile ParseSRecordBytes(std::string_view bytes, int accessLevel)
{
    SRecordFile file;
    file.opened_ = true;
    RecordBytes recordBytes{};
    // One record a line at most, and a data byte takes two characters: the
    // lists never move while they grow.
    file.records_.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    file.data_.reserve(bytes.size() / 2);
    size_t position = 0;
    while (position < bytes.size()) {
        bool fits = true;
        const std::string_view line = StripTrailingSpace(NextLine(bytes, position, fits));
        ++file.lineCount_;
        if (!fits) {
            Fail(file, SRecordFault::kLength);
            return file;
        }
        if (const SRecordFault fault = DecodeRecord(line, recordBytes); fault != SRecordFault::kNone) {
            Fail(file, fault);
            return file;
        }
        const int type = line[1] - '0';
        if (file.lineCount_ == 2) {
            // For S1 to S3 the offset skips type, count and address: 6 + 2 x 1 = 8 on an S1 line.
            // The kind is kept before the level check, so a refusal can still report it.
            const uint8_t kind = ByteAt(line, 6 + 2 * static_cast<size_t>(type));
            file.deviceKind_ = kind;
            if (kind == kSlowProgrammingKind)
                programmingWaitMs = kSlowProgrammingWaitMs;
            if ((kind == 2 || kind == 3) && accessLevel < kProtectedKindLevel) {
                Fail(file, SRecordFault::kLevel);
                return file;
            }
        }
        // Types 0, 4, 5 and 6 must pass DecodeRecord as well but leave no record behind.
        if (type >= 1 && type <= 3 && !AddDataRecord(type, recordBytes, ByteAt(line, 2), file)) {
            Fail(file, SRecordFault::kOversize);
            return file;
        }
        if (type >= 7) {
            file.terminated_ = true;
            CheckAfterEnd(bytes, position, file);
            return file;
        }
    }
    Fail(file, SRecordFault::kTerminator);
    return file;
}

void SRecordFile::AddRecord(SRecord record, std::span<const uint8_t> data)
{
    // An offset, unlike a pointer, stays right when data_ reallocates or the file is copied.
    record.dataOffset = static_cast<uint32_t>(data_.size());
    record.dataSize = static_cast<uint16_t>(data.size());
    data_.insert(data_.end(), data.begin(), data.end());
    records_.push_back(record);
}

SRecordFile ParseSRecordFile(const std::wstring& path, int accessLevel)
{
    std::string bytes;
    const zk::FileReadResult read = zk::ReadWholeFile(zk::WideToUtf8(path), bytes, kMaxSRecordFileBytes);
    // Too large counts as opened, unlike a file that cannot be read; both keep lineCount_ at 0.
    if (read == zk::FileReadResult::kTooLarge) {
        SRecordFile file;
        file.opened_ = true;
        file.reason_ = SRecordFault::kOversize;
        return file;
    }
    if (read != zk::FileReadResult::kRead) {
        SRecordFile file;
        file.reason_ = SRecordFault::kUnreadable;
        return file;
    }
    return ParseSRecordBytes(bytes, accessLevel);
}

SRecordFileCheck CheckSRecordFile(const std::wstring& path, int accessLevel)
{
    const SRecordFile file = ParseSRecordFile(path, accessLevel);
    SRecordFileCheck check;
    check.valid_ = file.valid_;
    check.opened_ = file.opened_;
    check.lineCount_ = file.lineCount_;
    check.deviceKind_ = file.deviceKind_;
    check.fault_ = file.reason_;
    check.failingLine_ = file.failingLine_;
    return check;
}

const wchar_t* DescribeSRecordFault(SRecordFault fault)
{
    switch (fault) {
    case SRecordFault::kNone:
        return L"none";
    case SRecordFault::kUnreadable:
        return L"unreadable";
    case SRecordFault::kChecksum:
        return L"checksum";
    case SRecordFault::kSyntax:
        return L"syntax";
    case SRecordFault::kCount:
        return L"count";
    case SRecordFault::kLength:
        return L"length";
    case SRecordFault::kTerminator:
        return L"terminator";
    case SRecordFault::kLevel:
        return L"level";
    case SRecordFault::kAfterEnd:
        return L"after-end";
    case SRecordFault::kOversize:
        return L"oversize";
    }
    return L"none";
}

int GetProgrammingWaitMs()
{
    return programmingWaitMs;
}

} // namespace dravik
