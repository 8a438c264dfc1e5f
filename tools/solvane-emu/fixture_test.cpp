/*
 * Checks the fixture parser through its two public entry points. Parse runs ParseFixture on a
 * string, with a map standing in for the disk, and gives back the result, the fixture and the
 * error together. The first two tests use it for accepted statements and for exact error texts.
 * The last one loads real files from the fixture directory through LoadFixtureFile.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using solvane_emu::Fixture;

using Files = std::map<std::string, std::string>;

struct Parsed {
    bool ok = false;
    Fixture fixture;
    std::string error;
};

// The text is parsed as "dir/main.fixture", and an include is looked up beside the file that names
// it. The keys of files therefore need the directory: "include more.fixture" asks for
// "dir/more.fixture". A path not in the map reads as a missing file.
Parsed Parse(const std::string& text, const Files& files = {})
{
    Parsed parsed;
    const emu_host::FileReader read = [&files](const std::string& path) -> std::optional<std::string> {
        const auto it = files.find(path);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    parsed.ok = solvane_emu::ParseFixture(text, "dir/main.fixture", read, parsed.fixture, parsed.error);
    return parsed;
}

// Uses every kind of statement once in one fixture, then checks how a wave depends on its
// parameter.
TEST(SolvaneFixture, StatementsFillTheDrivesTheyName)
{
    // The bytes C3 BC are the UTF-8 form of ü; the hex escape ends there because the l after it is
    // no hex digit. The parser sees the inner quotes as \"7\" and must drop the backslashes.
    const Parsed parsed = Parse("# two drives\n"
                                "drive-id 0x1002\n"
                                "serial \"M\xC3\xBCller \\\"7\\\"\"\n"
                                "param 30 0 0 = 0x3A7F 65535 0 2\n"
                                "param 30 0 1 = -5 10 -10 0 0 0 ro\n"
                                "wave 30 0 0 = square 1000 7\n"
                                "status = 1 0 5\n"
                                "info = 1 0xFFFF\n"
                                "access = 0 1 0xFFFFFFFF\n"
                                "include more.fixture\n",
                                {{"dir/more.fixture", "@63 drive-id 2\n@63 variables = 1 2 3 4 5 6 7 8 9 10 11\n"}});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // Drive 1 comes from the lines without a prefix, drive 63 from the @63 lines of the included
    // file.
    ASSERT_EQ(parsed.fixture.drives.size(), 2u);
    const solvane_emu::DriveData& first = parsed.fixture.drives.at(1);
    EXPECT_EQ(first.driveId, 0x1002);
    EXPECT_EQ(first.serial, "M\xC3\xBCller \"7\"");
    // Four words were given, so the last two must be 0.
    EXPECT_EQ(first.parameters.at({30, 0, 0}).words, (std::array<int32_t, 6>{0x3A7F, 65535, 0, 2, 0, 0}));
    EXPECT_FALSE(first.parameters.at({30, 0, 0}).readOnly);
    EXPECT_EQ(first.parameters.at({30, 0, 1}).words[2], -10);
    // This line has all six words before "ro", so it also shows that the flag is not counted as a
    // seventh word.
    EXPECT_TRUE(first.parameters.at({30, 0, 1}).readOnly);
    EXPECT_EQ(first.waves.at({30, 0, 0}).shape, solvane_emu::WaveShape::kSquare);
    EXPECT_EQ(first.status[2], 5);
    // The first word the status line left out.
    EXPECT_EQ(first.status[3], 0);
    EXPECT_EQ(first.info[1], 0xFFFF);
    // 0xFFFFFFFF must come back as -1.
    EXPECT_EQ(first.access, (std::vector<int32_t>{0, 1, -1}));
    EXPECT_EQ(parsed.fixture.drives.at(63).variables[10], 11);

    const Parsed again = Parse("wave 1 2 3 = sine 10 1\n", {});
    EXPECT_FALSE(again.ok) << "a wave needs its parameter";
    // The third line defines the parameter again after its wave, which must remove the wave
    // without an error.
    const Parsed rewritten = Parse("param 1 2 3 = 1\nwave 1 2 3 = ramp 10 1\nparam 1 2 3 = 2\n");
    ASSERT_TRUE(rewritten.ok) << rewritten.error;
    EXPECT_TRUE(rewritten.fixture.drives.at(1).waves.empty()) << "a parameter given again loses its wave";
}

// Compares the whole message, so a change to the wording, the file name or the line count in the
// parser has to be made here too.
TEST(SolvaneFixture, BadLinesNameTheirFileAndLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"drive-id x", "dir/main.fixture:1: bad drive id 'x'"},
        {"\n\ndrive-id 0x100000000", "dir/main.fixture:3: bad drive id '0x100000000'"},
        {"serial SV2", "dir/main.fixture:1: serial needs a text in double quotes"},
        {"serial \"\xFF\"", "dir/main.fixture:1: serial is not UTF-8 text"},
        {"serial \"123456789012345678901234567890123\"", "dir/main.fixture:1: a serial number holds at most 32 bytes"},
        {"param 1 2 = 0", "dir/main.fixture:1: bad address number ''"},
        {"param 1 2 3 4 = 0", "dir/main.fixture:1: expected three address numbers A B C"},
        {"param 1 2 3 0", "dir/main.fixture:1: missing '='"},
        {"param 1 2 3 = 1 2 3 4 5 6 7", "dir/main.fixture:1: a parameter has six words"},
        {"param 1 2 3 = ro 1", "dir/main.fixture:1: bad word 'ro'"},
        {"param 1 2 3 = 1\nwave 1 2 3 = saw 10 1", "dir/main.fixture:2: waves are sine, ramp or square"},
        {"param 1 2 3 = 1\nwave 1 2 3 = sine 0 1", "dir/main.fixture:2: bad period '0'"},
        {"status = 1 2 3 4 5 6 7 8 9 10", "dir/main.fixture:1: status has 9 words"},
        {"info = 65536", "dir/main.fixture:1: bad word '65536'"},
        {"status 1 = 0", "dir/main.fixture:1: expected 'status = WORDS'"},
        {"@64 drive-id 2", "dir/main.fixture:1: the prefix @N names a drive address from 1 to 63"},
        {"@0 drive-id 2", "dir/main.fixture:1: the prefix @N names a drive address from 1 to 63"},
        {"@2 include other.fixture", "dir/main.fixture:1: include takes no prefix"},
        {"table 1 = 00", "dir/main.fixture:1: unknown statement 'table'"},
        {"include bad.fixture", "dir/bad.fixture:2: unknown statement 'login'"},
        {"include loop.fixture", "dir/loop.fixture:1: includes nested too deep"},
    };
    // The bad statement is on the second line of the included file, so the error must name that
    // file and line and not the include. The other file includes itself and must be stopped by the
    // nesting limit.
    const Files files = {
        {"dir/bad.fixture", "drive-id 2\nlogin x\n"},
        {"dir/loop.fixture", "include loop.fixture\n"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.text, files);
        EXPECT_FALSE(parsed.ok) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
}

// Guards the files themselves: each must parse, have the expected number of drives and put a drive
// with a serial at address 1.
TEST(SolvaneFixture, ShippedFixturesLoad)
{
    const struct {
        const char* name;
        int32_t firstId;
        std::size_t drives;
    } cases[] = {
        {"standard.fixture", 0x0002, 1},
        {"e-variant.fixture", 0x1002, 1},
        {"unknown.fixture", 0x2002, 1},
        {"two-drives.fixture", 0x0002, 2},
    };
    for (const auto& c : cases) {
        // Needs to be new for each file, because loading adds to the fixture it is given; drives
        // left from the file before would spoil the count.
        Fixture fixture;
        std::string error;
        // ASSERT ends the test at the first file that fails, before the at(1) calls below could
        // throw on an empty fixture.
        ASSERT_TRUE(solvane_emu::LoadFixtureFile(std::string(SOLVANE_EMU_FIXTURES) + "/" + c.name, fixture, error))
            << error;
        EXPECT_EQ(fixture.drives.size(), c.drives) << c.name;
        EXPECT_EQ(fixture.drives.at(1).driveId, c.firstId) << c.name;
        EXPECT_FALSE(fixture.drives.at(1).serial.empty()) << c.name;
    }
}

} // namespace
