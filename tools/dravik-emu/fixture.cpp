/*
 * Turns the text of a fixture into the data of emulated drives. ParseFixture hands the text to a
 * line reader, which passes statements and their bus address back to a Parser; Statement picks a
 * parse method by keyword, and that method writes into the DriveData of the address. Lists of
 * items such as 'u16:5 00 ff' go through one shared buffer, bytes_, so a method must copy its
 * bytes before more items are read. Failures travel up as false, with their reason in error_. The
 * order of statements matters: a later table or record replaces an earlier one, and a motor line
 * affects the tables after it.
 */
#include "fixture.h"

#include "emu_numbers.h"
#include "fixture_lines.h"

#include "zk/text_encoding/utf8.h"
#include "zk/text_encoding/windows_1252.h"

#include <bit>
#include <cmath>
#include <limits>

namespace dravik_emu {
namespace {

// Bounds the bytes of a single statement. Tables and records check lower limits of their own, so
// this is the limit that counts for a page.
constexpr std::size_t kMaxItemBytes = 65536;

using emu_host::NextWord;
using emu_host::Trim;

// One statement at a time; the first failure leaves its reason.
class Parser {
public:
    explicit Parser(Fixture& fixture) : fixture_(fixture) {}

    // One statement of the drive at busAddress; false with the reason.
    bool Statement(uint8_t busAddress, std::string_view keyword, std::string_view rest, std::string& reason)
    {
        // Indexing creates the drive when its address is new, even if the statement then turns out
        // to be bad.
        DriveData& drive = fixture_.drives[busAddress];
        bool good = false;
        if (keyword == "login")
            good = ParseLogin(drive, Trim(rest));
        else if (keyword == "table")
            good = ParseTable(drive, rest);
        else if (keyword == "record")
            good = ParseRecord(drive, rest);
        else if (keyword == "page")
            good = ParsePage(drive, rest);
        else if (keyword == "fault-at-ms")
            good = ParseFault(drive, Trim(rest));
        else if (keyword == "on")
            good = ParseReaction(drive, rest);
        else if (keyword == "internal-scope")
            good = ParseInternalScope(drive, rest);
        else if (keyword == "motor")
            good = ParseMotor(drive, Trim(rest));
        else if (keyword == "self-commissioning")
            good = TakeSetup(drive.selfCommissioning, ParseSelfCommissioningSetup(rest, error_));
        else if (keyword == "utilisation")
            good = TakeSetup(drive.utilisation, ParseUtilisationSetup(rest, error_));
        else
            Fail("unknown statement '" + std::string(keyword) + "'");
        if (!good)
            reason = error_;
        return good;
    }

private:
    bool Fail(std::string reason)
    {
        error_ = std::move(reason);
        return false;
    }

    // max is inclusive, and value stays untouched on failure; what names the quantity in the
    // message, as in "bad u16 '65536'".
    bool Number(std::string_view text, uint64_t max, const char* what, uint64_t& value)
    {
        const std::optional<uint64_t> parsed = emu_host::ParseUnsigned(text);
        if (!parsed || *parsed > max)
            return Fail(std::string("bad ") + what + " '" + std::string(text) + "'");
        value = *parsed;
        return true;
    }

    // The cast is unchecked, so max must fit in T, as 0xFFFF does for a uint16_t.
    template <typename T>
    bool NumberAs(std::string_view text, uint64_t max, const char* what, T& value)
    {
        uint64_t wide = 0;
        if (!Number(text, max, what, wide))
            return false;
        value = static_cast<T>(wide);
        return true;
    }

    // Appends the low size bytes, least significant first: u16:0x1234 gives 34 and then 12. max
    // has to match size, or high bytes would be dropped silently.
    bool AppendLittleEndian(std::string_view text, uint64_t max, int size, const char* what)
    {
        uint64_t value = 0;
        if (!Number(text, max, what, value))
            return false;
        for (int i = 0; i < size; ++i)
            bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return true;
    }

    // Reads the sign apart from the digits, because Number handles unsigned values. The magnitude
    // may reach 2147483648 after a minus sign but 2147483647 without one, the exact range of a
    // 32-bit signed number.
    bool AppendSigned(std::string_view text)
    {
        const bool negative = !text.empty() && text[0] == '-';
        uint64_t magnitude = 0;
        if (!Number(negative ? text.substr(1) : text, negative ? 0x80000000ULL : 0x7FFFFFFFULL, "i32", magnitude))
            return false;
        // Negates in unsigned arithmetic, where wrapping is defined, and keeps the low 32 bits: -2
        // becomes 0xFFFFFFFE, appended as FE FF FF FF.
        const auto value = static_cast<uint32_t>(negative ? 0 - magnitude : magnitude);
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return true;
    }

