/*
 * Checks how value records become properties of the vector in both variants, and how the
 * neighbouring classes use the result: packing fields back into a raw word, choosing the speed
 * scale, rescaling stored speeds and setting the E speed limits. Records are built with Words,
 * whose arguments fill the record from word 0 on. The fixture's vector starts as the standard
 * variant's; tests of the E variant switch it or make a second vector. Table-driven tests build a
 * fresh vector for each case, so no case sees the objects of another.
 */
#include "drives/solvane/document/solvane_parameter_object_vector.h"

#include "drives/solvane/document/solvane_raw_values.h"
#include "drives/solvane/document/solvane_speed_rescaling.h"
#include "drives/solvane/document/solvane_speed_scale.h"
#include "drives/solvane/document/solvane_value_decoder.h"
#include "drives/solvane/document/solvane_vector_test_support.h"
#include "model/modified_or_created_collector.h"
#include "model/parameter_attribute_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

using Solvane::SolvaneParameterObjectVector;
using Solvane::SolvaneRawValues;
using Solvane::SolvaneSpeedRescaling;
using Solvane::SolvaneSpeedScale;
using Solvane::SolvaneValueDecoder;
using Solvane::SolvaneValueRecord;
using zkx::NativeID;
namespace names = zkx::ParameterAttributeNames;

using soltest::Words;
// The time the fixed clock reports, so a stamp can be compared exactly.
constexpr uint64_t kRulesNow = soltest::kFixedNowMs;
// Superscript minus and superscript one: the unit reads min⁻¹.
constexpr const wchar_t* kPerMinute = L"min\u207B\u00B9";

