/*
 * Checks ParseEmuOptions from an argument list to the filled options or the exact error text,
 * mostly over tables of good and bad values. Each command line gets a fresh EmuOptions, because a
 * refused one may leave some fields set. The argument lists written out here carry --tcp or --pty,
 * since the parser refuses a command line without a link; port 0 serves where the link itself does
 * not matter. The last test passes the parser and the help texts to shared helpers.
 */
#include "emu_help.h"
#include "emu_options.h"
#include "support/program_help.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using dravik_emu::EmuOptions;
using dravik_emu::ParseEmuOptions;

TEST(EmuOptions, TcpPortInEveryFormTheOptionTakes)
{
    struct Case {
        std::string port;
        // Empty for a port that has to be refused.
        std::optional<std::uint16_t> parsed;
    };
    // 65535 is the last value of a uint16_t and 65536 the first beyond it. The sign, the leading
    // space and the trailing letter fail because the text has to be digits throughout. The empty
    // string is still an argument, so it counts as a bad number and not as a missing value.
    const Case cases[] = {
        {"0", 0},
        {"5020", 5020},
        {"0x1F90", 8080},
        {"65535", 65535},
        {"65536", std::nullopt},
        {"-1", std::nullopt},
        {" 80", std::nullopt},
        {"80x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        EmuOptions options;
        std::string error;
        const bool ok = ParseEmuOptions({"--tcp", c.port}, options, error);
        // Has to stop the test on a mismatch: an accepted port that should be refused would
        // otherwise dereference an empty c.parsed below.
        ASSERT_EQ(ok, c.parsed.has_value()) << error;
        if (ok) {
            EXPECT_EQ(options.port, *c.parsed);
        } else {
            EXPECT_EQ(error, "--tcp takes a port number");
        }
    }
}

TEST(EmuOptions, FaultsAtTimesAddUp)
{
    EmuOptions options;
    std::string error;
    ASSERT_TRUE(ParseEmuOptions({"--tcp", "0", "--fault-at-ms", "1500:0x2A", "--fault-at-ms", "0:7"}, options, error))
        << error;
    // The faults stay in the order given, not sorted by time; 0x2A is 42.
    EXPECT_EQ(options.faults, (std::vector<dravik_emu::ScheduledFault>{{1500, 42}, {0, 7}}));
    // These fail on the form T:CODE, before the range of codes is looked at. 4294967296 is 2 to
    // the power of 32, one more than 32 bits hold.
    for (const std::string bad : {"1500", ":7", "1500:", "x:7", "1500:4294967296"}) {
        EmuOptions rejected;
        EXPECT_FALSE(ParseEmuOptions({"--tcp", "0", "--fault-at-ms", bad}, rejected, error)) << bad;
        EXPECT_EQ(error, "--fault-at-ms takes T:CODE");
    }
    // Errors are the bits 0 to 30 of the two error words: 1 to 62.
    for (const auto& [bad, message] : {std::pair<std::string, std::string>{"0:0", "no drive has error 0"},
                                       {"0:63", "no drive has error 63"},
                                       {"0:0x100", "no drive has error 256"}}) {
        EmuOptions rejected;
        EXPECT_FALSE(ParseEmuOptions({"--tcp", "0", "--fault-at-ms", bad}, rejected, error)) << bad;
        EXPECT_EQ(error, "--fault-at-ms: " + message + "; errors run from 1 to 62");
    }
    // Both ends of the range are still errors that a drive has.
    EmuOptions bounds;
    EXPECT_TRUE(ParseEmuOptions({"--tcp", "0", "--fault-at-ms", "0:1", "--fault-at-ms", "0:62"}, bounds, error))
        << error;
}

TEST(EmuOptions, RefusedWritesNameARecordAndTheWriteCountedFromOne)
{
    EmuOptions options;
    std::string error;
    ASSERT_TRUE(ParseEmuOptions({"--tcp", "0", "--refuse-write", "1:2", "--refuse-write", "0x3FF:1"}, options, error))
        << error;
    EXPECT_EQ(options.answerFaults.refusedWrites,
              (std::set<std::pair<std::uint16_t, std::uint64_t>>{{1, 2}, {0x3FF, 1}}));
    // 1024 is one above 0x3FF. 1:2:3 is split at its first colon, and the rest, 2:3, is not a
    // number.
    for (const std::string bad : {"1", "1:0", ":2", "1:", "1024:1", "x:1", "1:2:3"}) {
        EmuOptions rejected;
        EXPECT_FALSE(ParseEmuOptions({"--tcp", "0", "--refuse-write", bad}, rejected, error)) << bad;
        EXPECT_EQ(error, "--refuse-write takes INDEX:N, a record index up to 1023 and a count from 1");
    }
}

// The default drive is whole: its firmware loader and its TFTP upload,
// into the folder the system's TFTP server serves, come without options.
TEST(EmuOptions, OnlyTheDefaultDriveHasALoaderAndATftpRootUnasked)
{
    struct Case {
        std::vector<std::string> args;
        bool loader;
        std::string tftpRoot;
    };
    // With a fixture, --loader and --tftp-root each bring only what they name: the last case has a
    // folder but no loader, the one before it a loader but no folder.
    const Case cases[] = {
        {{"--pty", "link"}, true, "/srv/tftp"},
        {{"--tcp", "0"}, true, "/srv/tftp"},
        {{"--tcp", "0", "--tftp-root", "/tmp/up"}, true, "/tmp/up"},
        {{"--pty", "link", "--fixture", "m.fixture"}, false, ""},
        {{"--pty", "link", "--fixture", "m.fixture", "--loader"}, true, ""},
        {{"--tcp", "0", "--fixture", "m.fixture", "--tftp-root", "/tmp/up"}, false, "/tmp/up"},
    };
    for (const Case& c : cases) {
        EmuOptions options;
        std::string error;
        ASSERT_TRUE(ParseEmuOptions(c.args, options, error)) << error;
        EXPECT_EQ(options.loader.enabled, c.loader) << c.args.size();
        EXPECT_EQ(options.tftpRoot, c.tftpRoot) << c.args.size();
    }
}

TEST(EmuOptions, WavesNameATableThatHoldsAValue)
{
    EmuOptions options;
    std::string error;
    ASSERT_TRUE(ParseEmuOptions({"--tcp", "0", "--wave", "104=sine:8.5:2000", "--wave", "0x4B=sine:-2:1", "--wave",
                                 "104=sine:1:10"},
                                options, error))
        << error;
    // Three options give two entries, as table 104 is named twice and 0x4B is 75. The test stops
    // here on another size, since at() throws for a table that is not there.
    ASSERT_EQ(options.waves.size(), 2u);
    EXPECT_EQ(options.waves.at(104).amplitude, 1.0) << "the later one counts";
    EXPECT_EQ(options.waves.at(104).periodMs, 10u);
    EXPECT_EQ(options.waves.at(75).amplitude, -2.0);
    EXPECT_EQ(options.waves.at(75).periodMs, 1u);
    // Tables 1, 3 and 256 are refused for the table alone, with a wave that would be fine
    // elsewhere. A day has 86,400,000 milliseconds, so 86400001 is one too many for the period.
    for (const std::string bad : {"1=sine:1:10", "3=sine:1:10", "256=sine:1:10", "=sine:1:10", "104", "104=square:1:10",
                                  "104=sine:1", "104=sine:x:10", "104=sine:nan:10", "104=sine:2e9:10",
                                  "104=sine:1:0", "104=sine:1:86400001", "104=sine:1:-5"}) {
        EmuOptions rejected;
        EXPECT_FALSE(ParseEmuOptions({"--tcp", "0", "--wave", bad}, rejected, error)) << bad;
        EXPECT_EQ(error, "--wave takes TABLE=sine:AMPL:PERIOD_MS, a table from 2 to 255 but 3") << bad;
    }
}

// Asked anywhere among the options, the help wins; it gives every option of
// the usage a line of its own.
TEST(EmuOptions, HelpNamesEveryOptionOfTheUsage)
{
    zktest::ExpectHelpAskedAnywhere(&dravik_emu::ParseEmuOptions);
    zktest::ExpectHelpCoversUsage(DRAVIK_EMU, dravik_emu::kEmuUsage, dravik_emu::kEmuHelp);
}

} // namespace
