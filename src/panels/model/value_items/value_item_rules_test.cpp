/*
 * Covers the rules behind the bar graph, the gauge, value freshness and the choice and edit items.
 * Pure functions are run through tables of inputs and expected results, while rules that read a
 * parameter use the ValueItemRules fixture, whose document is filled by Put and whose link state
 * is a plain flag. Time is passed in as a number or taken from a manual clock, so no test waits.
 * Several document tests change the same parameter step by step, so their checks depend on the
 * order of the lines.
 */
#include "panels/model/value_items/bar_graph_item_rules.h"
#include "panels/model/value_items/gauge_item_properties.h"
#include "panels/model/value_items/value_freshness.h"
#include "panels/model/value_items/value_item_rules.h"

#include "model/inverter_document_test_support.h"
#include "model/parameter_attribute_names.h"
#include "support/manual_clock.h"
#include "support/recording_app_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using zkx::NativeID;
namespace names = zkx::ParameterAttributeNames;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr NativeID kParameter = 0x20030;
constexpr auto kStore = zk::PropertySetMode::kCreateOrStore;

// A document whose link the test switches.
class LinkedDocument : public zktest::TestDocument {
public:
    using TestDocument::TestDocument;
    // Answers from the flag, so a test can drop and restore the link between two checks.
    bool IsConnected() const override { return connected; }
    bool connected = false;
};

// The order of the members matters: they are constructed from top to bottom and destroyed in
// reverse, so the services outlive their installation and the shell outlives the document that
// refers to it.
struct ValueItemRules : ::testing::Test {
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::RecordingDocumentShell shell;
    LinkedDocument document{shell};
};

