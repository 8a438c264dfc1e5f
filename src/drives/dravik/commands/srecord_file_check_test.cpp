/*
 * Builds record lines in memory, writes them to numbered files in a temporary folder and runs the
 * parser over them from disk. One table pairs each text with the expected verdict, line count,
 * kind and rule, another with the sentence shown to the user. The remaining tests cover the stored
 * addresses and data, a path that does not exist and the programming wait. The helpers fill in
 * count and checksum, so a text breaks a rule only where a test alters it or picks its bytes to do
 * so.
 */
#include "drives/dravik/commands/srecord_file_check.h"

#include "drives/dravik/commands/srecord_refusal_text.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One record of the type with its count and checksum filled in.
std::string Record(int type, const std::vector<uint8_t>& addressAndData)
{
    // The count covers the checksum too, hence the + 1: two address bytes and four data bytes give
    // 7.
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
    // For End() the sum is the count 3 alone, and 0xFF - 3 = 0xFC, which gives S9030000FC.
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
    // The 2 is the address: by default the vector ends up with 6 bytes, the kind and three 0xA5
    // after the address. For 241 data bytes the count is 2 + 241 + 1 = 244, still within one byte.
    record.resize(2 + bytes, 0xA5);
    return Record(1, record);
}

std::string End()
{
    return Record(9, {0x00, 0x00});
}

// Gives each test its own folder and file numbering, as GoogleTest builds a new fixture object for
// each test.
class SRecordCheckTest : public ::testing::Test {
protected:
    std::wstring Write(const std::string& text)
    {
        const std::filesystem::path path = folder.Path() / ("f" + std::to_string(++count) + ".rec");
        // Binary mode keeps the line ends as written, which the CR LF and line length cases depend
        // on. The temporary stream closes at the end of this statement, so the text is flushed
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.wstring();
    }

    zktest::TempFolder folder;
    int count = 0;
};

