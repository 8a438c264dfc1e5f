#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dravik {

// The check of a Motorola S-record firmware file before anything is sent.
struct SRecordFileCheck {
    // A complete file: every record up to and including a termination record
    // (S7, S8 or S9) has its form and checksum, and the device kind is
    // allowed at the access level.
    bool valid_ = false;
    bool opened_ = false;
    // Lines read, the line that ended the check included; 0 when not opened.
    uint32_t lineCount_ = 0;
    // The byte at character 6 + 2 x type digit of line 2 (the first data
    // byte of S1 to S3); none when line 2 did not pass its checks.
    std::optional<uint8_t> deviceKind_;
};

// Reads the file line by line as a 512-byte buffer takes it (511 characters
// a read, a longer line continuing as the next one). Kinds 2 and 3 need
// access level 4; a kind-2 file raises the programming wait even when it is
// refused.
SRecordFileCheck CheckSRecordFile(const std::wstring& path, int accessLevel);

// The wait between the drive's answer to the start of programming and the
// first flash write: 4000 ms, 6000 ms for good once a kind-2 file was
// checked. Any thread.
int GetProgrammingWaitMs();

} // namespace dravik