TEST(BarGraphItemRules, FillIsTheQuotientOnTheFixedScaleAndEmptyWhereItMeansNothing)
{
    struct Case {
        double value;
        double maximum;
        uint32_t fill;
    };
    // Fill runs from 0 to 10000 for a full bar. 0.5 of 3 is 1666.67 and is cut, not rounded; 150
    // of 100 stops at full. Two negatives give an empty bar although their quotient is positive,
    // and a quotient that overflows to infinity still gives a full one.
    const Case cases[] = {
        {25, 100, 2500},      {100, 100, 10000},   {150, 100, 10000}, {0.5, 3, 1666},
        {kNaN, 100, 0},       {25, kNaN, 0},        {-5, 100, 0},      {5, -100, 0},
        {25, 0, 0},           {-25, -100, 0},    {1e300, 1e-300, 10000},
        {std::numeric_limits<double>::infinity(), 100, 10000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panels::BarGraphFill(c.value, c.maximum), c.fill) << c.value << " of " << c.maximum;
}

TEST(BarGraphItemRules, TextHasTheValueByPrecisionAndWidthThenItsUnit)
{
    struct Case {
        double value;
        int32_t precision;
        int32_t width;
        const wchar_t* unit;
        const wchar_t* text;
    };
    // The width counts the number alone and pads on the left, so 3.25 gets three spaces to fill 7.
    // An empty unit adds no trailing space, a unit such as 1/min is put in brackets, and a NaN
    // drops the unit together with the number.
    const Case cases[] = {
        {25, 1, -1, L"Hz", L"25.0 Hz"},
        {150, 0, -1, L"%", L"150 %"},
        {3.25, 2, 7, L"", L"   3.25"},
        {1500, 0, -1, L"1/min", L"1500 [1/min]"},
        {2.5, -1, -1, L"A", L"2.5 A"},
        {kNaN, 1, -1, L"Hz", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panels::BarGraphText(c.value, c.precision, c.width, c.unit), c.text) << c.value;
}

TEST(BarGraphItemRules, InputsAreTheSameOnlyWhenTheyWouldShowTheSame)
{
    const panels::BarGraphInputs shown{25.0, 100.0, 1, -1, L"Hz"};
    struct Case {
        const char* what;
        panels::BarGraphInputs next;
        bool same;
    };
    // After the repeated row, each row differs from the shown inputs in a single field, so a field
    // left out of the comparison fails under its own name.
    const Case cases[] = {
        {"all repeated", {25.0, 100.0, 1, -1, L"Hz"}, true},
        {"another value", {25.5, 100.0, 1, -1, L"Hz"}, false},
        {"another maximum", {25.0, 50.0, 1, -1, L"Hz"}, false},
        {"another precision", {25.0, 100.0, 2, -1, L"Hz"}, false},
        {"another width", {25.0, 100.0, 1, 6, L"Hz"}, false},
        {"another unit", {25.0, 100.0, 1, -1, L"rpm"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panels::SameBarGraphInputs(shown, c.next), c.same) << c.what;

    // A NaN repeats as itself, so the empty bar it gives is not redone.
    EXPECT_TRUE(panels::SameBarGraphInputs({kNaN, 100.0, 1, -1, L"Hz"}, {kNaN, 100.0, 1, -1, L"Hz"}));
}

TEST_F(ValueItemRules, GaugeMapFollowsTheParameterTheAttributesAndTheLink)
{
    // The parameter has a scale but no limits of its own, so in rows without limit attributes the
    // expected limits 0 and 50 are those of the scale.
    document.Put(kParameter, zkx::kLabelKey, L"Speed");
    document.Put(kParameter, zkx::kUnitKey, L"Hz");
    document.Put(kParameter, zkx::kPrecKey, int32_t{1});
    document.Put(kParameter, zkx::kValueKey, 12.5);
    document.Put(kParameter, names::kScaleLo, 0.0);
    document.Put(kParameter, names::kScaleHi, 50.0);

    struct Case {
        const char* what;
        bool connected;
        std::vector<std::pair<std::wstring, zk::VariantValue>> attributes;
        // Held as variants, not doubles, so that the kind of a limit can be compared as well as
        // its value.
        zk::VariantValue limitLo;
        zk::VariantValue limitHi;
        uint32_t pointer;
        uint32_t value;
        bool endAngle;
    };
    // Offline both colours are grey, even over an own value colour; online the own colour replaces
    // just that of the value, not the pointer's. The end angle is expected where the low limit is
    // a double 0: the text "0" and the number -10 both leave it out.
    const Case cases[] = {
        {"offline", false, {}, 0.0, 50.0, 0xC0C0C0, 0xC0C0C0, true},
        {"online", true, {}, 0.0, 50.0, 0x0000FF, 0x800000, true},
        {"own value colour", true, {{L"color", uint32_t{0x00FF00}}}, 0.0, 50.0, 0x0000FF, 0x00FF00, true},
        {"own colour offline", false, {{L"color", uint32_t{0x00FF00}}}, 0.0, 50.0, 0xC0C0C0, 0xC0C0C0, true},
        {"limits as text keep their kind",
         true,
         {{std::wstring(L"limit_lo"), zk::VariantValue(L"0")}, {std::wstring(L"limit_hi"), zk::VariantValue(L"80")}},
         L"0",
         L"80",
         0x0000FF, 0x800000, false},
        {"a double limit", false, {{L"limit_lo", 0.0}}, 0.0, 50.0, 0xC0C0C0, 0xC0C0C0, true},
        {"a low limit other than 0", false, {{L"limit_lo", -10.0}}, -10.0, 50.0, 0xC0C0C0, 0xC0C0C0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each row, because the document is shared by all rows and would keep the
        // link state of the row before.
        document.connected = c.connected;
        zk::PropertyMap attributes;
        for (const auto& [key, value] : c.attributes)
            attributes.Set(key, value, kStore);
        const panels::GaugeProperties built = panels::BuildGaugeProperties(document, kParameter, attributes);
        const zk::PropertyMap& map = built.map;
        // Stops the test here if the parameter was not found, as the checks below would then only
        // add noise.
        ASSERT_TRUE(built.parameterKnown);
        // The reported scale stays that of the document in every row, even where attributes
        // replace the limits, as with the text limit "80".
        EXPECT_EQ(built.scaleLow, 0.0);
        EXPECT_EQ(built.scaleHigh, 50.0);
        std::vector<std::wstring> keys;
        map.GetKeys(keys);
        // Compared as a whole list, so an extra key, a missing key or a changed order fails too.
        // The end angle has its place between the value colour and the extra unit.
        std::vector<std::wstring> expected = {L"label",       L"unit",        L"prec",        L"limit_lo",
                                              L"limit_hi",    L"color pointer", L"color label", L"color value"};
        if (c.endAngle)
            expected.push_back(L"end angle");
        expected.push_back(L"show extra unit");
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(map.GetString(L"label", L""), L"Speed");
        EXPECT_EQ(map.GetString(L"unit", L""), L"Hz");
        EXPECT_EQ(map.GetKind(L"prec"), zk::VariantKind::Long);
        EXPECT_EQ(map.GetValue(L"limit_lo", {}), c.limitLo);
        // Checked apart from the value, to show that a limit given as text is handed on as text
        // and not converted to a number.
        EXPECT_EQ(map.GetKind(L"limit_lo"), c.limitLo.GetKind());
        EXPECT_EQ(map.GetValue(L"limit_hi", {}), c.limitHi);
        EXPECT_EQ(map.GetKind(L"color pointer"), zk::VariantKind::ULong);
        // The fallback 1 is none of the expected colours, so a missing key cannot pass as a match
        // here or in the two colour checks below.
        EXPECT_EQ(map.GetULong(L"color pointer", 1), c.pointer);
        EXPECT_EQ(map.GetULong(L"color label", 1), 0x606060u);
        EXPECT_EQ(map.GetULong(L"color value", 1), c.value);
        if (c.endAngle) {
            EXPECT_EQ(map.GetValue(L"end angle", {}), zk::VariantValue(90.0));
        }
        EXPECT_TRUE(map.IsTrue(L"show extra unit"));
    }
}

TEST_F(ValueItemRules, GaugeOfAMissingParameterKeepsItsTextsAndAScaleChangeAsksForARebuild)
{
    // No test step puts a parameter with this id, so the lookup finds nothing.
    const panels::GaugeProperties missing = panels::BuildGaugeProperties(document, 0x20099, zk::PropertyMap());
    EXPECT_FALSE(missing.parameterKnown);
    std::vector<std::wstring> keys;
    missing.map.GetKeys(keys);
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"label", L"unit", L"prec"}));
    // The key list above proves that the precision is present; this shows that its value is null,
    // not some default number.
    EXPECT_TRUE(missing.map.GetValue(L"prec", {}).IsNull());

    document.Put(kParameter, zkx::kValueKey, 1.0);
    document.Put(kParameter, names::kScaleHi, 50.0);
    EXPECT_FALSE(panels::GaugeScaleChanged(document, kParameter, 0.0, 50.0)) << "missing low limit reads as 0";
    EXPECT_TRUE(panels::GaugeScaleChanged(document, kParameter, 0.0, 40.0));
    // Both the stored limit and the one passed in are NaN, and the scale still counts as changed.
    // The bar graph's inputs behave the other way: there a repeated NaN is the same.
    document.Put(kParameter, names::kScaleLo, kNaN);
    EXPECT_TRUE(panels::GaugeScaleChanged(document, kParameter, kNaN, 50.0)) << "NaN is never the same";
}

TEST(ValueFreshness, AValueTurnsGreyTwoSecondsAfterItWasReadAndIsLookedAtJustAfter)
{
    zktest::ManualClock clock;
    // The value is 1500 ms old at the first look. It stays fresh for 2000 ms and is looked at
    // again 50 ms later, so the delay is 2000 + 50 - 1500 = 550.
    const uint64_t read = panels::TimestampNowMs(clock) - 1500;
    panels::ValueFreshness now = panels::JudgeFreshness(read, panels::TimestampNowMs(clock));
    EXPECT_FALSE(now.stale);
    ASSERT_TRUE(now.recheckInMs.has_value());
    EXPECT_EQ(*now.recheckInMs, 550u);
    // Advancing by exactly the returned delay makes the value 2050 ms old, past the limit of 2000,
    // so a single recheck is enough to find it stale.
    clock.AdvanceMs(*now.recheckInMs);
    const panels::ValueFreshness later = panels::JudgeFreshness(read, panels::TimestampNowMs(clock));
    EXPECT_TRUE(later.stale);
    EXPECT_FALSE(later.recheckInMs.has_value());

    struct Case {
        std::optional<uint64_t> age;   // none: no stamp
        bool stale;
        std::optional<uint64_t> recheck;
    };
    const uint64_t nowMs = 1'700'000'000'000;
    // The limit itself is still fresh: an age of 2000 leaves just the 50 ms of the recheck, while
    // 2001 is stale and asks for no further look. Without a stamp there is neither staleness nor a
    // recheck.
    const Case cases[] = {
        {0, false, 2050}, {2000, false, 50}, {2001, true, std::nullopt}, {std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // The table holds ages, so each is turned into a stamp before nowMs; a missing age stays a
        // missing stamp.
        const panels::ValueFreshness f =
            panels::JudgeFreshness(c.age ? std::optional<uint64_t>(nowMs - *c.age) : std::nullopt, nowMs);
        EXPECT_EQ(f.stale, c.stale) << c.age.value_or(0);
        EXPECT_EQ(f.recheckInMs, c.recheck) << c.age.value_or(0);
    }
    // A stamp ahead of the clock (set back meanwhile) is fresh until it is old.
    EXPECT_EQ(panels::JudgeFreshness(nowMs + 1000, nowMs).recheckInMs, std::optional<uint64_t>(3050));
}

TEST_F(ValueItemRules, ModifiedValuesAreRedOnADriveBlackOnAFileAndOnlyEditItemsGreyOldOrOfflineValues)
{
    document.Put(kParameter, zkx::kValueKey, 1.0);
    const uint64_t nowMs = 1'700'000'000'000;
    // 3000 ms is past the two seconds, so this stamp is old by itself and the drive checks that
    // follow do not rest on the link alone.
    document.Put(kParameter, names::kTimestamp, zk::VariantValue(nowMs - 3000));
    EXPECT_EQ(panels::ChooseValueLook(document, kParameter, zkx::kValueKey, true, nowMs).look,
              panels::ValueLook::kStale)
        << "a file's values are no drive's live values";
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    EXPECT_EQ(panels::ChooseValueLook(document, kParameter, zkx::kValueKey, true, nowMs).look,
              panels::ValueLook::kStale);
    EXPECT_EQ(panels::ChooseValueLook(document, kParameter, zkx::kValueKey, false, nowMs).look,
              panels::ValueLook::kNormal)
        << "the choice item";
    // Now the stamp is recent, which leaves the link as the only reason for grey in the next
    // check.
    document.Put(kParameter, names::kTimestamp, zk::VariantValue(nowMs - 1500));
    document.connected = false;
    EXPECT_EQ(panels::ChooseValueLook(document, kParameter, zkx::kValueKey, true, nowMs).look,
              panels::ValueLook::kStale)
        << "a drive whose link is down";
    // With the link up and a stamp of 1500 ms, the value is normal at last and the recheck is due
    // in 550 ms.
    document.connected = true;
    const panels::ValueLookChoice fresh = panels::ChooseValueLook(document, kParameter, zkx::kValueKey, true, nowMs);
    EXPECT_EQ(fresh.look, panels::ValueLook::kNormal);
    EXPECT_EQ(fresh.recheckInMs, std::optional<uint64_t>(550));

    // Goes through the editing interface because Put leaves the value unmodified, as the looks
    // checked so far show. A result other than 0 stops the test, since the checks below need the
    // modification.
    ASSERT_EQ(document.Editing().SetParameterValue(kParameter, zkx::kValueKey, 2.0, false, nullptr, -1), 0);
    EXPECT_EQ(panels::ChooseValueLook(document, kParameter, zkx::kValueKey, true, nowMs).look,
              panels::ValueLook::kModifiedDevice);
    // Only the port is taken away; the value is still modified, so the change of look comes from
    // the port alone.
    document.Connection().SetDevicePort(zkx::DevicePort());
    EXPECT_EQ(panels::ChooseValueLook(document, kParameter, zkx::kValueKey, true, nowMs).look,
              panels::ValueLook::kModifiedFile);
}

TEST_F(ValueItemRules, EditorKindAndControlPropertiesFollowTheParameter)
{
    struct Case {
        NativeID id;
        zk::VariantValue value;
        const wchar_t* unit;
        panels::ValueEditorKind kind;
    };
    // Long and unsigned long get the integer editor but a 16-bit integer gets text. The last row
    // holds an unsigned long that would be an integer by its kind, and its unit alone makes it
    // text.
    const Case cases[] = {
        {0x20031, 1.5, L"Hz", panels::ValueEditorKind::kDouble},
        {0x20032, int32_t{3}, L"", panels::ValueEditorKind::kInteger},
        {0x20033, uint32_t{3}, L"", panels::ValueEditorKind::kInteger},
        {0x20034, int16_t{3}, L"", panels::ValueEditorKind::kText},
        {0x20035, L"abc", L"", panels::ValueEditorKind::kText},
        {0x20036, uint32_t{0xC0A80001}, L"ipv4", panels::ValueEditorKind::kText},
    };
    for (const Case& c : cases) {
        document.Put(c.id, zkx::kValueKey, c.value);
        document.Put(c.id, zkx::kUnitKey, c.unit);
        EXPECT_EQ(panels::ChooseValueEditor(document, c.id, zkx::kValueKey), c.kind) << std::hex << c.id;
    }
    // An unknown parameter has no property of any number kind, so it ends at the text default.
    EXPECT_EQ(panels::ChooseValueEditor(document, 0x20099, zkx::kValueKey), panels::ValueEditorKind::kText);

    document.Put(kParameter, zkx::kValueKey, 1.0);
    document.Put(kParameter, names::kLimitLo, -5.0);
    document.Put(kParameter, names::kLimitHi, 5.0);
    document.Put(kParameter, names::kHelptext, L"help");
    document.Put(kParameter, names::kValueTable, L"0=off;1=on");
    document.Put(kParameter, L"display int as hex", true);
    const zk::PropertyMap edit = panels::EditControlProperties(document, kParameter);
    std::vector<std::wstring> keys;
    edit.GetKeys(keys);
    // Precision and tolerable value were never put, so their keys are absent instead of being
    // filled with defaults. The limits appear under the names the edit field uses.
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"helptext", L"minvalue", L"maxvalue", L"display int as hex"}));
    EXPECT_EQ(edit.GetDouble(L"minvalue", 0), -5.0);
    const zk::PropertyMap choice = panels::ChoiceControlProperties(document, kParameter);
    keys.clear();
    choice.GetKeys(keys);
    // The choice control gets the limits under their own names, and neither the template key,
    // which was not put, nor the hex flag, which it does not take.
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"value_table", L"helptext", L"limit_lo", L"limit_hi"}));
}

