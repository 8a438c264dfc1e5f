// The batch runner against a fake main window: which jobs run with which
// port, what a failure does in and outside batch mode, and the CSV
// conversion, which needs no window at all.

#include "app/model/batch_runner.h"

#include "app/model/batch_host.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "model/description_sources.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/log/run_log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Records each call as a line of text in one list, so a test can compare the order of window calls
// and jobs together. GetBatchWindow is not recorded, which is why an error report leaves no trace
// in the list.
class FakeFrame : public app::BatchFrame {
public:
    // The fake's own address serves as its window handle, so a test can tell whether a message box
    // got this frame as its parent.
    zk::WindowHandle GetBatchWindow() override { return this; }
    void StartDeviceLink(const app::BatchStep& step, const std::wstring& portString) override
    {
        calls.push_back(L"link for " + app::DescribeBatchStep(step) + L" on '" + portString + L"'");
    }
    void ShowBatchLog() override { calls.push_back(L"log pane"); }
    void RefreshNow() override { calls.push_back(L"refresh"); }
    bool RunDeviceJob(const app::BatchStep& step, const std::wstring& portString) override
    {
        calls.push_back(app::DescribeBatchStep(step) + L" on '" + portString + L"'");
        // A job listed in failing is still recorded before it reports failure, so the expected
        // calls contain the job that failed.
        return !failing.contains(step.job_);
    }
    void CloseWindow() override { calls.push_back(L"close"); }
    void RemoveBatchLog() override { calls.push_back(L"remove log pane"); }

    std::set<app::BatchJob> failing;
    std::vector<std::wstring> calls;
};

// Supplies the interface and remembers whether the run was marked as failed. The text given here
// is what the user typed, not the port string that reaches the jobs.
class FakeHost : public BatchHost {
public:
    explicit FakeHost(std::wstring portName) : interface_(std::move(portName)) {}
    const std::wstring& GetInterface() const override { return interface_; }
    void SetBatchFailed() override { failed = true; }

    bool failed = false;

private:
    std::wstring interface_;
};

// Two jobs, because a failure of the first one must be seen either to prevent or to allow the
// second.
app::BatchOptions FirmwareAndReset()
{
    app::BatchOptions options;
    options.update_ = L"fw.rec";
    options.reset_ = true;
    return options;
}

// How many lines the run has logged so far.
std::uint64_t LoggedCount()
{
    return zk::GetLogLinesAfter(0).logged;
}

// The log is shared by the whole process, so tests note the count before a run and read only what
// came after it.
std::vector<std::wstring> LinesLoggedSince(std::uint64_t seen)
{
    return zk::GetLogLinesAfter(seen).lines;
}

class BatchRunnerTest : public ::testing::Test {
protected:
    // Differs on purpose from the COM3 of the hosts: the expected calls then prove that jobs get
    // the string of the services and not the host's text.
    BatchRunnerTest() { services.batchInterface = L"serial.ziv:COM3"; }

    // The order of these members matters. The installation refers to the services and the runner
    // to the frame, so each must be declared after what it uses; they are destroyed in reverse.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    FakeFrame frame;
    app::BatchRunner runner{frame};
};

