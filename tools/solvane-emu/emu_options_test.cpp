/*
 * Checks the option parser by the fields it fills and the exact error texts it gives, then the
 * step that puts command-line waves into a parsed fixture. The parser only writes the fields whose
 * options it meets, so each parse starts from a fresh EmuOptions to see the defaults of the rest.
 * The last test compares the usage and help texts through shared helpers.
 */
#include "emu_help.h"
#include "emu_options.h"
#include "support/program_help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using solvane_emu::EmuOptions;

// One long command line covers the long forms, and a shorter one the variants that cannot appear
// beside them, such as --pty and a silence with an end.
TEST(SolvaneEmuOptions, FaultsAndLinksAreRead)
{
    EmuOptions options;
    std::string error;
    ASSERT_TRUE(solvane_emu::ParseEmuOptions({"--serial", "/dev/pts/9", "--fixture", "a", "--fixture", "b",
                                              "--baud", "0", "--silent-after", "3", "--silent-address", "5:250",
                                              "--silent-address", "6", "--bad-crc-at", "2", "--slow", "40:1",
                                              "--refuse", "30:0", "--trip", "2:17", "--answer", "READ=111",
                                              "--answer", "13=92", "--new-serial-after-reopen"},
                                             options, error))
        << error;
    EXPECT_FALSE(options.pty);
    EXPECT_EQ(options.target, "/dev/pts/9");
    EXPECT_EQ(options.fixtures, (std::vector<std::string>{"a", "b"}));
    // baudRate is an optional, so this also proves that a given 0 is stored and not taken for an
    // absent option.
    EXPECT_EQ(options.baudRate, 0u);
    EXPECT_EQ(options.linkFaults.silentAfter, 3u);
    EXPECT_FALSE(options.linkFaults.silentForMs) << "silent for good";
    // Address 6 was given without a time and is stored with 0; address 5 keeps its 250 ms.
    EXPECT_EQ(options.linkFaults.silentAddresses, (std::map<uint8_t, std::uint32_t>{{5, 250}, {6, 0}}));
    EXPECT_EQ(options.linkFaults.badCrcAt, 2u);
    EXPECT_EQ(options.linkFaults.slowMs, 40u);
    EXPECT_EQ(options.linkFaults.slowAnswers, 1u);
    EXPECT_TRUE(options.answerFaults.refused.contains({30, 0}));
    EXPECT_EQ(options.answerFaults.trips.at(2), 17);
    // READ was given by name and must end up under its service code, 6, just as 13 given as a
    // number is stored under 13.
    EXPECT_EQ(options.answerFaults.answers.at(6), 111);
    EXPECT_EQ(options.answerFaults.answers.at(13), 92);
    EXPECT_TRUE(options.answerFaults.newSerialAfterReopen);

    EmuOptions brief;
    ASSERT_TRUE(solvane_emu::ParseEmuOptions({"--pty", "a", "--silent-after", "5:1500"}, brief, error)) << error;
    EXPECT_EQ(brief.linkFaults.silentAfter, 5u);
    EXPECT_EQ(brief.linkFaults.silentForMs, 1500u);
}

