// The built program as a user starts it: from a terminal with options, with
// settings in a temporary XDG folder, closed through its window as a window
// manager closes it.

#include "app/program_run.h"
#include "app/x11_windows.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using zktest::Contains;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::ProgramRun;
using zktest::ReadBytes;

// "Inverter", or with a document "<name> - Inverter <version>"; not the error box.
bool IsMainWindowTitle(const std::string& title)
{
    return Contains(title, "Inverter") && title.rfind("Error - ", 0) != 0;
}

class ProgramStart : public testing::Test {
protected:
    ProgramStart()
        : folder_(fs::path(std::getenv("HOME")) / "run"),
          settings_(fs::path(std::getenv("XDG_CONFIG_HOME")) / "Inverter.conf")
    {
        fs::create_directories(folder_);
    }

    void StoreSettings(const std::string& text)
    {
        fs::create_directories(settings_.parent_path());
        std::ofstream(settings_) << text;
    }

    std::vector<std::string> LogFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Log-", 0) == 0)
                names.push_back(name);
        }
        return names;
    }

    // Runs the program until its main window shows (titled with the
    // program's name, after its document's when it has one), lets checks
    // run, then closes the window as a person would; answers the exit status.
    int RunAndClose(const std::vector<std::string>& arguments,
                    const std::function<void(zktest::TestDisplay&)>& whileOpen = {}, int expectedStatus = 0)
    {
        zktest::TestDisplay display;
        EXPECT_TRUE(display.IsOpen()) << "no X display";
        ProgramRun program(arguments, folder_);
        const auto isMain = [](const std::string& title) { return IsMainWindowTitle(title); };
        const auto window = display.WaitForWindowTitled(isMain, 60s);
        EXPECT_NE(window, 0u) << "the main window never showed: " << program.Errors();
        if (whileOpen)
            whileOpen(display);
        // Let the first idle event pass before closing, as a person would.
        std::this_thread::sleep_for(300ms);
        if (window != 0)
            display.RequestClose(window);
        const int status = program.Wait(60s);
        if (status != expectedStatus)
            ADD_FAILURE() << "standard error of the run: " << program.Errors();
        EXPECT_FALSE(zktest::HasToolkitFault(program.Errors())) << program.Errors();
        return status;
    }

    // Runs a program that ends on its own, as a batch run without an
    // interface does: its main window may come and go between two looks, so
    // only its end is waited for, looking with whileRunning until then;
    // answers the exit status.
    int RunToItsEnd(const std::vector<std::string>& arguments, const std::function<void()>& whileRunning = {})
    {
        ProgramRun program(arguments, folder_);
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (whileRunning && program.Running() && std::chrono::steady_clock::now() < deadline) {
            whileRunning();
            std::this_thread::sleep_for(20ms);
        }
        const int status = program.Wait(60s);
        EXPECT_FALSE(zktest::HasToolkitFault(program.Errors())) << program.Errors();
        return status;
    }

    fs::path folder_;
    fs::path settings_;
};

TEST_F(ProgramStart, ShowsTheMainWindowAndSavesLevelAndFolderWhenClosed)
{
    EXPECT_EQ(RunAndClose({}), 0);
    const std::string settings = ReadBytes(settings_);
    EXPECT_TRUE(Contains(settings, "[LastRun/App]\nAccessLevel=2\nFilePath=")) << settings;
    EXPECT_FALSE(Contains(settings, "FilePath=\n")) << "the folder the toolkit derives: " << settings;
}

TEST_F(ProgramStart, HelpGoesToStandardOutputAndEndsWithoutSavingOrLogging)
{
    for (const char* help : {"--help", "-h", "-?"}) {
        SCOPED_TRACE(help);
        ProgramRun program({help}, folder_);
        EXPECT_EQ(program.Wait(60s), 0);
        const std::string output = program.Output();
        for (const char* text : {"Start batch", "--interface", "Set program language", "Open file", "--version",
                                 "tcp.ziv:NAME?HOST", "serial.drivesupport:COM4", "[Ports]"})
            EXPECT_TRUE(Contains(output, text)) << text << " in " << output;
        EXPECT_EQ(program.Errors(), "");
        EXPECT_FALSE(fs::exists(settings_));
        EXPECT_TRUE(LogFiles().empty());
    }
}

