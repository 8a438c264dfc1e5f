// The Solvane paths of the parameter transfer over a scripted library: the
// one-command list read and reset, the write that reads the drive's
// configuration first, and the variant check of a link of its own.
#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/commands/solvane_post_helpers.h"
#include "drives/solvane/commands/solvane_thread_test_support.h"
#include "drives/solvane/document/solvane_transfer_family.h"
#include "model/transfer/parameter_transfer.h"
#include "support/manual_transfer_timers.h"
#include "support/recording_app_services.h"
#include "support/recording_transfer_view.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using zkx::NativeID;
using zkx::ParameterTransfer;
using zkx::TransferJob;
using zkx::TransferTimerId;
using Strings = std::vector<std::wstring>;

// Runs transfers and communication threads against a scripted library, with timers moved by hand.
// A test either borrows a running, connected thread or lets the transfer open its own through the
// family's factory. Members are destroyed in reverse order, so keep the transfer declared after
// the family, view, timers and library it works with.
class SolvaneTransferTest : public testing::Test {
protected:
    SolvaneTransferTest()
    {
        services.batchMode = true;
        family = Solvane::MakeSolvaneTransferFamily([this](const std::wstring&) {
            return std::make_shared<Solvane::SolvaneComThread>(library.Services());
        });
    }

    // The transfer goes first because it may be working on the borrowed thread. That thread then
    // loses its reply target and has to stop before the library is destroyed. The last delivery
    // empties the event queue so that nothing is left for the next test.
    ~SolvaneTransferTest() override
    {
        transfer.reset();
        if (borrowed) {
            borrowed->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
            borrowed->RequestStop();
            EXPECT_TRUE(borrowed->WaitUntilStopped(200, 50));
        }
        zktest::DeliverPending();
    }

    // Queues the connect command before the thread starts, then waits for the link. Pending
    // replies are delivered here so that a transfer made afterwards does not meet those of the
    // connect.
    void Borrow()
    {
        borrowed = std::make_shared<Solvane::SolvaneComThread>(library.Services());
        ASSERT_TRUE(Solvane::PostSolvaneConnect(borrowed.get(), zktest::kSolvaneTestPort));
        ASSERT_EQ(borrowed->Start(), wxTHREAD_NO_ERROR);
        ASSERT_TRUE(zktest::WaitUntil([&] { return borrowed->IsLinkUp(); }));
        zktest::DeliverPending();
    }

    // With a borrowed thread the transfer uses that link, otherwise it gets the port and opens its
    // own. The reset cannot be left to the assignment, which would build the new transfer before
    // destroying the old one.
    void Make(TransferJob job)
    {
        // The one adapter serves one transfer at a time.
        transfer.reset();
        if (borrowed)
            transfer = std::make_unique<ParameterTransfer>(view, *family, std::move(job), borrowed.get(),
                                                           timers.MakeTimers());
        else
            transfer = std::make_unique<ParameterTransfer>(view, *family, std::move(job), zktest::kSolvaneTestPort,
                                                           timers.MakeTimers());
    }

    // Starts the job and delivers replies until the view has ended. The close delay passes only
    // when its timer is advanced here, so without that step the wait would run out.
    bool RunToEnd()
    {
        transfer->OnIdle();
        return zktest::WaitUntil([&] {
            zktest::DeliverPending();
            if (timers.IsRunning(TransferTimerId::kClose))
                timers.AdvanceMs(ParameterTransfer::kCloseDelayMs);
            return view.ended;
        });
    }

    void PutValue(NativeID id, double value)
    {
        vector.Create(id, nullptr);
        vector.SetProperty(id, zkx::kValueKey, value, zk::PropertySetMode::kCreateOrStore, nullptr);
    }

    // Picks the write calls from the library's log in their order; rfind from position 0 matches
    // only a prefix.
    Strings Writes()
    {
        Strings writes;
        for (const std::string& call : library->Calls())
            if (call.rfind("WriteSingleParameterToDrive", 0) == 0)
                writes.emplace_back(call.begin(), call.end());
        return writes;
    }

    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::ScriptedSolvaneLibrary library;
    std::unique_ptr<zkx::TransferFamily> family;
    // While this is null, Make builds transfers that open their own link.
    std::shared_ptr<Solvane::SolvaneComThread> borrowed;
    zktest::RecordingTransferView view;
    zktest::TransferTimerBoard timers;
    Solvane::SolvaneParameterObjectVector vector;
    std::unique_ptr<ParameterTransfer> transfer;
};

