/*
 * Checks how the drive's replies turn into properties and how properties turn back into 16-bit
 * words. Most tests hand a hand-made record to SolvaneValueDecoder or SolvaneReplyDecoder and then
 * read the kind, value, limits, stamp and collected ids from the vector; others go through
 * SolvaneRawValues, the table lists, the template texts or the byte decoding of the records.
 * Tables of cases build a new vector for each row and set the variant first, so that no property
 * of an earlier row can satisfy a later check. An id holds the group in its upper 16 bits and the
 * index in the lower ones: 0x20005 is index 5 of group 2.
 */
#include "drives/solvane/document/solvane_parameter_object_vector.h"

#include "drives/solvane/document/solvane_raw_values.h"
#include "drives/solvane/document/solvane_reply_decoder.h"
#include "drives/solvane/document/solvane_value_decoder.h"
#include "drives/solvane/document/solvane_vector_test_support.h"
#include "model/description_tables_test_support.h"
#include "model/modified_or_created_collector.h"
#include "model/parameter_attribute_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

using Solvane::SolvaneParameterObjectVector;
using Solvane::SolvaneRawValues;
using Solvane::SolvaneReplyDecoder;
using Solvane::SolvaneValueDecoder;
using Solvane::SolvaneValueRecord;
using zkx::NativeID;
namespace names = zkx::ParameterAttributeNames;

using soltest::Words;
// The time the tests expect in each timestamp, so stamps can be compared for equality instead of
// within a tolerance.
constexpr uint64_t kTestNow = soltest::kFixedNowMs;

// The vector with templates of its own, a fixed clock and the collector a
// document passes.
class SolvaneVectorTest : public ::testing::Test {
protected:
    // Only the fixture's own vector knows the templates. Vectors that a test creates itself have
    // none, and some tests rely on that.
    SolvaneVectorTest() { vector.Texts().SetTemplates(&templates); }

