/*
 * Checks that fixture text becomes the right drive data and that bad text is refused with the
 * exact message. Most tests go through the Parse helper, which runs ParseFixture on a string under
 * the made-up name dir/main.fixture and serves includes from a map, so they need no disk. Two
 * tables of cases cover the item forms and the errors; further tests follow reactions, several
 * drives and the motor line. The last test loads real fixture files from disk.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using dravik_emu::Bytes;
using dravik_emu::Fixture;
using dravik_emu::MemorySpace;

// Files an include may name, by path.
using Files = std::map<std::string, std::string>;

// Keeps the outcome together with the message, so that a test can print error when ok is not what
// it expected.
struct Parsed {
    bool ok = false;
    Fixture fixture;
    std::string error;
};

// Starts from an empty Fixture, so no case sees the data of another.
Parsed Parse(const std::string& text, const Files& files = {})
{
    Parsed parsed;
    // A path not in files gives nullopt, which stands for an unreadable file and leads to the
    // 'cannot read' error.
    const dravik_emu::FileReader read = [&](const std::string& path) -> std::optional<std::string> {
        const auto it = files.find(path);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // The directory in the name matters: includes are looked up beside the including file, so
    // 'include more.fixture' asks for dir/more.fixture.
    parsed.ok = dravik_emu::ParseFixture(text, "dir/main.fixture", read, parsed.fixture, parsed.error);
    return parsed;
}

TEST(Fixture, ItemsGiveTheirBytes)
{
    // The cases pin the byte order, both signs, the lowest i32, padding and cutting of texts, and
    // the empty list, which still creates a table entry with no bytes.
    const struct {
        const char* items;
        Bytes bytes;
    } cases[] = {
        {"01 ff 7A", {0x01, 0xFF, 0x7A}},
        {"00ff10", {0x00, 0xFF, 0x10}},
        {"u16:0x1234", {0x34, 0x12}},
        {"u32:65538", {0x02, 0x00, 0x01, 0x00}},
        {"i32:-2", {0xFE, 0xFF, 0xFF, 0xFF}},
        {"i32:-2147483648", {0x00, 0x00, 0x00, 0x80}},
        {"f32:1.5", {0x00, 0x00, 0xC0, 0x3F}},
        {"\"AB\"", {'A', 'B'}},
        {"\"A B\":4", {'A', ' ', 'B', 0}},
        {"\"ABCDEF\":3", {'A', 'B', 'C'}},
        {"\"\xC3\xA4\xE2\x82\xAC\"", {0xE4, 0x80}}, // ä and the euro sign in Windows-1252
        {"\"q\\\"\"", {'q', '"'}},
        {"zeros:3 01", {0, 0, 0, 1}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(std::string("table 7 = ") + c.items);
        // Ends the test on a failed parse, because at() on the next line would throw for a table
        // that was never stored.
        ASSERT_TRUE(parsed.ok) << c.items << ": " << parsed.error;
        EXPECT_EQ(parsed.fixture.drives.at(0).tables.at(7).at(1), c.bytes) << c.items;
    }
}

TEST(Fixture, BadLinesNameTheirFileAndLine)
{
    constexpr const char* kReactionForm = "dir/main.fixture:1: expected 'on write TABLE[=ITEMS] [after MS]: table N "
                                          "[#K] = ITEMS' or ': record 9|90 INDEX = ITEMS'";
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"table 1 = 0g", "dir/main.fixture:1: bad item '0g'"},
        {"\n\ntable 1 = 123", "dir/main.fixture:3: odd number of hex digits in '123'"},
        {"table 1 = u16:65536", "dir/main.fixture:1: bad u16 '65536'"},
        {"table 1 = i32:2147483648", "dir/main.fixture:1: bad i32 '2147483648'"},
        {"table 1 = f32:abc", "dir/main.fixture:1: bad f32 'abc'"},
        {"table 1 = \"open", "dir/main.fixture:1: unterminated text \"open"},
        {"table 1 = \"\xE2\x82\xAC\xE2\x82\xAD\"", "dir/main.fixture:1: text has characters outside Windows-1252"},
        {"table 1 = zeros:256", "dir/main.fixture:1: bad zeros count '256'"},
        {"table 1 = zeros:200 zeros:56", "dir/main.fixture:1: a table holds at most 255 bytes"},
        {"table 1 #0 = 00", "dir/main.fixture:1: reads count from #1"},
        {"table 1 00", "dir/main.fixture:1: missing '='"},
        {"table 70000 = 00", "dir/main.fixture:1: bad table number '70000'"},
        {"record 8 1 = 00", "dir/main.fixture:1: records belong to table 9 or 90"},
        {"record 9 1024 = 00", "dir/main.fixture:1: bad record index '1024'"},
        {"record 9 1 = zeros:61", "dir/main.fixture:1: a record holds at most 60 bytes"},
        {"page 2 0 = 00", "dir/main.fixture:1: selectors are 0, 1, 64 and 128"},
        {"page 0 0xFFFFFFFF = 00 00", "dir/main.fixture:1: the bytes run past the end of memory"},
        {"@3 table 1 = 00", "dir/main.fixture:1: only the prefix @2 names another drive"},
        {"frobnicate", "dir/main.fixture:1: unknown statement 'frobnicate'"},
        {"fault-at-ms 100", "dir/main.fixture:1: expected 'fault-at-ms T:CODE'"},
        {"fault-at-ms 100:0x100000000", "dir/main.fixture:1: expected 'fault-at-ms T:CODE'"},
        {"fault-at-ms 100:63", "dir/main.fixture:1: fault-at-ms: no drive has error 63; errors run from 1 to 62"},
        {"include missing.fixture", "dir/main.fixture:1: cannot read dir/missing.fixture"},
        {"include bad.fixture", "dir/bad.fixture:2: unknown item 'x32:1'"},
        {"include loop.fixture", "dir/loop.fixture:1: includes nested too deep"},
        {"on read 83: table 88 = 00",
         kReactionForm},
        {"on write 83 table 88 = 00",
         kReactionForm},
        {"on write 83: login X",
         kReactionForm},
        {"on write 83 after soon: table 88 = 00", "dir/main.fixture:1: bad delay 'soon'"},
        {"on write 83=0g: table 88 = 00", "dir/main.fixture:1: bad item '0g'"},
        {"on write 83: table 88 #0 = 00", "dir/main.fixture:1: reads count from #1"},
        {"on write 83: record 7 1 = 00", "dir/main.fixture:1: records belong to table 9 or 90"},
        {"motor 7.5kW", "dir/main.fixture:1: 'motor' takes nothing after it"},
    };
    const Files files = {
        {"dir/bad.fixture", "table 1 = 00\ntable 2 = x32:1\n"},
        {"dir/loop.fixture", "include loop.fixture\n"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.text, files);
        EXPECT_FALSE(parsed.ok) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
}

TEST(Fixture, ReactionsKeepTheirTriggerDelayAndEntry)
{
    // The three lines cover a bare trigger with a numbered read, a trigger with bytes and a delay,
    // and a record as the target.
    const Parsed parsed = Parse("on write 121: table 88 #3 = u32:4\n"
                                "on write 83=u32:13 after 200: table 209 = 00\n"
                                "on write 121: record 90 31 = u16:31\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const auto& reactions = parsed.fixture.drives.at(0).reactions;
    // Stops here on a wrong count, as the checks below index the list directly.
    ASSERT_EQ(reactions.size(), 3u);
    EXPECT_EQ(reactions[0].writtenTable, 121);
    // No '=' after the table number leaves written unset, unlike an empty list of bytes.
    EXPECT_FALSE(reactions[0].written);
    EXPECT_EQ(reactions[0].afterMs, 0u);
    EXPECT_EQ(reactions[0].table, 88);
    EXPECT_EQ(reactions[0].read, 3u);
    EXPECT_EQ(reactions[0].bytes, (Bytes{4, 0, 0, 0}));
    EXPECT_EQ(reactions[1].written, (Bytes{13, 0, 0, 0}));
    EXPECT_EQ(reactions[1].afterMs, 200u);
    EXPECT_EQ(reactions[1].table, 209);
    EXPECT_EQ(reactions[1].bytes, Bytes{0});
    // An unset record tells a reaction on a table from one on a record.
    EXPECT_FALSE(reactions[1].record);
    // A record is whole: the bytes not given are zeros.
    EXPECT_EQ(reactions[2].table, 90);
    EXPECT_EQ(reactions[2].record, 31);
    Bytes record(60, 0);
    record[0] = 31;
    EXPECT_EQ(reactions[2].bytes, record);
}

TEST(Fixture, StatementsFillTheDrives)
{
    // Address 0 and @2 are mixed on purpose, to show that statements reach their own drive. The
    // include comes last, so its table 230 replaces the first read, ff, with fe and leaves read #3
    // alone.
    const Parsed parsed = Parse("# a comment\n"
                                "login \"K\xC3\xB6nig\"\n"
                                "table 230 = ff\n"
                                "table 230 #3 = 01\n"
                                "@2 table 2 = 02\n"
                                "@2 login KOLBIN\n"
                                "record 90 31 = u16:31\n"
                                "page 1 0x10 = 0a 0b\n"
                                "page 128 0 = 01\n"
                                "include more.fixture\n",
                                {{"dir/more.fixture", "table 230 = fe\n"}});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const auto& first = parsed.fixture.drives.at(0);
    // The two UTF-8 bytes C3 B6 are stored as the single Windows-1252 byte F6.
    EXPECT_EQ(first.login, std::string("K\xF6nig"));
    EXPECT_EQ(first.tables.at(230).at(1), Bytes{0xFE}) << "a later statement overrides";
    EXPECT_EQ(first.tables.at(230).at(3), Bytes{0x01});
    EXPECT_EQ(first.records90.at(31)[0], 31);
    EXPECT_EQ(first.records90.at(31)[59], 0) << "records are padded";
    // Selector 1 lands in the data memory, and the second byte of the page at 0x10 is at 0x11.
    EXPECT_EQ(first.memory.at(MemorySpace::kData).at(0x11), 0x0B);
    EXPECT_EQ(first.memory.at(MemorySpace::kFlash).at(0), 0x01);
    const auto& second = parsed.fixture.drives.at(2);
    EXPECT_EQ(second.tables.at(2).at(1), Bytes{0x02});
    EXPECT_EQ(second.login, std::string("KOLBIN"));
    EXPECT_FALSE(first.motor || second.motor);
}

// The tables stated after the motor line are the ones the fixture keeps
// from the model.
TEST(Fixture, AMotorKeepsTheTablesStatedAfterIt)
{
    // Table 73 comes before the motor line, and table 75 is merely the target of a reaction, so
    // neither may appear in the set. Each drive notes its own tables: 139 for address 0 and 74 for
    // @2.
    const Parsed parsed = Parse("table 73 = f32:40\n"
                                "@2 motor\n"
                                "motor\n"
                                "table 139 = f32:62.5\n"
                                "on write 83: table 75 = 00\n"
                                "@2 table 74 = 00\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_TRUE(parsed.fixture.drives.at(0).motor);
    EXPECT_EQ(parsed.fixture.drives.at(0).motor->fixtureTables, std::set<uint16_t>{139});
    EXPECT_EQ(parsed.fixture.drives.at(2).motor->fixtureTables, std::set<uint16_t>{74});
}

TEST(Fixture, ShippedFixturesLoad)
{
    // Every file must give the first read of tables 2, 89, 230 and 199 at the sizes below; a
    // missing entry makes at() throw, which also fails the test.
    for (const char* name : {"m-3.90.fixture", "mp-1.40.fixture", "features-incomplete.fixture"}) {
        Fixture fixture;
        std::string error;
        EXPECT_TRUE(dravik_emu::LoadFixtureFile(std::string(DRAVIK_EMU_FIXTURES) + "/" + name, fixture, error))
            << error;
        const auto& drive = fixture.drives.at(0);
        EXPECT_EQ(drive.tables.at(2).at(1).size(), 32u) << name;
        EXPECT_EQ(drive.tables.at(89).at(1).size(), 40u) << name;
        EXPECT_EQ(drive.tables.at(230).at(1).size(), 64u) << name;
        EXPECT_EQ(drive.tables.at(199).at(1).size(), 50u) << name;
    }
}

} // namespace
