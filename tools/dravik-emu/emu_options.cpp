#include "emu_options.h"

#include "emu_numbers.h"
#include "wave_option.h"

namespace dravik_emu {
namespace {

constexpr std::uint32_t kMaxFlashBytes = 16u << 20;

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
    const auto at = text.find(':');
    if (!ParseNumber<std::uint64_t>(text.substr(0, at), UINT64_MAX, count) || count == 0)
        return false;
    return at == std::string_view::npos || ParseNumber<std::uint32_t>(text.substr(at + 1), 600'000, ms);
}

} // namespace

bool ParseEmuOptions(const std::vector<std::string>& args, EmuOptions& options, std::string& error)
{
    bool haveLink = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        const bool hasValue = i + 1 < args.size();
        const std::string value = hasValue ? args[i + 1] : std::string();
        auto needValue = [&]() {
            if (!hasValue)
                error = option + " needs a value";
            else
                ++i;
            return hasValue;
        };
        auto count = [&](std::optional<std::uint64_t>& target) {
            std::uint64_t n = 0;
            if (!needValue())
                return false;
            if (!ParseNumber<std::uint64_t>(value, UINT64_MAX, n) || n == 0) {
                error = option + " takes a count from 1";
                return false;
            }
            target = n;
            return true;
        };
        if (option == "--help") {
            options.help = true;
            return true;
        }
        if (option == "--pty" || option == "--serial" || option == "--tcp") {
            if (haveLink) {
                error = "one of --pty, --serial and --tcp";
                return false;
            }
            if (!needValue())
                return false;
            haveLink = true;
            options.kind = option == "--pty" ? LinkKind::kPty : option == "--serial" ? LinkKind::kSerial : LinkKind::kTcp;
            options.target = value;
            if (options.kind == LinkKind::kTcp && !ParseNumber<uint16_t>(value, UINT16_MAX, options.port)) {
                error = "--tcp takes a port number";
                return false;
            }
        } else if (option == "--fixture") {
            if (!needValue())
                return false;
            options.fixtures.push_back(value);
            // Further files up to the next option belong to it too.
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                options.fixtures.push_back(args[++i]);
        } else if (option == "--baud") {
            std::uint32_t rate = 0;
            if (!needValue() || !ParseNumber<std::uint32_t>(value, 4'000'000, rate)) {
                error = "--baud takes a rate, 0 for none";
                return false;
            }
            options.baudRate = rate;
        } else if (option == "--log") {
            if (!needValue())
                return false;
            options.logFile = value;
        } else if (option == "--drop-after" || option == "--flood-after") {
            const bool drop = option == "--drop-after";
            LinkFaults& faults = options.linkFaults;
            std::uint64_t answers = 0;
            if (!needValue() || !ParseCountAndMs(value, answers, drop ? faults.dropMs : faults.floodMs)) {
                error = option + " takes N or N:MS, N from 1";
                return false;
            }
            (drop ? faults.dropAfter : faults.floodAfter) = answers;
        } else if (option == "--stall-after") {
            if (!count(options.linkFaults.stallAfter))
                return false;
        } else if (option == "--bad-crc-at") {
            if (!count(options.linkFaults.badCrcAt))
                return false;
        } else if (option == "--bad-crc-record") {
            std::uint16_t index = 0;
            if (!needValue() || !ParseNumber<std::uint16_t>(value, 0x3FF, index)) {
                error = "--bad-crc-record takes a record index up to 1023";
                return false;
            }
            options.linkFaults.badCrcRecord = index;
        } else if (option == "--login-required") {
            if (!needValue() || (value != "once" && value != "always")) {
                error = "--login-required takes once or always";
                return false;
            }
            options.answerFaults.login = value == "once" ? LoginRequirement::kOnce : LoginRequirement::kAlways;
        } else if (option == "--slow") {
            const std::string_view text(value);
            const auto at = text.find(':');
            std::uint64_t answers = 0;
            if (!needValue() || !ParseNumber<std::uint32_t>(text.substr(0, at), 600'000, options.linkFaults.slowMs)
                || (at != std::string_view::npos
                    && (!ParseNumber<std::uint64_t>(text.substr(at + 1), UINT64_MAX, answers) || answers == 0))) {
                error = "--slow takes MS or MS:ANSWERS";
                return false;
            }
            if (at != std::string_view::npos)
                options.linkFaults.slowAnswers = answers;
        } else if (option == "--slow-pages") {
            if (!needValue() || !ParseNumber<std::uint32_t>(value, 600'000, options.linkFaults.slowPagesMs)) {
                error = "--slow-pages takes MS";
                return false;
            }
        } else if (option == "--new-identity-after-reconnect") {
            options.answerFaults.newIdentityAfterReconnect = true;
        } else if (option == "--short") {
            uint16_t table = 0;
            std::optional<uint8_t> bytes;
            if (!needValue() || !ParsePair(value, ':', table, bytes)) {
                error = "--short takes TABLE or TABLE:BYTES";
                return false;
            }
            options.answerFaults.shortTables[table] = bytes;
        } else if (option == "--answer") {
            uint16_t table = 0;
            std::optional<uint8_t> code;
            if (!needValue() || !ParsePair(value, '=', table, code) || !code) {
                error = "--answer takes TABLE=CODE";
                return false;
            }
            options.answerFaults.answerCodes[table] = *code;
        } else if (option == "--fault-at-ms") {
            const std::optional<ScheduledFault> fault = needValue() ? ParseScheduledFault(value) : std::nullopt;
            if (!fault) {
                error = "--fault-at-ms takes T:CODE";
                return false;
            }
            options.faults.push_back(*fault);
        } else if (option == "--wave") {
            const std::optional<emu_host::WaveOption> wave =
                needValue() ? emu_host::ParseWaveOption(value) : std::nullopt;
            uint16_t table = 0;
            // Table 1 is the oscilloscope and 3 the commands: neither holds a value.
            if (!wave || !ParseNumber<uint16_t>(wave->channel, UINT8_MAX, table) || table < 2 || table == 3) {
                error = "--wave takes TABLE=sine:AMPL:PERIOD_MS, a table from 2 to 255 but 3";
                return false;
            }
            options.waves[table] = {wave->amplitude, wave->periodMs};
        } else if (option == "--fail-page") {
            const std::string_view text(value);
            const auto at = text.find(':');
            uint8_t set = 0;
            uint8_t block = 0;
            if (!needValue() || at == std::string_view::npos || !ParseNumber<uint8_t>(text.substr(0, at), 4, set) ||
                !ParseNumber<uint8_t>(text.substr(at + 1), 124, block)) {
                error = "--fail-page takes S:B, set up to 4, block up to 124";
                return false;
            }
            options.answerFaults.failPages.emplace_back(set, block);
        } else if (option == "--refuse-write") {
            const std::string_view text(value);
            const auto at = text.find(':');
            std::uint16_t index = 0;
            std::uint64_t n = 0;
            if (!needValue() || at == std::string_view::npos ||
                !ParseNumber<std::uint16_t>(text.substr(0, at), 0x3FF, index) ||
                !ParseNumber<std::uint64_t>(text.substr(at + 1), UINT64_MAX, n) || n == 0) {
                error = "--refuse-write takes INDEX:N, a record index up to 1023 and a count from 1";
                return false;
            }
            options.answerFaults.refusedWrites.insert({index, n});
        } else if (option == "--tftp-root") {
            if (!needValue())
                return false;
            options.tftpRoot = value;
        } else if (option == "--loader") {
            options.loader.enabled = true;
        } else if (option == "--restart-ms" || option == "--erase-ms") {
            std::uint32_t& ms = option == "--restart-ms" ? options.loader.restartMs : options.loader.eraseMs;
            if (!needValue() || !ParseNumber<std::uint32_t>(value, 600'000, ms)) {
                error = option + " takes milliseconds up to ten minutes";
                return false;
            }
        } else if (option == "--flash-range") {
            const std::string_view text(value);
            const auto at = text.find(':');
            LoaderOptions& loader = options.loader;
            if (!needValue() || at == std::string_view::npos ||
                !ParseNumber<std::uint32_t>(text.substr(0, at), UINT32_MAX, loader.flashStart) ||
                !ParseNumber<std::uint32_t>(text.substr(at + 1), UINT32_MAX, loader.flashEnd) ||
                loader.flashEnd <= loader.flashStart || loader.flashEnd - loader.flashStart > kMaxFlashBytes) {
                error = "--flash-range takes A:B, B above A, at most 16 MiB";
                return false;
            }
        } else if (option == "--flash-dump") {
            if (!needValue())
                return false;
            options.loader.dumpFile = value;
        } else if (option == "--fail-write-at") {
            std::uint32_t address = 0;
            if (!needValue() || !ParseNumber<std::uint32_t>(value, UINT32_MAX, address)) {
                error = "--fail-write-at takes an address";
                return false;
            }
            options.loader.failWriteAt = address;
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    if (!haveLink) {
        error = "one of --pty, --serial and --tcp is needed";
        return false;
    }
    // The default drive is a whole drive: its firmware can be updated over
    // the line and over TFTP.
    if (options.fixtures.empty()) {
        options.loader.enabled = true;
        if (options.tftpRoot.empty())
            options.tftpRoot = kDefaultTftpRoot;
    }
    return true;
}

} // namespace dravik_emu
