/*
 * Table-driven tests of the name rules. The first table sends whole names through
 * CheckProfinetName and so fixes the order of the rules as well as their limits. The second calls
 * the port and address shape helpers directly, which reaches names the full check would refuse
 * earlier for another reason. The remaining tests pin the message keys and the Bluetooth rule.
 * Failure messages carry the name, since the rows have no titles.
 */
#include "diagnostics/model/drive_name_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using diagnostics::CheckProfinetName;
using diagnostics::ProfinetNameCheck;
using diagnostics::ProfinetNameFault;

TEST(ProfinetNameCheck, TheFirstFailingRuleDecides)
{
    // These two lengths lie on either side of the label limit of 63.
    const std::wstring label63(63, L'a');
    const std::wstring label64(64, L'a');
    struct Case {
        std::wstring name;
        bool emptyAllowed;
        // An empty {} expects kNone with position 0; a position is given only beside kInvalidChar.
        ProfinetNameCheck expected;
    };
    // The accepted names come first, many of them one step away from a refused shape: "port-1234"
    // has a digit too many and "192.168.0.1000" a four-digit group. Two 63-letter labels and their
    // dot make exactly 127 characters, the longest name allowed. The long runs near the end
    // separate the rules: 127 times "a" passes the total length and fails as a label, 128 times
    // "A" fails on length before its capitals are looked at.
    const Case cases[] = {
        {L"plc-1.line-2", false, {}},
        {L"port-12", false, {}},
        {L"port-1234", false, {}},
        {L"port-123x", false, {}},
        {L"192.168.0.1000", false, {}},
        {L"a.b.c.d", false, {}},
        {label63, false, {}},
        {label63 + L"." + label63, false, {}},
        {L"", true, {}},
        {L"", false, {ProfinetNameFault::kInvalidName}},
        {L"PLC1", false, {ProfinetNameFault::kInvalidChar, 1}},
        {L"plc_1", false, {ProfinetNameFault::kInvalidChar, 4}},
        {L"plc 1", false, {ProfinetNameFault::kInvalidChar, 4}},
        {L"pump\u00e4", false, {ProfinetNameFault::kInvalidChar, 5}},
        // A character outside ASCII whose low byte is a valid one.
        {L"a\u0161b", false, {ProfinetNameFault::kInvalidChar, 2}},
        {L"-plc", false, {ProfinetNameFault::kInvalidFirstChar}},
        {L".plc", false, {ProfinetNameFault::kInvalidFirstChar}},
        {L"plc-", false, {ProfinetNameFault::kInvalidLastChar}},
        {L"plc.", false, {ProfinetNameFault::kInvalidLastChar}},
        // The character rule comes before the first and last character rules.
        {L"-PLC", false, {ProfinetNameFault::kInvalidChar, 2}},
        {L"port-123", false, {ProfinetNameFault::kInvalidName}},
        {L"port-123-45678", false, {ProfinetNameFault::kInvalidName}},
        {L"192.168.0.10", false, {ProfinetNameFault::kInvalidName}},
        {L"1.2.3.4", false, {ProfinetNameFault::kInvalidName}},
        {L"a.b.c.d.e", false, {ProfinetNameFault::kInvalidName}},
        {L"1.2.3.4.5", false, {ProfinetNameFault::kInvalidName}},
        {L"a..b", false, {ProfinetNameFault::kInvalidSubstring}},
        {L"a.b..c", false, {ProfinetNameFault::kInvalidSubstring}},
        {L"a.-b", false, {ProfinetNameFault::kInvalidSubstring}},
        {L"a-.b", false, {ProfinetNameFault::kInvalidSubstring}},
        {L"a.b.c-.d", false, {ProfinetNameFault::kInvalidSubstring}},
        {L"a.b.c.-d", false, {ProfinetNameFault::kInvalidSubstring}},
        {label64, false, {ProfinetNameFault::kSubstringTooLong}},
        {L"a.b.c." + label64, false, {ProfinetNameFault::kSubstringTooLong}},
        // More than four labels is refused before a label's length counts.
        {L"a.b.c.d." + label64, false, {ProfinetNameFault::kInvalidName}},
        {std::wstring(127, L'a'), false, {ProfinetNameFault::kSubstringTooLong}},
        {std::wstring(128, L'a'), false, {ProfinetNameFault::kTooLong}},
        {std::wstring(127, L'A'), false, {ProfinetNameFault::kInvalidChar, 1}},
        {std::wstring(128, L'A'), false, {ProfinetNameFault::kTooLong}},
    };
    for (const Case& c : cases) {
        const ProfinetNameCheck result = CheckProfinetName(c.name, c.emptyAllowed);
        // Fault and position are compared separately, so a failure shows which of the two is off.
        EXPECT_EQ(result.fault, c.expected.fault) << testing::PrintToString(c.name);
        EXPECT_EQ(result.position, c.expected.position) << testing::PrintToString(c.name);
    }
}

