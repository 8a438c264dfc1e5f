#include "fixture.h"

#include "emu_numbers.h"

#include "zk/text_encoding/utf8.h"
#include "zk/text_encoding/windows_1252.h"

#include <bit>
#include <cmath>
#include <limits>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dravik_emu {
namespace {

constexpr int kMaxIncludeDepth = 16;
constexpr std::size_t kMaxItemBytes = 65536;

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The next space-separated word; a quoted text stays whole.
std::string_view NextWord(std::string_view& rest)
{
    rest = Trim(rest);
    std::size_t end = 0;
    bool quoted = false;
    while (end < rest.size() && (quoted || (rest[end] != ' ' && rest[end] != '\t'))) {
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

// One statement at a time; the first failure leaves its reason.
class Parser {
public:
    Parser(const FileReader& read, Fixture& fixture) : read_(read), fixture_(fixture) {}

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

    bool Number(std::string_view text, uint64_t max, const char* what, uint64_t& value)
    {
        const std::optional<uint64_t> parsed = ParseUnsigned(text);
        if (!parsed || *parsed > max)
            return Fail(std::string("bad ") + what + " '" + std::string(text) + "'");
        value = *parsed;
        return true;
    }

    template <typename T>
    bool NumberAs(std::string_view text, uint64_t max, const char* what, T& value)
    {
        uint64_t wide = 0;
        if (!Number(text, max, what, wide))
            return false;
        value = static_cast<T>(wide);
        return true;
    }

    bool AppendLittleEndian(std::string_view text, uint64_t max, int size, const char* what)
    {
        uint64_t value = 0;
        if (!Number(text, max, what, value))
            return false;
        for (int i = 0; i < size; ++i)
            bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return true;
    }

    bool AppendSigned(std::string_view text)
    {
        const bool negative = !text.empty() && text[0] == '-';
        uint64_t magnitude = 0;
        if (!Number(negative ? text.substr(1) : text, negative ? 0x80000000ULL : 0x7FFFFFFFULL, "i32", magnitude))
            return false;
        const auto value = static_cast<uint32_t>(negative ? 0 - magnitude : magnitude);
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return true;
    }

    bool AppendFloat(std::string_view text)
    {
        const std::optional<double> value = ParseDecimal(text);
        if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
            return Fail("bad f32 '" + std::string(text) + "'");
        const auto bits = std::bit_cast<uint32_t>(static_cast<float>(*value));
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        return true;
    }

    bool AppendText(std::string_view item)
    {
        std::string text;
        std::size_t i = 1;
        for (; i < item.size() && item[i] != '"'; ++i) {
            if (item[i] == '\\' && i + 1 < item.size())
                ++i;
            text += item[i];
        }
        if (i >= item.size())
            return Fail("unterminated text " + std::string(item));
        const std::string_view after = item.substr(i + 1);
        if (!zk::IsValidUtf8(text))
            return Fail("text is not UTF-8");
        std::size_t unencodable = 0;
        std::string encoded = zk::EncodeWindows1252(zk::Utf8ToWide(text), &unencodable);
        if (unencodable != 0)
            return Fail("text has characters outside Windows-1252");
        if (!after.empty()) {
            std::size_t length = 0;
            if (after[0] != ':')
                return Fail("bad text item " + std::string(item));
            if (!NumberAs(after.substr(1), kMaxTableBytes, "text length", length))
                return false;
            encoded.resize(length, '\0');
        }
        bytes_.insert(bytes_.end(), encoded.begin(), encoded.end());
        return true;
    }

    bool AppendHex(std::string_view item)
    {
        if (item.size() % 2 != 0)
            return Fail("odd number of hex digits in '" + std::string(item) + "'");
        for (std::size_t i = 0; i < item.size(); i += 2) {
            const std::optional<uint8_t> value = ParseHexByte(item.substr(i, 2));
            if (!value)
                return Fail("bad item '" + std::string(item) + "'");
            bytes_.push_back(*value);
        }
        return true;
    }

    bool AppendItem(std::string_view item)
    {
        if (item.front() == '"')
            return AppendText(item);
        const auto colon = item.find(':');
        if (colon == std::string_view::npos)
            return AppendHex(item);
        const std::string_view kind = item.substr(0, colon);
        const std::string_view value = item.substr(colon + 1);
        if (kind == "u16")
            return AppendLittleEndian(value, 0xFFFF, 2, "u16");
        if (kind == "u32")
            return AppendLittleEndian(value, 0xFFFFFFFF, 4, "u32");
        if (kind == "i32")
            return AppendSigned(value);
        if (kind == "f32")
            return AppendFloat(value);
        if (kind == "zeros") {
            std::size_t count = 0;
            if (!NumberAs(value, kMaxTableBytes, "zeros count", count))
                return false;
            bytes_.resize(bytes_.size() + count, 0);
            return true;
        }
        return Fail("unknown item '" + std::string(item) + "'");
    }

    // The items after "=" into bytes_.
    bool Items(std::string_view rest)
    {
        bytes_.clear();
        for (std::string_view item = NextWord(rest); !item.empty(); item = NextWord(rest)) {
            if (!AppendItem(item))
                return false;
            if (bytes_.size() > kMaxItemBytes)
                return Fail("too many bytes");
        }
        return true;
    }

    // Splits "HEAD = ITEMS" and reads the items.
    bool Assignment(std::string_view statement, std::string_view& head)
    {
        const auto equals = statement.find('=');
        if (equals == std::string_view::npos)
            return Fail("missing '='");
        head = statement.substr(0, equals);
        return Items(statement.substr(equals + 1));
    }

    bool ParseLine(std::string_view line, const std::string& fileName, int depth)
    {
        if (line.empty() || line.front() == '#')
            return true;
        uint8_t busAddress = 0;
        std::string_view rest = line;
        std::string_view keyword = NextWord(rest);
        if (keyword == "@2") {
            busAddress = 2;
            keyword = NextWord(rest);
        } else if (keyword.front() == '@') {
            return Fail("only the prefix @2 names another drive");
        }
        if (keyword == "include")
            return busAddress == 0 ? Include(Trim(rest), fileName, depth) : Fail("include takes no prefix");
        DriveData& drive = fixture_.drives[busAddress];
        if (keyword == "login")
            return ParseLogin(drive, Trim(rest));
        if (keyword == "table")
            return ParseTable(drive, rest);
        if (keyword == "record")
            return ParseRecord(drive, rest);
        if (keyword == "page")
            return ParsePage(drive, rest);
        return Fail("unknown statement '" + std::string(keyword) + "'");
    }

    bool ParseLogin(DriveData& drive, std::string_view text)
    {
        if (text.empty())
            return Fail("login needs a text");
        if (!(text.front() == '"' ? Items(text) : Items("\"" + std::string(text) + "\"")))
            return false;
        drive.login = std::string(bytes_.begin(), bytes_.end());
        return true;
    }

    bool ParseTable(DriveData& drive, std::string_view statement)
    {
        std::string_view head;
        uint16_t table = 0;
        if (!Assignment(statement, head) || !NumberAs(NextWord(head), 0xFFFF, "table number", table))
            return false;
        uint32_t read = 1;
        if (const std::string_view which = NextWord(head); !which.empty()) {
            if (which.front() != '#' || !Trim(head).empty())
                return Fail("expected 'table N [#K] ='");
            if (!NumberAs(which.substr(1), 1'000'000, "read number", read))
                return false;
            if (read == 0)
                return Fail("reads count from #1");
        }
        if (bytes_.size() > kMaxTableBytes)
            return Fail("a table holds at most 255 bytes");
        drive.tables[table][read] = bytes_;
        return true;
    }

    bool ParseRecord(DriveData& drive, std::string_view statement)
    {
        std::string_view head;
        if (!Assignment(statement, head))
            return false;
        const std::string_view which = NextWord(head);
        const std::string_view index = NextWord(head);
        if (which != "9" && which != "90")
            return Fail("records belong to table 9 or 90");
        uint16_t number = 0;
        if (!Trim(head).empty() || index.empty())
            return Fail("expected 'record 9|90 INDEX ='");
        if (!NumberAs(index, 1023, "record index", number))
            return false;
        if (bytes_.size() > Record().size())
            return Fail("a record holds at most 60 bytes");
        Record record{};
        std::copy(bytes_.begin(), bytes_.end(), record.begin());
        (which == "9" ? drive.records9 : drive.records90)[number] = record;
        return true;
    }

    bool ParsePage(DriveData& drive, std::string_view statement)
    {
        std::string_view head;
        uint16_t selector = 0;
        uint32_t address = 0;
        if (!Assignment(statement, head) || !NumberAs(NextWord(head), 255, "selector", selector) ||
            !NumberAs(NextWord(head), 0xFFFFFFFF, "address", address))
            return false;
        if (!Trim(head).empty())
            return Fail("expected 'page SEL ADDR ='");
        const std::optional<MemorySpace> space = SpaceOfSelector(selector);
        if (!space)
            return Fail("selectors are 0, 1, 64 and 128");
        if (bytes_.size() > 0x100000000ULL - address)
            return Fail("the bytes run past the end of memory");
        Memory& memory = drive.memory[*space];
        for (std::size_t i = 0; i < bytes_.size(); ++i)
            memory[address + static_cast<uint32_t>(i)] = bytes_[i];
        return true;
    }

    bool Include(std::string_view name, const std::string& fileName, int depth)
    {
        if (name.empty())
            return Fail("include needs a file");
        if (depth >= kMaxIncludeDepth)
            return Fail("includes nested too deep");
        const std::filesystem::path path = std::filesystem::path(fileName).parent_path() / std::string(name);
        const std::optional<std::string> text = read_(path.string());
        if (!text)
            return Fail("cannot read " + path.string());
        return ParseText(*text, path.string(), depth + 1);
    }

    const FileReader& read_;
    Fixture& fixture_;
    Bytes bytes_;
    std::string error_;
    bool placed_ = false;
};

} // namespace

std::optional<MemorySpace> SpaceOfSelector(uint16_t selector)
{
    switch (selector) {
    case 0:
    case 1: return MemorySpace::kData;
    case 64: return MemorySpace::kScope;
    case 128: return MemorySpace::kFlash;
    default: return std::nullopt;
    }
}

bool ParseFixture(std::string_view text, const std::string& fileName, const FileReader& read, Fixture& fixture,
                  std::string& error)
{
    Parser parser(read, fixture);
    if (parser.ParseText(text, fileName, 0))
        return true;
    error = parser.Error();
    return false;
}

bool LoadFixtureFile(const std::string& path, Fixture& fixture, std::string& error)
{
    const FileReader read = [](const std::string& file) -> std::optional<std::string> {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::optional<std::string> text = read(path);
    if (!text) {
        error = path + ": cannot read the file";
        return false;
    }
    return ParseFixture(*text, path, read, fixture, error);
}

} // namespace dravik_emu
