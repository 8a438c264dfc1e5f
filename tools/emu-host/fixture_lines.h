#pragma once

// The line structure every emulator's fixture files share: one statement a
// line, `#` comments, `include FILE` relative to the including file (16
// deep at most), an optional prefix `@N` naming the drive, and errors as
// `FILE:LINE: reason`. What a statement means is the emulator's.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace emu_host {

std::string_view Trim(std::string_view text);
// The next space-separated word; a quoted text stays whole, `\"` and `\\`
// inside it escaped.
std::string_view NextWord(std::string_view& rest);

// Reads an included file: its text, or nothing when it can't be read.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;
// The file's bytes from disk.
std::optional<std::string> ReadFileText(const std::string& path);

// The drive a statement without a prefix describes, the addresses `@N` may
// name, and the reason given for any other.
struct PrefixRule {
    uint8_t unprefixed = 0;
    uint8_t first = 0;
    uint8_t last = 0;
    std::string outOfRange;
};

// One statement: the drive's address, its keyword and the rest of the line.
// False with the reason on a bad one.
using StatementHandler =
    std::function<bool(uint8_t address, std::string_view keyword, std::string_view rest, std::string& reason)>;

// Reads path from disk and hands its text to parse, with the disk as the
// reader of its includes; "PATH: cannot read the file" when it can't.
using FixtureTextParser =
    std::function<bool(std::string_view text, const std::string& fileName, const FileReader& read, std::string& error)>;
bool ParseFixtureFile(const std::string& path, const FixtureTextParser& parse, std::string& error);

// ParseFixtureFile for an emulator's fixture parser.
template <class Fixture>
using FixtureParser = bool (*)(std::string_view text, const std::string& fileName, const FileReader& read,
                               Fixture& fixture, std::string& error);
template <class Fixture>
bool LoadFixtureFileWith(const std::string& path, FixtureParser<Fixture> parse, Fixture& fixture, std::string& error)
{
    return ParseFixtureFile(
        path,
        [parse, &fixture](std::string_view text, const std::string& fileName, const FileReader& read,
                          std::string& reason) { return parse(text, fileName, read, fixture, reason); },
        error);
}

// Hands each statement of text (read from fileName) to handle; false on the
// first bad line, with error "FILE:LINE: reason" naming the file it is in.
bool ParseFixtureLines(std::string_view text, const std::string& fileName, const FileReader& read,
                       const PrefixRule& prefix, const StatementHandler& handle, std::string& error);

} // namespace emu_host
