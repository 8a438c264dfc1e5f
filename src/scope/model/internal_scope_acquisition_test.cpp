#include "scope/model/internal_scope_acquisition.h"

#include "drives/dravik/document/dravik_document_core.h"
#include "model/link_result.h"
#include "scope/model/internal_scope_ids.h"
#include "scope/model/internal_scope_steps.h"
#include "support/silent_document_shell.h"
#include "zkx/scope/scope_data.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

namespace {

using scope::InternalScopeAcquisition;
using scope::InternalStartCommand;

constexpr uint32_t kRecordingBase = 0x4000;

// A drive document whose commands are written down instead of queued.
class RecordingDocument : public dravik::DravikDocumentCore {
public:
    // With a port: only a drive's data set captures samples.
    explicit RecordingDocument(zkx::DocumentShell& shell) : DravikDocumentCore(shell, nullptr)
    {
        SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    }
    bool IsConnected() const override { return connected; }
    bool IsTypeMP() const override { return mp; }
    bool HasComThread() const override { return true; }
    zkx::ParameterError InternalScopeCommand(int32_t command, const zkx::InternalScopeSettings& settings) override
    {
        commands.push_back(command);
        last = settings;
        return commandResult;
    }
    zkx::ParameterError ReadInternalScopeData(uint32_t address, uint8_t set, uint8_t block) override
    {
        pages.push_back({address, set, block});
        return pageResult;
    }
    zkx::ParameterError DeviceScopeCommand(ScopeCommand command, const ScopeSettings&) override
    {
        deviceCommands.push_back(static_cast<int32_t>(command));
        return 0;
    }