    // Tells whether a decoder reported the object as created or changed to the collector the test
    // passed in.
    bool Collected(NativeID id) const
    {
        const std::vector<NativeID>& ids = collector.GetIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // The state is kept per property, so a test can tell a marked property from a modified one on
    // the same object.
    zk::PropertyState State(NativeID id, std::wstring_view key) const
    {
        return vector.GetPropertyMap(id).GetState(key);
    }

    // Members are built in this order and destroyed in reverse: the clock is fixed before the
    // vector exists, and the templates outlive the vector that was given their address.
    soltest::FixedClockScope clock;
    zktest::TestTemplates templates;
    SolvaneParameterObjectVector vector;
    zkx::ModifiedOrCreatedCollector collector;
};

TEST_F(SolvaneVectorTest, ValueRecordsBecomeScaledValuesAndLimits)
{
    // One reply and the properties it must leave behind. Value and limits are held as double for
    // the long cases too, because GetDouble also reads a long property.
    struct Case {
        const char* name;
        bool eVariant;
        NativeID id;
        SolvaneValueRecord record;
        zk::VariantKind valueKind;
        double value;
        double limitLo;
        double limitHi;
        int32_t prec;
        double factor;
    };
    // Words takes the raw value, upper limit, lower limit and decimals first. With 2 decimals the
    // factor is 0.01, so 1234 becomes 12.34 and the limits 5000 and -5000 become 50.0 and -50.0.
    // The sixth word can carry the mark 109: in the E variant it keeps 123 as a long with
    // precision 0, although the factor stays 0.1 from the one decimal.
    const Case cases[] = {
        {"two decimals", false, 0x20005, Words(1234, 5000, -5000, 2), zk::VariantKind::Double, 12.34, -50.0,
         50.0, 2, 0.01},
        {"no decimals gives longs", false, 0x20005, Words(1234, 5000, -5000, 0), zk::VariantKind::Long, 1234,
         -5000, 5000, 0, 1.0},
        {"E integer display keeps the factor", true, 0x20070, Words(123, 500, 0, 1, 0, 109),
         zk::VariantKind::Long, 123, 0, 500, 0, 0.1},
        {"E without the mark scales", true, 0x20070, Words(123, 500, 0, 1, 0, 108), zk::VariantKind::Double,
         12.3, 0, 50.0, 1, 0.1},
        {"standard ignores the mark", false, 0x20005, Words(123, 500, 0, 1, 0, 109), zk::VariantKind::Double,
         12.3, 0, 50.0, 1, 0.1},
        {"negative decimal word counts as none", false, 0x20005, Words(77, 100, -100, -3),
         zk::VariantKind::Long, 77, -100, 100, 0, 1.0},
        {"decimal word above nine counts as none", false, 0x20005, Words(77, 100, -100, 12),
         zk::VariantKind::Long, 77, -100, 100, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolvaneParameterObjectVector fresh;
        // The variant has to be known before the record is applied, since it decides whether the
        // mark in the sixth word counts.
        fresh.SetVariant(c.eVariant ? 1 : 0);
        ASSERT_TRUE(SolvaneValueDecoder(fresh).ApplyValueRecord(c.id, c.record, &collector));
        EXPECT_TRUE(fresh.HasKind(c.id, zkx::kValueKey, c.valueKind));
        EXPECT_DOUBLE_EQ(fresh.GetDouble(c.id, zkx::kValueKey, -1), c.value);
        EXPECT_DOUBLE_EQ(fresh.GetDouble(c.id, names::kLimitLo, -1), c.limitLo);
        EXPECT_DOUBLE_EQ(fresh.GetDouble(c.id, names::kLimitHi, -1), c.limitHi);
        EXPECT_EQ(fresh.GetLong(c.id, zkx::kPrecKey, -1), c.prec);
        EXPECT_DOUBLE_EQ(fresh.GetDouble(c.id, names::kScalingfactor, -1), c.factor);
        // The raw word is kept unscaled next to the value, whatever the decimals say.
        EXPECT_EQ(fresh.GetLong(c.id, names::kRawvalue, -1), c.record.w[0]);
        EXPECT_TRUE(std::isfinite(fresh.GetDouble(c.id, names::kScalingfactor, NAN)));
        // Timestamp and slop belong to actual values; a parameter of group 2 gets neither.
        EXPECT_FALSE(fresh.HasProperty(c.id, names::kTimestamp));
        EXPECT_FALSE(fresh.HasProperty(c.id, names::kPhysSlop));
        EXPECT_EQ(fresh.GetLong(c.id, names::kFilterGroup, -99), -1) << "repaired: no group gives -1";
    }
}

// The same parameter may answer with other decimals later, and then the kind of its value has to
// change from long to double and back again.
TEST_F(SolvaneVectorTest, ValueKindFollowsTheDecimalsOfEachReply)
{
    constexpr NativeID kParameter = 0x20005;
    SolvaneValueDecoder(vector).ApplyValueRecord(kParameter, Words(1234, 5000, -5000, 0), &collector);
    SolvaneValueDecoder(vector).ApplyValueRecord(kParameter, Words(1234, 5000, -5000, 2), &collector);
    EXPECT_DOUBLE_EQ(vector.GetDouble(kParameter, zkx::kValueKey, 0), 12.34);
    uint16_t raw = 0;
    // The way back to the drive uses the factor of the latest reply: 12.34 divided by 0.01 and
    // rounded must give the 1234 that came in.
    ASSERT_TRUE(SolvaneRawValues(vector).GetRawValue(kParameter, raw));
    EXPECT_EQ(raw, 1234);
    EXPECT_DOUBLE_EQ(vector.GetDouble(kParameter, names::kLimitHi, 0), 50.0);
    // Without decimals again, the double must not survive, or 77 would be held with the wrong
    // kind.
    SolvaneValueDecoder(vector).ApplyValueRecord(kParameter, Words(77, 5000, -5000, 0), &collector);
    EXPECT_TRUE(vector.HasKind(kParameter, zkx::kValueKey, zk::VariantKind::Long));

    // A parameter made from a device table gets the drive's limits too.
    ASSERT_TRUE(vector.Lists().CreateFromTable(2, 6, false));
    // The limits of an object made from a table can start as doubles of about 3.4e38 either way.
    // The reply has to replace them, here with 100 and -100.
    SolvaneValueDecoder(vector).ApplyValueRecord(0x20006, Words(5, 100, -100, 0), &collector);
    EXPECT_EQ(vector.GetLong(0x20006, names::kLimitHi, 0), 100);
    EXPECT_EQ(vector.GetLong(0x20006, zkx::kValueKey, 0), 5);
}

// Group 6 holds actual values. The reply still carries limit words, 1000 and -1000, but they must
// not become properties, and no filter group is derived either.
TEST_F(SolvaneVectorTest, ActualValuesAreStampedAndAnnouncedWithoutLimits)
{
    constexpr NativeID kActual = 0x60005;
    ASSERT_TRUE(SolvaneValueDecoder(vector).ApplyValueRecord(kActual, Words(250, 1000, -1000, 1), &collector));
    EXPECT_EQ(vector.GetValue(kActual, names::kTimestamp, {}).GetKind(), zk::VariantKind::UInt64);
    EXPECT_EQ(vector.GetValue(kActual, names::kTimestamp, {}).ToUInt64(0), kTestNow);
    // The slop equals one raw step: one decimal gives 0.1, just as 250 becomes 25.0.
    EXPECT_DOUBLE_EQ(vector.GetDouble(kActual, names::kPhysSlop, 0), 0.1);
    EXPECT_DOUBLE_EQ(vector.GetDouble(kActual, zkx::kValueKey, 0), 25.0);
    EXPECT_FALSE(vector.HasProperty(kActual, names::kLimitLo));
    EXPECT_FALSE(vector.HasProperty(kActual, names::kFilterGroup));
    EXPECT_TRUE(Collected(kActual));

    // The same value again still reaches the listeners.
    zkx::ModifiedOrCreatedCollector again;
    // A second collector is needed here, as the first one already holds the id and would hide a
    // missing announcement.
    SolvaneValueDecoder(vector).ApplyValueRecord(kActual, Words(250, 1000, -1000, 1), &again);
    EXPECT_EQ(again.GetIds(), std::vector<NativeID>{kActual});
}

// Repair fills gaps from the template and never overwrites: the unit and the group come from
// there, while the precision the reply has set stays.
TEST_F(SolvaneVectorTest, RepairTakesOnlyMissingTemplatePropertiesOfAnUnlabelledObject)
{
    constexpr NativeID kParameter = 0x20007;
    templates.vector.Create(kParameter, nullptr);
    templates.vector.SetProperty(kParameter, zkx::kUnitKey, std::wstring(L"s"), zk::PropertySetMode::kCreateOrStore,
                                 nullptr);
    templates.vector.SetProperty(kParameter, names::kGroup, int32_t{4}, zk::PropertySetMode::kCreateOrStore,
                                 nullptr);
    // The template's 3 differs from the 1 decimal of the reply below, so an overwritten precision
    // would show.
    templates.vector.SetProperty(kParameter, zkx::kPrecKey, int32_t{3}, zk::PropertySetMode::kCreateOrStore, nullptr);
    SolvaneValueDecoder(vector).ApplyValueRecord(kParameter, Words(15, 100, 0, 1), &collector);
    // A template property removed from the object comes back; what the reply
    // set stays.
    vector.RemoveProperty(kParameter, zkx::kUnitKey);
    // Called directly, so that the repair is tested without another reply, which would set the
    // precision and the value again.
    vector.Texts().UpdateDerivedProperties(kParameter);
    EXPECT_EQ(vector.GetString(kParameter, zkx::kUnitKey, L""), L"s");
    EXPECT_EQ(vector.GetLong(kParameter, zkx::kPrecKey, -1), 1);
    EXPECT_DOUBLE_EQ(vector.GetDouble(kParameter, zkx::kValueKey, 0), 1.5);
    // The filter group follows the template's group 4. An object with no group gets -1 instead, as
    // the value record test shows.
    EXPECT_EQ(vector.GetLong(kParameter, names::kFilterGroup, -1), 4);
    EXPECT_EQ(State(kParameter, names::kFilterGroup), zk::PropertyState::kMarked);
}

// Each word of the information record has its own object and text form. The table varies the
// voltage code and the power unit code; the other words stay the same.
TEST_F(SolvaneVectorTest, DriveInformationTexts)
{
    struct Case {
        uint16_t voltage;
        uint16_t powerUnit;
        const wchar_t* voltageText;
        const wchar_t* unit;
    };
    // Codes 7 and 9 have no voltage text and give an empty string. Only power unit 1 means HP; 0
    // and 2 both give kW.
    const Case cases[] = {
        {0, 0, L"115 V/115 V", L"kW"},
        {4, 1, L"460 V (400 V)/460 V (400 V)", L"HP"},
        {6, 2, L"600 V/600 V", L"kW"},
        {7, 0, L"", L"kW"},
        {9, 0, L"", L"kW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voltage);
        SolvaneParameterObjectVector fresh;
        // 75 is hundredths and becomes 0.75, with its unit taken from the word after it. 0xAB is
        // padded to four hex digits, 123 reads as "v 1.23" and 1005 as "v10.05".
        Solvane::SolvaneInfoRecord record{{4711, c.voltage, 75, c.powerUnit, 3, 99, 0xAB, 123, 0x1F2E, 1005, 0}};
        zkx::ModifiedOrCreatedCollector seen;
        ASSERT_TRUE(SolvaneReplyDecoder(fresh).ApplyDriveInfo(record, &seen));
        EXPECT_EQ(fresh.GetULong(0x50033, zkx::kValueKey, 0), 4711u);
        // The default "?" tells an object with an empty text from one that was never given a
        // value.
        EXPECT_EQ(fresh.GetString(0x50034, zkx::kValueKey, L"?"), c.voltageText);
        EXPECT_DOUBLE_EQ(fresh.GetDouble(0x50035, zkx::kValueKey, 0), static_cast<double>(0.75f));
        EXPECT_EQ(fresh.GetString(0x50035, zkx::kUnitKey, L""), c.unit);
        EXPECT_EQ(fresh.GetULong(0x50037, zkx::kValueKey, 0), 3u);
        EXPECT_EQ(fresh.GetString(0x50037, zkx::kUnitKey, L""), L"ph");
        EXPECT_EQ(fresh.GetString(0x50038, zkx::kValueKey, L""), L"0x00AB");
        EXPECT_EQ(fresh.GetString(0x50039, zkx::kValueKey, L""), L"v 1.23");
        EXPECT_EQ(fresh.GetString(0x5003A, zkx::kValueKey, L""), L"0x1F2E");
        EXPECT_EQ(fresh.GetString(0x5003B, zkx::kValueKey, L""), L"v10.05");
        EXPECT_EQ(fresh.GetString(0x5003C, zkx::kValueKey, L""), L"0x0000");
        EXPECT_FALSE(fresh.Contains(0x50036)) << "i5 is not read";
        // Eleven words give nine objects: the sixth is skipped, and the power unit only sets the
        // unit of 0x50035.
        EXPECT_EQ(seen.GetIds().size(), 9u);
    }
}

// The record is the same for each row except for the state, so the differences in the results come
// from the state and the variant alone.
TEST_F(SolvaneVectorTest, DriveStateFaultSpeedAndInputsByVariant)
{
    // The fault is the number expected in the object, not the one sent: the record always carries
    // 77, but it shows up only in state 2 and is 0 in state 1.
    struct Case {
        const char* name;
        bool eVariant;
        int32_t state;
        uint32_t fault;
        std::array<int, 6> bits; // 0x30100-0x30103, 0x80100, 0x80101; -1 not set
    };
    // The word 0b1101 read from its lowest bit gives 1, 0, 1, 1 for 0x30100 to 0x30103, and 0b11
    // gives 1, 1 for 0x80100 and 0x80101. The E variant has no 0x30103, the standard variant no
    // 0x80101.
    const Case cases[] = {
        {"running", false, 1, 0, {1, 0, 1, 1, 1, -1}},
        {"tripped", false, 2, 77, {1, 0, 1, 1, 1, -1}},
        {"E running", true, 1, 0, {1, 0, 1, -1, 1, 1}},
    };
    // In the same order as the bits of a case; the loop below pairs the two by position.
    const NativeID bitIds[] = {0x30100, 0x30101, 0x30102, 0x30103, 0x80100, 0x80101};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolvaneParameterObjectVector fresh;
        fresh.SetVariant(c.eVariant ? 1 : 0);
        zkx::ModifiedOrCreatedCollector seen;
        ASSERT_TRUE(
            SolvaneReplyDecoder(fresh).ApplyDriveStatus({{c.state, 77, 0b1101, 0b11, 0, 0, 0, 0, 1500}}, &seen));
        EXPECT_EQ(fresh.GetULong(0x70058, zkx::kValueKey, 99), static_cast<uint32_t>(c.state));
        EXPECT_EQ(fresh.GetULong(0x70077, zkx::kValueKey, 99), c.fault);
        for (size_t k = 0; k < std::size(bitIds); ++k) {
            SCOPED_TRACE(bitIds[k]);
            // The default passed to GetBool is the opposite of the expected bit, so a missing
            // object fails the check instead of passing by chance.
            if (c.bits[k] < 0)
                EXPECT_FALSE(fresh.Contains(bitIds[k]));
            else
                EXPECT_EQ(fresh.GetBool(bitIds[k], zkx::kValueKey, c.bits[k] == 0), c.bits[k] == 1);
        }
        // The raw speed becomes Hz: 1500 / 60.
        EXPECT_DOUBLE_EQ(fresh.GetDouble(0x70101, zkx::kValueKey, 0), 25.0);
        // The factor is one raw unit in Hz, and the slop is the same single step.
        EXPECT_DOUBLE_EQ(fresh.GetDouble(0x70101, names::kScalingfactor, 0), 1.0 / 60);
        EXPECT_DOUBLE_EQ(fresh.GetDouble(0x70101, names::kPhysSlop, 0), 1.0 / 60);
        EXPECT_EQ(fresh.GetString(0x70101, zkx::kUnitKey, L""), L"Hz");
        EXPECT_EQ(fresh.GetValue(0x70101, names::kTimestamp, {}).ToUInt64(0), kTestNow);
        const std::vector<NativeID>& ids = seen.GetIds();
        EXPECT_NE(std::find(ids.begin(), ids.end(), NativeID{0x70101}), ids.end());
    }
}

// The first word is used twice: scaled by 0.1 as the actual value 0x70102, where 123 becomes 12.3,
// and unscaled in 0x170001.
TEST_F(SolvaneVectorTest, DriveVariables)
{
    Solvane::SolvaneVariablesRecord record{{123, 1, 2, 3, 4, 50, 60, 70, 80, 9, -1}};
    ASSERT_TRUE(SolvaneReplyDecoder(vector).ApplyDriveVariables(record, &collector));
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x70102, zkx::kValueKey, 0), 12.3);
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x70102, names::kPhysSlop, 0), 0.1);
    EXPECT_EQ(vector.GetValue(0x70102, names::kTimestamp, {}).ToUInt64(0), kTestNow);
    // The sixth to ninth words, 50 to 80, get no object, so 9 follows directly after 4. The last
    // word, -1, is read as unsigned and becomes 0xFFFFFFFF.
    const uint32_t expected[] = {123, 1, 2, 3, 4, 9, 0xFFFFFFFF};
    // The default 7 is none of the expected numbers, so an object that was not created cannot
    // pass.
    for (NativeID k = 0; k < 7; ++k)
        EXPECT_EQ(vector.GetULong(0x170001 + k, zkx::kValueKey, 7), expected[k]) << k;
    EXPECT_FALSE(vector.Contains(0x170008));
    EXPECT_TRUE(Collected(0x70102));
}

