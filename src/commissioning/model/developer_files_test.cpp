/*
 * Checks how lookup-table and parameter files are named, saved, read back and merged, using real
 * files in a temporary folder. A fixture document is filled with known values, a save or build
 * call turns them into bytes, and these are checked at fixed offsets or read back into the
 * document. Refusals are judged by the result code and by what stayed as it was: the document
 * after a refused read, the old file after a failed save. The failing saves run inside helpers
 * that take away privileges or disk space and hand back the outcome as a number.
 */
#include "commissioning/model/developer_files.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/document/dravik_document_test_support.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace commissioning {
namespace {

using zkx::NativeID;
using zktest::ReadBytes;
using zktest::WriteBytes;

// The document is built from shell, so shell has to stay declared above it: members are
// constructed in order of declaration.
struct DeveloperFiles : ::testing::Test {
    zktest::RecordingDocumentShell shell;
    zktest::TestDravikDocument document{shell};
    zktest::TempFolder folder{"developer-files"};

    std::wstring PathOf(const char* name) const { return (folder.Path() / name).wstring(); }

    // Every lookup-table id and a pulse map, with distinct values.
    void HoldLookupTable(uint16_t counts)
    {
        document.Put(0x180001, L"value", 1234u);
        document.Put(0x180002, L"value", static_cast<uint32_t>(counts));
        document.Put(0x180003, L"value", static_cast<uint32_t>(counts));
        document.Put(0x180004, L"value", 44u);
        document.Put(0x180005, L"value", 0x12u);
        document.Put(0x180006, L"value", std::wstring(L"TEST"));
        document.Put(0x190051, L"value", 0.1);
        document.Put(0x190052, L"value", -2.0);
        // Matrix ids step by ten per row although a row has eight cells, so two ids go unused
        // after each row. Row 7, column 7 is 0x190000 + 78 = 0x19004E and holds 7 + 7 / 4.0 =
        // 8.75, the value the read-back expects.
        for (NativeID row = 0; row < 8; ++row)
            for (NativeID column = 0; column < 8; ++column)
                document.Put(0x190000 + 10 * row + column + 1, L"value", row + column / 4.0);
        // The last entry of the first table is 0x190065 + 255 = 0x190164 and holds 1255. The
        // second table starts at 2000, so the two ranges don't overlap and swapped tables would
        // show.
        for (NativeID i = 0; i < 256; ++i) {
            document.Put(0x190065 + i, L"value", 1000 + i);
            document.Put(0x190191 + i, L"value", 2000 + i);
        }
        for (NativeID i = 0; i < 557; ++i)
            document.Put(0x1C0001 + i, L"value", i);
    }
    // 0xDEAD lies outside the values these tests store, so a missing id can't pass for a held one.
    uint32_t Word(NativeID id) const { return document.Values().GetULong(id, L"value", 0xDEAD); }
};

TEST_F(DeveloperFiles, ALookupTableFileIsTheDrivesBlockWithTheFileFlagAndReadsBack)
{
    HoldLookupTable(256);
    const std::wstring path = PathOf("1234-TEST.bin");
    ASSERT_EQ(SaveLutFile(path, *document.GetParameters()), DeveloperFileResult::kDone);
    const std::string bytes = ReadBytes(path);
    // A header of 32 bytes, two floats (8), 64 matrix floats (256) and two tables of 256 dwords
    // (1024 each) make 2344. The tables therefore start at 32 + 8 + 256 = 296 and at 296 + 1024 =
    // 1320.
    ASSERT_EQ(bytes.size(), 2344u);
    const auto* at = reinterpret_cast<const uint8_t*>(bytes.data());
    EXPECT_EQ(drives::LoadDword(at), 1234u);
    // The document holds 0x12; the file adds bit 0x4, which gives 0x16.
    EXPECT_EQ(drives::LoadDword(at + 12), 0x16u);
    EXPECT_EQ(drives::LoadDword(at + 296), 1000u);
    EXPECT_EQ(drives::LoadDword(at + 1320), 2000u);
    EXPECT_EQ(DefaultLutFileName(*document.GetParameters()), L"1234-TEST");
    EXPECT_EQ(DefaultParameterFileName(*document.GetParameters(), ParameterFileKind::kAll), L"1234-TEST-Parameter");
    EXPECT_EQ(DefaultParameterFileName(*document.GetParameters(), ParameterFileKind::kMotor),
              L"1234-TEST-Motor-Parameter");

    // Change everything, then read the file back: all but the pulse map returns.
    for (NativeID i = 0; i < 256; ++i)
        document.Put(0x190065 + i, L"value", 1u);
    document.Put(0x180006, L"value", std::wstring(L"other"));
    document.Put(0x19004E, L"value", 99.0);
    document.Put(0x1C0001, L"value", 5u);
    ASSERT_EQ(ReadLutFile(path, document), DeveloperFileResult::kDone);
    EXPECT_EQ(Word(0x190065), 1000u);
    EXPECT_EQ(Word(0x190164), 1255u);
    EXPECT_EQ(Word(0x180005), 0x16u) << "the flags are applied as read";
    EXPECT_EQ(document.Values().GetString(0x180006, L"value", L""), L"TEST");
    EXPECT_EQ(document.Values().GetDouble(0x19004E, L"value", 0), 8.75);
    // 0.1 has no exact float, so the double that comes back differs from the one put in. Both
    // sides are compared as floats.
    EXPECT_EQ(static_cast<float>(document.Values().GetDouble(0x190051, L"value", 0)), 0.1f);
    EXPECT_EQ(Word(0x1C0001), 5u) << "reading a lookup table leaves the pulse map";
}

TEST_F(DeveloperFiles, AFileOfAnotherSizeOrNoneIsRefusedBeforeAnythingChanges)
{
    HoldLookupTable(256);
    const std::wstring shortFile = PathOf("short.bin");
    const std::wstring longFile = PathOf("long.bin");
    WriteBytes(shortFile, std::string(1000, '\1'));
    // One byte more than a full file: a reader that only asked for enough bytes would accept it.
    WriteBytes(longFile, std::string(2345, '\1'));
    for (const std::wstring& path : {shortFile, longFile})
        EXPECT_EQ(ReadLutFile(path, document), DeveloperFileResult::kNotLutFile);
    EXPECT_EQ(ReadLutFile(PathOf("missing.bin"), document), DeveloperFileResult::kCannotOpen);
    // A folder exists but can't be read as a file, and gets the same answer as a missing one.
    EXPECT_EQ(ReadLutFile(folder.Path().wstring(), document), DeveloperFileResult::kCannotOpen);
    EXPECT_EQ(Word(0x190191), 2000u);
    EXPECT_EQ(Word(0x180001), 1234u);
    EXPECT_EQ(DescribeFileResult(DeveloperFileResult::kNotLutFile, shortFile),
              L"File '" + shortFile + L"' is not a lookup-table file.");
}

TEST_F(DeveloperFiles, CountsCutTheTablesOfTheFileAndMissingEntriesLeaveZero)
{
    // 300 is more than the 256 entries of a table: the header keeps it as it is, and the table
    // still ends at entry 255. For UNIFLUX, entries 0 to 9 lie within the count but aren't held,
    // and entries 100 to 255 are held but lie past the count, so the whole table comes out as
    // zero.
    document.Put(0x180002, L"value", 300u);
    document.Put(0x180003, L"value", 10u);
    for (NativeID i = 0; i < 256; ++i)
        document.Put(0x190065 + i, L"value", 1 + i);
    for (NativeID i = 100; i < 256; ++i)
        document.Put(0x190191 + i, L"value", 1 + i);
    const LutFile file = BuildLutFile(*document.GetParameters());
    const uint8_t* at = file.bytes.data();
    EXPECT_EQ(drives::LoadWord(at + 4), 300u);
    EXPECT_EQ(drives::LoadDword(at + 296 + 4 * 255), 256u);
    for (size_t i = 0; i < 256; ++i)
        EXPECT_EQ(drives::LoadDword(at + 1320 + 4 * i), 0u) << "UNIFLUX entry " << i;
    EXPECT_EQ(DefaultLutFileName(zkx::ParameterObjectVector()), L"0-");
}

TEST_F(DeveloperFiles, ParameterFilesHoldOneRecordPerIdAscending)
{
    // Made in descending order, with one motor parameter outside the motor groups.
    for (NativeID i = 600; i-- > 0;) {
        // Whole numbers up to 599 are exact in a float, so the value in a record tells which
        // parameter it came from.
        document.Put(0x20000 + i, L"value", static_cast<double>(i));
        document.Put(0x20000 + i, L"filter_group", i == 3 ? 9 : 1);
    }
    // Group 77 doesn't keep this parameter out of the motor file, while id 0x20003 gets in with
    // its group 9. These are the two records expected below.
    document.Put(0x200CA, L"filter_group", 77);
    // Held but not expected in either file: the full file has exactly 600 records.
    document.Put(0x190001, L"value", 1.0);
    const std::wstring all = PathOf("all.bin");
    const std::wstring motor = PathOf("motor.bin");
    ASSERT_EQ(SaveParameterFile(all, document, ParameterFileKind::kAll), DeveloperFileResult::kDone);
    ASSERT_EQ(SaveParameterFile(motor, document, ParameterFileKind::kMotor), DeveloperFileResult::kDone);
    const std::string bytes = ReadBytes(all);
    ASSERT_EQ(bytes.size(), 600u * 64);
    std::vector<uint32_t> indexes;
    for (size_t at = 0; at < bytes.size(); at += 64) {
        // The explicit length keeps the zero bytes; without it the string would end after the
        // first \xFF.
        EXPECT_EQ(bytes.substr(at + 60, 4), std::string("\xFF\0\xFF\0", 4)) << "record " << at / 64;
        const auto* record = reinterpret_cast<const uint8_t*>(bytes.data() + at);
        indexes.push_back(static_cast<uint32_t>(drives::LoadFloat(record + 56)));
    }
    EXPECT_TRUE(std::is_sorted(indexes.begin(), indexes.end()));
    EXPECT_EQ(indexes.front(), 0u);
    EXPECT_EQ(indexes.back(), 599u);
    const std::string motorBytes = ReadBytes(motor);
    ASSERT_EQ(motorBytes.size(), 2u * 64);
    EXPECT_EQ(motorBytes.substr(0, 64), bytes.substr(3 * 64, 64));
    EXPECT_EQ(motorBytes.substr(64, 64), bytes.substr(0xCA * 64, 64));
}

TEST_F(DeveloperFiles, AMergeJoinsBothFilesAroundTheSeparator)
{
    const std::wstring a = PathOf("a.bin");
    const std::wstring b = PathOf("b.bin");
    const std::wstring target = PathOf("a_b.bin");
    WriteBytes(a, std::string("lut\0bytes", 9));
    WriteBytes(b, std::string(128, '\x7F'));
    std::wstring failed;
    ASSERT_EQ(MergeDeveloperFiles(a, b, target, failed), DeveloperFileResult::kDone);
    EXPECT_EQ(ReadBytes(target), std::string("lut\0bytes", 9) + "FTMseparatorWLF!" + std::string(128, '\x7F'));
    // A merge may leave no working file beside its first input.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "a.bin.temp"));
    EXPECT_EQ(MergeDeveloperFiles(a, PathOf("none.bin"), target, failed), DeveloperFileResult::kCannotOpen);
    EXPECT_EQ(failed, PathOf("none.bin"));

    struct Case {
        const wchar_t* lut;
        const wchar_t* parameters;
        const wchar_t* name;
    };
    // The name is the first file's name up to its last dot, an underscore, and the second file's
    // whole name. "/x/lut" has no dot and so adds nothing before the underscore. The dot in the
    // folder "/x.d" plays no part.
    const Case cases[] = {
        {L"/x/a.bin", L"/y/b.bin", L"a_b.bin"},
        {L"/x/lut", L"b.bin", L"_b.bin"},
        {L"/x.d/t.v1.bin", L"p", L"t.v1_p"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultMergeName(c.lut, c.parameters), c.name);
}

TEST_F(DeveloperFiles, AFailedSaveLeavesTheOldFileAsItWas)
{
    HoldLookupTable(256);
    const std::filesystem::path locked = folder.Path() / "locked";
    std::filesystem::create_directory(locked);
    const std::wstring old = (locked / "old.bin").wstring();
    WriteBytes(old, "old contents");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // A privileged user is not held back by permission bits, so the saves have to run without
    // privileges to meet the locked folder.
    const int unprivileged = zktest::RunUnprivileged([&] {
        const bool refused = SaveLutFile(old, *document.GetParameters()) == DeveloperFileResult::kCannotSave &&
                             SaveParameterFile(old, document, ParameterFileKind::kAll) ==
                                 DeveloperFileResult::kCannotSave;
        return refused ? 0 : 1;
    });
    // Write permission returns before the ASSERT_NE below can leave the test, because files can't
    // be removed from a folder that lacks it.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    ASSERT_NE(unprivileged, zktest::kCouldNotDropPrivileges);
    EXPECT_EQ(unprivileged, 0);
    EXPECT_EQ(ReadBytes(old), "old contents");

    const std::wstring target = PathOf("full.bin");
    WriteBytes(target, "old merge");
    // Both outputs exceed the 1024 passed below: the lookup table takes 2344 bytes and the merge 2
    // * 4096 + 16 = 8208.
    WriteBytes(PathOf("big.bin"), std::string(4096, 'p'));
    const int full = zktest::RunOnFullDisk(
        [&] {
            std::wstring failed;
            const bool refused =
                SaveLutFile(target, *document.GetParameters()) == DeveloperFileResult::kCannotSave &&
                MergeDeveloperFiles(PathOf("big.bin"), PathOf("big.bin"), target, failed) ==
                    DeveloperFileResult::kCannotSave;
            return refused ? 0 : 1;
        },
        1024);
    EXPECT_EQ(full, 0);
    EXPECT_EQ(ReadBytes(target), "old merge");
}

} // namespace

} // namespace commissioning
