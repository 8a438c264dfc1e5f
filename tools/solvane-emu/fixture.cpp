/*
 * Turns fixture text into the data each emulated drive serves. ParseFixture gives the line work to
 * the shared emu_host reader, which calls back with an address, a keyword and the rest of the
 * statement. The callback binds a short-lived StatementReader to that address's DriveData, and
 * Read picks the handler for the keyword. Nothing is remembered between statements except what
 * stands in the Fixture, so order matters: a wave is accepted only once its parameter is there. A
 * handler stores its result only after its whole statement has passed.
 */
#include "fixture.h"

#include "emu_numbers.h"
#include "frame/ds_services.h"

#include "zk/text_encoding/utf8.h"

#include <limits>

namespace solvane_emu {
namespace {

using emu_host::NextWord;
using emu_host::Trim;

// Both limits are int64_t so that the signed and the unsigned spelling fit one range. The later
// cast to int32_t keeps the low 32 bits, so 0x80000000 is stored as -2147483648.
constexpr int64_t kWordMin = std::numeric_limits<int32_t>::min();
// Words may be written as unsigned 32-bit numbers (0xFFFFFFFF for -1).
constexpr int64_t kWordMax = std::numeric_limits<uint32_t>::max();

// One statement of one drive; the first failure leaves its reason.
class StatementReader {
public:
    // Holds references only, so the drive and the reason must outlive the reader; ParseFixture
    // makes one reader per statement and drops it at once.
    StatementReader(DriveData& drive, std::string& reason) : drive_(drive), reason_(reason) {}

    // Keywords match exactly. Only the serial is trimmed here, because its handler looks at the
    // first and last character; the others take their words with NextWord, or trim what is left.
    bool Read(std::string_view keyword, std::string_view rest)
    {
        if (keyword == "drive-id")
            return DriveId(rest);
        if (keyword == "serial")
            return Serial(Trim(rest));
        if (keyword == "param")
            return Param(rest);
        if (keyword == "wave")
            return WaveOf(rest);
        if (keyword == "status")
            return Words(rest, drive_.status, kWordMin, kWordMax, "status");
        if (keyword == "variables")
            return Words(rest, drive_.variables, kWordMin, kWordMax, "variables");
        // These words are stored as uint16_t, so the range stops at 0xFFFF and below 0; 65536 is
        // refused instead of wrapping to 0.
        if (keyword == "info")
            return Words(rest, drive_.info, 0, 0xFFFF, "info");
        if (keyword == "access")
            return Access(rest);
        return Fail("unknown statement '" + std::string(keyword) + "'");
    }

private:
    // Answers false in every case, so that a handler can leave with "return Fail(...)" and set the
    // reason in the same step.
    bool Fail(std::string reason)
    {
        reason_ = std::move(reason);
        return false;
    }

    // Leaves value untouched on failure. A missing word arrives here as empty text and is reported
    // as such, for example "bad address number ''".
    bool Word(std::string_view text, int64_t min, int64_t max, const char* what, int64_t& value)
    {
        const std::optional<int64_t> parsed = emu_host::ParseSigned(text, min, max);
        if (!parsed)
            return Fail(std::string("bad ") + what + " '" + std::string(text) + "'");
        value = *parsed;
        return true;
    }

    // "HEAD = VALUES": the head before "=", the values after it.
    bool Split(std::string_view statement, std::string_view& head, std::string_view& values)
    {
        // Only the first '=' splits; a second one stays in the values and fails there as part of a
        // bad word. Both results are views into the statement, with their blanks still on.
        const auto equals = statement.find('=');
        if (equals == std::string_view::npos)
            return Fail("missing '='");
        head = statement.substr(0, equals);
        values = statement.substr(equals + 1);
        return true;
    }

