#include "drives/dravik/link/dravik_value_codecs.h"

#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "drives/dravik/link/ziv_value_buffer.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <vector>

namespace {

using ZIV::NumberForm;
using ZIV::ValueForm;

std::span<const uint8_t> DataOf(const ZIV::ZivValueBuffer& value)
{
    return {value.data, ZIV::ZivValueBuffer::kDataSize};
}

// What a read stores is what the reply side loads, in the drive's byte
// order, and nothing past the form's bytes: a float stored as a double would
// come back as another number.
TEST(DravikValueCodecs, NumbersTravelInTheirFormsBytes)
{
    struct Case {
        NumberForm form;
        double number;
        std::vector<uint8_t> bytes;
        double loaded;
    };
    const Case cases[] = {
        {NumberForm::kFloat, 1.5, {0x00, 0x00, 0xC0, 0x3F}, 1.5},
        {NumberForm::kFloat, 0.1, {0xCD, 0xCC, 0xCC, 0x3D}, double{0.1f}},
        {NumberForm::kDword, 0x12345678, {0x78, 0x56, 0x34, 0x12}, 0x12345678},
        {NumberForm::kDword, 4294967295.0, {0xFF, 0xFF, 0xFF, 0xFF}, 4294967295.0},
        {NumberForm::kSignedDword, -2, {0xFE, 0xFF, 0xFF, 0xFF}, -2},
        {NumberForm::kByte, 200, {0xC8}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.form) << " " << c.number);
        ZIV::ZivValueBuffer value;
        ZIV::StoreNumber(value, c.form, c.number);
        ASSERT_EQ(ZIV::NumberSize(c.form), c.bytes.size());
        EXPECT_EQ(std::vector<uint8_t>(value.data, value.data + c.bytes.size()), c.bytes);
        EXPECT_EQ(value.data[c.bytes.size()], 0);
        EXPECT_EQ(ZIV::LoadNumber(DataOf(value), c.form), c.loaded);
        // A reply one byte short of the form is refused.
        EXPECT_EQ(ZIV::LoadNumber(std::span(value.data, c.bytes.size() - 1), c.form), std::nullopt);
    }
    ZIV::ZivValueBuffer untouched;
    ZIV::StoreNumber(untouched, NumberForm::kNone, 7);
    EXPECT_EQ(untouched.data[0], 0);
    EXPECT_EQ(ZIV::LoadNumber(DataOf(untouched), NumberForm::kNone), std::nullopt);
}

TEST(DravikValueCodecs, TextsEndAtTheirZeroAndFitTheDataArea)
{
    ZIV::ZivValueBuffer value;
    ZIV::StoreText(value, L"drive-7");
    EXPECT_EQ(ZIV::LoadText(DataOf(value)), L"drive-7");

    ZIV::ZivValueBuffer shorter;
    ZIV::StoreText(shorter, L"long name");
    ZIV::StoreText(shorter, L"ab");
    EXPECT_EQ(ZIV::LoadText(DataOf(shorter)), L"ab");

    const size_t room = ZIV::ZivValueBuffer::kDataSize / sizeof(wchar_t) - 1;
    ZIV::ZivValueBuffer full;
    ZIV::StoreText(full, std::wstring(room + 10, L'x'));
    EXPECT_EQ(ZIV::LoadText(DataOf(full)), std::wstring(room, L'x'));

    // Data without a zero ends the text at its end.
    const wchar_t unterminated[] = {L'o', L'k'};
    EXPECT_EQ(ZIV::LoadText(std::span(reinterpret_cast<const uint8_t*>(unterminated), sizeof unterminated)), L"ok");
}

// A number row says its form; a record or text row stores no number; a row
// names its read, and its decoder exactly when it is a table.
TEST(DravikValueCodecs, EachGroupHasOneConsistentRow)
{
    std::set<uint16_t> seen;
    for (uint16_t group = 0; group < 64; ++group) {
        SCOPED_TRACE(group);
        const ZIV::GroupCodec* codec = ZIV::FindGroupCodec(group);
        if (codec == nullptr)
            continue;
        EXPECT_EQ(codec->group, group);
        EXPECT_TRUE(seen.insert(group).second);
        if (codec->form == ValueForm::kNumber) {
            EXPECT_NE(codec->number, NumberForm::kNone);
        }
        if (codec->form == ValueForm::kText || codec->form == ValueForm::kParameterRecord ||
            codec->form == ValueForm::kPanelRecord) {
            EXPECT_EQ(codec->number, NumberForm::kNone);
        }
        EXPECT_NE(codec->read, nullptr);
        // Only a table area goes to a decoder of its own.
        EXPECT_EQ(codec->decoder != ZIV::TableDecoder::kNoTable, codec->form == ValueForm::kTable);
        // Nothing decodes a notice or a text into fields, so only the id can tell them.
        if (codec->form == ValueForm::kNotice || codec->form == ValueForm::kText) {
            EXPECT_EQ(codec->followUp, ZIV::FollowUp::kTellId);
        }
    }
    for (const uint16_t unread : {0, 13, 15, 16, 23, 26, 31, 35, 37})
        EXPECT_EQ(ZIV::FindGroupCodec(unread), nullptr) << unread;
}

TEST(DravikValueCodecs, RepliesDecodeInTheirGroupsFormButTheDriveState)
{
    const struct {
        zkx::NativeID id;
        NumberForm form;
    } cases[] = {
        {zkx::MakeNativeId(ZIV::kGroupFloat, 1), NumberForm::kFloat},
        {zkx::MakeNativeId(ZIV::kGroupSimulationValues, 1), NumberForm::kFloat},
        {zkx::MakeNativeId(ZIV::kGroupDword, 1), NumberForm::kDword},
        {dravik::kDriveStateId, NumberForm::kByte},
        {zkx::MakeNativeId(ZIV::kGroupByte, 1), NumberForm::kByte},
        {zkx::MakeNativeId(ZIV::kGroupSignedDword, 1), NumberForm::kSignedDword},
        {zkx::MakeNativeId(ZIV::kGroupParameter, 1), NumberForm::kNone},
        {zkx::MakeNativeId(ZIV::kGroupStimulation, 1), NumberForm::kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZIV::ReplyNumberForm(c.id), c.form) << std::hex << c.id;
}

} // namespace
