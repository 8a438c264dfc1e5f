/*
 * Exercises the acquisition with no real drive, window or clock. Bench joins it to a document that
 * logs commands, page requests and page runs and returns preset results, and to a view that keeps
 * what it was told to show. A test sets the recorder status, presses a button and lets AnswerPages
 * play the drive, putting each page in place before announcing it. The milliseconds are plain
 * numbers handed in by the test, which also fires the page timer and the watchdog itself. Samples
 * reach the plot only through UpdatePlotPoints, so tests call it before they count samples.
 */
#include "scope/model/internal_scope_acquisition.h"

#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_link_test_support.h"
#include "drives/dravik/document/dravik_family.h"
#include "model/document_ids.h"
#include "model/link_result.h"
#include "model/test_family_test_support.h"
#include "scope/model/internal_scope_steps.h"
#include "support/silent_document_shell.h"
#include "zkx/scope/scope_data.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using scope::InternalScopeAcquisition;
using scope::InternalStartCommand;

// DriveStatus reports this as the recording's address, and the transfer test expects it back in
// the first page request or in the run.
constexpr uint32_t kRecordingBase = 0x4000;

// A drive document whose commands are written down instead of queued.
class RecordingDocument : public dravik::DravikDocumentCore {
public:
    // With a port: only a drive's data set captures samples.
    explicit RecordingDocument(zkx::DocumentShell& shell) : DravikDocumentCore(shell, nullptr)
    {
        Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        // operations_ is a member, so it is already constructed when this body runs, and it refers
        // back to this document.
        UseDriveOperations(operations_);
        auto link = std::make_unique<zktest::TestDravikLink>(*this);
        // The lambda reads the field at each call, so a test can change connected after
        // construction. It must be set before the link is moved away below.
        link->connected = [this] { return connected; };
        link->linked = [] { return true; };
        UseDravikLink(std::move(link));
    }
    // A drive of type MP, whose internal oscilloscope is paced.
    const zkx::DriveFamily& Family() const override { return mp ? mpFamily_ : DravikDocumentCore::Family(); }

    // Creates the parameter at the first call and overwrites it later, so a test can replace the
    // state Bench has set.
    void SetDriveState(uint32_t state)
    {
        GetParameters()->CreateAndSet(zkx::kDriveStateId, L"value",
                                      zk::VariantValue(static_cast<int32_t>(state)), zk::PropertySetMode::kCreateOrStore,
                                      nullptr);
    }

    struct PageRequest {
        uint32_t address;
        uint8_t set;
        uint8_t block;
    };
    bool connected = true;
    bool mp = false;
    // These results are returned by the operations below. 0 lets the acquisition go on, and a test
    // sets another value to make the next call fail.
    zkx::ParameterError commandResult = 0;
    zkx::ParameterError pageResult = 0;
    bool readsRuns = false;
    zkx::ParameterError runResult = 0;
    std::vector<int32_t> commands;
    std::vector<PageRequest> pages;
    // Sharing ownership keeps a run alive after the acquisition has dropped it, so a test can
    // still check its cancellation or deliver a late page into it.
    std::vector<std::shared_ptr<zkx::InternalScopePageRun>> runs;
    std::vector<int32_t> deviceCommands;
    zkx::InternalScopeSettings last;

private:
    class Operations : public dravik::DravikDriveOperations {
    public:
        explicit Operations(RecordingDocument& document) : DravikDriveOperations(document), document_(document) {}
        zkx::ParameterError InternalScopeCommand(int32_t command, const zkx::InternalScopeSettings& settings) override
        {
            // The call is logged before the preset result is returned, so a failing command counts
            // too. The page and run reads below do the same.
            document_.commands.push_back(command);
            document_.last = settings;
            return document_.commandResult;
        }
        zkx::ParameterError ReadInternalScopeData(uint32_t address, uint8_t set, uint8_t block) override
        {
            document_.pages.push_back({address, set, block});
            return document_.pageResult;
        }
        bool ReadsInternalScopePageRuns() const override { return document_.readsRuns; }
        zkx::ParameterError ReadInternalScopePageRun(std::shared_ptr<zkx::InternalScopePageRun> run) override
        {
            document_.runs.push_back(std::move(run));
            return document_.runResult;
        }
        zkx::ParameterError DeviceScopeCommand(ScopeCommand command, const ScopeSettings&) override
        {
            document_.deviceCommands.push_back(static_cast<int32_t>(command));
            return 0;
        }

