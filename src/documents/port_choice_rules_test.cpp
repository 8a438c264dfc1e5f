/*
 * Checks the port chooser's rules on plain values, without a window, a library or a serial port.
 * Three of the tests loop over a table of cases, and the other two check the contents and order of
 * the lists. The completeness test answers the service calls from the current case.
 */
#include "documents/port_choice_rules.h"

#include <gtest/gtest.h>

namespace {

using zkx::PortChoice;
using zkx::PortFamily;
using zkx::PortInterface;

// The rejected texts reach each way out of the check: an empty group, a fourth digit, a foreign
// character such as a trailing space, and the final test for the number of groups and their range.
TEST(PortChoiceRulesTest, OnlyFourNumbersOfZeroTo255MakeAnAddress)
{
    struct Case {
        const wchar_t* text;
        bool valid;
    } const cases[] = {
        {L"192.168.0.10", true}, {L"0.0.0.0", true},     {L"255.255.255.255", true},
        {L"300.1.1.1", false},   {L"1.2.3.256", false},  {L"1.2.3", false},
        {L"1.2.3.4.5", false},   {L"1..3.4", false},     {L".1.2.3", false},
        {L"1.2.3.", false},      {L"1.2.3.0004", false}, {L"", false},
        {L"1.2.3.a", false},     {L"1.2.3.4 ", false},
    };
    // The text goes into the message because the comparison itself would show just two truth
    // values.
    for (const Case& c : cases)
        EXPECT_EQ(zkx::IsIpAddressText(c.text), c.valid) << testing::PrintToString(std::wstring(c.text));
}

// Each family depends on different facts. "TCP without port" is complete although no library copy
// is free, because the address text decides there. "Solvane" is complete with no free copy as
// well, while "Solvane without library" fails in spite of one, so only drive support counts for
// that family.
TEST(PortChoiceRulesTest, AChoiceIsCompleteWhenItsFamilyCanConnect)
{
    struct Case {
        const char* name;
        PortFamily family;
        PortInterface interface;
        const wchar_t* ip;
        bool portSelected;
        bool addressSelected;
        bool zivFree;
        bool driveSupport;
        bool complete;
    } const cases[] = {
        {"COM with a free copy", PortFamily::kDravik, PortInterface::kCom, L"", true, false, true, false, true},
        {"COM, every copy in use", PortFamily::kDravik, PortInterface::kCom, L"", true, false, false, false, false},
        {"COM without port", PortFamily::kDravik, PortInterface::kCom, L"", false, false, true, false, false},
        {"TCP without port", PortFamily::kDravik, PortInterface::kTcp, L"192.168.0.10", false, false, false, false,
         true},
        {"TCP with a bad address", PortFamily::kDravik, PortInterface::kTcp, L"300.1.1.1", false, false, true, false,
         false},
        {"Solvane without library", PortFamily::kSolvane, PortInterface::kCom, L"", true, true, true, false, false},
        {"Solvane", PortFamily::kSolvane, PortInterface::kCom, L"", true, true, false, true, true},
        {"Solvane without address", PortFamily::kSolvane, PortInterface::kCom, L"", true, false, false, true, false},
        {"automatic needs both", PortFamily::kAuto, PortInterface::kCom, L"", true, false, true, false, false},
        {"automatic", PortFamily::kAuto, PortInterface::kCom, L"", true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zkx::PortChooserServices services;
        // The lambdas refer to the current case, which outlives the services made in the same
        // pass. The remaining services stay empty and would throw std::bad_function_call if
        // called, so the test also shows that completeness depends on just these two.
        services.isZivLibraryAvailable = [&] { return c.zivFree; };
        services.isDriveSupportAvailable = [&] { return c.driveSupport; };
        PortChoice choice;
        choice.family = c.family;
        choice.interface = c.interface;
        choice.ipText = c.ip;
        EXPECT_EQ(zkx::IsChoiceComplete(choice, c.portSelected, c.addressSelected, services), c.complete);
    }
}

TEST(PortChoiceRulesTest, ASolvanePortOffersOnlyItsFreeAddresses)
{
    // The addresses 2 and 5 are passed as in use and still offered, since that list does not apply
    // to a Dravik port.
    const std::vector<std::wstring> all = zkx::OfferedBusAddresses(PortFamily::kDravik, {2, 5});
    ASSERT_EQ(all.size(), 63u);
    EXPECT_EQ(all.front(), L"1");
    EXPECT_EQ(all.back(), L"63");
    // Three taken addresses out of 63 leave 60. With 2 gone, index 1 holds 3; 1, 3 and 4 fill the
    // first three places and 5 is gone, so index 3 holds 6. As 63 is taken too, the list ends with
    // 62.
    const std::vector<std::wstring> free = zkx::OfferedBusAddresses(PortFamily::kSolvane, {2, 5, 63});
    ASSERT_EQ(free.size(), 60u);
    EXPECT_EQ(free[0], L"1");
    EXPECT_EQ(free[1], L"3");
    EXPECT_EQ(free[3], L"6");
    EXPECT_EQ(free.back(), L"62");
}

TEST(PortChoiceRulesTest, PortsGoInByNumber)
{
    std::vector<std::wstring> names;
    // COM20 comes first, COM3 goes in at 0, COM12 at 1, COM1 at 0 and COM39 at the end. Sorting as
    // text would put COM12 and COM20 before COM3.
    for (const wchar_t* name : {L"COM20", L"COM3", L"COM12", L"COM1", L"COM39"})
        names.insert(names.begin() + static_cast<long>(zkx::PortListInsertPosition(names, name)), name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"COM1", L"COM3", L"COM12", L"COM20", L"COM39"}));
    EXPECT_EQ(zkx::PortListNumber(L""), 0u);
}

// The expected strings fix the format: interface and family form the prefix, the port follows the
// colon, a Solvane address stands in brackets, the address field's text follows "?" and Bluetooth
// adds "#bluetooth". The address "1" given for Dravik and for automatic does not appear.
TEST(PortChoiceRulesTest, TheChoiceAsPortString)
{
    struct Case {
        PortFamily family;
        PortInterface interface;
        const wchar_t* port;
        const wchar_t* address;
        bool bluetooth;
        const wchar_t* ip;
        const wchar_t* expected;
    } const cases[] = {
        {PortFamily::kDravik, PortInterface::kCom, L"COM3", L"1", false, L"", L"serial.ziv:COM3"},
        {PortFamily::kDravik, PortInterface::kCom, L"COM3", L"", false, L"192.168.0.10",
         L"serial.ziv:COM3?192.168.0.10"},
        {PortFamily::kDravik, PortInterface::kTcp, L"COM3", L"", false, L"192.168.0.10",
         L"tcp.ziv:COM3?192.168.0.10"},
        {PortFamily::kDravik, PortInterface::kTcp, L"", L"", false, L"192.168.0.10", L"tcp.ziv:?192.168.0.10"},
        {PortFamily::kSolvane, PortInterface::kCom, L"COM5", L"2", true, L"", L"serial.drivesupport:COM5[2]#bluetooth"},
        {PortFamily::kAuto, PortInterface::kCom, L"COM4", L"1", false, L"", L"serial.auto:COM4"},
        {PortFamily::kDravik, PortInterface::kCom, L"", L"", false, L"", L"serial.ziv:"},
    };
    for (const Case& c : cases) {
        // The values follow the field order of PortChoice. Swapping two of its string fields there
        // would still compile here and mix up the texts.
        PortChoice choice{c.family, c.interface, c.port, c.address, c.bluetooth, c.ip};
        EXPECT_EQ(zkx::ToPortString(choice), c.expected);
    }
}

} // namespace