TEST(SolvaneEmuOptions, BadCommandLinesSayWhy)
{
    // Each line is wrong in one respect, and the message has to match word for word. Several sit
    // right beside a valid value: address 0 or 64, fault 0, a silence of 0 ms. The wave cases
    // cover too few and too many numbers in the key, one that is not a number, a fractional
    // amplitude, a shape other than sine and a period of 0.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{}, "give one of --pty LINK or --serial DEVICE"},
        {{"--pty", "a", "--serial", "b"}, "bad value for --serial: 'b'"},
        {{"--pty"}, "--pty needs a value"},
        {{"--pty", "a", "--tcp", "0"}, "unknown option --tcp"},
        {{"--pty", "a", "--silent-address", "64"}, "bad value for --silent-address: '64'"},
        {{"--pty", "a", "--trip", "0:1"}, "bad value for --trip: '0:1'"},
        {{"--pty", "a", "--trip", "1:0"}, "bad value for --trip: '1:0'"},
        {{"--pty", "a", "--refuse", "30"}, "bad value for --refuse: '30'"},
        {{"--pty", "a", "--answer", "FLY=1"}, "bad value for --answer: 'FLY=1'"},
        {{"--pty", "a", "--silent-after", "0"}, "bad value for --silent-after: '0'"},
        {{"--pty", "a", "--silent-after", "3:0"}, "bad value for --silent-after: '3:0'"},
        {{"--pty", "a", "--wave", "0.21=sine:5:10"}, "bad value for --wave: '0.21=sine:5:10'"},
        {{"--pty", "a", "--wave", "0.21.0.1=sine:5:10"}, "bad value for --wave: '0.21.0.1=sine:5:10'"},
        {{"--pty", "a", "--wave", "0.x.0=sine:5:10"}, "bad value for --wave: '0.x.0=sine:5:10'"},
        {{"--pty", "a", "--wave", "0.21.0=sine:2.5:10"}, "bad value for --wave: '0.21.0=sine:2.5:10'"},
        {{"--pty", "a", "--wave", "0.21.0=ramp:5:10"}, "bad value for --wave: '0.21.0=ramp:5:10'"},
        {{"--pty", "a", "--wave", "0.21.0=sine:5:0"}, "bad value for --wave: '0.21.0=sine:5:0'"},
    };
    for (const auto& c : cases) {
        EmuOptions options;
        std::string error;
        EXPECT_FALSE(solvane_emu::ParseEmuOptions(c.args, options, error)) << c.error;
        // The parser leaves error empty on some paths only when it succeeds, so comparing it here
        // also shows that each failure gives a reason.
        EXPECT_EQ(error, c.error);
    }
}

// The command line's sine takes the place of a fixture's wave on every
// drive with the parameter; a parameter no drive has is refused.
TEST(SolvaneEmuOptions, WavesGoToEveryDriveWithTheParameter)
{
    // Three drives for three outcomes: drive 1 has the parameter with a ramp to be replaced, drive
    // 2 has it without a wave, and drive 3 has only another parameter.
    solvane_emu::Fixture fixture;
    std::string error;
    ASSERT_TRUE(solvane_emu::ParseFixture("param 0 21 0 = 1000\nwave 0 21 0 = ramp 1300 100\n@2 param 0 21 0 = 7\n"
                                          "@3 param 0 22 0 = 7\n",
                                          "main.fixture", [](const std::string&) { return std::nullopt; }, fixture,
                                          error))
        << error;
    EmuOptions options;
    ASSERT_TRUE(solvane_emu::ParseEmuOptions({"--pty", "a", "--wave", "0.21.0=sine:-500:700"}, options, error)) << error;
    ASSERT_TRUE(solvane_emu::ApplyWaveOptions(options, fixture, error)) << error;
    for (const uint8_t address : {1, 2}) {
        // at throws when the wave is absent, so a drive that was passed over fails the test here
        // instead of comparing an empty wave.
        const solvane_emu::Wave& wave = fixture.drives.at(address).waves.at({0, 21, 0});
        EXPECT_EQ(wave.shape, solvane_emu::WaveShape::kSine) << int(address);
        EXPECT_EQ(wave.amplitude, -500);
        EXPECT_EQ(wave.periodMs, 700u);
    }
    // Drive 3 has no parameter 0.21.0, so it must not gain a wave for it.
    EXPECT_TRUE(fixture.drives.at(3).waves.empty());
    // A quarter period in: the fixture's w0 plus the amplitude.
    EXPECT_EQ(solvane_emu::WaveValue(1000, fixture.drives.at(1).waves.at({0, 21, 0}), 175), 500);

    // The key is well formed, negative last number included, so parsing succeeds; only the
    // comparison with the fixture's drives can tell that the parameter does not exist.
    EmuOptions missing;
    ASSERT_TRUE(solvane_emu::ParseEmuOptions({"--pty", "a", "--wave", "0.23.-1=sine:5:10"}, missing, error)) << error;
    EXPECT_FALSE(solvane_emu::ApplyWaveOptions(missing, fixture, error));
    EXPECT_EQ(error, "--wave: no drive has parameter 0.23.-1");
}

// Asked anywhere among the options, the help wins; it gives every option of
// the usage a line of its own.
TEST(SolvaneEmuOptions, HelpNamesEveryOptionOfTheUsage)
{
    // The parser returns true as soon as it meets --help, without asking for a link.
    zktest::ExpectHelpAskedAnywhere(&solvane_emu::ParseEmuOptions);
    zktest::ExpectHelpCoversUsage(SOLVANE_EMU, solvane_emu::kEmuUsage, solvane_emu::kEmuHelp);
}

} // namespace