    private:
        RecordingDocument& document_;
    };

    // Takes over the Dravik capabilities and differs in the device type, which is what the
    // acquisition's pacing depends on.
    zktest::TestFamily mpFamily_{dravik::DravikFamily::Instance().Capabilities(), {zkx::DeviceType::kMP, false, true}};
    Operations operations_{*this};
};

// Calls that show something overwrite the value before, so a test sees the latest one. Errors and
// arrivals add up, because their order and number matter.
class FakeView : public scope::InternalScopeAcquisitionView {
public:
    void ShowControls(const scope::InternalScopeControls& shown) override { controls = shown; }
    // The assignment copies the characters, so the name must not be null. InternalScopeStateName
    // gives a name for the states 0 to 5 only.
    void ShowDriveState(const wchar_t* name) override { state = name; }
    void ShowGauge(int value, int shownRange) override
    {
        gauge = value;
        range = shownRange;
    }
    // One number stands for the poll timer: its period while it runs, 0 once it is stopped. It
    // begins at 200, as if the poll were already running.
    void StartStateTimer(int ms) override { stateTimerMs = ms; }
    void StopStateTimer() override { stateTimerMs = 0; }
    void StartPageTimer(int ms) override
    {
        // The period stays for the final check, while the flag is used up by AnswerPages each time
        // it fires the timer. A period still at -1 proves that no page timer was ever started.
        pageTimerMs = ms;
        pageTimerRunning = true;
    }
    void StartWatchdog(int) override {}
    // Returns at once, as if the person had closed the message immediately.
    void ShowError(zkx::ParameterError code) override { errors.push_back(code); }
    void RecordingArrived() override { ++arrived; }

    scope::InternalScopeControls controls;
    std::wstring state;
    int gauge = -1;
    int range = 0;
    int stateTimerMs = 200;
    int pageTimerMs = -1;
    bool pageTimerRunning = false;
    std::vector<zkx::ParameterError> errors;
    int arrived = 0;
};

// The members are built in the order they are declared and destroyed in reverse. The document
// needs the shell, data refers into the document, and the acquisition uses all of them, so it has
// to come after them.
struct Bench {
    Bench()
    {
        // The poll counter belongs to the process. Without the reset, ticks left over from an
        // earlier test would shift which MP tick sends a read.
        InternalScopeAcquisition::ResetPollCounterForTests();
        document.SetDriveState(3);
        for (uint32_t c = 0; c < 4; ++c)
            data.SetChannelID(c, scope::kInternalSignalOff);
        // One channel of four is in use, so a transfer moves two sets, the times and this channel.
        // At 2000 samples and 16 values a page that makes 2 * 125 = 250 data pages, the gauge
        // range expected below.
        data.SetChannelID(0, 26 << 16 | 9);
    }

    // The recorder's status as a state read leaves it.
    void DriveStatus(uint32_t state, uint32_t oldest)
    {
        // The address fills the upper 32 bits and the recorder state the lower ones: state 5 gives
        // 0x0000400000000005. The base is widened first, because shifting a 32-bit value by 32 is
        // undefined.
        data.SetScopeStatus(static_cast<int64_t>(uint64_t{kRecordingBase} << 32 | state),
                            static_cast<int32_t>(oldest));
    }