    // Takes three words off the front of head, which moves forward with each NextWord. For "30 0
    // 1" the key becomes {30, 0, 1} and head is left empty. On failure the key may be half filled,
    // so callers must drop it.
    bool Key(std::string_view& head, ParameterKey& key)
    {
        for (int32_t& number : key) {
            int64_t value = 0;
            // The upper limit is the int32_t maximum and not kWordMax: an address number written
            // 0xFFFFFFFF is refused, unlike a value word.
            if (!Word(NextWord(head), kWordMin, std::numeric_limits<int32_t>::max(), "address number", value))
                return false;
            number = static_cast<int32_t>(value);
        }
        if (!Trim(head).empty())
            return Fail("expected three address numbers A B C");
        return true;
    }

    bool DriveId(std::string_view rest)
    {
        int64_t id = 0;
        // NextWord moves rest past the id, so the check that follows sees only what comes after
        // it.
        if (!Word(NextWord(rest), kWordMin, kWordMax, "drive id", id))
            return false;
        if (!Trim(rest).empty())
            return Fail("expected 'drive-id N'");
        drive_.driveId = static_cast<int32_t>(id);
        return true;
    }

    bool Serial(std::string_view item)
    {
        // The size check comes first because a lone quote is both the front and the back of its
        // text.
        if (item.size() < 2 || item.front() != '"' || item.back() != '"')
            return Fail("serial needs a text in double quotes");
        std::string text;
        for (std::size_t i = 1; i + 1 < item.size(); ++i) {
            // A backslash takes the next character as it is. The bound keeps it from taking the
            // closing quote: "7\"" gives 7", while in "7\" the backslash has only the closing
            // quote after it and stays in the text.
            if (item[i] == '\\' && i + 2 < item.size())
                ++i;
            text += item[i];
        }
        // A zero byte is valid UTF-8, so it needs its own test.
        if (!zk::IsValidUtf8(text) || text.find('\0') != std::string::npos)
            return Fail("serial is not UTF-8 text");
        // Counts bytes after the escapes are resolved, not characters: a letter such as ü takes
        // two of them.
        if (text.size() > ds_link::kMaxSerialBytes)
            return Fail("a serial number holds at most 32 bytes");
        drive_.serial = text;
        return true;
    }

    // Fills a fresh Parameter and stores it at the end, so a failing line leaves an earlier
    // definition alone. Words not given are 0: "1 2 3 = 7" stores 7 and five zeros.
    bool Param(std::string_view statement)
    {
        std::string_view head;
        std::string_view values;
        ParameterKey key{};
        if (!Split(statement, head, values) || !Key(head, key))
            return false;
        Parameter parameter;
        std::size_t count = 0;
        for (std::string_view word = NextWord(values); !word.empty(); word = NextWord(values)) {
            // "ro" is a flag only as the last word. In "ro 1" something follows, so it is read as
            // a number and fails with "bad word 'ro'". The test stands before the count check so
            // that "ro" can follow six full words.
            if (word == "ro" && Trim(values).empty()) {
                parameter.readOnly = true;
                break;
            }
            if (count == parameter.words.size())
                return Fail("a parameter has six words");
            int64_t value = 0;
            if (!Word(word, kWordMin, kWordMax, "word", value))
                return false;
            parameter.words[count++] = static_cast<int32_t>(value);
        }
        // Replaces the whole parameter and merges nothing; its wave goes too, so a wave line has
        // to come after the last definition of its parameter.
        drive_.parameters[key] = parameter;
        drive_.waves.erase(key);
        return true;
    }

