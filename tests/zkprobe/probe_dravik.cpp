/*
 * Offers one-shot commands that each run a single Dravik conversion or file check on one argument
 * and print what comes out. Static registrations tie every command name to its handler, and the
 * handlers share no state. A handler checks its argument, returns UsageError when it does not fit,
 * and otherwise prints the result. Only file-kind can also end with kFailure, when the file's kind
 * is not detected.
 */
#include "probe.h"
#include "probe_bytes.h"

#include "drives/dravik/document/dravik_file_kinds.h"
#include "drives/dravik/link/ziv_bcd.h"
#include "drives/dravik/link/ziv_crc.h"
#include "drives/dravik/link/ziv_device_kind.h"
#include "model/drive_numbers.h"
#include "zk/value/number_parse.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using zkprobe::Args;
using zkprobe::HexBytes;
using zkprobe::Number;

int RunCrc16(const zkprobe::Command& command, const Args& args);
int RunVersion(const zkprobe::Command& command, const Args& args);
int RunDravikVersionText(const zkprobe::Command& command, const Args& args);
int RunHms(const zkprobe::Command& command, const Args& args);
int RunIPv4(const zkprobe::Command& command, const Args& args);
int RunIdent(const zkprobe::Command& command, const Args& args);
int RunFileKind(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration crc16Registration(zkprobe::MakeCommand("ziv-crc16", "HEX", RunCrc16));
const zkprobe::Registration versionRegistration(zkprobe::MakeCommand("ziv-version", "WORD", RunVersion));
const zkprobe::Registration versionTextRegistration(
    zkprobe::MakeCommand("ziv-version-text", "HEX", RunDravikVersionText));
const zkprobe::Registration hmsRegistration(zkprobe::MakeCommand("ziv-hms", "SECONDS", RunHms));
const zkprobe::Registration ipv4Registration(zkprobe::MakeCommand("ziv-ipv4", "TEXT", RunIPv4));
const zkprobe::Registration identRegistration(zkprobe::MakeCommand("ziv-ident", "HEX", RunIdent));
const zkprobe::Registration fileKindRegistration(zkprobe::MakeCommand("file-kind", "FILE", RunFileKind));

// The format must take exactly one unsigned value, and its text must fit 15 characters plus the
// terminator, as snprintf cuts anything longer. Copying char by char into a wide string is enough
// because the output is plain ASCII: 0xAB gives "00ab" with "%04x" and "0xAB" with "0x%02X".
std::wstring HexFormatted(uint32_t value, const char* format)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return std::wstring(text, text + std::strlen(text));
}

int RunCrc16(const zkprobe::Command& command, const Args& args)
{
    // The count is tested first, so args[0] is not touched when the list is empty. A wrong count
    // and unreadable hexadecimal both end as nullopt and share one usage message.
    const auto bytes = args.size() == 1 ? HexBytes(args[0]) : std::nullopt;
    if (!bytes)
        return zkprobe::UsageError(command, L"expected bytes in hexadecimal");
    zkprobe::Print(HexFormatted(ZIV::ZivCrc16(bytes->data(), bytes->size()), "%04x"));
    return zkprobe::kSuccess;
}

int RunVersion(const zkprobe::Command& command, const Args& args)
{
    const auto word = args.size() == 1 ? Number(args[0], 0xFFFF) : std::nullopt;
    if (!word)
        return zkprobe::UsageError(command, L"expected a 16-bit word");
    const int32_t version = ZIV::DecodeVersionWord(static_cast<uint16_t>(*word));
    // A negative result is printed in decimal before any cast; as an unsigned value, -1 would show
    // as 0xffffffff.
    zkprobe::Print(version < 0 ? std::to_wstring(version) : HexFormatted(static_cast<uint32_t>(version), "0x%x"));
    return zkprobe::kSuccess;
}

int RunDravikVersionText(const zkprobe::Command& command, const Args& args)
{
    const auto bytes = args.size() == 1 ? HexBytes(args[0]) : std::nullopt;
    // VersionText gets a bare pointer without a length, so the size has to be checked here.
    if (!bytes || bytes->size() != 2)
        return zkprobe::UsageError(command, L"expected two bytes in hexadecimal");
    zkprobe::Print(ZIV::VersionText(bytes->data()));
    return zkprobe::kSuccess;
}

int RunHms(const zkprobe::Command& command, const Args& args)
{
    const auto seconds = args.size() == 1 ? Number(args[0], 0xFFFFFFFF) : std::nullopt;
    if (!seconds)
        return zkprobe::UsageError(command, L"expected seconds as an unsigned 32-bit number");
    zkprobe::Print(zkx::FormatSecondsHMS(static_cast<uint32_t>(*seconds)));
    return zkprobe::kSuccess;
}

int RunIPv4(const zkprobe::Command& command, const Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(command, L"expected an address text");
    const double address = zkx::ParseIPv4(args[0]);
    // NaN is how ParseIPv4 reports text that is no address. It must be tested before the cast,
    // since converting NaN to an integer is undefined. The command prints "nan" and still
    // succeeds, because that is a valid answer of the conversion.
    zkprobe::Print(std::isnan(address) ? std::wstring(L"nan") : std::to_wstring(static_cast<uint32_t>(address)));
    return zkprobe::kSuccess;
}

// The serial number, the identification text, the kind text and its class.
int RunIdent(const zkprobe::Command& command, const Args& args)
{
    const auto bytes = args.size() == 1 ? HexBytes(args[0]) : std::nullopt;
    ZIV::ZivIdentificationRecord record;
    // The exact length match lets the memcpy fill the whole record, so no byte of it, including
    // byte 28 used below, is left uninitialised.
    if (!bytes || bytes->size() != sizeof record.bytes)
        return zkprobe::UsageError(command, L"expected the 32 bytes of an identification record in hexadecimal");
    std::memcpy(record.bytes, bytes->data(), sizeof record.bytes);
    zkprobe::Print(ZIV::GetSerialNumberText(record));
    zkprobe::Print(ZIV::FormatIdentificationText(record));
    zkprobe::Print(ZIV::GetDeviceKindText(record.bytes[28]));
    zkprobe::Print(std::to_wstring(ZIV::GetDeviceKindClass(record.bytes[28])));
    return zkprobe::kSuccess;
}

// The kind name, magic and key of a Dravik document file.
int RunFileKind(const zkprobe::Command& command, const Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(command, L"expected a file");
    zkx::EncodedFileHeader header;
    wxString error;
    // The error text is printed when there is one; a failure without text becomes "unknown-kind".
    // Both return kFailure.
    if (!dravik::DetectFileKind(args[0], header, &error)) {
        zkprobe::Print(error.empty() ? std::wstring(L"unknown-kind") : error.ToStdWstring());
        return zkprobe::kFailure;
    }
    zkprobe::Print(header.GetKindName().ToStdWstring() + L" " + header.GetKindMagic().ToStdWstring() + L" " +
                   HexFormatted(header.GetKey(), "0x%02X"));
    return zkprobe::kSuccess;
}

} // namespace
