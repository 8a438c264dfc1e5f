/*
 * Checks, against tables of literal expectations, the functions that sort, fold, list and decode
 * ids built from a group above bit 16 and an index in the low 16 bits. The tests loop over case
 * tables and share two small list builders, so a new rule normally means a new row. Rows are
 * chosen in pairs on both sides of a border, which makes them the place to look up an exact range.
 * List comparisons are sensitive to order and to repeats, because the sequence of ids is part of
 * what is checked. Feature blocks are passed in by hand, so no drive is needed.
 */
#include "drives/dravik/link/ziv_native_ids.h"

#include "drives/dravik/link/ziv_result.h"

#include <gtest/gtest.h>

#include <functional>

namespace ZIV {
namespace {

using IdList = std::vector<NativeID>;

// Both ends are included, so Range(0xA0001, 0xA0003) gives three ids, and a first above last gives
// an empty list. The last id must lie below the type's largest value, because the loop ends only
// once id has passed it.
IdList Range(NativeID first, NativeID last)
{
    IdList ids;
    for (NativeID id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// Keeps the order of the parts and any repeats, which lets an expected list state that the same
// ids come twice.
IdList Concat(std::initializer_list<IdList> parts)
{
    IdList all;
    for (const IdList& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Ids of groups that are read as one table lose their index, so 0x30005 becomes 0x30000, while ids
// requested one by one, such as 0x60010, stay as they are. Group 0x10 is an alias of the
// parameters: 0x100007 turns into 0x20007. With index 0x400, one past the last valid 1023, the
// answer is 0 instead of an id.
TEST(ZivNativeIds, RequestIdsFoldWholeTablesAndAliases)
{
    struct Case { NativeID id; NativeID request; };
    const Case cases[] = {
        {0x2FFFF, 0x2FFFF},   {0x10002, 0x10002},   {0x30005, 0x30000},   {0x40003, 0x40000},
        {0x5000C, 0x50000},   {0x60010, 0x60010},   {0x7008D, 0x7008D},   {0x80007, 0x80000},
        {0x90009, 0x90000},   {0xA0001, 0xA0000},   {0xB0013, 0xB0013},   {0xC0002, 0xC0000},
        {0xE001F, 0xE001F},   {0x100007, 0x20007},  {0x100400, 0},        {0x150012, 0x150000},
        {0x150000, 0x150000}, {0x160001, 0x160001}, {0x190051, 0x190051}, {0x2200D8, 0x2200D8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRequestId(c.id), c.request) << std::hex << c.id;
}

TEST(ZivNativeIds, Classification)
{
    // The flags stand in the same order as the checks in the loop below; a new column has to go
    // into both places and into every row.
    struct Case {
        NativeID id;
        bool deviceValue, errorWord, knownParameter, validIndex, writable, twoTexts, apart;
    };
    // Neighbouring rows mark the borders. Index 0x257 (599) is the last known parameter and 0x258
    // (600) is not, yet indexes stay valid up to 0x3FF (1023). Writability follows the group
    // alone, which is why 0x20400 is writable although its index is invalid. The range 0x20100 to
    // 0x201C1 includes both ends, and 0x201C2 already belongs to the ids with two texts.
    const Case cases[] = {
        {0x0FFFF, false, false, false, false, false, false, false},
        {0x10002, false, false, true, true, false, false, false},
        {0x20000, false, false, true, true, true, false, false},
        {0x20045, false, false, true, true, true, false, false},
        {0x20046, false, false, true, true, true, true, false},
        {0x2004F, false, false, true, true, true, true, false},
        {0x20050, false, false, true, true, true, false, false},
        {0x20099, false, false, true, true, true, true, false},
        {0x200FF, false, false, true, true, true, false, false},
        {0x20100, false, false, true, true, true, false, true},
        {0x201C1, false, false, true, true, true, false, true},
        {0x201C2, false, false, true, true, true, true, false},
        {0x201C8, false, false, true, true, true, false, false},
        {0x201CC, false, false, true, true, true, true, false},
        {0x201CD, false, false, true, true, true, false, false},
        {0x201DF, false, false, true, true, true, true, false},
        {0x201E0, false, false, true, true, true, false, false},
        {0x201F7, false, false, true, true, true, true, false},
        {0x20257, false, false, true, true, true, false, false},
        {0x20258, false, false, false, true, true, false, false},
        {0x203FF, false, false, false, true, true, false, false},
        {0x20400, false, false, false, false, true, false, false},
        {0x30001, true, false, true, true, false, false, false},
        {0x70075, true, true, true, true, false, false, false},
        {0x7008D, true, true, true, true, false, false, false},
        {0x70058, true, false, true, true, false, false, false},
        {0xE001F, false, false, true, true, true, false, false},
        {0xF0001, false, false, true, true, false, false, false},
        {0x100007, false, false, true, true, false, false, false},
        {0x180000, true, false, true, true, true, false, false},
        {0x190400, true, false, false, false, true, false, false},
        {0x1C0001, true, false, true, true, true, false, false},
        {0x1D0001, true, false, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        // The expectations below print only their own expression on failure; the trace adds the id
        // in hexadecimal, as it is written in the table.
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        EXPECT_EQ(IsDeviceValueId(c.id), c.deviceValue);
        EXPECT_EQ(IsErrorWordId(c.id), c.errorWord);
        EXPECT_EQ(IsKnownParameterIndex(c.id), c.knownParameter);
        EXPECT_EQ(IsValidZivIndex(c.id), c.validIndex);
        EXPECT_EQ(IsWritableGroup(c.id), c.writable);
        EXPECT_EQ(IsTwoTextParameterId(c.id), c.twoTexts);
        EXPECT_EQ(IsParameterId0x20100To0x201C1(c.id), c.apart);
    }
}

TEST(ZivNativeIds, PanelRecordChecks)
{
    struct Case { uint32_t index; int result; };
    // Only 31 and 32 are protected, and 1023 is the last valid index. The row 0x1001F shows that
    // the whole 32-bit number is checked: cut to ten bits it would be 31 and count as protected
    // instead of invalid.
    const Case cases[] = {
        {0, kZivOk}, {30, kZivOk}, {31, kZivProtectedMmiRecord}, {32, kZivProtectedMmiRecord},
        {33, kZivOk}, {1023, kZivOk}, {1024, kZivInvalidMmiRecord}, {0x1001F, kZivInvalidMmiRecord},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckMmiIndex(c.index), c.result) << c.index;

    struct RecordCase { uint8_t low; uint8_t high; int result; NativeID id; };
    // The two bytes form a little-endian word whose low ten bits are the index. For 0x20 and 0x7C
    // the word is 0x7C20 and the index 0x20, or 32, hence protected. The word 0xFFFF alone is the
    // empty mark: 0x7FFF has the same index 1023 but passes. The id is formed in both cases, even
    // for a refused record.
    const RecordCase records[] = {
        {0xFF, 0xFF, kZivInvalidMmiRecord, 0xE03FF},
        {0x1F, 0x00, kZivProtectedMmiRecord, 0xE001F},
        {0x20, 0x7C, kZivProtectedMmiRecord, 0xE0020}, // group and ucsel bits do not count
        {0xFF, 0x7F, kZivOk, 0xE03FF},
        {0x21, 0x00, kZivOk, 0xE0021},
    };
    for (const RecordCase& c : records) {
        ZivParameterRecord record;
        record.bytes[0] = c.low;
        record.bytes[1] = c.high;
        // The casts to int are needed because a uint8_t would be streamed as a character.
        EXPECT_EQ(CheckMmiRecord(record), c.result) << int(c.low) << " " << int(c.high);
        EXPECT_EQ(MmiIdOfRecord(record), c.id) << int(c.low) << " " << int(c.high);
    }
}

// Groups are listed in the order the caller names them, and within a group in a fixed order that
// is not always numerical. Group 3, for example, puts 0x3000F and 0x30010 before 0x30005, so the
// expected lists must not be sorted.
TEST(ZivNativeIds, GroupListsInTheirOrderEachIdOnce)
{
    const IdList input{0x30001, 0x30002, 0x30003, 0x30004, 0x3000F, 0x30010, 0x30005,
                       0x30021, 0x30022, 0x30024, 0x30023, 0x30007, 0x30008, 0x30009};
    const IdList identification{0x50001, 0x50002, 0x50003, 0x50004, 0x50005, 0x5000A,
                                0x50006, 0x5000C, 0x50007, 0x50008, 0x50009, 0x5000B};
    const IdList stimulation = Concat({{0xD0001, 0xD0002, 0xD0003}, Range(0xD000B, 0xD0010),
                                       {0xD0015, 0xD001F, 0xD0020, 0xD0021, 0xD0029, 0xD002A, 0xD005B,
                                        0xD005C, 0xD005D, 0xD005E}});
    // The 600 parameter ids run from 0x20000 to 0x20257, the same last index that the
    // classification test treats as known.
    IdList parameters;
    for (NativeID i = 0; i < 600; ++i)
        parameters.push_back(0x20000 + i);

    struct Case { std::vector<uint16_t> groups; IdList expected; };
    // Groups without a list add nothing and are no error. In the row 12, 4, 12 the second 12 adds
    // nothing, since its ids are already in the list, and group 4 stays behind group 12.
    const Case cases[] = {
        {{3}, input},
        {{3, 3}, input},
        {{4}, Range(0x40001, 0x40007)},
        {{5}, identification},
        {{8}, {0x80001, 0x80002, 0x80007, 0x80003, 0x80004, 0x80005, 0x80006}},
        {{9}, {0x90001, 0x90002, 0x90007, 0x90003, 0x90004, 0x90005, 0x90006, 0x90009}},
        {{10}, Range(0xA0001, 0xA0003)},
        {{11}, Range(0xB0000, 0xB0013)},
        {{12}, Range(0xC0001, 0xC0003)},
        {{13}, stimulation},
        {{21}, {0x150011, 0x150012}},
        {{22}, {0x160001}},
        {{1, 6, 7, 14, 15, 16, 19, 20, 24, 25, 28, 34, 36, 99}, {}},
        {{2}, parameters},
        {{2, 2}, Concat({parameters, parameters})}, // the parameters skip the duplicate test
        {{12, 4, 12}, Concat({Range(0xC0001, 0xC0003), Range(0x40001, 0x40007)})},
    };
    for (const Case& c : cases) {
        // A fresh list is needed for each case, because AddGroupIds appends and compares new ids
        // with what the list already holds.
        IdList list;
        AddGroupIds(c.groups, list);
        EXPECT_EQ(list, c.expected) << "groups " << testing::PrintToString(c.groups);
    }

    // The present 0x40003 keeps its place at the front and is left out of the appended run, and
    // the foreign 0x99999 is left untouched.
    IdList list{0x40003, 0x99999};
    AddGroupIds({4}, list);
    EXPECT_EQ(list, (IdList{0x40003, 0x99999, 0x40001, 0x40002, 0x40004, 0x40005, 0x40006, 0x40007}))
        << "ids the caller already has are not added again";
}

TEST(ZivNativeIds, NamedListsAndTheirDuplicateRules)
{
    const IdList chronology = Range(0xB0000, 0xB0013);
    IdList parameters;
    for (NativeID i = 0; i < 600; ++i)
        parameters.push_back(0x20000 + i);
    // Ids with index 0 ask for a whole table at once, in line with the folding that GetRequestId
    // does. The chronology ids stand singly, because 0xB0013 folds to itself.
    const IdList valueRequests = Concat({{0x150000, 0x30000, 0x40000, 0x50000, 0x80000, 0x90000, 0xA0000,
                                          0xC0000, 0x70058, 0x7008D, 0x70075, 0x70076, 0x70077},
                                         chronology,
                                         {0x130000}});
    const IdList lut{0x190051, 0x190052, 0x190000, 0x19000A, 0x190014, 0x19001E,
                     0x190028, 0x190032, 0x19003C, 0x190046, 0x190064, 0x190190};

    // The field once holds the list after a single call, and unique tells whether a second call on
    // the same list leaves it unchanged.
    struct Case {
        const char* name;
        std::function<void(IdList&)> add;
        IdList once;
        bool unique;
    };
    // The stimulation row ends at 0xD002A, whereas the list of group 13 goes on with 0xD005B to
    // 0xD005E, so neither list can replace the other.
    const Case cases[] = {
        {"parameters", AddParameterIds, parameters, false},
        {"value requests", AddValueRequestIds, valueRequests, false},
        {"full read", AddFullReadIds, Concat({valueRequests, parameters}), false},
        {"device info", AddDeviceInfoGroupIds, {0x40000, 0x50000, 0xC0000}, false},
        {"error state", AddErrorStateIds, {0x7008D, 0x70075, 0x70076, 0x70077}, false},
        {"table 116", AddTable116Ids, chronology, false},
        {"basic parameters", AddBasicParameterIds, {0x20005, 0x20007, 0x20029, 0x20035}, false},
        {"status bits",
         AddStatusBitIds,
         {0x30001, 0x30002, 0x30003, 0x30004, 0x3000F, 0x30010, 0x90001, 0x90002, 0x90007, 0x150011, 0x150012},
         false},
        {"stimulation",
         AddStimulationIds,
         Concat({{0xD0001, 0xD0002, 0xD0003}, Range(0xD000B, 0xD0010),
                 {0xD0015, 0xD001F, 0xD0020, 0xD0021, 0xD0029, 0xD002A}}),
         false},
        {"simulation values", AddSimulationValueIds, {0x2200D8, 0x2200D7, 0x2200D6, 0x2200D5}, false},
        {"lookup table", AddLutDataIds, lut, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IdList list;
        c.add(list);
        EXPECT_EQ(list, c.once);
        // The second call runs on the filled list on purpose: an adder without a duplicate test
        // appends a full second copy, and the lookup-table adder appends nothing.
        c.add(list);
        EXPECT_EQ(list, c.unique ? c.once : Concat({c.once, c.once}));
    }
}

TEST(ZivNativeIds, ScopeChannelKindsAndTables)
{
    ZivFeatureBlock none;
    ZivFeatureBlock table186;
    table186.Set(kFeatureOutputsInTable186);
    // Copied from table186, so this block has both features set, and the expected 187 shows that
    // the second feature wins over the first.
    ZivFeatureBlock table187 = table186;
    table187.Set(kFeatureOutputsInTable187);

    struct Case {
        NativeID id;
        ScopeChannelKind kind;
        uint16_t tableNone, table186, table187;
    };
    using K = ScopeChannelKind;
    // Only the output bits of group 8 depend on the features: 114 without them, then 186 or 187.
    // Ids without a table of their own yield the low byte of their index, so 0x60123 gives 0x23
    // and 0x80008 gives 8.
    const Case cases[] = {
        {0x30001, K::kStatusBit, 79, 79, 79},       {0x30008, K::kStatusBit, 79, 79, 79},
        {0x30009, K::kFloat, 9, 9, 9},              {0x3000F, K::kStatusBit, 79, 79, 79},
        {0x30010, K::kStatusBit, 79, 79, 79},       {0x80001, K::kStatusBit, 114, 186, 187},
        {0x80007, K::kStatusBit, 114, 186, 187},    {0x80008, K::kFloat, 8, 8, 8},
        {0x150015, K::kStatusBit, 188, 188, 188},   {0x150011, K::kFloat, 0x11, 0x11, 0x11},
        {0x70098, K::kWord, 0x98, 0x98, 0x98},      {0x700B9, K::kWord, 0xB9, 0xB9, 0xB9},
        {0x700B3, K::kFloat, 0xB3, 0xB3, 0xB3},     {0x90001, K::kFloat, 135, 135, 135},
        {0x90002, K::kFloat, 136, 136, 136},        {0x90003, K::kFloat, 148, 148, 148},
        {0x90004, K::kFloat, 4, 4, 4},              {0x90005, K::kFloat, 144, 144, 144},
        {0x90006, K::kFloat, 145, 145, 145},        {0x90007, K::kFloat, 236, 236, 236},
        {0x90009, K::kFloat, 235, 235, 235},        {0x60123, K::kFloat, 0x23, 0x23, 0x23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        EXPECT_EQ(GetScopeChannelKind(c.id), c.kind);
        EXPECT_EQ(GetScopeChannelTable(c.id, none), c.tableNone);
        EXPECT_EQ(GetScopeChannelTable(c.id, table186), c.table186);
        EXPECT_EQ(GetScopeChannelTable(c.id, table187), c.table187);
    }
}

// The same raw value is decoded once with an empty feature block and once with outputs sent as
// bits; the two answers differ only for the first four outputs.
TEST(ZivNativeIds, StatusBitsFromRawValues)
{
    ZivFeatureBlock bytes;
    ZivFeatureBlock bits;
    bits.Set(kFeatureOutputsAsBits);

    struct Case {
        NativeID id;
        uint32_t raw;
        bool asBytes;
        bool asBits;
    };
    // For group 3 the bit number is the index less one, so 0x30010 tests bit 15, and 0x30009 has
    // no bit and is false even for all ones. Output 0x80002 tests byte 1 in the byte form, where
    // 0x8000 makes it true, but bit 1 in the bit form, where 0x2 does. Outputs 5 to 7 use single
    // bits in both forms. For 0x150015 bits 16 and 17 must both be set.
    const Case cases[] = {
        {0x30001, 0x00000001, true, true},   {0x30001, 0xFFFFFFFE, false, false},
        {0x30004, 0x00000008, true, true},   {0x30005, 0x00000010, true, true},
        {0x30008, 0x00000080, true, true},   {0x30008, 0x0000007F, false, false},
        {0x3000F, 0x00004000, true, true},   {0x30010, 0x00008000, true, true},
        {0x30010, 0x00004000, false, false}, {0x30009, 0xFFFFFFFF, false, false},
        {0x80001, 0x00000002, true, false},  {0x80001, 0x00000001, true, true},
        {0x80002, 0x00008000, true, false},  {0x80002, 0x00000002, false, true},
        {0x80003, 0x00400000, true, false},  {0x80004, 0x80000000, true, false},
        {0x80004, 0x00000008, false, true},  {0x80004, 0x00FFFFFF, false, true},
        {0x80005, 0x00000010, true, true},   {0x80006, 0x00000020, true, true},
        {0x80007, 0x00000040, true, true},   {0x80007, 0x00000080, false, false},
        {0x150015, 0x00030000, true, true},  {0x150015, 0x00010000, false, false},
        {0x150015, 0x00020000, false, false}, {0x90001, 0xFFFFFFFF, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " raw " << c.raw);
        EXPECT_EQ(DecodeStatusBit(c.id, c.raw, bytes), c.asBytes);
        EXPECT_EQ(DecodeStatusBit(c.id, c.raw, bits), c.asBits);
    }
}

} // namespace
} // namespace ZIV
