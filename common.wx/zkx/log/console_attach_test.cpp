/*
 * Provokes a command-line error after attaching the console and checks that the toolkit's messages
 * arrive in the log. The services are installed before AttachParentConsole, and the parser runs
 * after it, because its output follows the message target set there.
 */
#include "zkx/log/console_attach.h"

#include "zk/log/run_log.h"
#include "support/recording_app_services.h"

#include <wx/cmdline.h>
#include <wx/init.h>
#include <wx/msgout.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace zkx {
namespace {

TEST(ConsoleAttach, ToolkitConsoleMessagesReachTheLog)
{
    wxInitializer wx;
    // The log file lands in the working folder: keep it in the test's home.
    std::filesystem::current_path(std::getenv("HOME"));
    zktest::RecordingAppServices services;
    services.warningsOnly = true;
    const zk::AppServicesInstallation installation(services);
    ASSERT_TRUE(AttachParentConsole());

    const wxCmdLineEntryDesc options[] = {
        {wxCMD_LINE_SWITCH, "q", "quiet", "No message boxes", wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
    };
    // The option is not in the table, so the parser both complains and, through Parse(true),
    // prints its usage.
    const char* argv[] = {"program", "--bogus"};
    wxCmdLineParser parser(options, 2, const_cast<char**>(argv));
    EXPECT_NE(parser.Parse(true), 0);

    const auto& lines = zk::GetLogLines();
    ASSERT_FALSE(lines.empty());
    bool complaint = false;
    bool usage = false;
    for (const std::wstring& line : lines) {
        // The flags add up over the lines, since complaint and usage may arrive in separate ones.
        complaint = complaint || line.find(L"bogus") != std::wstring::npos;
        usage = usage || line.find(L"No message boxes") != std::wstring::npos;
        // The log adds its own line end, so one kept from the toolkit would be doubled.
        EXPECT_FALSE(!line.empty() && line.back() == L'\n');
    }
    EXPECT_TRUE(complaint);
    EXPECT_TRUE(usage);
    zk::WriteExitLine();
    EXPECT_TRUE(std::filesystem::exists("Log-.txt"));
}

} // namespace
} // namespace zkx