TEST_F(SolvaneTransferTest, TheParameterListArrivesWithOneCommandOrEndsCancelledWithItsFailureLogged)
{
    struct Case {
        const char* what;
        int32_t result;
        int expected;
        size_t errors;
    };
    // Result 0 ends in 5100 without an error, 7 in 5101 with one. Both cases share one borrowed
    // thread, so the log and view are cleared for each.
    for (const Case c : {Case{"read", 0, 5100, 0}, Case{"refused", 7, 5101, 1}}) {
        SCOPED_TRACE(c.what);
        services.loggedErrors.clear();
        view = {};
        library->Answer("ReadParameterListFromDrive", {c.result});
        if (!borrowed)
            Borrow();
        Make(TransferJob::ParameterList());
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(view.result, c.expected);
        ASSERT_EQ(services.loggedErrors.size(), c.errors);
        if (c.errors) {
            EXPECT_EQ(services.loggedErrors[0].rfind(L"Reading parameter list failed!\n", 0), 0u);
        }
        EXPECT_FALSE(timers.IsRunning(TransferTimerId::kProgress)) << "the progress look ends with the job";
    }
}

// While the library reads, the transfer's look every 250 ms finds the
// progress the communication thread's watcher copied from the library.
TEST_F(SolvaneTransferTest, TheListReadShowsTheLibrarysProgressWhileItRuns)
{
    // A long row of equal answers lets the watcher keep reading 40 while the list read is held.
    library->Answer("GetProgress", std::vector<int32_t>(400, 40));
    library->HoldNext("ReadParameterListFromDrive");
    Borrow();
    Make(TransferJob::ParameterList());
    transfer->OnIdle();
    ASSERT_TRUE(library->WaitUntilHeld(10000));
    // Each try moves the poll timer one step, since the copied progress may show only after
    // several looks.
    EXPECT_TRUE(zktest::WaitUntil([&] {
        timers.AdvanceMs(ParameterTransfer::kProgressPollMs);
        return !view.Lines(L"progress").empty() && view.Lines(L"progress").back() == L"progress 40";
    }));
    // The thread is blocked inside the library call until this, so the job could not end earlier.
    library->Release();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.result, 5100);
    // The closing 100 does not come from the script, which answers nothing but 40.
    EXPECT_EQ(view.Lines(L"progress").back(), L"progress 100");
}

// Nothing is borrowed here, so each round connects through the family's factory on a new thread.
TEST_F(SolvaneTransferTest, TheResetRestoresTheDefaultsOnItsOwnLinkAndReportsARefusal)
{
    for (const int32_t result : {0, 7}) {
        services.loggedErrors.clear();
        view = {};
        library->Answer("RestoreDefaultParamSet", {result});
        Make(TransferJob::ResetParameterSet());
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(view.result, result == 0 ? 5100 : 5101);
        EXPECT_EQ(services.loggedErrors.size(), result == 0 ? 0u : 1u);
        EXPECT_EQ(view.Lines(L"status").at(1), L"status Reset parameter set");
    }
}

// Of four entries, 0x20040 is left out and 0x20008 has no raw form, so two writes reach the
// library and count as done. The entry left out is only noted in the view's log; the unsendable
// one logs an error and turns the result into 5101.
TEST_F(SolvaneTransferTest, AWriteReadsTheDriveFirstDropsWhatItRulesOutAndPassesOverWhatCannotBeSent)
{
    PutValue(0x20007, 3);
    PutValue(0x20040, 4);  // index 64: out of reach when both values agree
    PutValue(0x20008, 1e9); // beyond a drive word: nothing to send
    PutValue(0x20009, 5);
    // Every read gives the same area, so both values read before agree.
    library->SetArea("ReadSingleParameterFromDrive", zktest::ScriptedDriveSupport::Area{});
    services.SetAccessLevel(2);
    Borrow();
    Make(TransferJob::Write({0x20007, 0x20040, 0x20008, 0x20009}, vector, 2, 0));
    ASSERT_TRUE(RunToEnd());

    EXPECT_EQ(view.result, 5101) << "an entry was not written";
    EXPECT_EQ(Writes().size(), 2u);
    EXPECT_EQ(transfer->GetDoneIds(), (std::vector<NativeID>{0x20007, 0x20009}));
    EXPECT_EQ(view.Lines(L"log").back(),
              L"log 1 parameters were left out of the write: the drive takes them only at a higher access level.");
    ASSERT_EQ(services.loggedErrors.size(), 1u);
    EXPECT_NE(services.loggedErrors[0].find(L"cannot be sent and was not written"), std::wstring::npos);
}

// The vector is a standard one while 0x1002 belongs to an E drive, so the job ends before the
// first write. The error shows the drive id in decimal, 4098.
TEST_F(SolvaneTransferTest, AStandardListOnAnEDriveIsRefusedBeforeAnythingIsWritten)
{
    PutValue(0x20007, 3);
    library->SetDriveId(0x1002);
    Make(TransferJob::Write({0x20007}, vector, 2, 0));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.result, 5101);
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(services.loggedErrors, (Strings{L"E414 Invalid device! [4098]"}));
}

} // namespace