TEST_F(ValueItemRules, DataSetMarkOnlyForGroupTwoOfADriveWithTwoSets)
{
    // Three parameters that differ in one respect each: a plain one of group 2, one of group 2
    // flagged as having no data sets, and one of another group.
    document.Put(0x20040, zkx::kValueKey, 1.0);
    document.Put(0x20041, zkx::kValueKey, 1.0);
    document.Put(0x20041, names::kNoDataSet, true);
    document.Put(0x60040, zkx::kValueKey, 1.0);
    EXPECT_EQ(panels::ChooseDataSetMark(document, 0x20040, L"value"), panels::DataSetMark::kNone) << "one set";
    // Putting this parameter is what gives the drive a data-set selection; the same call for
    // 0x20040 gave no mark just before.
    document.Put(zkx::kDataSetSelectionId, zkx::kValueKey, int32_t{1});
    struct Case {
        NativeID id;
        const wchar_t* property;
        panels::DataSetMark mark;
    };
    // The plain parameter is marked by the property displayed, and a property outside the two
    // sets, such as a limit, gets no mark. The other two parameters stay unmarked even for
    // "value".
    const Case cases[] = {
        {0x20040, L"value", panels::DataSetMark::kFirst},   {0x20040, L"value_2", panels::DataSetMark::kSecond},
        {0x20040, L"limit_lo", panels::DataSetMark::kNone}, {0x20041, L"value", panels::DataSetMark::kNone},
        {0x60040, L"value", panels::DataSetMark::kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panels::ChooseDataSetMark(document, c.id, c.property), c.mark) << std::hex << c.id;

    struct Active {
        panels::DataSetMark mark;
        int32_t set;
        bool active;
    };
    // Set 0 activates both marks, 1 and 2 only their own, and an unexpected number such as 5 does
    // not activate the second mark.
    const Active actives[] = {
        {panels::DataSetMark::kFirst, 0, true},  {panels::DataSetMark::kFirst, 1, true},
        {panels::DataSetMark::kFirst, 2, false}, {panels::DataSetMark::kSecond, 0, true},
        {panels::DataSetMark::kSecond, 1, false}, {panels::DataSetMark::kSecond, 2, true},
        {panels::DataSetMark::kSecond, 5, false},
    };
    for (const Active& a : actives)
        EXPECT_EQ(panels::IsDataSetMarkActive(a.mark, a.set), a.active) << a.set;
}

TEST(ValueItemRulesEntry, IPv4EntryNeedsExactlyFourDottedNumbers)
{
    struct Case {
        const wchar_t* text;
        std::optional<double> address;
    };
    const Case cases[] = {
        {L"192.168.0.1", 3232235521.0}, {L"0.0.0.0", 0.0},     {L"255.255.255.255", 4294967295.0},
        {L"1.2.3", std::nullopt},        {L"1.2.3.4.5", std::nullopt}, {L"1.2.3.256", std::nullopt},
        {L"1..2.3", std::nullopt},       {L"a.b.c.d", std::nullopt},   {L"", std::nullopt},
        {L"1.2.3.4.", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panels::ParseEnteredIPv4(c.text), c.address) << c.text;
}

TEST(ValueItemRulesFonts, ScaledPointSizeNeverFallsBelowSevenTenthsOfTheItemsOwn)
{
    struct Case {
        double size;
        double scale;
        int32_t base;
        int32_t expected;
    };
    // The lower bound follows the base, not the size: 12 x 0.5 is 6, but base 10 holds it at 7. 9
    // x 0.75 is 6.75 and rounds to 7, above its bound of 6.3. 12 x 0.55 is 6.6 and passes because
    // it is rounded to 7 before the comparison, and 7.5 rounds up to 8.
    const Case cases[] = {
        {10, 1.0, 10, 10}, {10, 0.5, 10, 7}, {10, 2.0, 10, 20}, {9, 0.75, 9, 7},
        {10 * 1.2, 1.0, 10, 12}, {10 * 1.2, 0.5, 10, 7}, {12, 0.55, 10, 7}, {15, 0.5, 10, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panels::ScaledItemPointSize(c.size, c.scale, c.base), c.expected) << c.size << " x " << c.scale;
}

} // namespace
