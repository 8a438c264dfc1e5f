/*
 * Checks the parsing of typed numbers, the grid and list edits built on it, the row labels and
 * read order, and the trip of a raw block into the document and back. The editing tests pass text
 * to one function and look at both its answer and the stored values, since a refused edit must
 * change nothing. Ids are written out as numbers, which ties the tests to the id layout itself and
 * not to the constants the code uses. The last test applies one block in five parts and rebuilds
 * it for a comparison byte by byte.
 */
#include "commissioning/model/developer_numbers.h"
#include "commissioning/model/developer_panel_model.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/commands/dravik_transfer_blocks.h"
#include "drives/dravik/document/dravik_document_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace commissioning {
namespace {

using zkx::NativeID;
using Status = ValueListResult::Status;

struct DeveloperDocument : ::testing::Test {
    zktest::RecordingDocumentShell shell;
    zktest::TestDravikDocument document{shell};

    // The default of 7 is neither zero nor a value the list tests type, so a table left alone can
    // be told from one that was cleared or filled.
    void Hold(NativeID first, size_t count, uint32_t value = 7)
    {
        for (size_t i = 0; i < count; ++i)
            document.Put(first + static_cast<NativeID>(i), L"value", value);
    }
    uint32_t Word(NativeID id) const { return document.Values().GetULong(id, L"value", 0xDEAD); }
    // An id that isn't held comes back as 0xDEAD, so comparing the vector also finds holes in the
    // range.
    std::vector<uint32_t> Words(NativeID first, size_t count) const
    {
        std::vector<uint32_t> words;
        for (size_t i = 0; i < count; ++i)
            words.push_back(Word(first + static_cast<NativeID>(i)));
        return words;
    }
};

// Commas go between the items and not after the last, so the number of tokens equals count:
// Repeat(L"1", 3) is "1,1,1".
std::wstring Repeat(const std::wstring& item, size_t count)
{
    std::wstring text;
    for (size_t i = 0; i < count; ++i)
        text += (i == 0 ? L"" : L",") + item;
    return text;
}

TEST(DeveloperNumbers, DecimalOrHexadecimalWholeAndInTheFieldsRange)
{
    struct Case {
        const wchar_t* text;
        std::optional<uint32_t> word;
        std::optional<uint16_t> halfWord;
    };
    // The cases sit on the limits: 65535 is the last half word and 65536 only a word, while
    // 4294967295 is the last word and the next number is nothing. "1F" fails because hexadecimal
    // needs its marker, "0x" because no digit follows it.
    const Case cases[] = {
        {L"010", 10u, uint16_t{10}},
        {L" 42 ", 42u, uint16_t{42}},
        {L"0x1F", 31u, uint16_t{31}},
        {L"0XfFfF", 0xFFFFu, uint16_t{0xFFFF}},
        {L"65536", 65536u, std::nullopt},
        {L"4294967295", 4294967295u, std::nullopt},
        {L"4294967296", std::nullopt, std::nullopt},
        {L"0x100000000", std::nullopt, std::nullopt},
        {L"-1", std::nullopt, std::nullopt},
        {L"+1", std::nullopt, std::nullopt},
        {L"1F", std::nullopt, std::nullopt},
        {L"1 2", std::nullopt, std::nullopt},
        {L"0x", std::nullopt, std::nullopt},
        {L"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(ParseDeveloperWord(c.text), c.word);
        EXPECT_EQ(ParseDeveloperHalfWord(c.text), c.halfWord);
    }
    EXPECT_EQ(ParseDeveloperFloat(L"-2.5"), -2.5f);
    EXPECT_EQ(ParseDeveloperFloat(L"3e38"), 3e38f);
    // 1e39 is an ordinary double but lies above the largest float, about 3.4e38; 3e38 just above
    // still fits.
    for (const wchar_t* bad : {L"1e39", L"inf", L"nan", L"1.5x", L""})
        EXPECT_EQ(ParseDeveloperFloat(bad), std::nullopt) << testing::PrintToString(std::wstring(bad));
}

TEST(DeveloperNumbers, CommaListsCountEmptyTokensAndRefuseWhole)
{
    struct Case {
        std::wstring text;
        size_t most;
        bool exact;
        Status status;
        size_t position;
        std::vector<uint32_t> values;
    };
    // "x" repeated 558 times is too many and not invalid, because tokens are counted before the
    // first one is parsed. In "1,x,3,y" the position is that of the first bad token, and for the
    // other statuses it stays 0.
    const std::vector<Case> cases = {
        {L"1,2,3", 256, false, Status::kOk, 0, {1, 2, 3}},
        {L"5,,7", 256, false, Status::kOk, 0, {5, 0, 7}},
        {L"1, 2,\n3,", 256, false, Status::kOk, 0, {1, 2, 3}},
        {L",0x10", 256, false, Status::kOk, 0, {0, 16}},
        {L"", 256, false, Status::kOk, 0, {}},
        {L"1,x,3,y", 256, false, Status::kInvalid, 2, {}},
        {L"1,4294967296", 256, false, Status::kInvalid, 2, {}},
        {Repeat(L"1", 257), 256, false, Status::kTooMany, 0, {}},
        {Repeat(L"1", 556), 557, true, Status::kTooFew, 0, {}},
        {Repeat(L"1", 558), 557, true, Status::kTooMany, 0, {}},
        {Repeat(L"x", 558), 557, true, Status::kTooMany, 0, {}},
        {Repeat(L"9", 557), 557, true, Status::kOk, 0, std::vector<uint32_t>(557, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 40)));
        const ValueListResult result = ParseValueList(c.text, c.most, c.exact);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.position, c.position);
        EXPECT_EQ(result.values, c.values);
    }
}