    bool AppendFloat(std::string_view text)
    {
        const std::optional<double> value = emu_host::ParseDecimal(text);
        // The range is checked while the value is still a double, because converting one beyond
        // the range of float is undefined.
        if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
            return Fail("bad f32 '" + std::string(text) + "'");
        // Takes the bit pattern of the float: 1.5 is 0x3FC00000, so the bytes are 00 00 C0 3F.
        const auto bits = std::bit_cast<uint32_t>(static_cast<float>(*value));
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        return true;
    }

    // Reads a quoted text with an optional ':LENGTH' after the closing quote. The backslashes go
    // first, then the UTF-8 is checked and encoded as Windows-1252, and the length is applied
    // last, so that LENGTH counts encoded bytes and not UTF-8 ones.
    bool AppendText(std::string_view item)
    {
        std::string text;
        std::size_t i = 1;
        for (; i < item.size() && item[i] != '"'; ++i) {
            // A backslash makes the next character literal, so an escaped quote does not end the
            // text; \n yields a plain n.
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
            // Pads with zero bytes or cuts: "A B":4 gives 41 20 42 00, and "ABCDEF":3 gives 41 42
            // 43.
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
            const std::optional<uint8_t> value = emu_host::ParseHexByte(item.substr(i, 2));
            if (!value)
                return Fail("bad item '" + std::string(item) + "'");
            bytes_.push_back(*value);
        }
        return true;
    }

    bool AppendItem(std::string_view item)
    {
        // The quote is tested before the colon, as a text may hold colons itself and may end in
        // ':LENGTH'.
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
        // Drops what the previous call left, which is why callers copy bytes_ out before they read
        // more items.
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
        // The first '=' splits the statement, and the items are read before the caller looks at
        // head. A line wrong on both sides therefore reports its item: 'table 70000 = 0g'
        // complains about 0g.
        const auto equals = statement.find('=');
        if (equals == std::string_view::npos)
            return Fail("missing '='");
        head = statement.substr(0, equals);
        return Items(statement.substr(equals + 1));
    }

    bool ParseLogin(DriveData& drive, std::string_view text)
    {
        if (text.empty())
            return Fail("login needs a text");
        // An unquoted login is wrapped in quotes, so that both forms are encoded by AppendText.
        if (!(text.front() == '"' ? Items(text) : Items("\"" + std::string(text) + "\"")))
            return false;
        drive.login = std::string(bytes_.begin(), bytes_.end());
        return true;
    }

    bool ParseFault(DriveData& drive, std::string_view text)
    {
        const std::optional<ScheduledFault> fault = ParseScheduledFault(text);
        if (!fault)
            return Fail("expected 'fault-at-ms T:CODE'");
        if (const std::string problem = FaultCodeProblem(fault->code); !problem.empty())
            return Fail("fault-at-ms: " + problem);
        drive.faults.push_back(*fault);
        return true;
    }

    // A statement's setup, whose parser left its reason when it failed.
    template <typename Setup>
    static bool TakeSetup(std::optional<Setup>& target, std::optional<Setup> parsed)
    {
        if (parsed)
            target = parsed;
        return parsed.has_value();
    }

    bool ParseInternalScope(DriveData& drive, std::string_view text)
    {
        std::string reason;
        drive.internalScope = ParseInternalRecorderSetup(text, reason);
        return drive.internalScope ? true : Fail(reason);
    }

    bool ParseMotor(DriveData& drive, std::string_view text)
    {
        if (!text.empty())
            return Fail("'motor' takes nothing after it");
        // Starts a new, empty set of tables, so a repeated motor line forgets the tables noted
        // since the one before.
        drive.motor.emplace();
        return true;
    }

    bool ParseTable(DriveData& drive, std::string_view statement)
    {
        std::string_view head;
        uint16_t table = 0;
        if (!Assignment(statement, head) || !NumberAs(NextWord(head), 0xFFFF, "table number", table))
            return false;
        // Without #K the bytes answer the first read. In 'table 230 #3 = 01' the head is '230 #3',
        // which gives table 230 and read 3.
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
        // Tables stated before the motor line are not noted. Nor is the table of a reaction, since
        // ParseReaction has it parsed into a DriveData of its own that has no motor.
        if (drive.motor)
            drive.motor->fixtureTables.insert(table);
        return true;
    }