// Checks the full list of calls, the failure mark and whether the run still counts as running. In
// batch mode three refreshes come before the first job: one after the pane is shown, one for the
// batch mode line and one for the job's own line. Outside batch mode the second of these is
// missing. A run that closes the window keeps its options and so still counts as running; only the
// one that ends with the pane removed does not.
TEST_F(BatchRunnerTest, JobsRunInPlanOrderAndAFailureEndsOnlyABatchModeRun)
{
    struct Case {
        const char* name;
        bool batchMode;
        std::optional<std::wstring> hostInterface; // none: no host
        std::set<app::BatchJob> failing;
        std::vector<std::wstring> calls;
        bool failed;
        bool stillRunning;
    };
    const Case cases[] = {
        {"batch mode, all succeed",
         true,
         L"COM3",
         {},
         {L"link for job firmware fw.rec on 'serial.ziv:COM3'", L"log pane", L"refresh", L"refresh", L"refresh",
          L"job firmware fw.rec on 'serial.ziv:COM3'", L"refresh", L"job reset on 'serial.ziv:COM3'", L"close"},
         false,
         true},
        {"batch mode, the first job fails",
         true,
         L"COM3",
         {app::BatchJob::kUpdateFirmware},
         {L"link for job firmware fw.rec on 'serial.ziv:COM3'", L"log pane", L"refresh", L"refresh", L"refresh",
          L"job firmware fw.rec on 'serial.ziv:COM3'", L"close"},
         true,
         true},
        {"outside batch mode without -i the jobs ask for a port and a failure goes on",
         false,
         L"",
         {app::BatchJob::kUpdateFirmware},
         {L"log pane", L"refresh", L"refresh", L"job firmware fw.rec on ''", L"refresh", L"job reset on ''",
          L"remove log pane"},
         false,
         false},
        {"batch mode without -i fails before any job",
         true,
         L"",
         {},
         {L"log pane", L"refresh", L"refresh", L"close"},
         true,
         true},
        {"without a host the run has no interface and nothing to mark",
         true,
         std::nullopt,
         {},
         {L"log pane", L"refresh", L"refresh", L"close"},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.batchMode = c.batchMode;
        // The services belong to the fixture and are shared by all cases, so errors of the case
        // before are cleared.
        services.loggedErrors.clear();
        FakeFrame fake;
        fake.failing = c.failing;
        app::BatchRunner run(fake);
        // The runner keeps only a pointer to the options, so they need a name and must live beyond
        // Run; a temporary would be gone by then.
        const app::BatchOptions options = FirmwareAndReset();
        run.SetOptions(options);
        std::optional<FakeHost> host;
        if (c.hostInterface)
            host.emplace(*c.hostInterface);
        run.Run(host ? &*host : nullptr);
        EXPECT_EQ(fake.calls, c.calls);
        // Without a host this compares false with the expected value, as there is nothing that
        // could carry a mark.
        EXPECT_EQ(host && host->failed, c.failed);
        EXPECT_EQ(run.IsRunning(), c.stillRunning);
    }
}

// The drive is asked while the console pane is built, but only where the
// job would be the next thing to happen anyway: never before a report, a
// conversion or a question for the port.
TEST_F(BatchRunnerTest, TheFirstJobsLinkStartsBeforeTheConsolePaneWhenOnlyLogLinesPrecedeIt)
{
    struct Case {
        const char* name;
        bool batchMode;
        std::wstring hostInterface;
        app::BatchOptions options;
        std::optional<std::wstring> firstCall; // none: no link starts early
    };
    app::BatchOptions reset;
    reset.reset_ = true;
    app::BatchOptions export_;
    export_.export_ = L"out.xml";
    // Keeps the reset, so a job does follow the error. The case therefore shows that the report in
    // between holds the link back, not that there is no job.
    app::BatchOptions unknownDownload = reset;
    unknownDownload.download_ = {L"file.unknown"};
    app::BatchOptions conversion;
    conversion.import_ = L"M7_0815_Appl.csv";
    const Case cases[] = {
        {"reset in batch mode", true, L"COM3", reset, L"link for job reset on 'serial.ziv:COM3'"},
        {"export outside batch mode", false, L"COM3", export_, L"link for job export out.xml on 'serial.ziv:COM3'"},
        {"a download file of no known kind is reported first", false, L"COM3", unknownDownload, std::nullopt},
        {"without -i the job asks for a port", false, L"", reset, std::nullopt},
        {"a conversion needs no drive", true, L"COM3", conversion, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.batchMode = c.batchMode;
        FakeFrame fake;
        app::BatchRunner run(fake);
        run.SetOptions(c.options);
        FakeHost host(c.hostInterface);
        run.Run(&host);
        // Must be an ASSERT: the lines below read the first calls and would run past the end of an
        // empty list.
        ASSERT_FALSE(fake.calls.empty());
        if (c.firstCall) {
            EXPECT_EQ(fake.calls.front(), *c.firstCall);
            EXPECT_EQ(fake.calls[1], L"log pane");
        }
        // Finds a link started at any later point too. A call that begins with the link text must
        // be the expected first call, and where none is expected no call may begin that way. The
        // test of the optional comes first so that an empty one is not read.
        for (const std::wstring& call : fake.calls)
            EXPECT_EQ(call.rfind(L"link for ", 0) == 0, c.firstCall && call == *c.firstCall) << call;
    }
}

// Two runs of one runner. The first has no interface and ends with E130, whose message box must
// belong to the frame and whose text must not appear among the log lines. The second has a port
// and logs one line for each job.
TEST_F(BatchRunnerTest, ErrorsAreReportedOverTheWindowAndJobLinesAreLogged)
{
    services.batchMode = true;
    FakeHost host(L"");
    const std::uint64_t before = LoggedCount();
    const app::BatchOptions options = FirmwareAndReset();
    runner.SetOptions(options);
    runner.Run(&host);
    ASSERT_EQ(services.loggedErrors, std::vector<std::wstring>{L"E130 Interface argument -i is missing!"});
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].parent, static_cast<zk::WindowHandle>(&frame));
    EXPECT_EQ(LinesLoggedSince(before), std::vector<std::wstring>{L"Switch to batch mode"});

    // The options need not be set again, because a batch mode run that failed has not cleared
    // them. The batch mode line is gone from the log now, since the plan writes it only in batch
    // mode.
    services.batchMode = false;
    FakeHost withPort(L"COM3");
    const std::uint64_t second = LoggedCount();
    runner.Run(&withPort);
    EXPECT_EQ(LinesLoggedSince(second), (std::vector<std::wstring>{L"Firmware update: 'fw.rec'", L"Reset error"}));
}

