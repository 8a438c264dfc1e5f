/*
 * Splits fixture text into statements and passes them to the emulator's handler, following
 * includes as it goes. ParseFixtureLines sets up a LineReader, whose ParseText cuts lines and
 * whose ParseLine either calls the handler or recurses through Include. The first bad line ends
 * the whole parse, but statements before it have already been handled. Keywords and rests are
 * views into the text being parsed, so a handler must copy what it keeps.
 */
#include "fixture_lines.h"

#include "emu_numbers.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace emu_host {
namespace {

// The top file has depth 0, so this also ends a file that includes itself.
constexpr int kMaxIncludeDepth = 16;

// Holds references to the caller's reader, rule and handler, and placed_ is never reset, so one
// reader serves one parse.
class LineReader {
public:
    LineReader(const FileReader& read, const PrefixRule& prefix, const StatementHandler& handle)
        : read_(read), prefix_(prefix), handle_(handle)
    {
    }

    bool ParseText(std::string_view text, const std::string& fileName, int depth)
    {
        int lineNumber = 0;
        while (!text.empty()) {
            const auto end = text.find('\n');
            const std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            ++lineNumber;
            if (!ParseLine(Trim(line), fileName, depth)) {
                // An included file's error already names its own place.
                if (!placed_)
                    error_ = fileName + ":" + std::to_string(lineNumber) + ": " + error_;
                placed_ = true;
                return false;
            }
        }
        return true;
    }

    const std::string& Error() const { return error_; }

private:
    bool Fail(std::string reason)
    {
        error_ = std::move(reason);
        return false;
    }

    bool ParseLine(std::string_view line, const std::string& fileName, int depth)
    {
        // A '#' counts only at the start of a line; further on it belongs to the statement.
        // Leaving on an empty line also guarantees a keyword of at least one character for the
        // front() below.
        if (line.empty() || line.front() == '#')
            return true;
        std::string_view rest = line;
        std::string_view keyword = NextWord(rest);
        uint8_t address = prefix_.unprefixed;
        const bool prefixed = keyword.front() == '@';
        if (prefixed) {
            // The number may be hexadecimal, so "@0x10" names 16. The upper bound is a uint8_t,
            // which makes the cast below exact.
            const std::optional<uint64_t> number = ParseUnsigned(keyword.substr(1));
            if (!number || *number < prefix_.first || *number > prefix_.last)
                return Fail(prefix_.outOfRange);
            address = static_cast<uint8_t>(*number);
            keyword = NextWord(rest);
        }
        // Included statements start again from the unprefixed address, so a prefix here could not
        // carry over to them.
        if (keyword == "include")
            return prefixed ? Fail("include takes no prefix") : Include(Trim(rest), fileName, depth);
        return handle_(address, keyword, rest, error_);
    }

    bool Include(std::string_view name, const std::string& fileName, int depth)
    {
        if (name.empty())
            return Fail("include needs a file");
        if (depth >= kMaxIncludeDepth)
            return Fail("includes nested too deep");
        // The name is joined to the including file's directory: "b.txt" in "dir/a.txt" is
        // "dir/b.txt". An absolute name replaces the directory.
        const std::filesystem::path path = std::filesystem::path(fileName).parent_path() / std::string(name);
        const std::optional<std::string> text = read_(path.string());
        if (!text)
            return Fail("cannot read " + path.string());
        // text owns the characters the nested parse views, so it has to outlive this call.
        return ParseText(*text, path.string(), depth + 1);
    }

    const FileReader& read_;
    const PrefixRule& prefix_;
    const StatementHandler& handle_;
    std::string error_;
    bool placed_ = false;
};

} // namespace

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Cuts the word off rest and keeps its quotes: from `name "a b" c` come `name`, then `"a b"`, then
// `c`. An unclosed quote runs to the end, and an exhausted rest gives an empty word.
std::string_view NextWord(std::string_view& rest)
{
    rest = Trim(rest);
    std::size_t end = 0;
    bool quoted = false;
    while (end < rest.size() && (quoted || (rest[end] != ' ' && rest[end] != '\t'))) {
        // Steps onto the escaped character so that the ++end below passes it too; an escaped quote
        // then doesn't end the quoted text. Outside quotes a backslash is an ordinary character.
        if (rest[end] == '\\' && quoted && end + 1 < rest.size())
            ++end;
        else if (rest[end] == '"')
            quoted = !quoted;
        ++end;
    }
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

std::optional<std::string> ReadFileText(const std::string& path)
{
    // Binary mode leaves "\r\n" as it is; Trim takes the '\r' off each line.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ParseFixtureFile(const std::string& path, const FixtureTextParser& parse, std::string& error)
{
    const std::optional<std::string> text = ReadFileText(path);
    if (!text) {
        error = path + ": cannot read the file";
        return false;
    }
    return parse(*text, path, ReadFileText, error);
}

bool ParseFixtureLines(std::string_view text, const std::string& fileName, const FileReader& read,
                       const PrefixRule& prefix, const StatementHandler& handle, std::string& error)
{
    LineReader reader(read, prefix, handle);
    if (reader.ParseText(text, fileName, 0))
        return true;
    error = reader.Error();
    return false;
}

} // namespace emu_host