// Position k of the list stands for index k + 1. A word of 1 gives read and write level 3, a word
// of 0 gives level 2.
TEST_F(SolvaneVectorTest, StandardAccessListNamesP01ToP60WithPackedFields)
{
    std::vector<int32_t> words(61, 0);
    words[0] = 1;   // P-01
    words[29] = 1;  // P-30: its three fields
    words[39] = 0;  // P-40: its two fields, normal level
    words[60] = 1;  // beyond P-60: ignored
    ASSERT_TRUE(SolvaneReplyDecoder(vector).ApplyParameterAccessFlags(words, &collector));
    EXPECT_EQ(vector.GetLong(0x20001, names::kPwlRd, 0), 3);
    EXPECT_EQ(vector.GetLong(0x20001, names::kPwlWr, 0), 3);
    EXPECT_EQ(vector.GetLong(0x20002, names::kPwlWr, 0), 2);
    EXPECT_EQ(vector.GetLong(0x2003B, names::kPwlWr, 0), 2);
    // A packed parameter is present only through its fields, whose index is the field number times
    // 1000 plus the parameter number: P-30 gives 1030, 2030 and 3030, which are 0x20406, 0x207EE
    // and 0x20BD6.
    for (NativeID field : {0x20406u, 0x207EEu, 0x20BD6u})
        EXPECT_EQ(vector.GetLong(field, names::kPwlWr, 0), 3) << field;
    // Fields 1040 and 2040 belong to P-40, 1060 and 2060 to P-60. Their words are 0, hence level
    // 2.
    for (NativeID field : {0x20410u, 0x207F8u, 0x20424u, 0x2080Cu})
        EXPECT_EQ(vector.GetLong(field, names::kPwlWr, 0), 2) << field;
    // The packed parameters 30, 40 and 60 must not appear under their plain index, nor may index 0
    // or 61, which lies past the end of the list.
    for (NativeID untouched : {0x20000u, 0x2001Eu, 0x20028u, 0x2003Cu, 0x2003Du})
        EXPECT_FALSE(vector.Contains(untouched)) << untouched;
    EXPECT_TRUE(Collected(0x20001));

    // An empty list is accepted, creates nothing, and needs no collector.
    SolvaneParameterObjectVector empty;
    EXPECT_TRUE(SolvaneReplyDecoder(empty).ApplyParameterAccessFlags({}, nullptr));
    EXPECT_EQ(empty.GetCount(), 0);
}