// SetOptions is not called, so the plan is empty and Run returns before the console pane is shown.
TEST_F(BatchRunnerTest, NothingToDoShowsNothing)
{
    FakeHost host(L"COM3");
    runner.Run(&host);
    EXPECT_TRUE(frame.calls.empty());
    EXPECT_FALSE(runner.IsRunning());
}

// The conversion reads and writes files only: it runs without a window and
// without an interface, reporting its failures over the window.
class BatchRunnerConversionTest : public BatchRunnerTest {
protected:
    // Points the descriptions at the source folders for the length of one test. The templates are
    // invalidated after the sources have changed, here as in the destructor; keep the two calls
    // together and in this order.
    BatchRunnerConversionTest()
    {
        services.batchMode = true;
        zkx::SetDescriptionSources(
            {fs::path(ZK_SOURCE_RESOURCES).wstring(), fs::path(ZK_SOURCE_DEVELOPER).wstring(), L""});
        dravik::InvalidateDravikTemplates();
    }
    // The sources are set for the whole process, so the earlier ones are put back for the tests
    // that follow.
    ~BatchRunnerConversionTest() override
    {
        zkx::SetDescriptionSources(previous);
        dravik::InvalidateDravikTemplates();
    }

    // Runs the conversion of the named input; the host's failure mark.
    bool Convert(const std::string& input)
    {
        options.import_ = (folder.Path() / input).wstring();
        runner.SetOptions(options);
        // The empty interface is part of the check: any other job would end here with E130.
        FakeHost host(L"");
        runner.Run(&host);
        return host.failed;
    }

    zktest::TempFolder folder;
    // A member and not a local of Convert, because the runner still points to it after Convert has
    // returned.
    app::BatchOptions options;
    // Initialised before the constructor's body runs, and so it holds the sources as they were
    // before the change.
    const zkx::DescriptionSources previous = zkx::GetDescriptionSources();
};

// One row of a table must give both files, named after the part of the input name before _Appl:
// M7_0815_Appl.csv gives M7_0815.defaultm7 and M7_0815.invdownload.
TEST_F(BatchRunnerConversionTest, TheTablesBecomeFilesAndTheLogNamesThem)
{
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the conversion opens it.
    std::ofstream(folder.Path() / "M7_0815_Appl.csv") << "200;1;2;2;0;0;1;Ramp;Ramp user;s;0,5;100;10,25;10,25\n";
    const std::uint64_t before = LoggedCount();
    EXPECT_FALSE(Convert("M7_0815_Appl.csv"));
    EXPECT_EQ(frame.calls.back(), L"close");
    EXPECT_TRUE(fs::exists(folder.Path() / "M7_0815.defaultm7"));
    EXPECT_TRUE(fs::exists(folder.Path() / "M7_0815.invdownload"));
    const std::vector<std::wstring> lines = LinesLoggedSince(before);
    // Only the last two lines are compared. Lines about missing parts may come before them, since
    // this folder holds just one of the tables.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], L"Save file: '" + (folder.Path() / "M7_0815.defaultm7").wstring() + L"'");
    EXPECT_EQ(lines.back(), L"Save file: '" + (folder.Path() / "M7_0815.invdownload").wstring() + L"'");
    // The message after << is evaluated only if the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(services.loggedErrors.empty()) << services.loggedErrors.front();
}

// Writes the same row as the test above, so the name of the file is the only thing that can make
// the conversion fail.
TEST_F(BatchRunnerConversionTest, AWrongInputNameFailsTheRunOverTheWindow)
{
    std::ofstream(folder.Path() / "X1_Appl.CSV") << "200;1;2;2;0;0;1;Ramp;Ramp user;s;0,5;100;10,25;10,25\n";
    EXPECT_TRUE(Convert("X1_Appl.CSV"));
    EXPECT_EQ(frame.calls.back(), L"close");
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].parent, static_cast<zk::WindowHandle>(&frame));
    // Compares only the start of the message, the error number and its space, and leaves the
    // wording after it free.
    EXPECT_EQ(services.messageBoxes[0].message.rfind(L"E10208 ", 0), 0u) << services.messageBoxes[0].message;
}

} // namespace