    // Cuts the statement at ': ' into trigger and action, then strips the trigger from its right
    // end: first ' after MS', then '=ITEMS', which leaves the table number. '83=u32:13 after 200'
    // gives a delay of 200, the bytes 0D 00 00 00 and table 83.
    bool ParseReaction(DriveData& drive, std::string_view statement)
    {
        constexpr const char* kForm =
            "expected 'on write TABLE[=ITEMS] [after MS]: table N [#K] = ITEMS' or ': record 9|90 INDEX = ITEMS'";
        // The space after the colon matters: without it the colon in u32:13 would be taken for the
        // separator.
        const auto separator = statement.find(": ");
        if (NextWord(statement) != "write" || separator == std::string_view::npos)
            return Fail(kForm);
        // Searched again because NextWord has taken 'write' off the front of statement, so the
        // offset in separator no longer fits.
        std::string_view trigger = statement.substr(0, statement.find(": "));
        std::string_view action = statement.substr(statement.find(": ") + 2);
        WriteReaction reaction;
        if (const auto after = trigger.find(" after "); after != std::string_view::npos) {
            if (!NumberAs(Trim(trigger.substr(after + 7)), 0xFFFFFFFF, "delay", reaction.afterMs))
                return false;
            trigger = trigger.substr(0, after);
        }
        const auto equals = trigger.find('=');
        if (!NumberAs(Trim(trigger.substr(0, equals)), 0xFFFF, "table number", reaction.writtenTable))
            return false;
        if (equals != std::string_view::npos) {
            if (!Items(trigger.substr(equals + 1)))
                return false;
            // Copied now, because parsing the action refills bytes_. An '=' with no items stores
            // an empty list, which is not the same as leaving written unset.
            reaction.written = bytes_;
        }
        const std::string_view kind = NextWord(action);
        // A scratch drive lets ParseTable and ParseRecord check the action just as they check a
        // plain statement. After a success it holds exactly one entry, so begin() is valid below.
        DriveData target;
        if (kind == "table") {
            if (!ParseTable(target, action))
                return false;
            const auto& [table, entries] = *target.tables.begin();
            reaction.table = table;
            reaction.read = entries.begin()->first;
            reaction.bytes = entries.begin()->second;
        } else if (kind == "record") {
            if (!ParseRecord(target, action))
                return false;
            const bool nine = !target.records9.empty();
            const auto& [index, record] = *(nine ? target.records9 : target.records90).begin();
            reaction.table = nine ? 9 : 90;
            reaction.record = index;
            reaction.bytes.assign(record.begin(), record.end());
        } else {
            return Fail(kForm);
        }
        drive.reactions.push_back(std::move(reaction));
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
        // Zero-filled first, so that a shorter record is padded to its full 60 bytes.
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
        // The difference, taken in 64 bits, is the number of bytes from address to the end of the
        // 32-bit space. At 0xFFFFFFFF it is 1, so two bytes are refused, and the addresses in the
        // loop below cannot wrap.
        if (bytes_.size() > 0x100000000ULL - address)
            return Fail("the bytes run past the end of memory");
        Memory& memory = drive.memory[*space];
        // Stored byte by byte, so overlapping pages merge and the later one wins where they meet.
        for (std::size_t i = 0; i < bytes_.size(); ++i)
            memory[address + static_cast<uint32_t>(i)] = bytes_[i];
        return true;
    }

    Fixture& fixture_;
    Bytes bytes_;
    std::string error_;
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

std::optional<ScheduledFault> ParseScheduledFault(std::string_view text)
{
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::optional<uint64_t> at = emu_host::ParseUnsigned(text.substr(0, colon));
    const std::optional<uint64_t> code = emu_host::ParseUnsigned(text.substr(colon + 1));
    // Checked before the casts, which would cut 0x100000000 down to 0. Whether the code is a
    // listed error is left to FaultCodeProblem, so 100:63 still passes here.
    if (!at || !code || *at > std::numeric_limits<uint32_t>::max() || *code > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return ScheduledFault{static_cast<uint32_t>(*at), static_cast<uint32_t>(*code)};
}

std::string FaultCodeProblem(uint32_t code)
{
    constexpr uint32_t kLastError = 62;
    if (code >= 1 && code <= kLastError)
        return {};
    return "no drive has error " + std::to_string(code) + "; errors run from 1 to " + std::to_string(kLastError);
}

bool ParseFixture(std::string_view text, const std::string& fileName, const FileReader& read, Fixture& fixture,
                  std::string& error)
{
    // Statements without a prefix describe the drive at bus address 0.
    static const emu_host::PrefixRule kPrefix{0, 2, 2, "only the prefix @2 names another drive"};
    // One parser serves the whole text and writes straight into fixture, so when a line fails, the
    // statements before it have already taken effect.
    Parser parser(fixture);
    const emu_host::StatementHandler handle = [&parser](uint8_t address, std::string_view keyword,
                                                        std::string_view rest, std::string& reason) {
        return parser.Statement(address, keyword, rest, reason);
    };
    return emu_host::ParseFixtureLines(text, fileName, read, kPrefix, handle, error);
}

bool LoadFixtureFile(const std::string& path, Fixture& fixture, std::string& error)
{
    return emu_host::LoadFixtureFileWith<Fixture>(path, &ParseFixture, fixture, error);
}

} // namespace dravik_emu