// The version and build the build configured, in the form the probe gives
// them ("version=0.10 build=632").
TEST_F(ProgramStart, TheVersionIsTheBuildsOnOneLineOfStandardOutput)
{
    const fs::path probeOut = folder_ / "probe.txt";
    ASSERT_EQ(std::system((std::string(ZKPROBE_EXE) + " version-text '" FILE_VERSION "' > " + probeOut.string()).c_str()),
              0);
    const std::string probe = ReadBytes(probeOut);
    const auto build = probe.find(" build=");
    ASSERT_EQ(probe.rfind("version=", 0), 0u) << probe;
    ASSERT_NE(build, std::string::npos) << probe;
    const std::string version = probe.substr(8, build - 8);
    const std::string number = probe.substr(build + 7, probe.find('\n') - build - 7);

    ProgramRun program({"--version"}, folder_);
    EXPECT_EQ(program.Wait(60s), 0);
    EXPECT_EQ(program.Output(), "Inverter Version " + version + " (Build " + number + ")\n");
    EXPECT_EQ(program.Errors(), "");
    EXPECT_FALSE(fs::exists(settings_));
}

// In a terminal without a display (a server, a shell over ssh) a start that
// opens no window answers as it does with one.
TEST_F(ProgramStart, AStartThatOpensNoWindowNeedsNoDisplay)
{
    struct Case {
        std::string arguments;
        int status;
        std::string output;  // part of standard output
        std::string errors;  // part of standard error
    };
    const Case cases[] = {
        {"--help", 0, "Start batch", ""},
        {"-h", 0, "--version", ""},
        {"'-?'", 0, "tcp.ziv:NAME?HOST", ""},
        {"--version", 0, "Inverter Version ", ""},
        {"--bogus", 255, "", "Usage:"},
        {"-l de_DE", 0, "Inverter: de_DE", ""},
    };
    for (const Case& run : cases) {
        SCOPED_TRACE(run.arguments);
        ProgramRun program("env -u DISPLAY -u WAYLAND_DISPLAY '" DRAVIKPC_EXE "' " + run.arguments, folder_,
                           "no-display");
        EXPECT_EQ(program.Wait(60s), run.status) << program.Errors();
        EXPECT_TRUE(Contains(program.Output(), run.output)) << program.Output();
        EXPECT_TRUE(run.errors.empty() ? program.Errors().empty() : Contains(program.Errors(), run.errors))
            << program.Errors();
    }
    EXPECT_EQ(ReadBytes(settings_), "LanguageId=de_DE\n") << "only the language stored";
}

TEST_F(ProgramStart, TheStoredLanguageTranslatesTheHelp)
{
    StoreSettings("LanguageId=de_DE\n");
    ProgramRun program({"--help"}, folder_);
    EXPECT_EQ(program.Wait(60s), 0);
    const std::string output = program.Output();
    EXPECT_TRUE(Contains(output, "Stapelbetrieb starten")) << output;
    EXPECT_TRUE(Contains(output, "Datei öffnen")) << output;
    EXPECT_EQ(ReadBytes(settings_), "LanguageId=de_DE\n") << "nothing saved";
}

TEST_F(ProgramStart, ARefusedCommandLineComplainsOnStandardErrorWith255)
{
    const std::vector<std::vector<std::string>> lines = {{"--bogus"}, {"-i"}, {"a.inv", "-x"}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.front());
        ProgramRun program(line, folder_);
        EXPECT_EQ(program.Wait(60s), 255);
        EXPECT_EQ(program.Output(), "");
        EXPECT_TRUE(Contains(program.Errors(), "Usage:")) << program.Errors();
        EXPECT_TRUE(Contains(program.Errors(), "Start batch")) << program.Errors();
        EXPECT_FALSE(fs::exists(settings_));
        EXPECT_TRUE(LogFiles().empty());
    }
}

TEST_F(ProgramStart, TheLanguageOptionStoresTheLanguageAndLogsIt)
{
    ProgramRun program({"-l", "de_DE", "-b"}, folder_);
    EXPECT_EQ(program.Wait(60s), 0);
    EXPECT_TRUE(Contains(ReadBytes(settings_), "LanguageId=de_DE")) << ReadBytes(settings_);
    EXPECT_EQ(LogFiles(), std::vector<std::string>{"Log-.txt"});
    const std::string log = ReadBytes(folder_ / "Log-.txt");
    const auto firstLineEnd = log.find('\n');
    ASSERT_NE(firstLineEnd, std::string::npos) << log;
    EXPECT_GT(firstLineEnd, 0u) << "a date line first";
    EXPECT_EQ(log.substr(firstLineEnd + 1), "Inverter: de_DE\n");
    EXPECT_FALSE(Contains(ReadBytes(settings_), "LastRun")) << "no other setting saved";
}