// The E variant names parameters by menu, with an index of menu times 100 plus number: P1-01 is
// 101 or 0x20065, P2-01 is 201 or 0x200C9, P9-44 is 944 or 0x203B0.
TEST_F(SolvaneVectorTest, EAccessListUsesTheMenusTheCatalogueHolds)
{
    vector.SetVariant(1);
    // P1-01, P2-01, P9-44 and the position past the list's end are in the
    // catalogue; P1-02 is not.
    for (NativeID id : {0x20065u, 0x200C9u, 0x203B0u, 0x20000u, 0x203B1u})
        templates.vector.Create(id, nullptr);
    std::vector<int32_t> words(260, 1);
    words[27] = 0; // P2-01
    ASSERT_TRUE(SolvaneReplyDecoder(vector).ApplyParameterAccessFlags(words, nullptr));
    EXPECT_EQ(vector.GetLong(0x20065, names::kPwlRd, 0), 3);
    EXPECT_EQ(vector.GetLong(0x200C9, names::kPwlRd, 0), 2);
    EXPECT_EQ(vector.GetLong(0x203B0, names::kPwlRd, 0), 3);
    // Five objects are in the catalogue and 260 words in the list; only the three that both sides
    // know are created.
    EXPECT_EQ(vector.GetCount(), 3);

    // Without templates no menu position can be confirmed, so the whole list leaves the vector
    // empty.
    SolvaneParameterObjectVector withoutCatalogue;
    withoutCatalogue.SetVariant(1);
    SolvaneReplyDecoder(withoutCatalogue).ApplyParameterAccessFlags(words, nullptr);
    EXPECT_EQ(withoutCatalogue.GetCount(), 0);
}