    // Answers every page the acquisition asks for, by a request or in its
    // run, with times rising by 0.1 ms from index 0; counts the answered
    // pages.
    int AnswerPages(uint64_t& now, int limit = 1000)
    {
        int answered = 0;
        // The limit stops a transfer that never ends from hanging the test, and lets a test halt
        // halfway, for instance after 10 pages.
        while (acquisition.Transfer().IsRunning() && answered < limit) {
            // A higher count means the acquisition has queued another run, so the answers begin
            // again at that run's first page.
            if (document.runs.size() != runsAnswered) {
                runsAnswered = document.runs.size();
                runPage = 0;
            }
            const bool inRun = runsAnswered > 0 && runPage < document.runs.back()->Pages().size();
            const auto [set, block] =
                inRun ? document.runs.back()->Pages()[runPage++]
                      : zkx::InternalScopePageRun::Page{document.pages.back().set, document.pages.back().block};
            zk::ScopeDataPage page{};
            // Set 0 carries the times and any other set a constant 1.5. Block 1 starts at index
            // 16, or 0.0016, and block 124 ends at index 1999, or 0.1999, the duration the
            // transfer test expects.
            for (uint32_t i = 0; i < 16; ++i)
                page[i] = std::bit_cast<uint32_t>(set == 0 ? (block * 16 + i) * 0.0001f : 1.5f);
            if (inRun)
                document.runs.back()->Deliver(page);
            else
                data.GetRawData().SetDataPage(page);
            // The page must already be in its run or in the raw data here, since the notice itself
            // carries nothing but the time.
            acquisition.OnPageArrived(++now);
            ++answered;
            // The flag is cleared before the timer fires, so a timer started during OnPageTimer
            // would still be seen in the next round.
            if (std::exchange(view.pageTimerRunning, false))
                acquisition.OnPageTimer(++now);
        }
        return answered;
    }

    zktest::SilentDocumentShell shell;
    RecordingDocument document{shell};
    zkx::ScopeData& data = document.Scopes().GetInternalScope(2000, 4);
    FakeView view;
    InternalScopeAcquisition acquisition{&document, &data, view};
    size_t runsAnswered = 0;
    size_t runPage = 0;
};

// A state read goes out as a command, so the length of the command log counts the polls. Six ticks
// give six reads normally and two on MP, one for every three rounds.
TEST(InternalScopeAcquisition, PollsEveryTickOrEveryThirdOnMpWhileConnectedAndRunning)
{
    const struct {
        const char* what;
        bool mp;
        bool connected;
        uint32_t driveState;
        std::size_t reads;
    } cases[] = {
        {"every tick", false, true, 3, 6},   {"every third on MP", true, true, 5, 2},
        {"not connected", false, false, 3, 0}, {"drive state 4", false, true, 4, 0},
        {"drive state 7", false, true, 7, 6},  {"drive state 0", false, true, 0, 0},
    };
    for (const auto& c : cases) {
        Bench bench;
        bench.document.mp = c.mp;
        bench.document.connected = c.connected;
        bench.document.SetDriveState(c.driveState);
        for (int tick = 0; tick < 6; ++tick)
            bench.acquisition.OnStateTick();
        EXPECT_EQ(bench.document.commands.size(), c.reads) << c.what;
    }
}