TEST_F(DeveloperDocument, AListFillsItsTableFromTheStartAndSetsItsCountToTheWhole)
{
    Hold(0x190065, 256);
    Hold(0x190191, 256);
    // The counts start at 3, the number of values typed below. The 256 found afterwards shows that
    // the count follows the length of the table and not that of the list.
    document.Put(0x180002, L"value", 3u);
    document.Put(0x180003, L"value", 3u);
    ApplyDeveloperList(document, DeveloperList::kUniversal, L"1,2,3");
    std::vector<uint32_t> expected(256, 0);
    expected[0] = 1, expected[1] = 2, expected[2] = 3;
    EXPECT_EQ(Words(0x190065, 256), expected);
    EXPECT_EQ(Word(0x180002), 256u);
    EXPECT_EQ(Words(0x190191, 256), std::vector<uint32_t>(256, 7)) << "UNIFLUX stays";
    EXPECT_EQ(Word(0x180003), 3u);

    EXPECT_EQ(FormatDeveloperList(document, DeveloperList::kUniversal).substr(0, 10), L"1, 2, 3, 0");
    // In the second list 1 and 2 are good numbers before the bad one, so storing values while
    // parsing would show up as a changed table.
    for (const std::wstring& refused : {Repeat(L"1", 257), std::wstring(L"1,2,bad")}) {
        const ValueListResult result = ApplyDeveloperList(document, DeveloperList::kUniflux, refused);
        EXPECT_NE(result.status, Status::kOk);
        EXPECT_EQ(Words(0x190191, 256), std::vector<uint32_t>(256, 7));
        EXPECT_EQ(Word(0x180003), 3u);
    }
    EXPECT_EQ(DescribeListResult(ParseValueList(L"1,2,bad", 256, false)), L"Invalid value at position 3");
    EXPECT_EQ(DescribeListResult(ParseValueList(Repeat(L"1", 257), 256, false)), L"Too many values");
}

TEST_F(DeveloperDocument, ThePulseMapTakesExactlyItsLengthAndAListSkipsMissingIds)
{
    Hold(0x1C0001, 557, 1);
    EXPECT_EQ(ApplyDeveloperList(document, DeveloperList::kPulseMap, Repeat(L"2", 556)).status, Status::kTooFew);
    EXPECT_EQ(Words(0x1C0001, 557), std::vector<uint32_t>(557, 1));
    EXPECT_EQ(ApplyDeveloperList(document, DeveloperList::kPulseMap, Repeat(L"2", 557)).status, Status::kOk);
    EXPECT_EQ(Words(0x1C0001, 557), std::vector<uint32_t>(557, 2));

    // 0x190066 and 0x190068 are entries 1 and 3 of the table and take the second and fourth
    // number. The numbers 1 and 3 belong to ids that aren't held and are dropped. Formatting lists
    // the held entries alone and marks no gap.
    zktest::TestDravikDocument sparse(shell);
    sparse.Put(0x190066, L"value", 0u);
    sparse.Put(0x190068, L"value", 0u);
    ApplyDeveloperList(sparse, DeveloperList::kUniversal, L"1,2,3,4");
    EXPECT_EQ(sparse.Values().GetULong(0x190066, L"value", 0), 2u) << "entry 1 keeps its place";
    EXPECT_EQ(sparse.Values().GetULong(0x190068, L"value", 0), 4u);
    EXPECT_FALSE(sparse.Values().HasParameter(0x190065));
    EXPECT_EQ(FormatDeveloperList(sparse, DeveloperList::kUniversal), L"2, 4");
}