    void SetDriveState(uint32_t state)
    {
        GetParameters()->CreateAndSet(scope::kInternalScopeDriveStateId, L"value",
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
    zkx::ParameterError commandResult = 0;
    zkx::ParameterError pageResult = 0;
    std::vector<int32_t> commands;
    std::vector<PageRequest> pages;
    std::vector<int32_t> deviceCommands;
    zkx::InternalScopeSettings last;
};

class FakeView : public scope::InternalScopeAcquisitionView {
public:
    void ShowControls(const scope::InternalScopeControls& shown) override { controls = shown; }
    void ShowDriveState(const wchar_t* name) override { state = name; }
    void ShowGauge(int value, int shownRange) override
    {
        gauge = value;
        range = shownRange;
    }
    void StartStateTimer(int ms) override { stateTimerMs = ms; }
    void StopStateTimer() override { stateTimerMs = 0; }
    void StartPageTimer(int ms) override
    {
        pageTimerMs = ms;
        pageTimerRunning = true;
    }
    void StartWatchdog(int) override {}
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

struct Bench {
    Bench()
    {
        InternalScopeAcquisition::ResetPollCounterForTests();
        document.SetDriveState(3);
        for (uint32_t c = 0; c < 4; ++c)
            data.SetChannelID(c, scope::kInternalSignalOff);
        data.SetChannelID(0, 26 << 16 | 9);
    }

    // The recorder's status as a state read leaves it.
    void DriveStatus(uint32_t state, uint32_t oldest)
    {
        data.SetScopeStatus(static_cast<int64_t>(uint64_t{kRecordingBase} << 32 | state),
                            static_cast<int32_t>(oldest));
    }

    // Answers every page the acquisition asks for with times rising by
    // 0.1 ms from index 0; counts the answered pages.
    int AnswerPages(uint64_t& now, int limit = 1000)
    {
        int answered = 0;
        while (acquisition.Transfer().IsRunning() && answered < limit) {
            const auto request = document.pages.back();
            zk::ScopeDataPage page{};
            for (uint32_t i = 0; i < 16; ++i)
                page[i] = std::bit_cast<uint32_t>(request.set == 0 ? (request.block * 16 + i) * 0.0001f : 1.5f);
            data.GetRawData().SetDataPage(page);
            acquisition.OnPageArrived(++now);
            ++answered;
            if (std::exchange(view.pageTimerRunning, false))
                acquisition.OnPageTimer(++now);
        }
        return answered;
    }

    zktest::SilentDocumentShell shell;
    RecordingDocument document{shell};
    zkx::ScopeData& data = document.GetInternalScope(2000, 4);
    FakeView view;
    InternalScopeAcquisition acquisition{&document, &data, view};
};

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
    for (const bool mp : {false, true}) {
        Bench bench;
        bench.document.mp = mp;
        bench.DriveStatus(5, 0);
        uint64_t now = 0;
        bench.acquisition.PressGetData(now, 1'000'000);
        EXPECT_EQ(bench.view.stateTimerMs, 0);
        EXPECT_EQ(bench.view.range, 250);
        EXPECT_EQ(bench.view.controls.getDataLabel, &scope::texts::InternalGetDataStop);
        ASSERT_EQ(bench.document.pages.size(), 1u);
        EXPECT_EQ(bench.document.pages[0].address, kRecordingBase);
        EXPECT_EQ(bench.AnswerPages(now), 253);
        // One request per answered page, the last one ends it.
        EXPECT_EQ(bench.document.pages.size(), 253u);
        // Off "MP" no timer runs between pages: each goes out as the one
        // before arrives.
        EXPECT_EQ(bench.view.pageTimerMs, mp ? 250 : -1);
        EXPECT_NEAR(bench.data.GetDuration(), 0.1999, 1e-6);
        EXPECT_DOUBLE_EQ(bench.data.GetSampleInterval(), 0.0001);
        // The diagram's timer moves the samples in.
        bench.data.UpdatePlotPoints();
        EXPECT_EQ(bench.data.GetSampleCount(), 2000u);
        EXPECT_EQ(bench.data.GetState(), zkx::ScopeData::eScopePaused);
        EXPECT_EQ(bench.view.arrived, 1);
        EXPECT_EQ(bench.view.stateTimerMs, 200);
        EXPECT_EQ(bench.view.gauge, 250);
        EXPECT_EQ(bench.acquisition.Command(), InternalStartCommand::kStop);
        EXPECT_TRUE(bench.view.errors.empty());
    }
}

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
    for (const auto& c : cases) {
        Bench bench;
        bench.DriveStatus(5, c.fault == Fault::kOldestBeyondArrays ? 2000 : 0);
        uint64_t now = 1000;
        bench.acquisition.PressGetData(now, 0);
        switch (c.fault) {
        case Fault::kOldestBeyondArrays: bench.AnswerPages(now); break;
        case Fault::kPageQueueFails:
            bench.AnswerPages(now, 10);
            bench.document.pageResult = 4;
            bench.AnswerPages(now, 1);
            break;
        case Fault::kWatchdog:
            bench.AnswerPages(now, 10);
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
        EXPECT_EQ(bench.document.deviceCommands.size(), c.errors.size()) << c.what;
        // A page that arrives late is not taken.
        const int gauge = bench.acquisition.Transfer().GetGaugeValue();
        bench.acquisition.OnPageArrived(now + 5000);
        EXPECT_EQ(bench.acquisition.Transfer().GetGaugeValue(), gauge) << c.what;
        bench.data.UpdatePlotPoints();
        EXPECT_EQ(bench.data.GetSampleCount(), 0u) << c.what;
    }
}

TEST(InternalScopeAcquisition, SameErrorTwiceShowsOnce)
{
    Bench bench;
    for (const zkx::ParameterError code : {0, 4, 4, 1, 4})
        bench.acquisition.ReportError(code);
    EXPECT_EQ(bench.view.errors, (std::vector<zkx::ParameterError>{4, 1, 4}));
    bench.acquisition.Detach();
    bench.acquisition.ReportError(9);
    bench.acquisition.PressStart();
    EXPECT_EQ(bench.view.errors.size(), 3u);
    EXPECT_TRUE(bench.document.commands.empty());
}

} // namespace