// Also covers the third role of the Start button: once the data set is paused it resets locally,
// and the drive is sent nothing.
TEST(InternalScopeAcquisition, StartSendsTheDataSetsSettingsAndResetClearsLocally)
{
    Bench bench;
    bench.data.SetTrigger(3);
    bench.data.SetThreshold(0.5);
    bench.data.SetPreScaler(4);
    bench.acquisition.PressStart();
    ASSERT_EQ(bench.document.commands, std::vector<int32_t>{1});
    EXPECT_EQ(bench.document.last.trigger, 3u);
    EXPECT_EQ(bench.document.last.threshold, 0.5);
    EXPECT_EQ(bench.document.last.prescaler, 4u);
    bench.acquisition.PressConfigure();
    EXPECT_EQ(bench.document.commands.back(), 6);

    // The data set's state has to be set before the state read, because the button's command turns
    // to reset when that read finds the data set newly paused.
    bench.data.SetState(zkx::ScopeData::eScopePaused);
    bench.DriveStatus(4, 0);
    bench.acquisition.OnStateRead();
    EXPECT_EQ(bench.view.state, L"eScopePaused");
    EXPECT_EQ(bench.acquisition.Command(), InternalStartCommand::kReset);
    bench.acquisition.PressStart();
    EXPECT_EQ(bench.document.commands.size(), 2u) << "reset sends nothing";
    EXPECT_EQ(bench.data.GetState(), zkx::ScopeData::eScopeWaitForMotor);
    EXPECT_EQ(bench.acquisition.Command(), InternalStartCommand::kStart);
}

TEST(InternalScopeAcquisition, TransferFillsTheDataSetAndRestartsThePoll)
{
    const struct {
        const char* what;
        bool mp;
        bool readsRuns;
        size_t requests;
        size_t runs;
        int pageTimerMs;
    } cases[] = {
        // One request per answered page, the last one ends it. Off "MP" no
        // timer runs between pages: each goes out as the one before arrives.
        {"page by page", false, false, 253, 0, -1},
        {"MP: a pause before each page", true, false, 253, 0, 250},
        // The drive's thread asks for each page after the one before.
        {"the thread reads the run", false, true, 0, 1, -1},
        {"MP keeps its pause where the thread reads runs", true, true, 253, 0, 250},
    };
    for (const auto& c : cases) {
        Bench bench;
        bench.document.mp = c.mp;
        bench.document.readsRuns = c.readsRuns;
        bench.DriveStatus(5, 0);
        uint64_t now = 0;
        bench.acquisition.PressGetData(now, 1'000'000);
        EXPECT_EQ(bench.view.stateTimerMs, 0) << c.what;
        EXPECT_EQ(bench.view.range, 250) << c.what;
        EXPECT_EQ(bench.view.controls.getDataLabel, &scope::texts::InternalGetDataStop) << c.what;
        // Exactly one request or one run is outstanding after the press. The sum covers both ways,
        // as the other log stays empty.
        ASSERT_EQ(bench.document.pages.size() + bench.document.runs.size(), 1u) << c.what;
        EXPECT_EQ(c.runs ? bench.document.runs[0]->RecordingAddress() : bench.document.pages[0].address,
                  kRecordingBase)
            << c.what;
        EXPECT_EQ(bench.AnswerPages(now), 253) << c.what;
        EXPECT_EQ(bench.document.pages.size(), c.requests) << c.what;
        ASSERT_EQ(bench.document.runs.size(), c.runs) << c.what;
        if (c.runs) {
            EXPECT_EQ(bench.document.runs[0]->Pages().size(), 253u) << c.what;
        }
        EXPECT_EQ(bench.view.pageTimerMs, c.pageTimerMs) << c.what;
        // The times run from 0 to 1999 * 0.0001, so 2000 samples span 1999 intervals.
        EXPECT_NEAR(bench.data.GetDuration(), 0.1999, 1e-6) << c.what;
        EXPECT_DOUBLE_EQ(bench.data.GetSampleInterval(), 0.0001) << c.what;
        // The diagram's timer moves the samples in.
        bench.data.UpdatePlotPoints();
        EXPECT_EQ(bench.data.GetSampleCount(), 2000u) << c.what;
        EXPECT_EQ(bench.data.GetState(), zkx::ScopeData::eScopePaused) << c.what;
        EXPECT_EQ(bench.view.arrived, 1) << c.what;
        EXPECT_EQ(bench.view.stateTimerMs, 200) << c.what;
        // 253 pages were answered, yet the gauge stops at its range of 250.
        EXPECT_EQ(bench.view.gauge, 250) << c.what;
        EXPECT_EQ(bench.acquisition.Command(), InternalStartCommand::kStop) << c.what;
        EXPECT_TRUE(bench.view.errors.empty()) << c.what;
    }
}