TEST_F(DeveloperDocument, HeaderCellsTakeOnlyNumbersOfTheirField)
{
    Hold(0x180001, 5, 5);
    document.Put(0x180006, L"value", std::wstring(L"old"));
    struct Case {
        int row;
        const wchar_t* text;
        CellEdit edit;
        NativeID id;
        uint32_t value;
    };
    // The cases run in order on one document: the refused 65536 expects the 300 stored by the case
    // before it, and the refused 4294967296 expects the 4294967295 before it.
    const Case cases[] = {
        {0, L"0x10", CellEdit::kApplied, 0x180001, 16},
        {1, L"300", CellEdit::kApplied, 0x180002, 300},
        {1, L"65536", CellEdit::kInvalid, 0x180002, 300},
        {2, L"010", CellEdit::kApplied, 0x180003, 10},
        {3, L"12abc", CellEdit::kInvalid, 0x180004, 5},
        {4, L"4294967295", CellEdit::kApplied, 0x180005, 4294967295u},
        {4, L"4294967296", CellEdit::kInvalid, 0x180005, 4294967295u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(ApplyHeaderCell(document, c.row, c.text), c.edit);
        EXPECT_EQ(Word(c.id), c.value);
    }
    // Row 5 is the name, which takes 16 characters; this text has 17.
    EXPECT_EQ(ApplyHeaderCell(document, 5, L"0123456789abcdefg"), CellEdit::kInvalid);
    EXPECT_EQ(ApplyHeaderCell(document, 5, L"0123456789abcdef"), CellEdit::kApplied);
    EXPECT_EQ(document.Values().GetString(0x180006, L"value", L""), L"0123456789abcdef");

    document.Put(0x190051, L"value", 1.0);
    EXPECT_EQ(ApplyValueCell(document, 0, L"1e40"), CellEdit::kInvalid);
    EXPECT_EQ(ApplyValueCell(document, 0, L"0.5"), CellEdit::kApplied);
    EXPECT_EQ(document.Values().GetDouble(0x190051, L"value", 0), 0.5);
    // The number is good, but 0x190052 was never put into this document, so the answer differs
    // from that for bad text.
    EXPECT_EQ(ApplyValueCell(document, 1, L"0.5"), CellEdit::kNotHeld);
    // Row 1, column 1 is 0x190000 + 10 + 1 + 1 = 0x19000C.
    document.Put(0x19000C, L"value", 1.0);
    EXPECT_EQ(ApplyMatrixCell(document, 1, 1, L"-4"), CellEdit::kApplied);
    EXPECT_EQ(document.Values().GetDouble(0x19000C, L"value", 0), -4.0);
}

TEST_F(DeveloperDocument, TheTableTypeChoosesTheRowLabels)
{
    EXPECT_EQ(LutTableTypeOf(0u), LutTableType::kPlain);
    // Bit 0x10 decides: 0x12 and 0x14 have it, while 0x2 is non-zero without it.
    EXPECT_EQ(LutTableTypeOf(0x12u), LutTableType::kAsm);
    EXPECT_EQ(LutTableTypeOf(0x2u), LutTableType::kDocumentLabels);
    document.Put(0x180005, L"value", 0x14u);
    EXPECT_EQ(LutTableTypeOf(document), LutTableType::kAsm);

    // These are the first cells of rows 0, 1 and 2, ten ids apart. The label is cut at its last
    // underscore, so "speed_low_1" keeps its inner one. "torque" has none and "_x" has nothing
    // before it, so both rows stay empty, as does row 7, which has no label here.
    document.Put(0x190001, L"label", std::wstring(L"speed_low_1"));
    document.Put(0x19000B, L"label", std::wstring(L"torque"));
    document.Put(0x190015, L"label", std::wstring(L"_x"));
    const auto labels = DocumentMatrixRowLabels(document);
    EXPECT_EQ(labels[0], L"speed_low");
    EXPECT_EQ(labels[1], L"");
    EXPECT_EQ(labels[2], L"");
    EXPECT_EQ(labels[7], L"");
}

TEST(DeveloperReadIds, TheHeaderComesLastAndThePulseMapOnlyWhenHeld)
{
    const std::vector<NativeID> without = DeveloperReadIds(false);
    // The two single values are read by their own ids. Matrix rows and tables are read by the id
    // just below their first entry: 0x190000 for the row that starts at 0x190001, 0x190064 for the
    // table at 0x190065.
    const std::vector<NativeID> expected = {0x190051, 0x190052, 0x190000, 0x19000A, 0x190014, 0x19001E, 0x190028,
                                            0x190032, 0x19003C, 0x190046, 0x190064, 0x190190, 0x180000};
    EXPECT_EQ(without, expected);
    std::vector<NativeID> with = expected;
    with.insert(with.end() - 1, 0x1C0000);
    EXPECT_EQ(DeveloperReadIds(true), with);
}

TEST_F(DeveloperDocument, ABlockAppliesByPositionAndBuildsBackTheSameBytes)
{
    // Every lookup-table id but four matrix cells.
    Hold(0x180001, 5, 0);
    document.Put(0x180002, L"value", 256u);
    document.Put(0x180003, L"value", 256u);
    document.Put(0x180006, L"value", std::wstring());
    document.Put(0x190051, L"value", 0.0);
    document.Put(0x190052, L"value", 0.0);
    // The cells left out are 0x190015 to 0x190018, which are positions 16 to 19 of the matrix.
    for (NativeID row = 0; row < 8; ++row)
        for (NativeID column = 0; column < 8; ++column)
            if (!(row == 2 && column < 4))
                document.Put(0x190000 + 10 * row + column + 1, L"value", 0.0);
    Hold(0x190065, 256, 0);
    Hold(0x190191, 256, 0);

    // Since 7 is odd, i * 7 + 1 runs through all 256 byte values before it repeats, so data
    // shifted by a few bytes would not compare equal.
    std::array<uint8_t, ZIV::kLutBlockBytes> block{};
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 7 + 1);
    // Finite floats and the header's counts and name in range.
    for (size_t at = 32; at < 32 + 8 + 256; at += 4)
        drives::StoreFloat(block.data() + at, static_cast<float>(at) / 8.0f);
    // The counts cover both tables in full, so each of their entries has to come back in the
    // rebuilt block.
    drives::StoreWord(block.data() + 4, 256);
    drives::StoreWord(block.data() + 6, 256);
    // The byte 7 is a control character and is dropped from the name, while 0xC4 turns into the
    // single character U+00C4. The unnamed elements are zero and replace the pattern in the rest
    // of the field.
    const char name[16] = {'A', 'B', 7, 'C', char(0xC4)};
    std::copy(std::begin(name), std::end(name), block.begin() + 16);

    // Each call gets the whole block and takes its own part: header from byte 0, values from 32,
    // matrix from 40, and the tables from 296 and 1320.
    ZIV::ApplyLutHeader(document, block);
    ZIV::ApplyLutValues(document, block);
    ZIV::ApplyLutMatrix(document, block);
    ZIV::ApplyUniversalTable(document, block);
    ZIV::ApplyUnifluxTable(document, block);
    EXPECT_EQ(document.Values().GetString(0x180006, L"value", L""), L"ABC\u00C4");
    EXPECT_FALSE(document.Values().HasParameter(0x190015)) << "a missing id is not made";
    // In the block this cell is number 2 * 8 + 4 = 20, at byte 40 + 80 = 120, and holds 120 / 8 =
    // 15. Its id counts ten per row: 0x190000 + 20 + 4 + 1 = 0x190019.
    EXPECT_EQ(static_cast<float>(document.Values().GetDouble(0x190019, L"value", 0)),
              drives::LoadFloat(block.data() + 40 + 4 * 20))
        << "row 2, column 4 keeps its place";
    const auto matrix = ZIV::CollectMatrixValues(*document.GetParameters());
    EXPECT_FALSE(matrix[16].has_value());
    EXPECT_EQ(matrix[20], drives::LoadFloat(block.data() + 40 + 4 * 20));

    const ZIV::ZivLookupTableHeader header = ZIV::BuildLutHeader(*document.GetParameters());
    const ZIV::LutData data = ZIV::BuildLutData(*document.GetParameters());
    ASSERT_EQ(data.result, ZIV::LutDataResult::kBuilt);
    std::array<uint8_t, ZIV::kLutBlockBytes> rebuilt{};
    std::copy(std::begin(header.bytes), std::end(header.bytes), rebuilt.begin());
    std::copy(std::begin(data.table.bytes), std::end(data.table.bytes), rebuilt.begin() + 32);
    for (size_t i = 0; i < block.size(); ++i) {
        // Bytes 104 to 119 held floats in the block but come back as zero, because no parameter
        // kept them. The name bytes can't match, since the dropped control character moves the
        // later letters forward; they are checked after the loop.
        const bool missingCell = i >= 40 + 4 * 16 && i < 40 + 4 * 20;
        const bool name = i >= 16 && i < 32;
        if (missingCell) {
            EXPECT_EQ(rebuilt[i], 0) << "byte " << i;
        } else if (!name) {
            EXPECT_EQ(rebuilt[i], block[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.bytes + 16), 5), std::string("ABC\xC4\0", 5));
}

} // namespace

} // namespace commissioning
