/*
 * Checks the name format in both directions, the filtering of settings entries and the listing of
 * present ports. The listing test needs no serial hardware: ordinary files in a temporary folder
 * take the place of devices, and a port map points port numbers at them.
 */
#include "zk/serial/serial_port_list.h"

#include "zk/platform/serial_port.h"
#include "zk/text_encoding/utf8.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace zk {
namespace {

namespace fs = std::filesystem;

TEST(SerialPortName, FormatsAndParsesTheComForm)
{
    EXPECT_EQ(FormatSerialPortName(1), L"COM1");
    EXPECT_EQ(FormatSerialPortName(10), L"COM10");
    EXPECT_EQ(FormatSerialPortName(65535), L"COM65535");

    // The two long numbers fail for different reasons: COM65536 has an allowed length but too
    // large a value, while COM123456 has a digit too many. The leading blank in the eleventh name
    // shows that nothing is trimmed.
    const struct {
        const wchar_t* name;
        std::optional<std::uint16_t> port;
    } cases[] = {
        {L"COM1", 1},     {L"COM10", 10},  {L"com7", 7},        {L"Com65535", 65535}, {L"COM65536", std::nullopt},
        {L"COM0", std::nullopt},  {L"COM01", std::nullopt}, {L"COM", std::nullopt},  {L"COM1a", std::nullopt},
        {L"COM-1", std::nullopt}, {L" COM1", std::nullopt}, {L"LPT1", std::nullopt}, {L"COM123456", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSerialPortName(c.name), c.port) << WideToUtf8(c.name);
}

TEST(SerialPortName, SettingsEntriesKeepOnlyPortNames)
{
    const std::map<std::wstring, std::wstring> named{
        {L"COM3", L"/dev/ttyUSB1"}, {L"com9", L"/dev/ttyUSB0"}, {L"COM05", L"/dev/ttyS5"},
        {L"COM6", L""},             {L"Ports", L"/dev/ttyS1"},  {L"COM0", L"/dev/ttyS0"},
    };
    // The lower-case com9 counts as port 9, and COM6 stays although its path is empty, because
    // only the name decides. COM05, Ports and COM0 drop out.
    const SerialPortEntries expected{{3, L"/dev/ttyUSB1"}, {6, L""}, {9, L"/dev/ttyUSB0"}};
    EXPECT_EQ(SerialPortEntriesFromNames(named), expected);
}

TEST(SerialPortList, NamesThePresentPortsBelowTheCountInOrder)
{
    const zktest::TempFolder temp("serial_list");
    const fs::path& folder = temp.Path();
    // No file is made for "gone", so port 3 has an entry in the map but must not be listed.
    for (const char* name : {"one", "two", "ten"})
        std::ofstream(folder / name);
    const auto at = [&](const char* name) { return Utf8ToWide((folder / name).string()); };
    const SerialPortMap ports({{1, at("one")}, {2, at("two")}, {3, at("gone")}, {10, at("ten")}},
                              Utf8ToWide(folder.string()));

    // A count of 10 stops at port 9 and leaves COM10 out; 11 is the first count that reaches it.
    const struct {
        std::uint16_t count;
        std::vector<std::wstring> names;
    } cases[] = {
        {0, {}},
        {1, {}},
        {2, {L"COM1"}},
        {10, {L"COM1", L"COM2"}},
        {11, {L"COM1", L"COM2", L"COM10"}},
    };
    for (const auto& c : cases) {
        // The entry already there must survive in front, since the list is appended to and not
        // replaced.
        std::vector<std::wstring> names{L"kept"};
        BuildSerialPortList(ports, names, c.count);
        std::vector<std::wstring> expected{L"kept"};
        expected.insert(expected.end(), c.names.begin(), c.names.end());
        EXPECT_EQ(names, expected) << "count " << c.count;
    }
}

} // namespace
} // namespace zk
