/*
 * Turns the command line into an EmuOptions, or stops at the first bad option with a reason.
 * ParseEmuOptions walks the arguments and offers each option to four group parsers in turn until
 * one claims it. They share an OptionWalk, whose references let them move the index past a value,
 * fill the options and set the error. Single values are checked during the walk; the need for a
 * link and the defaults that depend on having no fixtures are settled after it, since options come
 * in any order. On failure the options keep whatever was read so far.
 */
#include "emu_options.h"

#include "emu_numbers.h"
#include "wave_option.h"

namespace dravik_emu {
namespace {

// 16u << 20 is 16,777,216 bytes, the widest span that --flash-range accepts.
constexpr std::uint32_t kMaxFlashBytes = 16u << 20;

// The comparison with max comes before the cast, so 65536 for a uint16_t is refused instead of
// wrapping to 0. value is left as it was on failure, which lets callers pass a field that already
// holds a default.
template <typename T>
bool ParseNumber(std::string_view text, T max, T& value)
{
    const std::optional<std::uint64_t> parsed = emu_host::ParseUnsigned(text);
    if (!parsed || *parsed > max)
        return false;
    value = static_cast<T>(*parsed);
    return true;
}

// "TABLE<separator>VALUE", the value optional when allowed.
bool ParsePair(std::string_view text, char separator, uint16_t& table, std::optional<uint8_t>& value)
{
    // Without a separator, at is npos and substr(0, npos) is the whole text: a bare 104 is read as
    // the table and value stays empty. Once the separator is there a value has to follow, so
    // "104:" fails on the empty rest.
    const auto at = text.find(separator);
    if (!ParseNumber<uint16_t>(text.substr(0, at), UINT16_MAX, table))
        return false;
    if (at == std::string_view::npos)
        return true;
    uint8_t number = 0;
    if (!ParseNumber<uint8_t>(text.substr(at + 1), UINT8_MAX, number))
        return false;
    value = number;
    return true;
}

// "N" or "N:MS": a count from 1, then milliseconds up to ten minutes.
bool ParseCountAndMs(std::string_view text, std::uint64_t& count, std::uint32_t& ms)
{
    // 2:500 gives count 2 and ms 500, while a bare 2 leaves ms as the caller had it. count is
    // written even when it is 0 and therefore refused.
    const auto at = text.find(':');
    if (!ParseNumber<std::uint64_t>(text.substr(0, at), UINT64_MAX, count) || count == 0)
        return false;
    return at == std::string_view::npos || ParseNumber<std::uint32_t>(text.substr(at + 1), 600'000, ms);
}

// kNotMine passes the option on to the next group parser; the other two end the search. kRefused
// comes with the error already set, which ParseEmuOptions hands on unchanged.
enum class OptionRead { kNotMine, kTaken, kRefused };

// The walk over the arguments at one option: its value is the next
// argument, which NeedValue takes.
struct OptionWalk {
    const std::vector<std::string>& args;
    // The loop index of ParseEmuOptions itself: moving it here makes the loop skip the value of an
    // option.
    std::size_t& i;
    const std::string& option;
    // Filled before the index moves, with an empty string when no argument follows, so it means
    // something only once NeedValue has returned true.
    const std::string& value;
    EmuOptions& options;
    std::string& error;
    // Outlives the single option, unlike the walk, so that a second link option can be noticed.
    bool& haveLink;

    // Call this once for an option that has a value: without the call the value would be read as
    // the next option, and a second call would swallow one argument more. The look of the value is
    // not checked, so in "--log --slow" the second word becomes the file name.
    bool NeedValue()
    {
        const bool hasValue = i + 1 < args.size();
        if (!hasValue)
            error = option + " needs a value";
        else
            ++i;
        return hasValue;
    }
    // target changes only on success, so an empty target keeps meaning that the option was not
    // given.
    bool Count(std::optional<std::uint64_t>& target)
    {
        std::uint64_t n = 0;
        if (!NeedValue())
            return false;
        if (!ParseNumber<std::uint64_t>(value, UINT64_MAX, n) || n == 0) {
            error = option + " takes a count from 1";
            return false;
        }
        target = n;
        return true;
    }
};

// The line, the fixtures, the log and the TFTP root.
OptionRead ParseLinkOption(OptionWalk& walk)
{
    if (walk.option == "--pty" || walk.option == "--serial" || walk.option == "--tcp") {
        // Refuses the same link option given twice as well as two different ones.
        if (walk.haveLink) {
            walk.error = "one of --pty, --serial and --tcp";
            return OptionRead::kRefused;
        }
        if (!walk.NeedValue())
            return OptionRead::kRefused;
        walk.haveLink = true;
        walk.options.kind = walk.option == "--pty"      ? LinkKind::kPty
                            : walk.option == "--serial" ? LinkKind::kSerial
                                                        : LinkKind::kTcp;
        walk.options.target = walk.value;
        // target keeps the text for all three kinds; TCP also needs it as a number. "0x1F90" gives
        // port 8080, and port 0 is accepted.
        if (walk.options.kind == LinkKind::kTcp && !ParseNumber<uint16_t>(walk.value, UINT16_MAX, walk.options.port)) {
            walk.error = "--tcp takes a port number";
            return OptionRead::kRefused;
        }
    } else if (walk.option == "--fixture") {
        if (!walk.NeedValue())
            return OptionRead::kRefused;
        // The first file is taken whatever it looks like; only the further ones stop at a leading
        // "--". "--fixture a b --log f" gives the fixtures a and b.
        walk.options.fixtures.push_back(walk.value);
        // Further files up to the next option belong to it too.
        while (walk.i + 1 < walk.args.size() && walk.args[walk.i + 1].rfind("--", 0) != 0)
            walk.options.fixtures.push_back(walk.args[++walk.i]);
    } else if (walk.option == "--baud") {
        std::uint32_t rate = 0;
        // The || skips the parsing when there is no value. The message below then replaces the one
        // from NeedValue, so a missing rate and a bad one are reported alike.
        if (!walk.NeedValue() || !ParseNumber<std::uint32_t>(walk.value, 4'000'000, rate)) {
            walk.error = "--baud takes a rate, 0 for none";
            return OptionRead::kRefused;
        }
        walk.options.baudRate = rate;
    } else if (walk.option == "--byte-pace") {
        walk.options.paceStyle = emu_host::PaceStyle::kByteByByte;
    } else if (walk.option == "--log") {
        if (!walk.NeedValue())
            return OptionRead::kRefused;
        walk.options.logFile = walk.value;
    } else if (walk.option == "--tftp-root") {
        if (!walk.NeedValue())
            return OptionRead::kRefused;
        walk.options.tftpRoot = walk.value;
    } else {
        return OptionRead::kNotMine;
    }
    return OptionRead::kTaken;
}

// The faults of the line: drops, floods, stalls, bad checksums and slow answers.
OptionRead ParseLinkFaultOption(OptionWalk& walk)
{
    LinkFaults& faults = walk.options.linkFaults;
    if (walk.option == "--drop-after" || walk.option == "--flood-after") {
        // drop selects both fields to fill: "--drop-after 3:500" sets dropAfter to 3 and dropMs to
        // 500. Without the ":500", dropMs keeps the value it had.
        const bool drop = walk.option == "--drop-after";
        std::uint64_t answers = 0;
        if (!walk.NeedValue() || !ParseCountAndMs(walk.value, answers, drop ? faults.dropMs : faults.floodMs)) {
            walk.error = walk.option + " takes N or N:MS, N from 1";
            return OptionRead::kRefused;
        }
        (drop ? faults.dropAfter : faults.floodAfter) = answers;
    } else if (walk.option == "--stall-after") {
        if (!walk.Count(faults.stallAfter))
            return OptionRead::kRefused;
    } else if (walk.option == "--bad-crc-at") {
        if (!walk.Count(faults.badCrcAt))
            return OptionRead::kRefused;
    } else if (walk.option == "--bad-crc-record") {
        std::uint16_t index = 0;
        if (!walk.NeedValue() || !ParseNumber<std::uint16_t>(walk.value, 0x3FF, index)) {
            walk.error = "--bad-crc-record takes a record index up to 1023";
            return OptionRead::kRefused;
        }
        faults.badCrcRecord = index;
    } else if (walk.option == "--slow") {
        // With no argument left this text is empty and at is npos; NeedValue, first in the
        // condition, then refuses before anything is parsed.
        const std::string_view text(walk.value);
        const auto at = text.find(':');
        std::uint64_t answers = 0;
        // 250:3 gives slowMs 250 and slowAnswers 3. A bare 250 is enough too and leaves
        // slowAnswers untouched, but a colon followed by nothing or by 0 is refused.
        if (!walk.NeedValue() || !ParseNumber<std::uint32_t>(text.substr(0, at), 600'000, faults.slowMs)
            || (at != std::string_view::npos
                && (!ParseNumber<std::uint64_t>(text.substr(at + 1), UINT64_MAX, answers) || answers == 0))) {
            walk.error = "--slow takes MS or MS:ANSWERS";
            return OptionRead::kRefused;
        }
        if (at != std::string_view::npos)
            faults.slowAnswers = answers;
    } else if (walk.option == "--slow-pages") {
        if (!walk.NeedValue() || !ParseNumber<std::uint32_t>(walk.value, 600'000, faults.slowPagesMs)) {
            walk.error = "--slow-pages takes MS";
            return OptionRead::kRefused;
        }
    } else {
        return OptionRead::kNotMine;
    }
    return OptionRead::kTaken;
}

// The faults of the drive's answers.
OptionRead ParseAnswerFaultOption(OptionWalk& walk)
{
    AnswerFaults& answerFaults = walk.options.answerFaults;
    if (walk.option == "--login-required") {
        if (!walk.NeedValue() || (walk.value != "once" && walk.value != "always")) {
            walk.error = "--login-required takes once or always";
            return OptionRead::kRefused;
        }
        answerFaults.login = walk.value == "once" ? LoginRequirement::kOnce : LoginRequirement::kAlways;
    } else if (walk.option == "--new-identity-after-reconnect") {
        answerFaults.newIdentityAfterReconnect = true;
    } else if (walk.option == "--short") {
        uint16_t table = 0;
        std::optional<uint8_t> bytes;
        if (!walk.NeedValue() || !ParsePair(walk.value, ':', table, bytes)) {
            walk.error = "--short takes TABLE or TABLE:BYTES";
            return OptionRead::kRefused;
        }
        // A later --short for the same table replaces the earlier one, even by an empty byte
        // count.
        answerFaults.shortTables[table] = bytes;
    } else if (walk.option == "--answer") {
        uint16_t table = 0;
        std::optional<uint8_t> code;
        // ParsePair accepts a table without a value, so the last test is what makes CODE
        // compulsory here.
        if (!walk.NeedValue() || !ParsePair(walk.value, '=', table, code) || !code) {
            walk.error = "--answer takes TABLE=CODE";
            return OptionRead::kRefused;
        }
        answerFaults.answerCodes[table] = *code;
    } else if (walk.option == "--fault-at-ms") {
        // A missing value also ends as nullopt, so one check covers it together with a value that
        // cannot be read.
        const std::optional<ScheduledFault> fault = walk.NeedValue() ? ParseScheduledFault(walk.value) : std::nullopt;
        if (!fault) {
            walk.error = "--fault-at-ms takes T:CODE";
            return OptionRead::kRefused;
        }
        // The form is right at this point, but the code may still be one that no drive has: 0:63
        // gets as far as this and is refused with its own message.
        if (const std::string problem = FaultCodeProblem(fault->code); !problem.empty()) {
            walk.error = "--fault-at-ms: " + problem;
            return OptionRead::kRefused;
        }
        walk.options.faults.push_back(*fault);
    } else if (walk.option == "--wave") {
        const std::optional<emu_host::WaveOption> wave =
            walk.NeedValue() ? emu_host::ParseWaveOption(walk.value) : std::nullopt;
        // The channel is still text, so the table may be given in hex: 0x4B is table 75. UINT8_MAX
        // sets the upper limit, and the test for less than 2 refuses table 0 along with 1.
        uint16_t table = 0;
        // Table 1 is the oscilloscope and 3 the commands: neither holds a value.
        if (!wave || !ParseNumber<uint16_t>(wave->channel, UINT8_MAX, table) || table < 2 || table == 3) {
            walk.error = "--wave takes TABLE=sine:AMPL:PERIOD_MS, a table from 2 to 255 but 3";
            return OptionRead::kRefused;
        }
        walk.options.waves[table] = {wave->amplitude, wave->periodMs};
    } else if (walk.option == "--fail-page") {
        const std::string_view text(walk.value);
        const auto at = text.find(':');
        uint8_t set = 0;
        uint8_t block = 0;
        // The npos test has to come before substr(at + 1): npos + 1 wraps to 0, and the whole text
        // would then be read as the block. 3:0x10 gives set 3 and block 16.
        if (!walk.NeedValue() || at == std::string_view::npos || !ParseNumber<uint8_t>(text.substr(0, at), 4, set) ||
            !ParseNumber<uint8_t>(text.substr(at + 1), 124, block)) {
            walk.error = "--fail-page takes S:B, set up to 4, block up to 124";
            return OptionRead::kRefused;
        }
        answerFaults.failPages.emplace_back(set, block);
    } else if (walk.option == "--refuse-write") {
        const std::string_view text(walk.value);
        const auto at = text.find(':');
        std::uint16_t index = 0;
        std::uint64_t n = 0;
        if (!walk.NeedValue() || at == std::string_view::npos ||
            !ParseNumber<std::uint16_t>(text.substr(0, at), 0x3FF, index) ||
            !ParseNumber<std::uint64_t>(text.substr(at + 1), UINT64_MAX, n) || n == 0) {
            walk.error = "--refuse-write takes INDEX:N, a record index up to 1023 and a count from 1";
            return OptionRead::kRefused;
        }
        // Each different pair is kept, so 1:2 and 1:5 both stand for record 1, while a repeated
        // pair changes nothing.
        answerFaults.refusedWrites.insert({index, n});
    } else {
        return OptionRead::kNotMine;
    }
    return OptionRead::kTaken;
}

// The firmware loader.
OptionRead ParseLoaderOption(OptionWalk& walk)
{
    if (walk.option == "--loader") {
        walk.options.loader.enabled = true;
    } else if (walk.option == "--restart-ms" || walk.option == "--erase-ms") {
        // ms refers to the field in the options, so a value that parses is stored without a
        // further assignment.
        std::uint32_t& ms = walk.option == "--restart-ms" ? walk.options.loader.restartMs : walk.options.loader.eraseMs;
        if (!walk.NeedValue() || !ParseNumber<std::uint32_t>(walk.value, 600'000, ms)) {
            walk.error = walk.option + " takes milliseconds up to ten minutes";
            return OptionRead::kRefused;
        }
    } else if (walk.option == "--flash-range") {
        const std::string_view text(walk.value);
        const auto at = text.find(':');
        LoaderOptions& loader = walk.options.loader;
        // B above A is settled before the subtraction, which is unsigned and would wrap for a B
        // below A. 0x1000:0x2000 spans 4096 bytes; 0:0x1000000 is exactly 16 MiB and still passes.
        if (!walk.NeedValue() || at == std::string_view::npos ||
            !ParseNumber<std::uint32_t>(text.substr(0, at), UINT32_MAX, loader.flashStart) ||
            !ParseNumber<std::uint32_t>(text.substr(at + 1), UINT32_MAX, loader.flashEnd) ||
            loader.flashEnd <= loader.flashStart || loader.flashEnd - loader.flashStart > kMaxFlashBytes) {
            walk.error = "--flash-range takes A:B, B above A, at most 16 MiB";
            return OptionRead::kRefused;
        }
    } else if (walk.option == "--flash-dump") {
        if (!walk.NeedValue())
            return OptionRead::kRefused;
        walk.options.loader.dumpFile = walk.value;
    } else if (walk.option == "--fail-write-at") {
        std::uint32_t address = 0;
        if (!walk.NeedValue() || !ParseNumber<std::uint32_t>(walk.value, UINT32_MAX, address)) {
            walk.error = "--fail-write-at takes an address";
            return OptionRead::kRefused;
        }
        walk.options.loader.failWriteAt = address;
    } else {
        return OptionRead::kNotMine;
    }
    return OptionRead::kTaken;
}

} // namespace

bool ParseEmuOptions(const std::vector<std::string>& args, EmuOptions& options, std::string& error)
{
    bool haveLink = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help") {
            // Leaves ahead of the link check, so --help is accepted on its own.
            options.help = true;
            return true;
        }
        // An empty argument and a missing one look the same in this string, which is why NeedValue
        // goes by the number of arguments instead.
        const std::string value = i + 1 < args.size() ? args[i + 1] : std::string();
        OptionWalk walk{args, i, option, value, options, error, haveLink};
        OptionRead read = OptionRead::kNotMine;
        // No option belongs to two groups, so the order of the parsers has no effect on the
        // result. Once one has claimed or refused the option, the remaining rounds call nothing.
        for (const auto parse : {ParseLinkOption, ParseLinkFaultOption, ParseAnswerFaultOption, ParseLoaderOption}) {
            if (read == OptionRead::kNotMine)
                read = parse(walk);
        }
        if (read == OptionRead::kRefused)
            return false;
        if (read == OptionRead::kNotMine) {
            error = "unknown option " + option;
            return false;
        }
    }
    // Only now is it certain that no link was given, as it may be the last option.
    if (!haveLink) {
        error = "one of --pty, --serial and --tcp is needed";
        return false;
    }
    // The default drive is a whole drive: its firmware can be updated over
    // the line and over TFTP.
    if (options.fixtures.empty()) {
        // One --fixture switches both defaults off, and the loader then needs --loader. Without
        // fixtures, a folder given with --tftp-root still goes before the default one.
        options.loader.enabled = true;
        if (options.tftpRoot.empty())
            options.tftpRoot = kDefaultTftpRoot;
    }
    return true;
}

} // namespace dravik_emu
