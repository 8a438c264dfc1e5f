/*
 * Turns the command line into an EmuOptions and later lays its waves over a loaded fixture.
 * ParseEmuOptions looks each option up in a table of handlers; a handler checks its value, stores
 * it and returns false on a bad one, and the loop alone words the error. ParsePair carries the
 * shared "X:Y" syntax of the fault options. ApplyWaveOptions is a second step because it needs the
 * fixture's drives, so it has to run after the fixture is parsed.
 */
#include "emu_options.h"

#include "emu_numbers.h"
#include "wave_option.h"
#include "frame/ds_frame.h"
#include "frame/ds_services.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace solvane_emu {
namespace {

// Ten minutes, the longest silence or delay the fault options take; it also keeps the casts to 32
// bits below lossless.
constexpr int64_t kMaxMs = 600'000;

// "X<separator>Y", both in their ranges; Y may be left out when optional.
bool ParsePair(std::string_view text, char separator, int64_t xMax, int64_t yMin, int64_t yMax, bool yOptional,
               int64_t& x, std::optional<int64_t>& y)
{
    // Without a separator, at is npos and substr gives the whole text, so X is parsed the same way
    // in both forms. X may be 0 here; callers whose X starts at 1 turn 0 away themselves.
    const auto at = text.find(separator);
    const auto first = emu_host::ParseSigned(text.substr(0, at), 0, xMax);
    if (!first)
        return false;
    x = *first;
    // y is left untouched when it is absent, so callers pass an empty optional and test it
    // afterwards.
    if (at == std::string_view::npos)
        return yOptional;
    y = emu_host::ParseSigned(text.substr(at + 1), yMin, yMax);
    return y.has_value();
}

// "A.B.C", three signed 32-bit numbers.
std::optional<ParameterKey> ParseParameterKey(std::string_view text)
{
    ParameterKey key{};
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto dot = text.find('.');
        if ((i + 1 < key.size()) == (dot == std::string_view::npos))
            return std::nullopt;
        const auto number = emu_host::ParseSigned(text.substr(0, dot), std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max());
        if (!number)
            return std::nullopt;
        key[i] = static_cast<int32_t>(*number);
        // The test for npos matters: npos + 1 wraps to 0, and substr would return the same text
        // again.
        text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    }
    return key;
}

// "5:1500" sets 5 answers and 1500 ms. "3" alone leaves silentForMs unset, which stands for
// silence without end. A count of 0 is refused.
bool SetSilentAfter(const std::string& value, LinkFaults& link)
{
    int64_t answers = 0;
    std::optional<int64_t> ms;
    if (!ParsePair(value, ':', std::numeric_limits<int64_t>::max(), 1, kMaxMs, true, answers, ms) || answers == 0)
        return false;
    link.silentAfter = static_cast<std::uint64_t>(answers);
    if (ms)
        link.silentForMs = static_cast<std::uint32_t>(*ms);
    return true;
}

// A missing time is stored as 0, meaning no end. It cannot be confused with a given time, since
// those start at 1. Naming an address again replaces its earlier entry.
bool AddSilentAddress(const std::string& value, LinkFaults& link)
{
    int64_t address = 0;
    std::optional<int64_t> ms;
    if (!ParsePair(value, ':', ds_link::kLastAddress, 1, kMaxMs, true, address, ms) || address == 0)
        return false;
    link.silentAddresses[static_cast<uint8_t>(address)] = static_cast<std::uint32_t>(ms.value_or(0));
    return true;
}

// "40:1" delays the first answer only, by 40 ms. Without the count slowAnswers is not touched. A
// delay of 0 is accepted.
bool SetSlow(const std::string& value, LinkFaults& link)
{
    int64_t ms = 0;
    std::optional<int64_t> answersSlow;
    if (!ParsePair(value, ':', kMaxMs, 1, std::numeric_limits<int64_t>::max(), true, ms, answersSlow))
        return false;
    link.slowMs = static_cast<std::uint32_t>(ms);
    if (answersSlow)
        link.slowAnswers = static_cast<std::uint64_t>(*answersSlow);
    return true;
}

// The second number is required, so *b has a value whenever ParsePair succeeds; "30" alone is a
// bad value.
bool AddRefusal(const std::string& value, AnswerFaults& answers)
{
    int64_t a = 0;
    std::optional<int64_t> b;
    if (!ParsePair(value, ':', std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(),
                   std::numeric_limits<int32_t>::max(), false, a, b))
        return false;
    answers.refused.insert({static_cast<int32_t>(a), static_cast<int32_t>(*b)});
    return true;
}

bool AddTrip(const std::string& value, AnswerFaults& answers)
{
    int64_t address = 0;
    std::optional<int64_t> fault;
    // A trip always has a fault number: the program shows it as the drive's error.
    if (!ParsePair(value, ':', ds_link::kLastAddress, 1, std::numeric_limits<int32_t>::max(), false, address, fault) ||
        address == 0)
        return false;
    answers.trips[static_cast<uint8_t>(address)] = static_cast<int32_t>(*fault);
    return true;
}

bool AddWave(const std::string& value, EmuOptions& options)
{
    // The key is parsed only once the wave itself is good, so an empty key covers both failures
    // and wave is not dereferenced when empty. An amplitude of 2.5 is refused as its whole part is
    // 2; -500 passes.
    const std::optional<emu_host::WaveOption> wave = emu_host::ParseWaveOption(value);
    const std::optional<ParameterKey> key = wave ? ParseParameterKey(wave->channel) : std::nullopt;
    // The drive's values are whole raw units.
    if (!key || wave->amplitude != std::trunc(wave->amplitude))
        return false;
    options.waves.emplace_back(*key, Wave{WaveShape::kSine, wave->periodMs, static_cast<int32_t>(wave->amplitude)});
    return true;
}