// The run can be filled faster than the notices are handled, so each notice must take one page in
// order, and a notice with no page left must change nothing.
TEST(InternalScopeAcquisition, ARunsPagesAreTakenOncePerNoticeAndAnEndedRunsNever)
{
    Bench bench;
    bench.document.readsRuns = true;
    bench.DriveStatus(5, 0);
    uint64_t now = 0;
    bench.acquisition.PressGetData(now, 0);
    ASSERT_EQ(bench.document.runs.size(), 1u);
    const std::shared_ptr<zkx::InternalScopePageRun> first = bench.document.runs[0];
    const auto page = [](float value) {
        zk::ScopeDataPage made{};
        made.fill(std::bit_cast<uint32_t>(value));
        return made;
    };
    // Two pages arrive before the GUI thread hears of the first.
    first->Deliver(page(1.0f));
    first->Deliver(page(2.0f));
    using Result = scope::InternalScopeTransfer::PageResult;
    EXPECT_EQ(bench.acquisition.OnPageArrived(1), Result::kStored);
    EXPECT_EQ(bench.acquisition.OnPageArrived(2), Result::kStored);
    EXPECT_EQ(bench.acquisition.OnPageArrived(3), Result::kRefused);
    EXPECT_EQ(bench.acquisition.Transfer().GetGaugeValue(), 2);
    // Index 16 is the first value of the second page, so this shows that the pages were stored one
    // after the other.
    EXPECT_EQ(bench.acquisition.Transfer().Value(0, 16), 2.0f);
    // The watchdog counts from the last page taken.
    bench.acquisition.OnWatchdog(2 + 2999);
    EXPECT_TRUE(bench.acquisition.Transfer().IsRunning());

    // The first press aborts the running transfer and the second starts a new one with its own
    // run.
    bench.acquisition.PressGetData(now, 0);
    EXPECT_TRUE(first->IsCancelled()) << "the thread reads no more of an aborted run";
    bench.acquisition.PressGetData(now, 0);
    ASSERT_EQ(bench.document.runs.size(), 2u);
    EXPECT_FALSE(bench.document.runs[1]->IsCancelled());
    first->Deliver(page(3.0f));
    EXPECT_EQ(bench.acquisition.OnPageArrived(4), Result::kRefused) << "a late page of the aborted run";
    bench.document.runs[1]->Deliver(page(4.0f));
    EXPECT_EQ(bench.acquisition.OnPageArrived(5), Result::kStored);
    EXPECT_EQ(bench.acquisition.Transfer().GetGaugeValue(), 1);
    EXPECT_EQ(bench.acquisition.Transfer().Value(0, 0), 4.0f);
}