TEST_F(ProgramStart, AStoredLevelOutsideTheChoosableOnesIsIgnored)
{
    StoreSettings("[LastRun/App]\nAccessLevel=7\nFilePath=/tmp\n");
    EXPECT_EQ(RunAndClose({}), 0);
    const std::string settings = ReadBytes(settings_);
    EXPECT_TRUE(Contains(settings, "AccessLevel=2\n")) << settings;
    EXPECT_TRUE(Contains(settings, "FilePath=/tmp\n")) << settings;
}

TEST_F(ProgramStart, NobodyAnswersBoxesInABatchRun)
{
    const auto isErrorBox = [](const std::string& title) { return title == "Error - Inverter"; };
    {
        // Without -b the failed open asks the user to close its box first.
        zktest::TestDisplay display;
        ProgramRun program({"missing.inv"}, folder_);
        const auto box = display.WaitForWindowTitled(isErrorBox, 60s);
        EXPECT_NE(box, 0u) << program.Errors();
        if (box != 0)
            display.RequestClose(box);
        const auto window = display.WaitForWindowTitled(IsMainWindowTitle, 60s);
        if (window != 0)
            display.RequestClose(window);
        EXPECT_EQ(program.Wait(60s), 0);
    }
    EXPECT_TRUE(LogFiles().empty()) << "a start that only opens windows keeps no log file";

    // The batch run itself fails too: it has no interface. It ends on its
    // own, and no box may show while it runs.
    zktest::TestDisplay display;
    bool boxShown = false;
    EXPECT_EQ(RunToItsEnd({"-b", "-w", "missing.inv"},
                          [&] { boxShown = boxShown || !display.WindowsTitled(isErrorBox).empty(); }),
              1);
    EXPECT_FALSE(boxShown);
    const std::string log = ReadBytes(folder_ / "Log-.txt");
    EXPECT_TRUE(Contains(log, "\nE10200 File 'missing.inv' not found!\n")) << log;
    EXPECT_TRUE(log.ends_with("Return (1)")) << log;
}

TEST_F(ProgramStart, AnUnwritableSettingsFileIsReportedOnce)
{
    // A plain file where the config folder should be: not even root writes below it.
    const fs::path blocked = fs::path(std::getenv("HOME")) / "blocked";
    std::ofstream(blocked) << "not a folder";
    setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
    // A batch run without an interface fails on its own.
    EXPECT_EQ(RunToItsEnd({"-b", "-w"}), 1);
    const std::string log = ReadBytes(folder_ / "Log-.txt");
    const std::string report = "E10202 Unable to create file '" + (blocked / "Inverter.conf").string() + "'!";
    const auto first = log.find(report);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(report, first + 1), std::string::npos) << "once: " << log;
}

// A group given twice in a settings file that cannot be written back as one
// (the disk is full) makes the toolkit's store assert: a batch run logs the
// assertion and ends with its status, and no box waits for an answer.
TEST_F(ProgramStart, AToolkitAssertionInABatchRunIsLoggedAndTheRunGoesOn)
{
    StoreSettings("[Ports]\nCOM3=/dev/null\n# " + std::string(256 * 1024, 'x') + "\n[Ports]\nCOM4=/dev/null\n");
    ProgramRun program("trap '' XFSZ; ulimit -f 64; exec '" DRAVIKPC_EXE "' -b -q", folder_, "full-disk");
    EXPECT_EQ(program.Wait(60s), 1) << "E130, the run's own failure: " << program.Errors();
    const std::string log = ReadBytes(folder_ / "Log-.txt");
    EXPECT_TRUE(Contains(log, "changing line for a non-root group")) << log;
    EXPECT_TRUE(Contains(log, "E130 Interface argument -i is missing!")) << log;
}

// A parameter download file, made by the probe from a plain parameter list.
fs::path MakeDownloadFile(const fs::path& folder)
{
    const fs::path list = folder / "list.xml";
    std::ofstream(list) << "<Device type=\"list\"><parameterlist>"
                           "<parameter id=\"#00020001\"><property-map>"
                           "<property key=\"value\" type=\"double\" value=\"1.5\"/>"
                           "<property key=\"pwl_wr\" type=\"long\" value=\"2\"/>"
                           "</property-map></parameter></parameterlist></Device>";
    const fs::path file = folder / "d.invdownload";
    const std::string command = std::string(ZKPROBE_EXE) + " dravik-file-save '" + list.string() + "' '" +
                                file.string() + "' download --level 3 >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return file;
}

