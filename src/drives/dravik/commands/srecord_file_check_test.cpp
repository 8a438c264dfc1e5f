#include "drives/dravik/commands/srecord_file_check.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One record of the type with its count and checksum filled in.
std::string Record(int type, const std::vector<uint8_t>& addressAndData)
{
    const auto count = static_cast<unsigned>(addressAndData.size() + 1);
    unsigned sum = count;
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", count);
    std::string line = "S" + std::to_string(type) + hex;
    for (const uint8_t byte : addressAndData) {
        std::snprintf(hex, sizeof hex, "%02X", byte);
        line += hex;
        sum += byte;
    }
    std::snprintf(hex, sizeof hex, "%02X", 0xFFu - (sum & 0xFFu));
    return line + hex;
}

std::string Header()
{
    return Record(0, {0x00, 0x00, 'f', 'w'});
}

// An S1 record at 0x1000 whose first data byte is the device kind.
std::string Data(uint8_t kind, size_t bytes = 4)
{
    std::vector<uint8_t> record{0x10, 0x00, kind};
    record.resize(2 + bytes, 0xA5);
    return Record(1, record);
}

std::string End()
{
    return Record(9, {0x00, 0x00});
}

class SRecordCheckTest : public ::testing::Test {
protected:
    std::wstring Write(const std::string& text)
    {
        const std::filesystem::path path = folder.Path() / ("f" + std::to_string(++count) + ".rec");
        std::ofstream(path, std::ios::binary) << text;
        return path.wstring();
    }

    zktest::TempFolder folder;
    int count = 0;
};

TEST_F(SRecordCheckTest, Files)
{
    const std::string ok = Header() + "\n" + Data(1) + "\n" + Data(0) + "\n" + End() + "\n";
    std::string badSum = Data(0);
    badSum.back() = badSum.back() == '0' ? '1' : '0';
    std::string lower = Data(1);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    lower[0] = 'S';
    // A count of 253 makes a 510-character record: with its line feed one read.
    const std::string longest = Data(1, 250);
    ASSERT_EQ(longest.size(), 510u);
    const std::string tooLong = Record(3, std::vector<uint8_t>(253, 0x01));
    ASSERT_EQ(tooLong.size(), 512u);
    const struct {
        const char* name;
        std::string text;
        int level;
        bool valid;
        uint32_t lines;
        int kind;  // -1: none
    } cases[] = {
        {"complete", ok, 2, true, 4, 1},
        {"CR LF and trailing blanks", Header() + "\r\n" + Data(1) + " \t\r\n" + End() + "\r\n", 2, true, 3, 1},
        {"lower-case digits", Header() + "\n" + lower + "\n" + End(), 2, true, 3, 1},
        {"what follows the termination is not read", Header() + "\n" + Data(0) + "\n" + End() + "\ngarbage", 2,
         true, 3, 0},
        {"S8 ends too", Header() + "\n" + Data(0) + "\n" + Record(8, {0, 0, 0}), 2, true, 3, 0},
        {"no termination", Header() + "\n" + Data(0) + "\n" + Data(0) + "\n", 2, false, 3, 0},
        {"broken checksum", Header() + "\n" + Data(0) + "\n" + badSum + "\n" + End(), 2, false, 3, 0},
        {"broken checksum on line 2: no kind", Header() + "\n" + badSum + "\n" + End(), 2, false, 2, -1},
        {"count longer than the line", Header() + "\n" + Data(0).substr(0, 10) + "\n" + End(), 2, false, 2, -1},
        {"short line", Header() + "\nS1\n" + End(), 2, false, 2, -1},
        {"empty line", Header() + "\n\n" + End(), 2, false, 2, -1},
        {"not a record", "X0030000FC\n", 2, false, 1, -1},
        {"a letter among the digits", Header() + "\n" + Data(0) + "G\n" + End(), 2, false, 2, -1},
        {"S5 passes as any record", Header() + "\n" + Data(0) + "\n" + Record(5, {0, 2}) + "\n" + End(), 2, true,
         4, 0},
        {"kind 3 needs level 4", Header() + "\n" + Data(3) + "\n" + End(), 3, false, 2, 3},
        {"kind 3 at level 4", Header() + "\n" + Data(3) + "\n" + End(), 4, true, 3, 3},
        {"kind 2 refused at level 3", Header() + "\n" + Data(2) + "\n" + End(), 3, false, 2, 2},
        {"the longest record", Header() + "\n" + longest + "\n" + End(), 2, true, 3, 1},
        {"a 511-character line leaves its line feed to a read of its own",
         Header() + "\n" + longest + " \n" + End(), 2, false, 3, 1},
        {"a 512-character record is cut by the read", Header() + "\n" + Data(0) + "\n" + tooLong + "\n" + End(), 2,
         false, 3, 0},
        {"empty file", "", 2, false, 0, -1},
    };
    for (const auto& c : cases) {
        const dravik::SRecordFileCheck check = dravik::CheckSRecordFile(Write(c.text), c.level);
        EXPECT_EQ(check.valid_, c.valid) << c.name;
        EXPECT_TRUE(check.opened_) << c.name;
        EXPECT_EQ(check.lineCount_, c.lines) << c.name;
        EXPECT_EQ(check.deviceKind_, c.kind < 0 ? std::nullopt : std::optional<uint8_t>(c.kind)) << c.name;
    }
}

TEST_F(SRecordCheckTest, AbsentFileIsNotOpened)
{
    const dravik::SRecordFileCheck check = dravik::CheckSRecordFile((folder.Path() / "none.rec").wstring(), 5);
    EXPECT_FALSE(check.valid_);
    EXPECT_FALSE(check.opened_);
    EXPECT_EQ(check.lineCount_, 0u);
}

TEST_F(SRecordCheckTest, KindTwoRaisesTheProgrammingWaitEvenWhenRefused)
{
    dravik::CheckSRecordFile(Write(Header() + "\n" + Data(2) + "\n" + End()), 2);
    EXPECT_EQ(dravik::GetProgrammingWaitMs(), 6000);
    dravik::CheckSRecordFile(Write(Header() + "\n" + Data(1) + "\n" + End()), 5);
    EXPECT_EQ(dravik::GetProgrammingWaitMs(), 6000);
}

} // namespace
