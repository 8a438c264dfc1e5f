/*
 * Checks with GoogleTest how drive records become vector properties and how the vector turns them
 * back into records. Most tests build a record, pass it through DravikRecordDecoder and then look
 * at the properties, or build it again with DravikRecordBuilder and compare the bytes. The others
 * set properties directly and check the texts, filter groups and tables derived from them. The
 * fixture gives each test a new vector with its own templates and a language that can be switched.
 */
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/decoders/dravik_parameter_records.h"
#include "model/description_tables_test_support.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object_observer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

using dravik::DravikParameterObjectVector;
using dravik::DravikRecordBuilder;
using dravik::DravikRecordDecoder;
using ZIV::ZivParameterRecord;
using zkx::NativeID;

// Fills the header and the three texts and leaves limits and values to the caller. The first word
// packs three numbers: 0x8407 is ucsel 1 in bit 15, group 1 in bits 10 to 14 and index 7 in bits 0
// to 9.
ZivParameterRecord MakeRecord(uint16_t word0, uint8_t levels, uint8_t groupIndex, const wchar_t* defName,
                              const wchar_t* usrName, const wchar_t* unit)
{
    ZivParameterRecord record;
    record.SetWord0(word0);
    record.bytes[2] = levels;
    record.bytes[3] = groupIndex;
    record.SetFirstText(defName);
    record.SetSecondText(usrName);
    record.SetUnitText(unit);
    return record;
}

// The vector with templates of its own and the language of the test.
class DravikVectorTest : public ::testing::Test {
protected:
    DravikVectorTest() { vector.Texts().SetTemplates(&templates); }
    void SetLanguage(const wchar_t* language) { folders.SetLanguage(language); }

    // Members are destroyed in reverse order, so the vector goes before the templates whose
    // address it was given.
    zktest::DescriptionTableFolders folders;
    zktest::TestTemplates templates;
    DravikParameterObjectVector vector;
};

TEST_F(DravikVectorTest, RecordFieldsBecomeProperties)
{
    // The levels byte 0x5A is 01 011 010 in bits: status 1, write level 3, read level 2. Three
    // different numbers show up any mix-up between the fields.
    ZivParameterRecord record = MakeRecord(0x8407, 0x5A, 12, L"Sollwert", L"Setpoint", L"Hz");
    record.SetLimitLow(-5.5f);
    record.SetLimitHigh(50.0f);
    record.SetValue2(7.25f);
    record.SetValue(12.5f);
    ASSERT_TRUE(DravikRecordDecoder(vector).ApplyParameterRecord(record, nullptr));
    // The upper part of the id is the object group, 2 for parameters, and the lower 16 bits hold
    // the record's index, here 7.
    const NativeID id = 0x20007;
    // The dump fixes the order of the keys and their kinds as well as the values. The derived ones
    // come last: filter group 1 * 32 + 1 = 33, and dravik_id joins it with the group index 12 as
    // 33.012.
    EXPECT_EQ(vector.GetPropertyMap(id).Dump(L"|"),
              L"'unit'|'string'|'Hz'\n'group'|'long'|'1'\n'index'|'long'|'7'\n'group_index'|'long'|'12'\n"
              L"'ucsel'|'long'|'1'\n'pwl_rd'|'long'|'2'\n'pwl_wr'|'long'|'3'\n'status'|'long'|'1'\n"
              L"'def_name'|'string'|'Sollwert'\n'usr_name'|'string'|'Setpoint'\n'value'|'double'|'12.5'\n"
              L"'limit_lo'|'double'|'-5.5'\n'limit_hi'|'double'|'50'\n'value_2'|'double'|'7.25'\n"
              L"'label'|'string'|'Setpoint'\n'filter_group'|'long'|'33'\n'dravik_id'|'string'|'33.012'\n"
              L"'helptext'|'string'|'33.012 Setpoint'\n") << "keys, order and kinds";
    struct Expected {
        const wchar_t* key;
        int32_t value;
    };
    for (const Expected& e : {Expected{L"group", 1}, {L"index", 7}, {L"ucsel", 1}, {L"pwl_rd", 2}, {L"pwl_wr", 3},
                              {L"status", 1}, {L"group_index", 12}, {L"filter_group", 33}}) {
        SCOPED_TRACE(e.key);
        EXPECT_TRUE(vector.HasKind(id, e.key, zk::VariantKind::Long));
        // The default -99 equals none of the expected numbers, so a missing property cannot pass.
        EXPECT_EQ(vector.GetLong(id, e.key, -99), e.value);
    }
    EXPECT_EQ(vector.GetString(id, L"dravik_id", L""), L"33.012");
    EXPECT_EQ(vector.GetString(id, L"def_name", L""), L"Sollwert");
    EXPECT_EQ(vector.GetString(id, L"usr_name", L""), L"Setpoint");
    EXPECT_EQ(vector.GetString(id, L"unit", L""), L"Hz");
    EXPECT_EQ(vector.GetDouble(id, L"limit_lo", 0), -5.5);
    EXPECT_EQ(vector.GetDouble(id, L"limit_hi", 0), 50.0);
    EXPECT_EQ(vector.GetDouble(id, L"value", 0), 12.5);
    EXPECT_EQ(vector.GetDouble(id, L"value_2", 0), 7.25);
    EXPECT_EQ(vector.GetString(id, L"helptext", L""), L"33.012 Setpoint");

    // Building the record again from the properties must give the same bytes, so no field may be
    // lost or rounded on the way.
    ZivParameterRecord built;
    ASSERT_TRUE(DravikRecordBuilder(vector).BuildZivParameterRecord(id, built));
    EXPECT_EQ(std::memcmp(built.bytes, record.bytes, ZivParameterRecord::kSize), 0);
}

