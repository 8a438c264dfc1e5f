/*
 * Covers how an argument is told apart as port or path, and how an existing file's path becomes
 * absolute. The port cases also go back through zkx::DevicePort, so the port string that
 * ClassifyFileArgument builds must be one that class can read. The path cases use real files in a
 * temporary folder.
 */
#include "app/model/file_argument.h"

#include "model/device_port.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace app {
namespace {

TEST(FileArgument, PortsAndPaths)
{
    struct Case {
        const wchar_t* text;
        bool port;
    };
    // Near misses matter as much as matches: a space, a second sign, a letter after the digits or
    // an extension each turn the text into a file name.
    const Case cases[] = {
        {L"COM3", true},     {L"com", true},       {L"com-2", true},   {L"com+", true},
        {L"Com12", true},    {L"cOM-", true},      {L"COM007", true},  {L"com3x", false},
        {L"comport", false}, {L"co", false},       {L"com+-3", false}, {L"com 3", false},
        {L"COM3 ", false},   {L" COM3", false},    {L"com3.inv", false}, {L"/dev/ttyUSB0", false},
        {L"d.inv", false},   {L"com\u0663", false}, // an Arabic-Indic three is no decimal digit here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NamesSerialPort(c.text), c.port);
        const std::optional<FileArgument> argument = ClassifyFileArgument(c.text);
        // An assertion rather than an expectation, since the lines below dereference the optional.
        ASSERT_TRUE(argument);
        if (!c.port) {
            EXPECT_EQ(argument->kind_, FileArgument::Kind::kFile);
            EXPECT_EQ(argument->target_, c.text);
            continue;
        }
        EXPECT_EQ(argument->kind_, FileArgument::Kind::kPort);
        // Nothing follows the name when the other three parts are empty, so "COM3" gives exactly
        // "serial.ziv:COM3".
        EXPECT_EQ(argument->target_, std::wstring(L"serial.ziv:") + c.text);
        // The name is kept as typed, and the port string reads back as it.
        const zkx::DevicePort port(argument->target_);
        EXPECT_TRUE(port.IsZiv());
        EXPECT_FALSE(port.IsTcp());
        EXPECT_EQ(port.GetName(), c.text);
        EXPECT_TRUE(port.GetDescription().empty() && port.GetParameter().empty() && port.GetExtra().empty());
    }
}

TEST(FileArgument, EmptyIsSkipped)
{
    // Empty text gives no argument at all, although it isn't a port and would otherwise be taken
    // for a file.
    EXPECT_FALSE(ClassifyFileArgument(L""));
    EXPECT_FALSE(NamesSerialPort(L""));
}

// Only a path naming an existing file becomes whole: port strings and
// anything else open as they were given.
TEST(FileArgument, AnExistingFileIsOpenedByItsWholePath)
{
    const zktest::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    std::filesystem::create_directories(folder.Path() / "sub");
    // The temporary stream closes at the end of the statement, so the file exists before the
    // checks.
    std::ofstream(folder.Path() / "a.inv") << "x";
    const std::wstring whole = (folder.Path() / "a.inv").wstring();
    // The detour through "sub" and ".." must vanish, which shows that the path is normalised as
    // well as absolute.
    EXPECT_EQ(WholePathOfExistingFile((folder.Path() / "sub" / ".." / "a.inv").wstring()), whole);
    // "sub" exists but is a folder, so it stays unchanged just like the missing file and the port
    // strings.
    for (const std::wstring& kept : {(folder.Path() / "missing.inv").wstring(), (folder.Path() / "sub").wstring(),
                                     std::wstring(L"tcp.ziv:drive?127.0.0.1"), std::wstring(L"serial.drivesupport:COM4")})
        EXPECT_EQ(WholePathOfExistingFile(kept), kept);
}

} // namespace
} // namespace app