TEST_F(ProgramStart, ADownloadFileOpensAboveLevelTwoOnly)
{
    const fs::path file = MakeDownloadFile(folder_);
    for (const int level : {4, 2}) {
        SCOPED_TRACE(level);
        StoreSettings("[LastRun/App]\nAccessLevel=" + std::to_string(level) + "\n");
        bool opened = false;
        // ASan fails the run if the Download template is not deleted exactly once.
        EXPECT_EQ(RunAndClose({file.string()},
                              [&](zktest::TestDisplay& display) {
                                  const auto named = [](const std::string& title) {
                                      return title.rfind("d.invdownload", 0) == 0;
                                  };
                                  opened = display.WaitForWindowTitled(named, level > 2 ? 30s : 3s) != 0;
                              }),
                  0);
        EXPECT_EQ(opened, level > 2);
        EXPECT_TRUE(Contains(ReadBytes(settings_), "AccessLevel=" + std::to_string(level) + "\n"));
    }
}

// A file named from the folder the program starts in is kept in the recent
// files by its whole path, so it opens again from anywhere.
TEST_F(ProgramStart, AFileNamedFromTheStartFolderIsRecentByItsWholePath)
{
    const fs::path file = MakeDownloadFile(folder_);
    StoreSettings("[LastRun/App]\nAccessLevel=4\n");
    bool opened = false;
    EXPECT_EQ(RunAndClose({file.filename().string()},
                          [&](zktest::TestDisplay& display) {
                              const auto named = [](const std::string& title) {
                                  return title.rfind("d.invdownload", 0) == 0;
                              };
                              opened = display.WaitForWindowTitled(named, 30s) != 0;
                          }),
              0);
    EXPECT_TRUE(opened);
    const std::string stored = ReadBytes(settings_);
    EXPECT_TRUE(Contains(stored, "file1=" + file.string() + "\n")) << stored;
}

TEST_F(ProgramStart, WithDownloadModeTheFilesAreJobsNotDocuments)
{
    const fs::path file = MakeDownloadFile(folder_);
    StoreSettings("[LastRun/App]\nAccessLevel=4\n");
    bool opened = true;
    bool asked = false;
    EXPECT_EQ(RunAndClose({"-d", file.string()},
                          [&](zktest::TestDisplay& display) {
                              const auto named = [](const std::string& title) {
                                  return title.rfind("d.invdownload", 0) == 0;
                              };
                              // Without -i the download asks for a port; Cancel ends the job.
                              const auto chooser = display.WaitForWindow("Connect to Device", 60s);
                              asked = chooser != 0;
                              if (chooser != 0)
                                  display.RequestClose(chooser);
                              opened = display.WaitForWindowTitled(named, 3s) != 0;
                          }),
              0);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(opened);
}

// A run's errors count as the program's fault for a GTK critical or a wx
// assertion, but not for the allocation complaints the toolkit itself
// prints at a frame's first show under a window manager.
TEST(ToolkitFault, CountsTheProgramsComplaintsAndNotTheFirstShowsLayout)
{
    const std::string firstShow =
        "(dravikpc:1): Gtk-CRITICAL **: 00:23:39.465: gtk_distribute_natural_allocation: assertion "
        "'extra_space >= 0' failed\n"
        "(dravikpc:1): Gtk-WARNING **: 00:24:41.532: Negative content width -5 (allocation 2, extents 4x3) "
        "while allocating gadget (node toolbar, owner GtkToolbar)\n"
        "(dravikpc:1): Gtk-CRITICAL **: 00:24:41.532: gtk_box_gadget_distribute: assertion 'size >= 0' failed "
        "in GtkScrollbar\n";
    const std::string otherCritical =
        "(dravikpc:1): Gtk-CRITICAL **: 00:24:41.600: gtk_widget_set_size_request: assertion "
        "'GTK_IS_WIDGET (widget)' failed\n";
    const std::string wxAssert = "./src/common/sizer.cpp(2258): assert \"CheckSizerFlags(!((flags) & (wxALIGN_RIGHT)))\"\n";
    EXPECT_FALSE(zktest::HasToolkitFault(""));
    EXPECT_FALSE(zktest::HasToolkitFault(firstShow));
    EXPECT_TRUE(zktest::HasToolkitFault(otherCritical));
    EXPECT_TRUE(zktest::HasToolkitFault(firstShow + otherCritical));
    EXPECT_TRUE(zktest::HasToolkitFault(wxAssert + firstShow));
}

} // namespace