// Holds one vector and one collector per test. The clock scope is declared first, so it is in
// force before the vector is made and outlives it.
class SolvaneValueRulesTest : public ::testing::Test {
protected:
    // Prepares a setting without telling the collector, so that Collected only answers for the
    // code under test.
    void SetValue(NativeID id, const zk::VariantValue& value)
    {
        vector.Create(id, nullptr);
        vector.SetProperty(id, zkx::kValueKey, value, zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    // Requires the special rules to take the id. A failed ASSERT leaves only this helper, so the
    // calling test runs on to its own checks.
    void ApplyStandard(NativeID id, const SolvaneValueRecord& record)
    {
        ASSERT_TRUE(SolvaneValueDecoder(vector).ApplyStandardSpecialValue(id, record, &collector)) << id;
    }
    void ApplyE(NativeID id, const SolvaneValueRecord& record)
    {
        ASSERT_TRUE(SolvaneValueDecoder(vector).ApplyESpecialValue(id, record, &collector)) << id;
    }
    // True when the collector was told of the id, whether for a new object or a changed one.
    bool Collected(NativeID id) const
    {
        const std::vector<NativeID>& ids = collector.GetIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    soltest::FixedClockScope clock;
    SolvaneParameterObjectVector vector;
    zkx::ModifiedOrCreatedCollector collector;
};

TEST_F(SolvaneValueRulesTest, PackedWordSplitsIntoIntegerFields)
{
    // The fields lie at id + 1000, + 2000 and + 3000 and take the low 8 bits, the next 4 and the
    // top 4: 0x3A7F falls into 0x7F, 0xA and 3. The record's two decimals must not reach them,
    // hence the checks for a Long and a precision of 0.
    SolvaneValueDecoder(vector).ApplyValueRecord(0x2001E, Words(0x3A7F, 0xFFFF, 0, 2), &collector);
    struct Field {
        NativeID id;
        int32_t value;
        int32_t upper;
    };
    for (const Field& f : {Field{0x20406, 0x7F, 0xFF}, {0x207EE, 0xA, 0xF}, {0x20BD6, 3, 0xF}}) {
        SCOPED_TRACE(f.id);
        EXPECT_TRUE(vector.HasKind(f.id, zkx::kValueKey, zk::VariantKind::Long));
        EXPECT_EQ(vector.GetLong(f.id, zkx::kValueKey, -1), f.value);
        // The upper limit 0xFFFF is cut by the same masks, which leaves 0xFF or 0xF.
        EXPECT_EQ(vector.GetLong(f.id, names::kLimitHi, -1), f.upper);
        EXPECT_EQ(vector.GetLong(f.id, names::kLimitLo, -1), 0);
        EXPECT_EQ(vector.GetLong(f.id, zkx::kPrecKey, -1), 0);
    }
    // Only the fields become objects; the packed word itself must not.
    EXPECT_FALSE(vector.Contains(0x2001E));

    // The E variant has no packed words: the same id is a plain parameter.
    SolvaneParameterObjectVector e;
    // The variant has to be set before the record is applied, since it selects the rules.
    e.SetVariant(1);
    SolvaneValueDecoder(e).ApplyValueRecord(0x2001E, Words(0x3A7F, 0xFFFF, 0, 0), nullptr);
    EXPECT_EQ(e.GetLong(0x2001E, zkx::kValueKey, -1), 0x3A7F);
    EXPECT_FALSE(e.Contains(0x20406));
}

// Covers the way back: the fields' values are joined into the 16-bit word that belongs to the
// packed id. A word is given only when each field is present and fits.
TEST_F(SolvaneValueRulesTest, PackingFieldsForWriting)
{
    struct Case {
        const char* name;
        NativeID id;
        std::vector<std::pair<NativeID, int32_t>> fields;
        std::optional<uint16_t> raw;
    };
    // The first case joins 0x7F, 5 << 8 and 3 << 12 into 0x357F. P-40 puts its second field in the
    // top two bits, so 2 adds 0x8000. In P-36 the value 0x1FF is cut to 0xFF and 0x12 to 2, so
    // neither spills into its neighbour. 70000 does not fit 16 bits and fails the whole word
    // instead of being cut.
    const Case cases[] = {
        {"P-30 after an edit of its second field", 0x2001E, {{0x20406, 0x7F}, {0x207EE, 5}, {0x20BD6, 3}}, 0x357F},
        {"P-40", 0x20028, {{0x20410, 0x1234}, {0x207F8, 2}}, 0x9234},
        {"P-32", 0x20020, {{0x20408, 0x34}, {0x207F0, 0x12}}, 0x1234},
        {"P-36 masks wide fields", 0x20024, {{0x2040C, 0x1FF}, {0x207F4, 0x12}, {0x20BDC, 1}}, 0x12FF},
        {"P-60", 0x2003C, {{0x20424, 9}, {0x2080C, 6}}, 0x0069},
        {"a missing field", 0x2001E, {{0x20406, 0x7F}, {0x20BD6, 3}}, std::nullopt},
        {"a field that cannot be written", 0x20028, {{0x20410, 1}, {0x207F8, 70000}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolvaneParameterObjectVector fresh;
        for (const auto& [id, value] : c.fields) {
            fresh.Create(id, nullptr);
            fresh.SetProperty(id, zkx::kValueKey, value, zk::PropertySetMode::kCreateOrStore, nullptr);
        }
        // Starts from a value no case expects, so the check below also proves that a failed call
        // sets the result to 0.
        uint16_t raw = 0x5555;
        EXPECT_EQ(SolvaneRawValues(fresh).GetRawValue(c.id, raw), c.raw.has_value());
        EXPECT_EQ(raw, c.raw.value_or(0));
    }

    // A field object without a value counts as missing.
    SolvaneParameterObjectVector fresh;
    // Both field objects exist, but only the first gets a value.
    for (NativeID id : {0x20410u, 0x207F8u})
        fresh.Create(id, nullptr);
    fresh.SetProperty(0x20410, zkx::kValueKey, 1, zk::PropertySetMode::kCreateOrStore, nullptr);
    uint16_t raw = 0;
    EXPECT_FALSE(SolvaneRawValues(fresh).GetRawValue(0x20028, raw));

    // An E field id is never written on its own.
    SolvaneParameterObjectVector e;
    // The field's object and value are both there, so the refusal can only come from the id.
    e.SetVariant(1);
    e.Create(0x2049D, nullptr);
    e.SetProperty(0x2049D, zkx::kValueKey, 4, zk::PropertySetMode::kCreateOrStore, nullptr);
    EXPECT_FALSE(SolvaneRawValues(e).GetRawValue(0x2049D, raw));
}

TEST_F(SolvaneValueRulesTest, StandardScaledActualValues)
{
    // 4096 stands for 1000, and -1 truncates to 0 rather than rounding down to -1. Reading
    // kRawvalue checks the scaled number itself, before decimals play a part.
    ApplyStandard(0x60001, Words(4096, 0, 0, 0));
    EXPECT_EQ(vector.GetLong(0x60001, names::kRawvalue, -1), 1000);
    ApplyStandard(0x60002, Words(-1, 0, 0, 0));
    EXPECT_EQ(vector.GetLong(0x60002, names::kRawvalue, -1), 0);
    // 64-bit product: 2^31 - 1 times 125 does not overflow.
    ApplyStandard(0x60001, Words(2147483647, 0, 0, 0));
    EXPECT_EQ(vector.GetLong(0x60001, names::kRawvalue, -1), 524287999);
}

TEST_F(SolvaneValueRulesTest, EFrequencyValuesScaleAsUnsigned)
{
    vector.SetVariant(1);
    ApplyE(0x60008, Words(4096, 0, 0, 0));
    EXPECT_EQ(vector.GetLong(0x60008, names::kRawvalue, -1), 1000);
    // As unsigned, -1 is 2^32 - 1. Times 1000 it wraps to 2^32 - 1000, and the shift by 12 leaves
    // 1048575.
    ApplyE(0x6000C, Words(-1, 0, 0, 0));
    EXPECT_EQ(vector.GetLong(0x6000C, names::kRawvalue, -1), 1048575);
    // This id is taken but not stored: the helper requires true, and still no object may appear.
    ApplyE(0x60003, Words(5));
    EXPECT_FALSE(vector.Contains(0x60003));
}

TEST_F(SolvaneValueRulesTest, TimesSerialNumbersAndVersions)
{
    // One record and the text it must produce. The target differs from the id where a record fills
    // other objects, as the versions do; stamped tells whether the target must carry a time stamp.
    struct Case {
        const char* name;
        bool eVariant;
        NativeID id;
        SolvaneValueRecord record;
        NativeID target;
        const wchar_t* text;
        bool stamped;
    };
    // The seconds past the hour are split again, so 345 gives 05:45, while the hour has no leading
    // zero, as 0:00:59 shows. One version record fills two objects, 1000 and 2000 above its id,
    // and so appears twice.
    const Case cases[] = {
        {"standard time", false, 0x6000A, Words(12, 345), 0x6000A, L"12:05:45", true},
        {"E time", true, 0x60041, Words(0, 59), 0x60041, L"0:00:59", true},
        {"E minutes and seconds", true, 0x60049, Words(125), 0x60049, L"02:05", true},
        {"serial number", false, 0x6001E, Words(1, 2345, 6, 7, 8, 9), 0x6001E, L"0123450634569", false},
        {"E serial number", true, 0x6001E, Words(1, 2345, 6, 7, 8, 9), 0x6001E, L"0123450634569", false},
        {"first version", true, 0x6004F, Words(312, 5), 0x60437, L"3.12", false},
        {"second version", true, 0x6004F, Words(312, 5), 0x6081F, L"0.05", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolvaneParameterObjectVector fresh;
        fresh.SetVariant(c.eVariant ? 1 : 0);
        zkx::ModifiedOrCreatedCollector seen;
        const bool handled = c.eVariant ? SolvaneValueDecoder(fresh).ApplyESpecialValue(c.id, c.record, &seen)
                                        : SolvaneValueDecoder(fresh).ApplyStandardSpecialValue(c.id, c.record, &seen);
        ASSERT_TRUE(handled);
        EXPECT_EQ(fresh.GetString(c.target, zkx::kValueKey, L""), c.text);
        // Time texts are stamped when stored; serial numbers and versions are not.
        EXPECT_EQ(fresh.HasProperty(c.target, names::kTimestamp), c.stamped);
        const std::vector<NativeID>& ids = seen.GetIds();
        // Stamped or not, each target must have been announced.
        EXPECT_NE(std::find(ids.begin(), ids.end(), c.target), ids.end());
    }
}

TEST_F(SolvaneValueRulesTest, ErrorHistoryAndItsTimes)
{
    // Each word gives two entries, low byte first, and a zero byte is stored as well: the fourth
    // entry exists with value 0.
    ApplyStandard(0x6000D, Words(0x1234, 0x0056));
    const int32_t expected[] = {0x34, 0x12, 0x56, 0x00};
    for (NativeID k = 0; k < 4; ++k)
        EXPECT_EQ(vector.GetLong(0xB0000 + k, zkx::kValueKey, -1), expected[k]) << k;
    // 0x607DD is the history id + 2000, hence field 2 and the second entry: 2 * 3600 + 10 = 7210.
    // The last field, at + 4000, dates the fourth entry.
    ApplyStandard(0x607DD, Words(2, 10));
    EXPECT_EQ(vector.GetLong(0xB0001, names::kTimeStamp, -1), 7210);
    EXPECT_FALSE(vector.Contains(0x607DD));
    ApplyStandard(0x60FAD, Words(1, 1));
    EXPECT_EQ(vector.GetLong(0xB0003, names::kTimeStamp, -1), 3601);

    // The high byte shifts arithmetically.
    SolvaneParameterObjectVector e;
    e.SetVariant(1);
    SolvaneValueDecoder(e).ApplyESpecialValue(0x6000D, Words(-256, 0), &collector);
    // The fallback is 0 here and -1 on the next check, so a missing entry cannot pass for the
    // expected value.
    EXPECT_EQ(e.GetLong(0xB0001, zkx::kValueKey, 0), -1);
    EXPECT_EQ(e.GetLong(0xB0000, zkx::kValueKey, -1), 0);
}

TEST_F(SolvaneValueRulesTest, FourWordsAndPairs)
{
    // Words 3, 4 and 5 are 2, 1 and 3, which make the fourth number 1 * 4096 + 2 * 256 + 3 = 4611.
    ApplyStandard(0x60015, Words(10, 20, 30, 2, 1, 3));
    const int32_t words[] = {10, 20, 30, 4096 + 512 + 3};
    for (NativeID k = 1; k <= 4; ++k) {
        const NativeID id = 0x60015 + 1000 * k;
        EXPECT_EQ(vector.GetLong(id, zkx::kValueKey, -1), words[k - 1]) << k;
        // Every one of the four objects is stamped and announced, not just the last.
        EXPECT_EQ(vector.GetValue(id, names::kTimestamp, {}).ToUInt64(0), kRulesNow);
        EXPECT_TRUE(Collected(id));
    }
    EXPECT_FALSE(vector.Contains(0x60015));

    // Standard 0x6001A: one decimal, then the second word without.
    ApplyStandard(0x6001A, Words(125, 40, 0, 0));
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x6001A + 1000, zkx::kValueKey, 0), 12.5);
    // Without decimals the value is stored as a Long, so the kind shows that the second half lost
    // the first half's decimal.
    EXPECT_TRUE(vector.HasKind(0x6001A + 2000, zkx::kValueKey, zk::VariantKind::Long));
    EXPECT_EQ(vector.GetLong(0x6001A + 2000, zkx::kValueKey, 0), 40);
    // Standard 0x6001F: one decimal on both.
    ApplyStandard(0x6001F, Words(125, 40, 0, 0));
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x6001F + 2000, zkx::kValueKey, 0), 4.0);

    // E pairs keep the drive's decimals.
    SolvaneParameterObjectVector e;
    e.SetVariant(1);
    // The one decimal comes from word 3 of the record and applies to both halves: 15 and 25 become
    // 1.5 and 2.5.
    SolvaneValueDecoder(e).ApplyESpecialValue(0x60035, Words(15, 25, 0, 1), &collector);
    EXPECT_DOUBLE_EQ(e.GetDouble(0x60035 + 1000, zkx::kValueKey, 0), 1.5);
    EXPECT_DOUBLE_EQ(e.GetDouble(0x60035 + 2000, zkx::kValueKey, 0), 2.5);
    // With words 3 and 4 at 0 the fourth number is word 5 alone.
    SolvaneValueDecoder(e).ApplyESpecialValue(0x60033, Words(1, 2, 3, 0, 0, 4), &collector);
    EXPECT_EQ(e.GetLong(0x60033 + 4000, zkx::kValueKey, -1), 4);
}

TEST_F(SolvaneValueRulesTest, IdsWithoutRulesAreLeftToTheGenericConversion)
{
    // Several of these ids have a rule in the E variant, and the list below holds ids with a
    // standard rule. Each entry point must leave the other's ids alone.
    for (NativeID id : {0x60005u, 0x20005u, 0x60049u, 0x6004Fu, 0x60003u, 0x60008u})
        EXPECT_FALSE(SolvaneValueDecoder(vector).ApplyStandardSpecialValue(id, Words(1), &collector)) << id;
    vector.SetVariant(1);
    for (NativeID id : {0x60005u, 0x2001Eu, 0x60001u, 0x60015u, 0x6000Bu})
        EXPECT_FALSE(SolvaneValueDecoder(vector).ApplyESpecialValue(id, Words(1), &collector)) << id;
    // A refused id must leave no trace, or the generic conversion would find a half-made object.
    // One count covers both variants, as they share the vector.
    EXPECT_EQ(vector.GetCount(), 0);
}

// Checks the factor from raw to shown speed together with its unit and precision, first on its own
// and then on a decoded record.
TEST_F(SolvaneValueRulesTest, SpeedScaleFollowsTheDisplaySwitch)
{
    struct Case {
        const char* name;
        bool eVariant;
        std::vector<std::pair<NativeID, zk::VariantValue>> settings;
        double scale;
        const wchar_t* unit;
        int32_t prec;
    };
    // The base is 1 / 60, so raw 3000 shows as 50 Hz. With 1500 and 50 the factor is 1500 / (60 *
    // 50) = 0.5. A switch of 0.4 counts as 0 for the factor yet still selects min⁻¹, and a divisor
    // of 0 leaves the base. The E ranges change strictly above 100 and 200: 100 itself keeps 1 /
    // 60.
    const Case cases[] = {
        {"standard in Hz", false, {{0x2000A, 0}}, 1.0 / 60, L"Hz", 1},
        {"standard in min⁻¹", false, {{0x2000A, 1500}, {0x20009, 50}}, 0.5, kPerMinute, 0},
        {"switch below one half reads 0", false, {{0x2000A, 0.4}, {0x20009, 50}}, 1.0 / 60, kPerMinute, 0},
        {"c of 0 keeps the base", false, {{0x2000A, 1500}, {0x20009, 0}}, 1.0 / 60, kPerMinute, 0},
        {"E range above 100", true, {{0x2006D, 150}, {0x2006E, 0}}, 1.0 / 30, L"Hz", 1},
        {"E range above 200", true, {{0x2006D, 201}}, 1.0 / 15, L"Hz", 1},
        {"E range of 100", true, {{0x2006D, 100}}, 1.0 / 60, L"Hz", 1},
        {"E in min⁻¹", true, {{0x2006D, 150}, {0x2006E, 3000}}, 1.0 / 30 * 60 / 3, kPerMinute, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolvaneParameterObjectVector fresh;
        fresh.SetVariant(c.eVariant ? 1 : 0);
        for (const auto& [id, value] : c.settings) {
            fresh.Create(id, nullptr);
            fresh.SetProperty(id, zkx::kValueKey, value, zk::PropertySetMode::kCreateOrStore, nullptr);
        }
        EXPECT_DOUBLE_EQ(SolvaneSpeedScale(fresh).GetSpeedScale(), c.scale);
        // A speed reply arrives in raw units and is shown at that scale.
        const NativeID speed = c.eVariant ? 0x200C9 : 0x20014;
        // Words 0 to 2 are the value, the upper and the lower limit, and all are scaled alike. At
        // 1 / 60 they show as 50, 100 and -100.
        SolvaneValueDecoder(fresh).ApplyValueRecord(speed, Words(3000, 6000, -6000, 0), nullptr);
        EXPECT_DOUBLE_EQ(fresh.GetDouble(speed, names::kScalingfactor, 0), c.scale);
        EXPECT_DOUBLE_EQ(fresh.GetDouble(speed, zkx::kValueKey, 0), 3000 * c.scale);
        EXPECT_DOUBLE_EQ(fresh.GetDouble(speed, names::kLimitHi, 0), 6000 * c.scale);
        EXPECT_EQ(fresh.GetString(speed, zkx::kUnitKey, L""), c.unit);
        EXPECT_EQ(fresh.GetLong(speed, zkx::kPrecKey, -1), c.prec);
        EXPECT_EQ(fresh.GetLong(speed, names::kRawvalue, 0), 3000);
        uint16_t raw = 0;
        // The way back through the scale must return exactly the raw number that came in, or
        // writing an unedited speed would change it.
        EXPECT_TRUE(SolvaneRawValues(fresh).GetRawValue(speed, raw));
        EXPECT_EQ(raw, 3000);
    }
}

TEST_F(SolvaneValueRulesTest, RescalingFollowsAChangedSwitch)
{
    // No switch is set yet, so the base 1 / 60 applies and 3000 shows as 50.
    SolvaneValueDecoder(vector).ApplyValueRecord(0x20001, Words(3000, 6000, 0, 1), nullptr);
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x20001, zkx::kValueKey, 0), 50.0);
    SolvaneValueDecoder(vector).ApplyValueRecord(0x60003, Words(1200, 0, 0, 1), nullptr);
    // The settings change only after the speeds were decoded, which leaves those at the old scale
    // until the rescaling runs.
    SetValue(0x2000A, 1500);
    SetValue(0x20009, 50);
    SolvaneSpeedRescaling(vector).RescaleAllSpeedValues(&collector);
    // At the new factor 0.5 the raw 3000 shows as 1500 and the upper limit 6000 as 3000.
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x20001, zkx::kValueKey, 0), 1500.0);
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x20001, names::kLimitHi, 0), 3000.0);
    // The actual value gets the factor as kPhysSlop too; a parameter must not gain that property.
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x60003, names::kPhysSlop, 0), 0.5);
    EXPECT_FALSE(vector.HasProperty(0x20001, names::kPhysSlop));
    EXPECT_EQ(vector.GetPropertyMap(0x20001).GetState(zkx::kValueKey), zk::PropertyState::kMarked);
    EXPECT_TRUE(Collected(0x20001));
    EXPECT_TRUE(Collected(0x60003));
    EXPECT_FALSE(vector.Contains(0x20002)) << "missing speed values stay missing";

    // A file's long speed value with its factor is rescaled all the same.
    vector.Create(0x20002, nullptr);
    // 25 at 1 / 60 stands for raw 1500, which is 750 at 0.5. The value is an integer on purpose:
    // its kind must not keep it from being rescaled.
    vector.SetProperty(0x20002, zkx::kValueKey, 25, zk::PropertySetMode::kCreateOrStore, nullptr);
    vector.SetProperty(0x20002, names::kScalingfactor, 1.0 / 60, zk::PropertySetMode::kCreateOrStore, nullptr);
    SolvaneSpeedRescaling(vector).RescaleSpeedValue(0x20002, nullptr);
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x20002, zkx::kValueKey, 0), 750.0);

    // A value without a factor (from a file) keeps its numbers.
    SetValue(0x20014, 42.0);
    SolvaneSpeedRescaling(vector).RescaleSpeedValue(0x20014, nullptr);
    EXPECT_DOUBLE_EQ(vector.GetDouble(0x20014, zkx::kValueKey, 0), 42.0);
    // The fallback is NAN, so this also fails if no factor was stored at all.
    EXPECT_TRUE(std::isfinite(vector.GetDouble(0x20014, names::kScalingfactor, NAN)));
}