TEST_F(SRecordCheckTest, Files)
{
    using F = dravik::SRecordFault;
    const std::string ok = Header() + "\n" + Data(1) + "\n" + Data(0) + "\n" + End() + "\n";
    std::string badSum = Data(0);
    // The last digit is swapped for another digit, so the line keeps its form and count and fails
    // on the checksum alone: Data(0) ends in F9 and becomes F0.
    badSum.back() = badSum.back() == '0' ? '1' : '0';
    std::string lower = Data(1);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The parser takes hexadecimal digits in either case but the leading S only as a capital.
    lower[0] = 'S';
    // 240 data bytes: the most one flash write takes.
    const std::string largest = Data(1, 240);
    const std::string oversize = Data(1, 241);
    // A 510-character record with its line feed fills the line buffer; only
    // a record that is not sent can be that long.
    const std::string longest = Record(0, std::vector<uint8_t>(252, 0x01));
    // 4 characters for type and count, then 253 bytes at two each: 4 + 506 = 510.
    ASSERT_EQ(longest.size(), 510u);
    // A count of 2 leaves an S1 record no room for its address.
    const std::string shortCount = Record(1, {0x10});
    // Data(0).substr(0, 10) keeps 10 of 18 characters while its count still says 7, so it fails on
    // the count before the checksum is looked at.
    const struct {
        const char* name;
        std::string text;
        int level;
        bool valid;
        uint32_t lines;
        int kind;  // -1: none
        F reason;
    } cases[] = {
        {"complete", ok, 2, true, 4, 1, F::kNone},
        {"CR LF and trailing blanks", Header() + "\r\n" + Data(1) + " \t\r\n" + End() + "\r\n", 2, true, 3, 1,
         F::kNone},
        {"lower-case digits", Header() + "\n" + lower + "\n" + End(), 2, true, 3, 1, F::kNone},
        {"blank lines after the termination", Header() + "\n" + Data(0) + "\n" + End() + "\n \r\n\n", 2, true, 3, 0,
         F::kNone},
        {"a record after the termination", Header() + "\n" + Data(0) + "\n" + End() + "\n\n" + Data(0), 2, false, 3, 0,
         F::kAfterEnd},
        {"S8 ends too", Header() + "\n" + Data(0) + "\n" + Record(8, {0, 0, 0}), 2, true, 3, 0, F::kNone},
        {"no termination", Header() + "\n" + Data(0) + "\n" + Data(0) + "\n", 2, false, 3, 0, F::kTerminator},
        {"broken checksum", Header() + "\n" + Data(0) + "\n" + badSum + "\n" + End(), 2, false, 3, 0, F::kChecksum},
        {"broken checksum on line 2: no kind", Header() + "\n" + badSum + "\n" + End(), 2, false, 2, -1,
         F::kChecksum},
        {"count longer than the line", Header() + "\n" + Data(0).substr(0, 10) + "\n" + End(), 2, false, 2, -1,
         F::kCount},
        {"count below the address", Header() + "\n" + Data(0) + "\n" + shortCount + "\n" + End(), 2, false, 3, 0,
         F::kCount},
        {"short line", Header() + "\nS1\n" + End(), 2, false, 2, -1, F::kSyntax},
        {"empty line", Header() + "\n\n" + End(), 2, false, 2, -1, F::kSyntax},
        {"not a record", "X0030000FC\n", 2, false, 1, -1, F::kSyntax},
        {"S and a letter", Header() + "\n" + "SX" + Data(0).substr(2) + "\n" + End(), 2, false, 2, -1, F::kSyntax},
        {"a letter among the digits", Header() + "\n" + Data(0) + "G\n" + End(), 2, false, 2, -1, F::kSyntax},
        {"S5 passes as any record", Header() + "\n" + Data(0) + "\n" + Record(5, {0, 2}) + "\n" + End(), 2, true,
         4, 0, F::kNone},
        {"kind 3 needs level 4", Header() + "\n" + Data(3) + "\n" + End(), 3, false, 2, 3, F::kLevel},
        {"kind 3 at level 4", Header() + "\n" + Data(3) + "\n" + End(), 4, true, 3, 3, F::kNone},
        {"kind 2 refused at level 3", Header() + "\n" + Data(2) + "\n" + End(), 3, false, 2, 2, F::kLevel},
        {"240 data bytes", Header() + "\n" + largest + "\n" + End(), 2, true, 3, 1, F::kNone},
        {"241 data bytes do not fit a flash write", Header() + "\n" + oversize + "\n" + End(), 2, false, 2, 1,
         F::kOversize},
        {"the longest line", Header() + "\n" + Data(0) + "\n" + longest + "\n" + End(), 2, true, 4, 0, F::kNone},
        {"a 511-character line with its line feed fails where it is",
         Header() + "\n" + Data(0) + "\n" + longest + " \n" + End(), 2, false, 3, 0, F::kLength},
        {"empty file", "", 2, false, 0, -1, F::kTerminator},
    };
    for (const auto& c : cases) {
        const dravik::SRecordFile file = dravik::ParseSRecordFile(Write(c.text), c.level);
        EXPECT_EQ(file.valid_, c.valid) << c.name;
        EXPECT_TRUE(file.opened_) << c.name;
        EXPECT_EQ(file.lineCount_, c.lines) << c.name;
        EXPECT_EQ(file.deviceKind_, c.kind < 0 ? std::nullopt : std::optional<uint8_t>(c.kind)) << c.name;
        EXPECT_EQ(file.reason_, c.reason) << c.name;
        EXPECT_EQ(file.failingLine_, c.valid ? 0u : (c.reason == F::kAfterEnd ? 5u : c.lines)) << c.name;
        // The check is the parse's summary.
        const dravik::SRecordFileCheck check = dravik::CheckSRecordFile(Write(c.text), c.level);
        EXPECT_EQ(check.valid_, file.valid_) << c.name;
        EXPECT_EQ(check.lineCount_, file.lineCount_) << c.name;
    }
}

