#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// Why a firmware file was refused.
enum class SRecordFault {
    kNone,
    kUnreadable,
    kChecksum,
    // Not "S" and a digit, a character that is no hexadecimal digit, or a
    // line too short for a record.
    kSyntax,
    // The byte count does not fit the line or leaves no room for the address.
    kCount,
    // A line longer than a 512-byte line buffer holds with its terminator.
    kLength,
    kTerminator,
    kLevel,
    // Something other than blank lines after the terminating record.
    kAfterEnd,
    // A record the flash cannot take in one write, or a file too large.
    kOversize,
};

// One S1, S2 or S3 record as it goes to the drive; its data bytes lie in
// the file's data_.
struct SRecord {
    uint32_t line = 0;
    uint8_t type = 0;
    uint32_t address = 0;
    uint32_t dataOffset = 0;
    uint16_t dataSize = 0;
};

// The whole file, read once: what is checked is what is sent.
struct SRecordFile {
    bool opened_ = false;
    bool valid_ = false;
    bool terminated_ = false;
    // The line that ended the check: the terminating record's, else the
    // failing one's. 0 when not opened.
    uint32_t lineCount_ = 0;
    // The failing line; 0 for a valid file.
    uint32_t failingLine_ = 0;
    SRecordFault reason_ = SRecordFault::kNone;
    // The byte at character 6 + 2 x type digit of line 2 (the first data
    // byte of S1 to S3); none when line 2 did not pass its checks.
    std::optional<uint8_t> deviceKind_;
    // The data records up to the terminator, in file order.
    std::vector<SRecord> records_;
    // The data bytes of every record, one after another: one buffer for a
    // file of half a million records.
    std::vector<uint8_t> data_;

    void AddRecord(SRecord record, std::span<const uint8_t> data);
    std::span<const uint8_t> DataOf(const SRecord& record) const
    {
        return std::span<const uint8_t>(data_).subspan(record.dataOffset, record.dataSize);
    }
};

// The check's summary of a file.
struct SRecordFileCheck {
    // A complete file: every record up to and including a termination record
    // (S7, S8 or S9) has its form and checksum, only blank lines follow it,
    // and the device kind is allowed at the access level.
    bool valid_ = false;
    bool opened_ = false;
    uint32_t lineCount_ = 0;
    std::optional<uint8_t> deviceKind_;
    SRecordFault fault_ = SRecordFault::kNone;
    uint32_t failingLine_ = 0;
};

// The most data bytes one flash write takes once rounded up to 16.
inline constexpr size_t kMaxSRecordDataBytes = 240;
// Lines are read into a 512-byte buffer: 511 characters with the line end.
inline constexpr size_t kMaxSRecordLineLength = 511;
inline constexpr uint64_t kMaxSRecordFileBytes = uint64_t{64} << 20;

// Kinds 2 and 3 need access level 4; a kind-2 file raises the programming
// wait even when it is refused.
SRecordFile ParseSRecordFile(const std::wstring& path, int accessLevel);
// The same for bytes already read; opened_ is set.
SRecordFile ParseSRecordBytes(std::string_view bytes, int accessLevel);
SRecordFileCheck CheckSRecordFile(const std::wstring& path, int accessLevel);

// The short name of a fault for logs and the probe: "checksum", "syntax" …
const wchar_t* DescribeSRecordFault(SRecordFault fault);

// The wait between the drive's answer to the start of programming and the
// first flash write: 4000 ms, 6000 ms for good once a kind-2 file was
// checked. Any thread.
int GetProgrammingWaitMs();

} // namespace dravik