    bool WaveOf(std::string_view statement)
    {
        std::string_view head;
        std::string_view values;
        ParameterKey key{};
        if (!Split(statement, head, values) || !Key(head, key))
            return false;
        // Looks only in this drive's parameters; the same key on another address does not count.
        if (!drive_.parameters.contains(key))
            return Fail("a wave needs its parameter first");
        const std::string_view shape = NextWord(values);
        Wave wave;
        if (shape == "sine")
            wave.shape = WaveShape::kSine;
        else if (shape == "ramp")
            wave.shape = WaveShape::kRamp;
        else if (shape == "square")
            wave.shape = WaveShape::kSquare;
        else
            return Fail("waves are sine, ramp or square");
        int64_t period = 0;
        int64_t amplitude = 0;
        // The || keeps the order: the period is taken before the amplitude, and a bad period is
        // the one reported. The period runs from 1 ms to one hour, which fits uint32_t.
        if (!Word(NextWord(values), 1, 3'600'000, "period", period) ||
            !Word(NextWord(values), kWordMin, std::numeric_limits<int32_t>::max(), "amplitude", amplitude))
            return false;
        if (!Trim(values).empty())
            return Fail("expected 'wave A B C = SHAPE PERIOD_MS AMPLITUDE'");
        wave.periodMs = static_cast<uint32_t>(period);
        wave.amplitude = static_cast<int32_t>(amplitude);
        drive_.waves[key] = wave;
        return true;
    }

    // T and N come from the target array, so the count check and its message follow the array's
    // size. A short list is filled up with zeros and still replaces the whole row: after "status =
    // 1 0 5" the other six words are 0, whatever stood there before.
    template <typename T, std::size_t N>
    bool Words(std::string_view statement, std::array<T, N>& words, int64_t min, int64_t max, const char* what)
    {
        std::string_view head;
        std::string_view values;
        if (!Split(statement, head, values))
            return false;
        if (!Trim(head).empty())
            return Fail(std::string("expected '") + what + " = WORDS'");
        std::array<T, N> read{};
        std::size_t count = 0;
        for (std::string_view word = NextWord(values); !word.empty(); word = NextWord(values)) {
            if (count == N)
                return Fail(std::string(what) + " has " + std::to_string(N) + " words");
            int64_t value = 0;
            if (!Word(word, min, max, "word", value))
                return false;
            read[count++] = static_cast<T>(value);
        }
        // Assigned only now, so a bad word in the middle keeps the old row whole.
        words = read;
        return true;
    }

    // Like Words, but for a list whose length is part of the data: it holds just the words given.
    // "access =" with nothing after it stores an empty list, and a later access line replaces an
    // earlier one.
    bool Access(std::string_view statement)
    {
        std::string_view head;
        std::string_view values;
        if (!Split(statement, head, values))
            return false;
        if (!Trim(head).empty())
            return Fail("expected 'access = WORDS'");
        std::vector<int32_t> access;
        for (std::string_view word = NextWord(values); !word.empty(); word = NextWord(values)) {
            if (access.size() == ds_link::kMaxListPairs)
                return Fail("the access list holds at most 4096 words");
            int64_t value = 0;
            if (!Word(word, kWordMin, kWordMax, "word", value))
                return false;
            access.push_back(static_cast<int32_t>(value));
        }
        drive_.access = std::move(access);
        return true;
    }

    DriveData& drive_;
    std::string& reason_;
};

} // namespace

// Writes straight into fixture and rolls nothing back, so statements applied before a bad line
// stay in it.
bool ParseFixture(std::string_view text, const std::string& fileName, const emu_host::FileReader& read,
                  Fixture& fixture, std::string& error)
{
    static const emu_host::PrefixRule kPrefix{ds_link::kFirstAddress, ds_link::kFirstAddress, ds_link::kLastAddress,
                                              "the prefix @N names a drive address from 1 to 63"};
    const emu_host::StatementHandler handle = [&fixture](uint8_t address, std::string_view keyword,
                                                         std::string_view rest, std::string& reason) {
        // operator[] creates the drive the first time its address is used, so any statement is
        // enough to bring a drive into being, with zeros for all it does not set.
        return StatementReader(fixture.drives[address], reason).Read(keyword, rest);
    };
    return emu_host::ParseFixtureLines(text, fileName, read, kPrefix, handle, error);
}

bool LoadFixtureFile(const std::string& path, Fixture& fixture, std::string& error)
{
    return emu_host::LoadFixtureFileWith<Fixture>(path, &ParseFixture, fixture, error);
}

} // namespace solvane_emu