TEST_F(SolvaneValueRulesTest, ESpeedLimitsFollowTheMaximumSpeed)
{
    // The order matters: limits are set along this list and stop at the first missing object.
    const NativeID limited[] = {0x200C9, 0x200CA, 0x200CB, 0x200CC, 0x200CD, 0x200CE, 0x200CF, 0x200D0, 0x2032A};
    // Names the one object left out, with 0 for none, and how many from the front of the list must
    // change.
    struct Case {
        const char* name;
        bool eVariant;
        NativeID missing;
        size_t changed;
    };
    const Case cases[] = {
        {"all limits", true, 0, std::size(limited)},
        {"stops at P2-04", true, 0x200CC, 3},
        {"standard variant", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolvaneParameterObjectVector fresh;
        fresh.SetVariant(c.eVariant ? 1 : 0);
        // The maximum speed of 60 that the limits are taken from: the upper one becomes 60 and the
        // lower one -60.
        fresh.Create(0x20065, nullptr);
        fresh.SetProperty(0x20065, zkx::kValueKey, 60.0, zk::PropertySetMode::kCreateOrStore, nullptr);
        for (NativeID id : limited) {
            if (id != c.missing)
                fresh.Create(id, nullptr);
        }
        zkx::ModifiedOrCreatedCollector seen;
        SolvaneSpeedRescaling(fresh).ApplyESpeedLimits(&seen);
        for (size_t k = 0; k < std::size(limited); ++k) {
            SCOPED_TRACE(limited[k]);
            const bool changed = k < c.changed;
            // An untouched or missing object has no limits and reads as the fallback 0.
            EXPECT_EQ(fresh.GetDouble(limited[k], names::kLimitHi, 0), changed ? 60.0 : 0.0);
            EXPECT_EQ(fresh.GetDouble(limited[k], names::kLimitLo, 0), changed ? -60.0 : 0.0);
        }
        // The collector must hold each changed object once, although two limits were set on it.
        EXPECT_EQ(seen.GetIds().size(), c.changed);
    }
}

} // namespace
