/*
 * Runs a RunLog against a folder under HOME and recorded services, then reads back the log file,
 * the list and the failure mark. Tests that expect a file attach the console by hand and set the
 * interface before the first line, because the file gets its name at that moment. The file starts
 * with a date that changes, so its content is compared after the first line break or by searching.
 */
#include "zk/log/run_log.h"
#include "support/user_locale.h"

#include "support/recording_app_services.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zk {
namespace {

// Binary mode keeps line ends byte for byte. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Declares services_ before installation_, which is built from it and so has to be destroyed
// first. The folder is created one level deep, so HOME must exist already.
class RunLogTest : public testing::Test {
protected:
    RunLogTest() : folder_(std::filesystem::path(std::getenv("HOME")) / "run"), installation_(services_)
    {
        std::filesystem::create_directory(folder_);
    }

    // A console run with -w, so the test's own output stays clean; the file
    // gets every line all the same.
    void StartQuietConsoleRun(RunLog& log, const std::wstring& port)
    {
        log.SetConsoleAttached(true);
        services_.warningsOnly = true;
        services_.batchInterface = L"serial.ziv:" + port;
    }

    std::filesystem::path folder_;
    zktest::RecordingAppServices services_;
    AppServicesInstallation installation_;
};

TEST_F(RunLogTest, FileHoldsTheDateEachLineAndTheExitLine)
{
    RunLog log(folder_);
    StartQuietConsoleRun(log, L"com3");
    log.Message(L"Reading parameters");
    log.Message(L"two\nlines");
    log.WriteExitLine();

    const std::string text = ReadFile(folder_ / "Log-COM3.txt");
    const std::size_t firstBreak = text.find('\n');
    ASSERT_NE(firstBreak, std::string::npos);
    EXPECT_GT(firstBreak, 0u);   // the date and time
    // Two entries make three lines in the file, since a break inside an entry is written as it
    // stands. The exit line has no break after it.
    EXPECT_EQ(text.substr(firstBreak + 1), "Reading parameters\ntwo\nlines\nReturn (0)");
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(RunLogTest, AnErrorEndsTheFileWithReturnOne)
{
    RunLog log(folder_);
    StartQuietConsoleRun(log, L"");
    log.Message(L"start");
    log.Error(L"Error: E130 Interface argument -i is missing!");
    log.Message(L"after the error");
    EXPECT_TRUE(log.RunFailed());
    log.WriteExitLine();

    const std::string text = ReadFile(folder_ / "Log-.txt");
    // The plain message after the error leaves the failure mark set, so the file still ends with
    // 1.
    EXPECT_NE(text.find("Error: E130 Interface argument -i is missing!\nafter the error\nReturn (1)"),
              std::string::npos);
    EXPECT_EQ(text.back(), ')');
}

TEST_F(RunLogTest, AFailedBatchRunEndsWithReturnOneWithoutALineOfItsOwn)
{
    RunLog log(folder_);
    StartQuietConsoleRun(log, L"");
    log.Message(L"job done badly");
    log.MarkRunFailed();
    EXPECT_TRUE(log.RunFailed());
    log.WriteExitLine();

    const std::string text = ReadFile(folder_ / "Log-.txt");
    EXPECT_EQ(text.substr(text.find('\n') + 1), "job done badly\nReturn (1)");
}

TEST_F(RunLogTest, UnconvertibleCharactersAreReplacedNotDropped)
{
    {
        zktest::UserLocale ascii("C");
        RunLog log(folder_);
        StartQuietConsoleRun(log, L"ascii");
        // The degree sign and the arrow have no form in the C locale, and each becomes one
        // question mark.
        log.Message(L"50 \u00b0C \u2192 ok");
        log.WriteExitLine();
    }
    EXPECT_NE(ReadFile(folder_ / "Log-ASCII.txt").find("50 ?C ? ok\n"), std::string::npos);

    {
        zktest::UserLocale utf8("C.UTF-8");
        ASSERT_TRUE(utf8.Available());
        RunLog log(folder_);
        StartQuietConsoleRun(log, L"utf8");
        log.Message(L"50 \u00b0C");
        log.WriteExitLine();
    }
    // The literal is split because the letter C would otherwise be read as one more hex digit of
    // the escape before it.
    EXPECT_NE(ReadFile(folder_ / "Log-UTF8.txt").find("50 \xC2\xB0" "C\n"), std::string::npos);
}

TEST_F(RunLogTest, WithoutAConsoleOnlyTheListGetsTheLines)
{
    RunLog log(folder_);
    services_.batchInterface = L"serial.ziv:com1";
    int notified = 0;
    log.SetLineObserver([&notified] { ++notified; });
    log.Message(L"one");
    log.Error(L"two");
    // Without a console the exit line does nothing, so the observer count stays at one call for
    // each logged line.
    log.WriteExitLine();

    EXPECT_EQ(notified, 2);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(RunLogTest, ARunThatKeepsNoFileWritesNoneButListsItsLines)
{
    RunLog log(folder_);
    StartQuietConsoleRun(log, L"");
    // The console stays attached, so the file switch alone keeps the folder empty.
    log.SetFileKept(false);
    log.Message(L"not kept");
    log.Error(L"nor this");
    log.WriteExitLine();
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
    EXPECT_EQ(log.Lines().size(), 2u);
}

// Start-up logs before the command line says whether the run keeps a file.
TEST_F(RunLogTest, AFileKeptLaterStartsWithTheLinesBeforeIt)
{
    RunLog log(folder_);
    StartQuietConsoleRun(log, L"com3");
    log.SetFileKept(false);
    // Logged while no file is kept, so no opening is tried yet. The next line opens the file and
    // first copies this one into it.
    log.Message(L"early");
    log.SetFileKept(true);
    log.Message(L"later");
    log.WriteExitLine();
    const std::string text = ReadFile(folder_ / "Log-COM3.txt");
    EXPECT_EQ(text.substr(text.find('\n') + 1), "early\nlater\nReturn (0)");
}

TEST_F(RunLogTest, NoFileWithoutALineOrWithoutAWritableFolder)
{
    {
        RunLog log(folder_);
        StartQuietConsoleRun(log, L"com1");
        log.WriteExitLine();
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder_));

    // Opening a file creates no folders, so the one attempt fails, yet both lines still reach the
    // list.
    RunLog log(folder_ / "missing");
    StartQuietConsoleRun(log, L"com1");
    log.Message(L"still listed");
    log.Message(L"and again");
    log.WriteExitLine();
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(RunLogPrefix, ErrorPrefixIsTheCommandLineText)
{
    EXPECT_EQ(GetConsoleErrorPrefix(), L"Error: ");
}

} // namespace
} // namespace zk