// The part before the sign is tried as a service name first and as a number from 1 to 255
// otherwise, so both "READ=111" and "13=92" work. A number need not belong to a known service.
// "FLY=1" is neither and fails.
bool SetAnswerCode(const std::string& value, AnswerFaults& answers)
{
    const auto at = value.find('=');
    if (at == std::string::npos)
        return false;
    const std::string name = value.substr(0, at);
    const ds_link::ServiceSpec* spec = ds_link::FindServiceByName(name);
    const auto number = emu_host::ParseSigned(name, 1, 255);
    const auto code = emu_host::ParseSigned(value.substr(at + 1), 0, 255);
    if ((spec == nullptr && !number) || !code)
        return false;
    const uint8_t service = spec != nullptr ? static_cast<uint8_t>(spec->service) : static_cast<uint8_t>(*number);
    answers.answers[service] = static_cast<uint8_t>(*code);
    return true;
}

// 0 is a real setting, no timing, and differs from leaving baudRate unset.
bool SetBaudRate(const std::string& value, EmuOptions& options)
{
    const auto rate = emu_host::ParseSigned(value, 0, 4'000'000);
    if (rate)
        options.baudRate = static_cast<std::uint32_t>(*rate);
    return rate.has_value();
}

} // namespace

// Stops at the first bad argument, with whatever came before it already stored in options.
bool ParseEmuOptions(const std::vector<std::string>& args, EmuOptions& options, std::string& error)
{
    bool haveLink = false;
    using Handler = std::function<bool(const std::string&)>;
    LinkFaults& link = options.linkFaults;
    AnswerFaults& answers = options.answerFaults;
    // Makes a handler for a count from 1. It holds a reference to a field of options, which
    // outlives the table.
    const auto count = [](std::optional<std::uint64_t>& target) {
        return [&target](const std::string& value) {
            const auto n = emu_host::ParseSigned(value, 1, std::numeric_limits<int64_t>::max());
            if (n)
                target = static_cast<std::uint64_t>(*n);
            return n.has_value();
        };
    };
    // pty is captured by value because it is a parameter of the outer lambda and is gone by the
    // time the handler runs; the rest is captured by reference.
    const auto line = [&](bool pty) {
        return [&, pty](const std::string& value) {
            options.pty = pty;
            options.target = value;
            // True only for the first link with a non-empty name. A second one, of either kind,
            // turns it false, so "--pty a --serial b" is reported as a bad value for --serial.
            haveLink = !haveLink && !value.empty();
            return haveLink;
        };
    };
    const std::map<std::string, Handler> withValue = {
        {"--pty", line(true)},
        {"--serial", line(false)},
        {"--fixture", [&](const std::string& value) { options.fixtures.push_back(value); return true; }},
        {"--log", [&](const std::string& value) { options.logFile = value; return !value.empty(); }},
        {"--baud", [&](const std::string& value) { return SetBaudRate(value, options); }},
        {"--silent-after", [&](const std::string& value) { return SetSilentAfter(value, link); }},
        {"--bad-crc-at", count(link.badCrcAt)},
        {"--silent-address", [&](const std::string& value) { return AddSilentAddress(value, link); }},
        {"--slow", [&](const std::string& value) { return SetSlow(value, link); }},
        {"--refuse", [&](const std::string& value) { return AddRefusal(value, answers); }},
        {"--trip", [&](const std::string& value) { return AddTrip(value, answers); }},
        {"--wave", [&](const std::string& value) { return AddWave(value, options); }},
        {"--answer", [&](const std::string& value) { return SetAnswerCode(value, answers); }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help") {
            // Returns at once: arguments after --help go unread and the check for a link is
            // skipped.
            options.help = true;
            return true;
        }
        if (option == "--new-serial-after-reopen") {
            answers.newSerialAfterReopen = true;
            continue;
        }
        const auto handler = withValue.find(option);
        if (handler == withValue.end()) {
            error = "unknown option " + option;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return false;
        }
        // Takes the next argument as the value whatever it looks like, even when it starts with
        // dashes.
        const std::string& value = args[++i];
        if (!handler->second(value)) {
            error = "bad value for " + option + ": '" + value + "'";
            return false;
        }
    }
    if (!haveLink) {
        error = "give one of --pty LINK or --serial DEVICE";
        return false;
    }
    return true;
}

bool ApplyWaveOptions(const EmuOptions& options, Fixture& fixture, std::string& error)
{
    // Waves are applied in the order given, so a later one for the same parameter wins. When a key
    // is not found, the waves before it are already in the fixture.
    for (const auto& [key, wave] : options.waves) {
        bool found = false;
        for (auto& [address, drive] : fixture.drives) {
            // Checked first because waves[key] would otherwise add an entry to a drive without the
            // parameter.
            if (drive.parameters.contains(key)) {
                drive.waves[key] = wave;
                found = true;
            }
        }
        if (!found) {
            error = "--wave: no drive has parameter " + std::to_string(key[0]) + "." + std::to_string(key[1]) + "." +
                    std::to_string(key[2]);
            return false;
        }
    }
    return true;
}

} // namespace solvane_emu