// The word is the value divided by the factor, rounded, and it has to lie between -32768 and
// 65535. Anything else is refused with false and a word of 0.
TEST_F(SolvaneVectorTest, RawValuesAndRefusals)
{
    // An empty optional means that the property is not set at all, which is different from a
    // property holding 0.
    struct Case {
        const char* name;
        NativeID id;
        std::optional<double> value;
        std::optional<int32_t> prec;
        std::optional<double> factor;
        bool accepted;
        uint16_t raw;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // -2.5 at factor 0.1 is -25, in two's complement 0xFFE7. 1.25 at factor 0.5 is 2.5 and rounds
    // up to 3. 6553.6 at factor 0.1 is 65536, one above the largest word. With precision 0 the
    // factor is not used, so 300 stays 300 even with a factor of 0.1. 0x20407 is index 1031, a
    // field of P-31, which has no fields.
    const Case cases[] = {
        {"scaled negative in two's complement", 0x20005, -2.5, 1, 0.1, true, 0xFFE7},
        {"integer", 0x20005, 300, 0, {}, true, 300},
        {"integer rounds half up", 0x20005, 2.5, 0, {}, true, 3},
        {"scaled rounds half up", 0x20005, 1.25, 1, 0.5, true, 3},
        {"no decimals ignore the factor", 0x20005, 300, 0, 0.1, true, 300},
        {"largest word", 0x20005, 65535, 0, {}, true, 0xFFFF},
        {"smallest word", 0x20005, -3276.8, 1, 0.1, true, 0x8000},
        {"too big for 16 bits", 0x20005, 70000, 0, {}, false, 0},
        {"scaled too big", 0x20005, 6553.6, 1, 0.1, false, 0},
        {"below the smallest word", 0x20005, -32769, {}, {}, false, 0},
        {"not a number", 0x20005, nan, 1, 0.1, false, 0},
        {"not a number without decimals", 0x20005, nan, 0, {}, false, 0},
        {"infinite", 0x20005, inf, 1, 0.1, false, 0},
        {"factor 0 divides to infinity", 0x20005, 5, 1, 0.0, false, 0},
        {"missing factor counts as 1", 0x20005, 12, 2, {}, true, 12},
        {"actual values are not written", 0x60005, 5, 0, {}, false, 0},
        {"a field of a parameter that is not packed", 0x20407, 5, 0, {}, false, 0},
        {"no value held: never read nor typed in", 0x20009, {}, 0, {}, false, 0},
        {"no value held, with decimals", 0x20009, {}, 1, 0.1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolvaneParameterObjectVector fresh;
        // The object exists in each case, so a refusal is due to its properties or its id and not
        // to a missing object.
        fresh.Create(c.id, nullptr);
        if (c.value)
            fresh.SetProperty(c.id, zkx::kValueKey, *c.value, zk::PropertySetMode::kCreateOrStore, nullptr);
        if (c.prec)
            fresh.SetProperty(c.id, zkx::kPrecKey, *c.prec, zk::PropertySetMode::kCreateOrStore, nullptr);
        if (c.factor)
            fresh.SetProperty(c.id, names::kScalingfactor, *c.factor, zk::PropertySetMode::kCreateOrStore, nullptr);
        // A start value that no case expects: it shows that a refusal really sets the word to 0
        // and does not leave it as it was.
        uint16_t raw = 0x5555;
        EXPECT_EQ(SolvaneRawValues(fresh).GetRawValue(c.id, raw), c.accepted);
        EXPECT_EQ(raw, c.raw);
    }
}

// The group and index given must be in the device table. Index 4000 is not, so nothing is created
// and the id is 0; index 17 is 0x11 and gives 0x20011.
TEST_F(SolvaneVectorTest, CreateFromTableMakesEmptyUnboundedParameters)
{
    EXPECT_FALSE(vector.Lists().CreateFromTable(2, 4000, false));
    EXPECT_EQ(vector.Lists().TableRecordId(2, 4000), 0u);
    EXPECT_EQ(vector.Lists().TableRecordId(2, 17), 0x20011u);

    ASSERT_TRUE(vector.Lists().CreateFromTable(2, 17, true));
    constexpr NativeID kCreated = 0x20011;
    // A second call must refuse, as the object there may already hold a value from the drive.
    EXPECT_FALSE(vector.Lists().CreateFromTable(2, 17, true)) << "present";
    EXPECT_EQ(vector.GetValue(kCreated, names::kIndex, {}).GetKind(), zk::VariantKind::UInt16);
    EXPECT_EQ(vector.GetLong(kCreated, names::kIndex, 0), 17);
    EXPECT_EQ(vector.GetLong(kCreated, names::kPwlRd, 0), 5);
    EXPECT_EQ(vector.GetLong(kCreated, names::kPwlWr, 0), 5);
    EXPECT_EQ(vector.GetLong(kCreated, names::kGroup, -1), 0);
    EXPECT_TRUE(vector.HasKind(kCreated, zkx::kValueKey, zk::VariantKind::Double));
    // The largest float, written as a double, stands for "no limit" until a reply brings the
    // drive's own limits.
    EXPECT_EQ(vector.GetDouble(kCreated, names::kLimitHi, 0), 3.4028234663852886e38);
    EXPECT_EQ(vector.GetDouble(kCreated, names::kLimitLo, 0), -3.4028234663852886e38);
    const zk::PropertyMap& map = vector.GetPropertyMap(kCreated);
    // The dump fixes the order of the properties as well as their kinds, which the single checks
    // above cannot see.
    EXPECT_EQ(map.Dump(L"|"), L"'unit'|'string'|''\n'group'|'long'|'0'\n'index'|'uint16'|'17'\n"
                              L"'group_index'|'long'|'0'\n'pwl_rd'|'long'|'5'\n'pwl_wr'|'long'|'5'\n"
                              L"'value'|'double'|'0'\n'limit_lo'|'double'|'-3.402823466385289e+38'\n"
                              L"'limit_hi'|'double'|'3.402823466385289e+38'\n")
        << "keys, order and kinds";
    // Without this check the loop below would pass on an empty map.
    ASSERT_GT(map.GetCount(), 0);
    for (int p = 0; p < map.GetCount(); ++p)
        EXPECT_EQ(map.GetAt(p)->state, zk::PropertyState::kModified) << std::wstring(map.GetAt(p)->key);

    // An object of group 6 is created without limits, and with false as the last argument it does
    // not count as modified.
    ASSERT_TRUE(vector.Lists().CreateFromTable(6, 21, false));
    EXPECT_FALSE(vector.HasProperty(0x60015, names::kLimitHi)) << "only parameters get defaults";
    EXPECT_FALSE(vector.IsObjectModified(0x60015));
}

// Only one of the two objects has a template, so a single pass shows both outcomes: the text is
// replaced where a template exists and kept where none does.
TEST_F(SolvaneVectorTest, TemplateTextsAreCopiedAndMarked)
{
    constexpr NativeID kKnown = 0x20005;
    constexpr NativeID kUnknown = 0x20006;
    templates.vector.Create(kKnown, nullptr);
    templates.vector.SetProperty(kKnown, zkx::kLabelKey, std::wstring(L"Stop ramp"),
                                 zk::PropertySetMode::kCreateOrStore, nullptr);
    templates.vector.SetProperty(kKnown, names::kValueTable, std::wstring(L"0=Off;1=On"),
                                 zk::PropertySetMode::kCreateOrStore, nullptr);
    // Both objects start with the same old label and go through SetModified, so any difference
    // afterwards comes from the template.
    for (NativeID id : {kKnown, kUnknown}) {
        vector.Create(id, nullptr);
        vector.SetProperty(id, zkx::kLabelKey, std::wstring(L"old"), zk::PropertySetMode::kCreateOrStore, nullptr);
        vector.SetModified(id, L"*");
    }
    vector.Texts().ApplyTemplateTexts();
    EXPECT_EQ(vector.GetString(kKnown, zkx::kLabelKey, L""), L"Stop ramp");
    EXPECT_EQ(State(kKnown, zkx::kLabelKey), zk::PropertyState::kMarked);
    EXPECT_EQ(State(kKnown, names::kValueTable), zk::PropertyState::kMarked);
    EXPECT_EQ(vector.GetString(kUnknown, zkx::kLabelKey, L""), L"old");
    // An object without a template keeps its label but is marked all the same, and it gets a
    // marked filter group too.
    EXPECT_EQ(State(kUnknown, zkx::kLabelKey), zk::PropertyState::kMarked);
    EXPECT_EQ(State(kUnknown, names::kFilterGroup), zk::PropertyState::kMarked);
}

TEST_F(SolvaneVectorTest, VariantAnswers)
{
    EXPECT_TRUE(vector.Kind().IsDriveSupportVector());
    EXPECT_FALSE(vector.Kind().IsZivVector());
    EXPECT_TRUE(vector.Kind().IsSolvaneStandardVector());
    EXPECT_FALSE(vector.Kind().IsSolvaneEVector());
    // 7 instead of 1, so that a comparison with exactly 1 would be noticed.
    vector.SetVariant(7);
    EXPECT_FALSE(vector.Kind().IsSolvaneStandardVector());
    EXPECT_TRUE(vector.Kind().IsSolvaneEVector());
}

// Each byte holds its position plus one, so an expected number shows which bytes were read and in
// what order.
TEST(SolvaneRecords, AreasDecodeLittleEndian)
{
    std::array<uint8_t, Solvane::kSolvaneAreaSize> area{};
    for (size_t k = 0; k < area.size(); ++k)
        area[k] = static_cast<uint8_t>(k + 1);
    const auto value = Solvane::DecodeSolvaneValueRecord(area);
    EXPECT_EQ(value.w[0], 0x04030201);
    // 32-bit words: the sixth starts at byte 20, and the bytes 0x15 to 0x18 give 0x18171615.
    EXPECT_EQ(value.w[5], 0x18171615);
    const auto info = Solvane::DecodeSolvaneInfoRecord(area);
    EXPECT_EQ(info.i[0], 0x0201);
    // The information record has 16-bit words, so its eleventh also starts at byte 20 but takes
    // only 0x15 and 0x16.
    EXPECT_EQ(info.i[10], 0x1615);
    const auto status = Solvane::DecodeSolvaneStatusRecord(area);
    EXPECT_EQ(status.s[8], 0x24232221);
    // Byte 43 is the top byte of the eleventh 32-bit word. With 0xFF there the number is negative,
    // which checks that the sign survives.
    area[43] = 0xFF;
    const auto variables = Solvane::DecodeSolvaneVariablesRecord(area);
    EXPECT_EQ(variables.d[10], static_cast<int32_t>(0xFF2B2A29));
}

} // namespace
