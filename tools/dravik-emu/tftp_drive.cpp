/*
 * Keeps the digest written last and, when a status byte reports a file as sent, turns the
 * comparison with the file on disk into the state byte read back later. The digest must therefore
 * be written before the status.
 */
#include "tftp_drive.h"

#include "drive_model.h"

#include "zk/md5/md5.h"
#include "zk/platform/file_read.h"

namespace dravik_emu {
namespace {

constexpr std::size_t kDigestBytes = 16;
constexpr uint8_t kImageSent = 1;
constexpr uint8_t kPlcSent = 3;
constexpr uint8_t kRestart = 8;
// A file larger than any firmware the program sends.
constexpr std::size_t kLargestFile = std::size_t{4} << 20;

} // namespace

bool TftpDrive::Handles(uint16_t table) const
{
    return IsEnabled() && (table == kStatusTable || table == kStateTable || table == kDigestTable);
}

uint8_t TftpDrive::Write(uint16_t table, const uint8_t* bytes, std::size_t length, bool& restart)
{
    if (table == kDigestTable) {
        if (length != kDigestBytes)
            return kInvalidRequest;
        digest_ = Bytes(bytes, bytes + length);
        return kDriveOk;
    }
    if (table != kStatusTable || length < 1)
        return kInvalidRequest;
    switch (bytes[0]) {
    case kImageSent: state_ = Compare("IMGMP.BIN", 1, 2); break;
    case kPlcSent: state_ = Compare("SPSMP.BIN", 4, 5); break;
    case kRestart:
        // A restart forgets the digest too, so a later comparison needs a new one.
        state_ = 0;
        digest_.reset();
        restart = true;
        break;
    // Other status bytes are accepted and leave the state as it was.
    default: break;
    }
    return kDriveOk;
}

uint8_t TftpDrive::Compare(const char* name, uint8_t good, uint8_t bad) const
{
    std::string file;
    // Without a digest the file is not even read; an unreadable file counts as a mismatch.
    if (!digest_ || zk::ReadWholeFile(root_ + "/" + name, file, kLargestFile) != zk::FileReadResult::kRead)
        return bad;
    std::string hex;
    static constexpr char kDigits[] = "0123456789abcdef";
    // High nibble first, so 0x3F becomes "3f".
    for (const uint8_t byte : *digest_) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return zk::MD5Hex(file.data(), static_cast<uint32_t>(file.size())) == hex ? good : bad;
}

} // namespace dravik_emu