// The user is told which rule a refused file broke, and on which line.
TEST_F(SRecordCheckTest, ARefusalNamesTheRuleAndTheLine)
{
    std::string badSum = Data(0);
    badSum.back() = badSum.back() == '0' ? '1' : '0';
    const std::string body = Header() + "\n" + Data(0) + "\n";
    const struct {
        const char* name;
        std::string text;
        int level;
        std::wstring said;
    } cases[] = {
        {"checksum", body + badSum + "\n" + End(), 2, L"Line 3: the checksum does not match the record's bytes."},
        {"syntax", body + "SX" + Data(0).substr(2) + "\n" + End(), 2,
         L"Line 3: a record is \"S\", a digit and at least 4 hexadecimal digits."},
        {"count", body + Data(0).substr(0, 10) + "\n" + End(), 2,
         L"Line 3: the byte count does not fit the record's length."},
        {"length", body + Record(0, std::vector<uint8_t>(252, 0x01)) + " \n" + End(), 2,
         L"Line 3: a line may hold at most 511 characters with its line end."},
        {"terminator", body + Data(0) + "\n", 2,
         L"Line 3: the file ends without a terminating record (S7, S8 or S9)."},
        {"empty", "", 2, L"The file holds no records."},
        {"level", Header() + "\n" + Data(3) + "\n" + End(), 3,
         L"Line 2: device kind 3 needs access level Application or higher."},
        {"after the end", body + End() + "\n\n" + Data(0), 2,
         L"Line 5: only blank lines may follow the terminating record."},
        {"oversize", body + Data(1, 241) + "\n" + End(), 2,
         L"Line 3: a record holds more than the 240 data bytes of a flash write."},
    };
    for (const auto& c : cases) {
        const dravik::SRecordFileCheck check = dravik::CheckSRecordFile(Write(c.text), c.level);
        EXPECT_FALSE(check.valid_) << c.name;
        EXPECT_EQ(dravik::DescribeSRecordRefusal(check), c.said) << c.name;
    }
    const dravik::SRecordFileCheck absent = dravik::CheckSRecordFile((folder.Path() / "none.rec").wstring(), 2);
    EXPECT_EQ(dravik::DescribeSRecordRefusal(absent), L"The file cannot be read.");
}

TEST_F(SRecordCheckTest, RecordsCarryTheirAddressAndData)
{
    const std::string text = Header() + "\n" + Record(1, {0x12, 0x34, 0xAA, 0xBB}) + "\n" +
                             Record(2, {0x01, 0x02, 0x03, 0xCC}) + "\n" + Record(5, {0x00, 0x03}) + "\n" +
                             Record(3, {0x00, 0x01, 0x00, 0x00}) + "\n" + Record(7, {0, 1, 0, 0}) + "\n";
    const dravik::SRecordFile file = dravik::ParseSRecordFile(Write(text), 2);
    ASSERT_TRUE(file.valid_);
    EXPECT_TRUE(file.terminated_);
    ASSERT_EQ(file.records_.size(), 3u);
    EXPECT_EQ(file.records_[0].address, 0x1234u);
    EXPECT_TRUE(std::ranges::equal(file.DataOf(file.records_[0]), std::vector<uint8_t>{0xAA, 0xBB}));
    EXPECT_EQ(file.records_[0].line, 2u);
    EXPECT_EQ(file.records_[1].address, 0x010203u);
    EXPECT_TRUE(std::ranges::equal(file.DataOf(file.records_[1]), std::vector<uint8_t>{0xCC}));
    EXPECT_EQ(file.records_[2].address, 0x10000u);
    // This S3 record has four address bytes and a checksum, so no data; its offset 3 equals the
    // size of data_, which is a valid empty subspan.
    EXPECT_TRUE(file.DataOf(file.records_[2]).empty());
    EXPECT_EQ(file.records_[2].line, 5u);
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
    // An accepted kind-1 file does not lower the wait. A check for 4000 at the start would depend
    // on test order, since Files also parses a kind-2 file and the wait is shared by the process.
    dravik::CheckSRecordFile(Write(Header() + "\n" + Data(1) + "\n" + End()), 5);
    EXPECT_EQ(dravik::GetProgrammingWaitMs(), 6000);
}

} // namespace