TEST(ProfinetNameCheck, PortAndAddressShapesAreExact)
{
    struct Case {
        const wchar_t* name;
        bool port;
        bool dottedQuad;
    };
    // Each row but the matching ones breaks a single detail. "port-123.45678" has the right length
    // of 14 but a dot where the hyphen belongs, "port-123-4567" is one digit short, and "Port-123"
    // shows that case counts. The address rows try a missing group, empty groups at the start and
    // in the middle, a trailing dot, a group of four digits and a letter.
    const Case cases[] = {
        {L"port-123", true, false},
        {L"port-123-45678", true, false},
        {L"port-123-4567", false, false},
        {L"port-123.45678", false, false},
        {L"port-12a", false, false},
        {L"port-123-4567a", false, false},
        {L"Port-123", false, false},
        {L"1.2.3.4", false, true},
        {L"255.255.255.255", false, true},
        {L"1.2.3", false, false},
        {L"1.2.3.4.", false, false},
        {L".1.2.3", false, false},
        {L"1..2.3", false, false},
        {L"1234.1.1.1", false, false},
        {L"1.2.3.a", false, false},
    };
    for (const Case& c : cases) {
        // Both helpers see every name, so a match for one shape is also shown not to match the
        // other.
        EXPECT_EQ(diagnostics::IsProfinetPortName(c.name), c.port) << testing::PrintToString(c.name);
        EXPECT_EQ(diagnostics::IsDottedQuadName(c.name), c.dottedQuad) << testing::PrintToString(c.name);
    }
}

// The keys are spelled out because they are not all derived from the enumerator: kSubstringTooLong
// gives "subTooLong".
TEST(ProfinetNameCheck, EveryFaultHasItsMessageKey)
{
    EXPECT_EQ(diagnostics::ProfinetNameFaultKey(ProfinetNameFault::kNone), L"");
    EXPECT_EQ(diagnostics::ProfinetNameFaultKey(ProfinetNameFault::kTooLong), L"tooLong");
    EXPECT_EQ(diagnostics::ProfinetNameFaultKey(ProfinetNameFault::kInvalidChar), L"invalidChar");
    EXPECT_EQ(diagnostics::ProfinetNameFaultKey(ProfinetNameFault::kInvalidFirstChar), L"invalidFirstChar");
    EXPECT_EQ(diagnostics::ProfinetNameFaultKey(ProfinetNameFault::kInvalidLastChar), L"invalidLastChar");
    EXPECT_EQ(diagnostics::ProfinetNameFaultKey(ProfinetNameFault::kInvalidName), L"invalidName");
    EXPECT_EQ(diagnostics::ProfinetNameFaultKey(ProfinetNameFault::kInvalidSubstring), L"invalidSubstring");
    EXPECT_EQ(diagnostics::ProfinetNameFaultKey(ProfinetNameFault::kSubstringTooLong), L"subTooLong");
}

TEST(BluetoothNameCheck, TenLettersDigitsHyphensBlanksOrUnderscores)
{
    struct Case {
        std::wstring name;
        bool invalid;
    };
    // Ten characters pass and eleven fail. "nicht verwendet" consists of allowed characters and is
    // refused for its length of 15 alone, while "pump.1" and the tab are short enough and fail on
    // a character. The empty name is accepted without any flag, unlike the PROFINET check.
    const Case cases[] = {
        {L"Pump 1", false},
        {L"pump_01-a", false},
        {L"", false},
        {L"ABCDEFGHIJ", false},
        {L"pump.1", true},
        {L"Pumpe-\u00e4", true},
        {L"ABCDEFGHIJK", true},
        {L"nicht verwendet", true},
        {L"pump\t1", true},
        // Outside ASCII, whatever the low byte.
        {L"\u0141", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(diagnostics::IsInvalidBluetoothName(c.name), c.invalid) << testing::PrintToString(c.name);
}

} // namespace