// Whatever ends the transfer early, the outcome must be the same: no samples, the controls back
// and the poll running. Each fault is tried with single page requests and with a run.
TEST(InternalScopeAcquisition, EndsWithoutRecordingOnFaults)
{
    enum class Fault { kOldestBeyondArrays, kPageQueueFails, kWatchdog, kUserAbort };
    const struct {
        const char* what;
        Fault fault;
        std::vector<zkx::ParameterError> errors;
    } cases[] = {
        // The user reads E292 and E214: the link's results become error numbers.
        {"oldest index 2000", Fault::kOldestBeyondArrays, {99}},
        {"page not queued", Fault::kPageQueueFails, {4}},
        {"no page for 3 s", Fault::kWatchdog, {8}},
        {"abort", Fault::kUserAbort, {}},
    };
    for (const bool readsRuns : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(readsRuns ? "the thread reads the run" : "page by page");
            Bench bench;
            bench.document.readsRuns = readsRuns;
            // A run that was not queued fails at once.
            bench.document.runResult = c.fault == Fault::kPageQueueFails ? 4 : 0;
            // The arrays hold 2000 samples, so the highest valid index is 1999 and 2000 is the
            // first one outside.
            bench.DriveStatus(5, c.fault == Fault::kOldestBeyondArrays ? 2000 : 0);
            uint64_t now = 1000;
            bench.acquisition.PressGetData(now, 0);
            switch (c.fault) {
            case Fault::kOldestBeyondArrays: bench.AnswerPages(now); break;
            case Fault::kPageQueueFails:
                // Ten pages succeed, then the request that follows the eleventh fails. With a run
                // the failure came at the press, so both calls find the transfer ended and answer
                // nothing.
                bench.AnswerPages(now, 10);
                bench.document.pageResult = 4;
                bench.AnswerPages(now, 1);
                break;
            case Fault::kWatchdog:
                bench.AnswerPages(now, 10);
                // The tenth page set now to its arrival time, so the limit is met from both sides:
                // 2999 ms later the transfer still runs, 3000 ms later it ends.
                bench.acquisition.OnWatchdog(now + 2999);
                EXPECT_TRUE(bench.acquisition.Transfer().IsRunning()) << c.what;
                bench.acquisition.OnWatchdog(now + 3000);
                break;
            case Fault::kUserAbort:
                bench.AnswerPages(now, 10);
                bench.acquisition.PressGetData(now, 0);
                break;
            }
            EXPECT_FALSE(bench.acquisition.Transfer().IsRunning()) << c.what;
            EXPECT_EQ(bench.view.errors, c.errors) << c.what;
            bench.data.UpdatePlotPoints();
            EXPECT_EQ(bench.data.GetSampleCount(), 0u) << c.what;
            EXPECT_NE(bench.data.GetState(), zkx::ScopeData::eScopePaused) << c.what;
            // The whole abort: poll running, controls back, "Get Data" again.
            EXPECT_EQ(bench.view.stateTimerMs, 200) << c.what;
            EXPECT_TRUE(bench.view.controls.configureEnabled) << c.what;
            EXPECT_TRUE(bench.view.controls.signalChoicesEnabled) << c.what;
            EXPECT_EQ(bench.view.controls.getDataLabel, &scope::texts::InternalGetData) << c.what;
            EXPECT_FALSE(bench.view.controls.gaugeShown) << c.what;
            // Each reported error goes with one device scope command. The user's abort reports no
            // error and sends none.
            EXPECT_EQ(bench.document.deviceCommands.size(), c.errors.size()) << c.what;
            if (readsRuns) {
                ASSERT_EQ(bench.document.runs.size(), 1u) << c.what;
                EXPECT_TRUE(bench.document.runs[0]->IsCancelled()) << c.what << ": the thread reads no more";
            }
            // A page that arrives late is not taken.
            const int gauge = bench.acquisition.Transfer().GetGaugeValue();
            bench.acquisition.OnPageArrived(now + 5000);
            EXPECT_EQ(bench.acquisition.Transfer().GetGaugeValue(), gauge) << c.what;
            bench.data.UpdatePlotPoints();
            EXPECT_EQ(bench.data.GetSampleCount(), 0u) << c.what;
        }
    }
}

// Only a direct repeat is silent: 0, 4, 4, 1, 4 shows 4, 1, 4, because the 1 in between makes the
// last 4 new again.
TEST(InternalScopeAcquisition, SameErrorTwiceShowsOnce)
{
    Bench bench;
    for (const zkx::ParameterError code : {0, 4, 4, 1, 4})
        bench.acquisition.ReportError(code);
    EXPECT_EQ(bench.view.errors, (std::vector<zkx::ParameterError>{4, 1, 4}));
    // After detaching, a new error code and a press on Start must reach neither the view nor the
    // document.
    bench.acquisition.Detach();
    bench.acquisition.ReportError(9);
    bench.acquisition.PressStart();
    EXPECT_EQ(bench.view.errors.size(), 3u);
    EXPECT_TRUE(bench.document.commands.empty());
}

} // namespace