// The cases use the indexes 0x10, 0x11 and 0x12, so they can share one vector without touching
// each other's objects.
TEST_F(DravikVectorTest, RecordsRoundTripByteForByte)
{
    struct Case {
        const char* name;
        ZivParameterRecord record;
        bool noDataSet;
    };
    ZivParameterRecord address = MakeRecord(0x0010, 0x09, 3, L"IP", L"IP address", L"ipv4");
    address.SetLimitLow(17.0f);
    address.SetLimitHigh(18.0f);
    // With the unit ipv4 the values are whole dwords: 0xC0A80001 is 3232235521, which a float with
    // its 24 significant bits could not hold exactly. Offset 56 is the value, offset 52 the second
    // value.
    drives::StoreDword(address.bytes + 56, 0xC0A80001);
    drives::StoreDword(address.bytes + 52, 0xFFFFFFFF);
    // Limits are stored as floats when built; 0 and 2^32 - 1 read back as written.
    address.SetLimitLow(0.0f);
    // As a float this constant rounds up to 4294967296, yet the limit is expected to be read as
    // 4294967295, the largest dword.
    address.SetLimitHigh(4294967295.0f);
    // Both values are equal because no_data_set makes the second a copy of the first; different
    // ones could not come back byte for byte.
    ZivParameterRecord twin = MakeRecord(0x0011, 0x00, 4, L"Eins", L"One", L"%");
    twin.SetValue(3.5f);
    twin.SetValue2(3.5f);
    // The first text fills its 16 bytes and the unit its 8, leaving no room for a terminator. The
    // second text has letters outside ASCII.
    ZivParameterRecord longName = MakeRecord(0x0012, 0x00, 5, L"ABCDEFGHIJKLMNOP", L"ä€ü", L"12345678");
    const Case cases[] = {
        {"address", address, false},
        {"no data set", twin, true},
        {"full fields", longName, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NativeID id = 0x20000 | c.record.GetIndex();
        // The mark has to be there before the record is decoded, since it changes how the second
        // value is read.
        if (c.noDataSet)
            vector.CreateAndSet(id, L"no_data_set", true, zk::PropertySetMode::kCreateOrStore, nullptr);
        DravikRecordDecoder(vector).ApplyParameterRecord(c.record, nullptr);
        ZivParameterRecord built;
        ASSERT_TRUE(DravikRecordBuilder(vector).BuildZivParameterRecord(id, built));
        EXPECT_EQ(std::memcmp(built.bytes, c.record.bytes, ZivParameterRecord::kSize), 0);
    }
    EXPECT_EQ(vector.GetDouble(0x20010, L"value", 0), 3232235521.0);
    EXPECT_EQ(vector.GetDouble(0x20010, L"value_2", 0), 4294967295.0);
    EXPECT_EQ(vector.GetDouble(0x20010, L"limit_lo", 1), 0.0);
    EXPECT_EQ(vector.GetDouble(0x20010, L"limit_hi", 0), 4294967295.0);
    EXPECT_EQ(vector.GetString(0x20012, L"usr_name", L""), L"ä€ü");
}

// The record's own second value, 9, is dropped on reading and value_2 becomes 2, a copy of the
// value.
TEST_F(DravikVectorTest, NoDataSetCopiesTheValueBothWays)
{
    vector.CreateAndSet(0x20011, L"no_data_set", true, zk::PropertySetMode::kCreateOrStore, nullptr);
    ZivParameterRecord record = MakeRecord(0x0011, 0, 0, L"", L"", L"");
    record.SetValue(2.0f);
    record.SetValue2(9.0f);
    DravikRecordDecoder(vector).ApplyParameterRecord(record, nullptr);
    EXPECT_EQ(vector.GetDouble(0x20011, L"value_2", 0), 2.0);
    // Only the value is set to 4, and the built record must still carry 4 in both places.
    vector.Setters().SetDoubleValue(0x20011, 4.0, nullptr);
    ZivParameterRecord built;
    DravikRecordBuilder(vector).BuildZivParameterRecord(0x20011, built);
    EXPECT_EQ(built.GetValue2(), 4.0f);
}

TEST_F(DravikVectorTest, LongTextsAreCutWithoutTerminator)
{
    DravikRecordDecoder(vector).ApplyParameterRecord(MakeRecord(0x0001, 0, 0, L"", L"", L""), nullptr);
    // Seventeen characters, one more than the field in bytes 4 to 19 can hold.
    vector.SetProperty(0x20001, L"def_name", std::wstring(L"ABCDEFGHIJKLMNOPQ"), zk::PropertySetMode::kCreateOrStore,
                       nullptr);
    ZivParameterRecord built;
    ASSERT_TRUE(DravikRecordBuilder(vector).BuildZivParameterRecord(0x20001, built));
    // The sixteenth letter sits in the field's last byte and the Q is dropped. Byte 20 already
    // belongs to the second text, which is empty, so it must stay 0.
    EXPECT_EQ(built.bytes[19], 'P');
    EXPECT_EQ(built.bytes[20], 0);
    // A new vector decodes the record, so the 16 letters can only come from its bytes and not from
    // the text set above.
    DravikParameterObjectVector other;
    DravikRecordDecoder(other).ApplyParameterRecord(built, nullptr);
    EXPECT_EQ(other.GetString(0x20001, L"def_name", L""), L"ABCDEFGHIJKLMNOP");
}

TEST_F(DravikVectorTest, BuildOutsideTheGroupAnswersFalseWithACleanRecord)
{
    // The record is filled beforehand, so the zeros expected below show that a refused build
    // clears it instead of leaving old content.
    ZivParameterRecord record = MakeRecord(0x1234, 0xFF, 0xFF, L"x", L"y", L"z");
    EXPECT_FALSE(DravikRecordBuilder(vector).BuildZivParameterRecord(0x30001, record));
    EXPECT_EQ(record.GetWord0(), 0);
    EXPECT_EQ(record.bytes[4], 0);
    // Filled once more, because the first refusal has already emptied it. This time a parameter id
    // of group 2 is given to the builder for group 0xE.
    record = MakeRecord(0x1234, 0xFF, 0xFF, L"x", L"y", L"z");
    EXPECT_FALSE(DravikRecordBuilder(vector).BuildZivMmiRecord(0x20001, record));
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_EQ(record.bytes[2], 0);
}

TEST_F(DravikVectorTest, MmiRecordsRoundTripAndOverwriteTheEmptyMark)
{
    ZivParameterRecord record = MakeRecord(0x0405, 0x12, 9, L"Anzeige", L"Display", L"rpm");
    // Each of the four dwords gets its own offset in its low byte, so swapped fields would show:
    // offset 44 reads as 4026531884, offset 56 as 4026531896.
    for (size_t offset : {44u, 48u, 52u, 56u})
        drives::StoreDword(record.bytes + offset, 0xF0000000u + static_cast<uint32_t>(offset));
    ASSERT_TRUE(DravikRecordDecoder(vector).ApplyMmiRecord(record, nullptr));
    // These records land in group 0xE, with the same packing of the first word: 0x0405 is ucsel 0,
    // group 1 and index 5.
    const NativeID id = 0xE0005;
    EXPECT_EQ(vector.GetPropertyMap(id).Dump(L"|"),
              L"'unit'|'string'|'rpm'\n'group'|'long'|'1'\n'index'|'long'|'5'\n'group_index'|'long'|'9'\n"
              L"'ucsel'|'long'|'0'\n'pwl_rd'|'long'|'2'\n'pwl_wr'|'long'|'2'\n'status'|'long'|'0'\n"
              L"'def_name'|'string'|'Anzeige'\n'usr_name'|'string'|'Display'\n"
              L"'mmi_limit_lo'|'ulong'|'4026531884'\n'mmi_limit_hi'|'ulong'|'4026531888'\n"
              L"'mmi_value_def'|'ulong'|'4026531892'\n'mmi_value'|'ulong'|'4026531896'\n"
              L"'label'|'string'|'Display'\n")
        << "keys, order and kinds";
    EXPECT_EQ(vector.GetULong(id, L"mmi_value", 0), 0xF0000038u);
    EXPECT_TRUE(vector.HasKind(id, L"mmi_limit_lo", zk::VariantKind::ULong));
    // Objects of this group get a label but no filter group, unlike parameters.
    EXPECT_FALSE(vector.HasProperty(id, L"filter_group"));
    ZivParameterRecord built;
    ASSERT_TRUE(DravikRecordBuilder(vector).BuildZivMmiRecord(id, built));
    EXPECT_EQ(std::memcmp(built.bytes, record.bytes, ZivParameterRecord::kSize), 0);

    // An object made from an empty record builds a record that is no longer empty.
    ASSERT_TRUE(vector.Lists().CreateFromTable(14, 3, false));
    EXPECT_EQ(vector.GetLong(0xE0003, L"group", 0), 31);
    EXPECT_EQ(vector.GetLong(0xE0003, L"ucsel", 0), 1);
    ASSERT_TRUE(DravikRecordBuilder(vector).BuildZivMmiRecord(0xE0003, built));
    // 0x8000 for ucsel 1, 0x7C00 for group 31 and 3 for the index add up to 0xFC03.
    EXPECT_EQ(built.GetWord0(), 0xFC03);
}

// A record read into a new object that no observer watches goes straight
// into its map; one watched takes the sets. Both end alike, states and the
// values' state words included.
TEST_F(DravikVectorTest, RecordsEndAlikeWatchedOrNot)
{
    ZivParameterRecord parameter = MakeRecord(0x8407, 0x5A, 12, L"Sollwert", L"Setpoint", L"Hz");
    parameter.SetLimitLow(-5.5f);
    parameter.SetValue(12.5f);
    ZivParameterRecord address = MakeRecord(0x0010, 0x09, 3, L"IP", L"IP address", L"ipv4");
    drives::StoreDword(address.bytes + 56, 0xC0A80001);
    ZivParameterRecord panel = MakeRecord(0x0405, 0x12, 9, L"Anzeige", L"Display", L"rpm");
    drives::StoreDword(panel.bytes + 44, 0xF0000000u);
    zkx::ParameterObjectObserver observer;
    // No templates: a template's properties would make the new objects' maps non-empty.
    DravikParameterObjectVector unwatched;
    DravikParameterObjectVector watched;
    for (DravikParameterObjectVector* v : {&unwatched, &watched}) {
        // The observer is the only difference between the two runs; the records and their order
        // are the same.
        zkx::ParameterObjectObserver* heard = v == &watched ? &observer : nullptr;
        DravikRecordDecoder(*v).ApplyParameterRecord(parameter, heard);
        DravikRecordDecoder(*v).ApplyParameterRecord(address, heard);
        DravikRecordDecoder(*v).ApplyMmiRecord(panel, heard);
    }
    for (const NativeID id : {NativeID{0x20007}, NativeID{0x20010}, NativeID{0xE0005}}) {
        SCOPED_TRACE(id);
        const zk::PropertyMap& fresh = unwatched.GetPropertyMap(id);
        const zk::PropertyMap& set = watched.GetPropertyMap(id);
        // Two empty maps would compare equal and prove nothing, so the map must hold something
        // first.
        ASSERT_FALSE(fresh.IsEmpty());
        EXPECT_EQ(fresh.Dump(L"|"), set.Dump(L"|"));
        // The dump shows key, kind and value but not the states, so these are compared entry by
        // entry.
        for (int i = 0; i < fresh.GetCount(); ++i) {
            const zk::PropertyMapEntry& entry = *fresh.GetAt(i);
            SCOPED_TRACE(std::wstring(entry.key.View()));
            EXPECT_EQ(entry.state, set.GetState(entry.key));
            EXPECT_EQ(entry.kindFree, set.IsKindFree(entry.key));
            EXPECT_EQ(entry.value.GetStateWord(), set.GetValueRef(entry.key).GetStateWord());
        }
    }
}

// The name in the drive's first language is the label only if that language is also the one in
// use; otherwise the second name serves, as with German in use and a drive set to "fr".
TEST_F(DravikVectorTest, LabelsFollowTheLanguage)
{
    struct Case {
        const wchar_t* language;
        const wchar_t* driveLanguage;
        const wchar_t* label;
    };
    const Case cases[] = {
        {L"de_DE", L"DE", L"Sollwert"},
        {L"de_DE", L"fr", L"Setpoint"},
        {L"en_US", L"EN", L"Setpoint"},
        {L"en_US", L"DE", L"Setpoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.language) + L" " + c.driveLanguage);
        SetLanguage(c.language);
        // A new vector for each case, so the drive language of the case before cannot carry over.
        DravikParameterObjectVector v;
        // The record with index 0x101 in group 0 names the drive's language in its first text. It
        // is decoded first, so the language is known when the next record gets its label.
        DravikRecordDecoder(v).ApplyParameterRecord(MakeRecord(0x0101, 0, 0, c.driveLanguage, L"English", L""),
                                                    nullptr);
        DravikRecordDecoder(v).ApplyParameterRecord(MakeRecord(0x0007, 0, 0, L"Sollwert", L"Setpoint", L""), nullptr);
        EXPECT_EQ(v.Naming().GetDriveLanguage(), c.driveLanguage);
        EXPECT_EQ(v.GetString(0x20007, L"label", L""), c.label);
    }
    SetLanguage(L"de_DE");
    // An object with a group but neither name gets the placeholder label.
    vector.CreateAndSet(0x20003, L"group", int32_t{1}, zk::PropertySetMode::kCreateOrStore, nullptr);
    vector.Texts().UpdateDerivedProperties(0x20003);
    EXPECT_EQ(vector.GetString(0x20003, L"label", L""), L"???");
}

TEST_F(DravikVectorTest, LanguageRecordReappliesTemplateTexts)
{
    SetLanguage(L"de_DE");
    templates.vector.CreateAndSet(0x30001, L"label", std::wstring(L"Eingang 1"), zk::PropertySetMode::kCreateOrStore,
                                  nullptr);
    vector.Setters().SetBoolValue(0x30001, true, nullptr);
    // The wrong label stands in for one that was set before the drive's language was known; the
    // language record must replace it with the template's text.
    vector.SetProperty(0x30001, L"label", std::wstring(L"stale"), zk::PropertySetMode::kCreateOrStore, nullptr);
    DravikRecordDecoder(vector).ApplyParameterRecord(MakeRecord(0x0101, 0, 0, L"DE", L"English", L""), nullptr);
    EXPECT_EQ(vector.GetString(0x30001, L"label", L""), L"Eingang 1");
    // The language record is a parameter too, and with German on both sides its label is its own
    // first text.
    EXPECT_EQ(vector.GetString(0x20101, L"label", L""), L"DE");
    // The same name again re-applies nothing.
    vector.SetProperty(0x30001, L"label", std::wstring(L"kept"), zk::PropertySetMode::kCreateOrStore, nullptr);
    DravikRecordDecoder(vector).ApplyParameterRecord(MakeRecord(0x0101, 0, 0, L"DE", L"English", L""), nullptr);
    EXPECT_EQ(vector.GetString(0x30001, L"label", L""), L"kept");
}

// The cases share the fixture's vector. The first names group 36, which makes 37 names counted
// from 0, and the others must leave that count as it is.
TEST_F(DravikVectorTest, GroupNamesComeFromGroup31Parameters)
{
    struct Case {
        double value;
        size_t names;
    };
    // 4 + 32 names group 36; 40 + 32 lies beyond the groups a record forms.
    for (const Case& c : {Case{4, 37}, Case{40, 37}, Case{1e300, 37}, Case{-1, 37}}) {
        SCOPED_TRACE(c.value);
        vector.Setters().SetDoubleValue(0x20050, c.value, nullptr);
        // 0xFC50 is ucsel 1, group 31 and index 0x50. The value plus 32 for ucsel 1 is the group
        // that the second text names, so 40 would mean 72, while five group bits and one ucsel bit
        // reach no further than 63.
        ZivParameterRecord record = MakeRecord(0xFC50, 0, 2, L"Gruppe", L"Motor data", L"");
        record.SetValue(static_cast<float>(c.value));
        DravikRecordDecoder(vector).ApplyParameterRecord(record, nullptr);
        EXPECT_EQ(vector.Naming().GetFilterGroupNameCount(), c.names);
    }
    EXPECT_EQ(vector.Naming().GetFilterGroupName(36), L"Motor data");
    // The list grows up to the highest group named, and the gaps below it read as empty texts.
    EXPECT_EQ(vector.Naming().GetFilterGroupName(35), L"");
}

// A file may give ucsel and group any Long: the filter group is formed
// without overflow, and one beyond a Long is none.
TEST_F(DravikVectorTest, FilterGroupsFromAnyUcselAndGroup)
{
    struct Case {
        int32_t ucsel;
        int32_t group;
        std::optional<int32_t> filterGroup;
        const wchar_t* dravikId;
        int32_t groupIndex = 3;
    };
    // The filter group is ucsel * 32 + group. The pair 67108863 and 31 gives 2147483616 + 31 =
    // 2147483647, the last number that fits a Long. Where the sum does not fit, filter_group is
    // absent, but dravik_id still shows the full number.
    const Case cases[] = {
        {1, 2, 34, L"34.003"},
        {INT32_MAX, 5, std::nullopt, L"68719476709.003"},
        {INT32_MIN, -1, std::nullopt, L"-68719476737.003"},
        {-67108864, INT32_MIN, std::nullopt, L"-4294967296.003"},
        {67108863, 31, INT32_MAX, L"2147483647.003"},
        {0, 7, 7, L" 7.003"},
        // The index is three wide with its sign, and may be wider.
        {0, -1, -1, L"-1.-01", -1},
        {0, 0, 0, L" 0.-123", -123},
        {0, 12, 12, L"12.1234", 1234},
        {0, 12, 12, L"12.-2147483648", INT32_MIN},
    };
    const NativeID id = 0x20009;
    // One object serves all the cases, so the second case also shows that the filter group left by
    // the first is taken away again.
    vector.Setters().SetULongValue(id, 0, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dravikId);
        vector.SetProperty(id, L"group_index", c.groupIndex, zk::PropertySetMode::kCreateOrStore, nullptr);
        vector.SetProperty(id, L"ucsel", c.ucsel, zk::PropertySetMode::kCreateOrStore, nullptr);
        vector.SetProperty(id, L"group", c.group, zk::PropertySetMode::kCreateOrStore, nullptr);
        // Called once all three inputs are set, so the id and the filter group are derived from
        // the case's own numbers.
        vector.Texts().UpdateDerivedProperties(id);
        EXPECT_EQ(vector.HasProperty(id, L"filter_group"), c.filterGroup.has_value());
        if (c.filterGroup) {
            EXPECT_EQ(vector.GetLong(id, L"filter_group", -1), *c.filterGroup);
        }
        EXPECT_EQ(vector.GetString(id, L"dravik_id", L""), c.dravikId);
    }
}

// The arguments are group, index and whether the new object counts as modified.
TEST_F(DravikVectorTest, CreateFromTable)
{
    EXPECT_TRUE(vector.Lists().CreateFromTable(2, 5, true));
    EXPECT_TRUE(vector.IsPropertyModified(0x20005, L"value"));
    EXPECT_EQ(vector.GetLong(0x20005, L"group", -1), 0);
    // The object exists already, so a second creation is refused, and line by line the refusals
    // below must add nothing either.
    EXPECT_FALSE(vector.Lists().CreateFromTable(2, 5, false));
    // An index has ten bits in the record's first word, so 1023 is the last one and 1024 is
    // refused.
    EXPECT_FALSE(vector.Lists().CreateFromTable(2, 1024, false));
    EXPECT_FALSE(vector.Lists().CreateFromTable(14, 1024, false));
    EXPECT_FALSE(vector.Lists().CreateFromTable(3, 1, false));
    EXPECT_TRUE(vector.Lists().CreateFromTable(14, 5, false));
    EXPECT_FALSE(vector.IsPropertyModified(0xE0005, L"group"));
    // Only the two successful calls have left objects behind.
    EXPECT_EQ(vector.GetCount(), 2);
}

TEST_F(DravikVectorTest, CheckLabelsListsCheckedObjectsWithoutTemplateLabel)
{
    // One template has a label and the other just a unit, so having a template is told apart from
    // having a label in it.
    templates.vector.CreateAndSet(0x20001, L"label", std::wstring(L"x"), zk::PropertySetMode::kCreateOrStore, nullptr);
    templates.vector.CreateAndSet(0x20002, L"unit", std::wstring(L"x"), zk::PropertySetMode::kCreateOrStore, nullptr);
    for (NativeID id : {0x20001u, 0x20002u, 0x20003u, 0xB0001u, 0xF0001u, 0x130001u})
        vector.Setters().SetULongValue(id, 0, nullptr);
    vector.Setters().SetULongValue(0x20004, 0, nullptr);
    vector.SetProperty(0x20004, L"pwl_rd", int32_t{5}, zk::PropertySetMode::kCreateOrStore, nullptr);
    std::vector<std::wstring> lines;
    vector.Texts().CheckLabels(lines);
    // Seven objects are in the vector, and just two lines may come back.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with(L"E541 Missing language data for ")) << lines[0];
    EXPECT_NE(lines[0].find(L"2"), std::wstring::npos);
}

TEST_F(DravikVectorTest, InfoTextsNameTheSourcesThatSelectASignal)
{
    // The literal is split because a hex escape takes in all hex digits that follow: written in
    // one piece, \x1F would swallow the 2. The character separates the entries, each a number, a
    // colon and a text.
    const std::wstring table = L"1:Digital in 1\x1F" L"2:Digital in 2";
    struct Source {
        NativeID id;
        const wchar_t* name;
        int32_t value;
    };
    // Each source's value selects an entry of the table, and the entry's text is matched with the
    // signals' labels. The source without a name selects entry 1 as well, yet adds nothing to the
    // list.
    for (const Source& s : {Source{0x20005, L"Start", 1}, Source{0x20007, L"Stop", 2}, Source{0x20029, L"Reset", 1},
                            Source{0x20035, L"", 1}}) {
        vector.Setters().SetLongValue(s.id, s.value, nullptr);
        vector.SetProperty(s.id, L"def_name", std::wstring(s.name), zk::PropertySetMode::kCreateOrStore, nullptr);
        vector.SetProperty(s.id, L"value_table", table, zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    const std::pair<NativeID, const wchar_t*> signals[] = {
        {0x30001, L"Digital in 1"}, {0x30002, L"Digital in 2"}, {0x30003, L"Digital in 3"}, {0x30004, L""}};
    for (const auto& [id, label] : signals) {
        vector.Setters().SetBoolValue(id, false, nullptr);
        vector.SetProperty(id, L"label", std::wstring(label), zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    // Sources and labels must all be in place before this call, as it matches the one against the
    // other.
    vector.Texts().UpdateInfoTexts(nullptr);
    EXPECT_EQ(vector.GetString(0x30001, L"infotext", L"-"), L"Start, Reset");
    EXPECT_EQ(vector.GetString(0x30002, L"infotext", L"-"), L"Stop");
    // The default "-" tells an empty text from a missing one: a labelled signal that no source
    // selects gets an empty infotext, a signal without a label gets none.
    EXPECT_EQ(vector.GetString(0x30003, L"infotext", L"-"), L"");
    EXPECT_FALSE(vector.HasProperty(0x30004, L"infotext"));
}

TEST_F(DravikVectorTest, TakeFromDerivesTheMovedObjects)
{
    DravikParameterObjectVector source;
    DravikRecordDecoder(source).ApplyParameterRecord(MakeRecord(0x8407, 0, 12, L"a", L"b", L""), nullptr);
    // The decoder formed the id from group index 12, and the index is changed only afterwards.
    // Expecting 33.013 in the target shows that the move derives the id again from the new number.
    source.SetProperty(0x20007, L"group_index", int32_t{13}, zk::PropertySetMode::kCreateOrStore, nullptr);
    // A null list moves all objects of the source.
    vector.TakeFrom(source, nullptr);
    EXPECT_EQ(vector.GetString(0x20007, L"dravik_id", L""), L"33.013");
}

} // namespace
