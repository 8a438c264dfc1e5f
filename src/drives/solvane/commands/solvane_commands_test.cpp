// Every Solvane command and posting function on a running thread over a
// scripted library: the library calls each makes, the reply it posts and
// what a command that never runs answers.

#include "drives/solvane/commands/solvane_commands.h"
#include "drives/solvane/commands/solvane_post_helpers.h"
#include "drives/solvane/commands/solvane_thread_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace Solvane {
namespace {

using zktest::Lines;

// The drive id selects how a parameter number is split for the library: 300 goes out as "3 0" on
// the E drive, while 44 on the standard drive goes out as "44 0". The third id fits neither split,
// so its reads and writes answer 4251 without a library call.
constexpr int32_t kStandardDrive = 0x0002;
constexpr int32_t kEDrive = 0x1002;
constexpr int32_t kNeitherDrive = 0x0003;

// A started thread connected to a drive of the given id; the owner hears
// every reply.
class ConnectedThread {
public:
    explicit ConnectedThread(int32_t driveId = kStandardDrive)
        : thread(std::make_shared<SolvaneComThread>(library.Services()))
    {
        // The drive id and serial have to be scripted before Start, because connecting is what
        // makes the thread learn which drive it talks to.
        library->SetDriveId(driveId);
        library->SetSerial(L"SV2-004711");
        // Commands posted with no target of their own answer here, which is why most tests read
        // their replies from owner.
        thread->ExchangeDefaultReplyTarget(owner.Token());
    }
    ~ConnectedThread()
    {
        // The thread is stopped before the members go, since it still calls into library and posts
        // to owner. The events left over are then delivered while owner exists, so none is pending
        // when the next test starts.
        thread->RequestStop();
        EXPECT_TRUE(thread->WaitUntilStopped(200, 50));
        zktest::DeliverPending();
    }

    // Connects before the test queues anything; forgets the calls so far.
    bool Start()
    {
        // The connect is queued before the thread starts, so it is the first command to run. Its
        // reply is taken off here, which lets a test wait for one line and know that it belongs to
        // its own post.
        if (!PostSolvaneConnect(thread.get(), zktest::kSolvaneTestPort) || thread->Start() != wxTHREAD_NO_ERROR ||
            !owner.WaitForLines(1) || owner.Take() != Lines{"connect-info 0"})
            return false;
        library.NewCalls();
        return true;
    }

    // The order of these members matters: thread is built from library.Services(), so library must
    // come first, and destruction in reverse releases thread before the two objects it uses.
    zktest::ScriptedSolvaneLibrary library;
    zktest::SolvaneReplyLines owner;
    std::shared_ptr<SolvaneComThread> thread;
};

// One table row: what names it in a failure message, calls lists the expected library calls in
// order, and reply is the single line the owner must hear.
struct CommandCase {
    const char* what;
    int32_t driveId;
    std::function<bool(SolvaneComThread*)> post;
    Lines calls;
    std::string reply;
};

TEST(SolvaneCommandsTest, EachCommandMakesItsCallsAndPostsItsReply)
{
    // This uses the list form of the request, which passes ids on unconverted. The single form
    // converts them first, so 0x30001 answers result 8 through this helper but is read as 0x70058
    // through PostSolvaneValueRequest.
    const auto request = [](zkx::NativeID id) {
        return [id](SolvaneComThread* t) { return PostSolvaneValueRequests(t, {id}); };
    };
    // An id holds its group in the upper 16 bits and its index in the lower ones: 0x2012C is group
    // 2, index 300, and 0x6107D is group 6, index 4221. By the same split 0x180000 is group 24 and
    // 0xFFFF is group 0, just outside the accepted groups 1 to 23. A group read whole answers
    // under its own id, so a request for 0x50007 comes back as 0x50000.
    const CommandCase cases[] = {
        {"a program id needs no call", kStandardDrive, request(0x10005), {}, "value 0x10005 result=0 w0=0"},
        {"the drive id", kStandardDrive, request(0x10002), {"ReadDriveID 1"}, "value 0x10002 result=0 w0=0"},
        {"beyond group 23", kStandardDrive, request(0x180000), {}, "value 0x180000 result=8"},
        {"below group 1", kStandardDrive, request(0xFFFF), {}, "value 0xFFFF result=8"},
        {"group 3 unconverted", kStandardDrive, request(0x30001), {}, "value 0x30001 result=8"},
        {"group 3 converted to the drive state", kStandardDrive,
         [](SolvaneComThread* t) { return PostSolvaneValueRequest(t, 0x30001); }, {"ReadDriveStatus 1 2"},
         "value 0x70058 result=0 w0=0"},
        {"the state variable is read with the variables", kStandardDrive,
         [](SolvaneComThread* t) { return PostSolvaneUrgentValueRequest(t, 0x70102); }, {"ReadDriveVariables 1 2"},
         "value 0x170000 result=0 w0=0"},
        {"information", kStandardDrive, request(0x50007), {"ReadDriveInfo 1 2"}, "value 0x50000 result=0 w0=0"},
        {"standard parameter 44", kStandardDrive, request(0x2002C), {"ReadSingleParameterFromDrive 1 44 0 0"},
         "value 0x2002C result=0 w0=0"},
        {"E parameter 300", kEDrive, request(0x2012C), {"ReadSingleParameterFromDrive 1 3 0 0"},
         "value 0x2012C result=0 w0=0"},
        {"standard actual value 4221", kStandardDrive, request(0x6107D), {"ReadSingleParameterFromDrive 1 0 21 4"},
         "value 0x6107D result=0 w0=0"},
        {"E actual value 4221", kEDrive, request(0x6107D), {"ReadSingleParameterFromDrive 1 0 21 4"},
         "value 0x6107D result=0 w0=0"},
        {"a parameter of a drive of neither variant", kNeitherDrive, request(0x2002C), {},
         "value 0x2002C result=4251"},
        {"E write of 300", kEDrive, [](SolvaneComThread* t) { return PostSolvaneSetParameter(t, 0x2012C, 77, 0); },
         {"WriteSingleParameterToDrive 1 3 0 77"}, "set 0x2012C kind=0 result=0"},
        {"a write to a drive of neither variant", kNeitherDrive,
         [](SolvaneComThread* t) { return PostSolvaneSetParameter(t, 0x2002C, 77, 0); }, {},
         "set 0x2002C kind=0 result=4251"},
        {"the parameter list", kStandardDrive, [](SolvaneComThread* t) { return PostSolvaneReadParameterList(t, 0); },
         {"ReadParameterListFromDrive 1 2"}, "list result=0 values=0,1"},
        {"setpoint 1500.7", kStandardDrive, [](SolvaneComThread* t) { return PostSolvaneSetpoint(t, 1500.7, 0); },
         {"SetDriveSpeedRef 1 2 1500"}, "setpoint result=0"},
        {"setpoint -12.9", kStandardDrive, [](SolvaneComThread* t) { return PostSolvaneSetpoint(t, -12.9, 0); },
         {"SetDriveSpeedRef 1 2 -12"}, "setpoint result=0"},
        {"a setpoint beyond 32 bits", kStandardDrive,
         [](SolvaneComThread* t) { return PostSolvaneSetpoint(t, 1e12, 0); }, {"SetDriveSpeedRef 1 2 2147483647"},
         "setpoint result=0"},
        {"a setpoint below 32 bits", kStandardDrive,
         [](SolvaneComThread* t) { return PostSolvaneSetpoint(t, -1e12, 0); }, {"SetDriveSpeedRef 1 2 -2147483648"},
         "setpoint result=0"},
        {"a setpoint that is not a number", kStandardDrive,
         [](SolvaneComThread* t) { return PostSolvaneSetpoint(t, std::nan(""), 0); }, {}, "setpoint result=1"},
        {"run", kStandardDrive, [](SolvaneComThread* t) { return PostSolvaneRemoteOnOff(t, true, 0); },
         {"RunDrive 1 2"}, "remote result=0"},
        {"stop", kStandardDrive, [](SolvaneComThread* t) { return PostSolvaneRemoteOnOff(t, false, 0); },
         {"StopDrive 1 2"}, "remote result=0"},
        {"restore then reset", kStandardDrive, [](SolvaneComThread* t) { return PostSolvaneRestoreDefaults(t, 0); },
         {"RestoreDefaultParamSet 1 1", "ResetDrive 1 2"}, "restore result=0"},
        {"reset", kStandardDrive, [](SolvaneComThread* t) { return PostSolvaneResetDrive(t, 0); }, {"ResetDrive 1 2"},
         "reset result=0"},
        {"a start without samples", kStandardDrive,
         [](SolvaneComThread* t) { return PostSolvaneStartDeviceScope(t, {1000, 100, false, false, false}); }, {},
         "oscilloscope kind=1 result=4201"},
        {"a stop", kStandardDrive, [](SolvaneComThread* t) { return PostSolvaneStopDeviceScope(t); }, {},
         "oscilloscope kind=2 result=0"},
        {"disconnect", kStandardDrive,
         [](SolvaneComThread* t) { return QueueSolvaneCommand(t, std::make_unique<SolvaneDisconnectCommand>()); },
         {}, "disconnect result=0"},
        {"another mode", kStandardDrive,
         [](SolvaneComThread* t) {
             // Mode 7 is neither start nor stop, so Execute calls nothing and still posts its one
             // reply, with kind 0 and result 0.
             return QueueSolvaneCommand(t, std::make_unique<SolvaneOscilloscopeCommand>(7, SolvaneScopeSettings{}));
         },
         {}, "oscilloscope kind=0 result=0"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets a new thread and library, so a scripted drive id or a recorded call
        // cannot carry over to the next row.
        ConnectedThread drive(c.driveId);
        // These entries serve the parameter list row, whose reply shows them as values=0,1.
        drive.library->SetList({{0, 0}, {1, 1}});
        ASSERT_TRUE(drive.Start());
        ASSERT_TRUE(c.post(drive.thread.get()));
        ASSERT_TRUE(drive.owner.WaitForLines(1));
        EXPECT_EQ(drive.owner.Take(), Lines{c.reply});
        // The drive commands post their reply after their library calls, so once the line has
        // arrived the calls can be compared as a whole, including the two of a restore.
        EXPECT_EQ(drive.library.NewCalls(), c.calls);
    }
}

TEST(SolvaneCommandsTest, AFailingRestoreSendsNoResetAndAFailingResetDoesNotChangeTheReply)
{
    ConnectedThread drive;
    ASSERT_TRUE(drive.Start());
    // Scripted answers are used up one per call: the first restore gets 82 and the second gets 0.
    // Only the second goes on to a reset, which therefore receives the 80, and that code must not
    // show in the reply.
    drive.library->Answer("RestoreDefaultParamSet", {82, 0});
    drive.library->Answer("ResetDrive", {80});
    ASSERT_TRUE(PostSolvaneRestoreDefaults(drive.thread.get(), 0));
    ASSERT_TRUE(PostSolvaneRestoreDefaults(drive.thread.get(), 0));
    ASSERT_TRUE(drive.owner.WaitForLines(2));
    EXPECT_EQ(drive.owner.Take(), (Lines{"restore result=82", "restore result=0"}));
    EXPECT_EQ(drive.library.NewCalls(),
              (Lines{"RestoreDefaultParamSet 1 1", "RestoreDefaultParamSet 1 1", "ResetDrive 1 2"}));
}

TEST(SolvaneCommandsTest, ASetpointWaitingInTheQueueIsReplacedByTheNext)
{
    ConnectedThread drive;
    // Not started: both setpoints wait.
    ASSERT_TRUE(PostSolvaneConnect(drive.thread.get(), zktest::kSolvaneTestPort));
    // Three posts lead to two replies: the setpoint of 250 takes the place of the 100 still
    // waiting, and the connect answers for itself.
    ASSERT_TRUE(PostSolvaneSetpoint(drive.thread.get(), 100.0, 0));
    ASSERT_TRUE(PostSolvaneSetpoint(drive.thread.get(), 250.0, 0));
    ASSERT_EQ(drive.thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(drive.owner.WaitForLines(2));
    EXPECT_EQ(drive.owner.Take(), (Lines{"connect-info 0", "setpoint result=0"}));
    const Lines calls = drive.library.NewCalls();
    // Connecting makes library calls of its own, so the list is not compared whole. rfind with
    // position 0 tests whether the call begins with the name.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
                  return call.rfind("SetDriveSpeedRef", 0) == 0;
              }),
              1);
    EXPECT_EQ(calls.back(), "SetDriveSpeedRef 1 2 250");
}

TEST(SolvaneCommandsTest, RepliesGoToTheirTargetElseToTheOwner)
{
    ConnectedThread drive;
    ASSERT_TRUE(drive.Start());
    zktest::SolvaneReplyLines dialog;
    ASSERT_TRUE(PostSolvaneResetDrive(drive.thread.get(), dialog.Token()));
    // With no target of its own, this reply falls back to the thread's default target, the owner,
    // while the reset above answers the dialog alone.
    ASSERT_TRUE(PostSolvaneRemoteOnOff(drive.thread.get(), true, zkx::kNoReplyTarget));
    ASSERT_TRUE(dialog.WaitForLines(1));
    ASSERT_TRUE(drive.owner.WaitForLines(1));
    EXPECT_EQ(dialog.Take(), Lines{"reset result=0"});
    EXPECT_EQ(drive.owner.Take(), Lines{"remote result=0"});
}

TEST(SolvaneCommandsTest, EachCommandCancelledPostsItsOwnReply)
{
    ConnectedThread drive;
    const zkx::ReplyToken none = zkx::kNoReplyTarget;
    // Never started: the cancel answers everything queued, in order.
    ASSERT_TRUE(PostSolvaneConnect(drive.thread.get(), zktest::kSolvaneTestPort));
    ASSERT_TRUE(QueueSolvaneCommand(drive.thread.get(), std::make_unique<SolvaneDisconnectCommand>()));
    ASSERT_TRUE(PostSolvaneSetParameter(drive.thread.get(), 0x2002C, 5, none));
    ASSERT_TRUE(PostSolvaneReadParameterList(drive.thread.get(), none));
    ASSERT_TRUE(PostSolvaneSetpoint(drive.thread.get(), 10.0, none));
    ASSERT_TRUE(PostSolvaneRemoteOnOff(drive.thread.get(), true, none));
    ASSERT_TRUE(PostSolvaneRestoreDefaults(drive.thread.get(), none));
    ASSERT_TRUE(PostSolvaneResetDrive(drive.thread.get(), none));
    // The scope commands carry no target, so they also answer the owner. Their kind comes from the
    // mode and not from running, which is why a cancelled start still says 1 and a cancelled stop
    // 2.
    ASSERT_TRUE(PostSolvaneStartDeviceScope(drive.thread.get(), {}));
    ASSERT_TRUE(PostSolvaneStopDeviceScope(drive.thread.get()));
    // A value request waits as an id in a list and not as a queued command, so the cancel posts
    // nothing for it: eleven posts give ten lines.
    ASSERT_TRUE(PostSolvaneValueRequest(drive.thread.get(), 0x2002C));
    drive.thread->CancelQueued(4205);
    zktest::DeliverPending();
    EXPECT_EQ(drive.owner.Take(),
              (Lines{"connect-info 4205", "disconnect result=4205", "set 0x2002C kind=0 result=4205",
                     "list result=4205 values=", "setpoint result=4205", "remote result=4205", "restore result=4205",
                     "reset result=4205", "oscilloscope kind=1 result=4205", "oscilloscope kind=2 result=4205"}));
    // Cancelling only posts replies; nothing reaches the library.
    EXPECT_TRUE(drive.library.NewCalls().empty());

    // The thread makes read commands itself and never queues them, so the test builds one by hand
    // to check its Cancel.
    SolvaneReadValueCommand read(0x70058);
    read.Cancel(*drive.thread, 4205);
    zktest::DeliverPending();
    EXPECT_EQ(drive.owner.Take(), Lines{"value 0x70058 result=4205"});
}

TEST(SolvaneCommandsTest, ACommandWithoutAThreadDoesNothing)
{
    // Run returns 0 even though nothing was done; the result of 1 is what tells that the command
    // did not execute.
    SolvaneResetDriveCommand reset(zkx::kNoReplyTarget);
    EXPECT_EQ(reset.Run(nullptr), 0);
    EXPECT_EQ(reset.GetResult(), 1);
    // The posting functions check for a missing thread themselves and return false, so a caller
    // without a connection needs no check of its own.
    EXPECT_FALSE(PostSolvaneResetDrive(nullptr, zkx::kNoReplyTarget));
    EXPECT_FALSE(PostSolvaneValueRequest(nullptr, 0x20001));
    EXPECT_FALSE(PostSolvaneReadAllParameters(nullptr));
}

// The requested ids as the thread reads them, in order.
Lines ReadIds(const Lines& calls)
{
    Lines ids;
    // The prefix is 31 characters long, so "ReadSingleParameterFromDrive 1 44 0 0" yields "44 0
    // 0". Other calls, such as those of the connect, are skipped.
    for (const std::string& call : calls)
        if (call.rfind("ReadSingleParameterFromDrive 1 ", 0) == 0)
            ids.push_back(call.substr(31));
    return ids;
}

TEST(SolvaneCommandsTest, ReadingAllParametersAddsOnlyTheIdsNotRequestedYet)
{
    ConnectedThread drive;
    ASSERT_TRUE(PostSolvaneConnect(drive.thread.get(), zktest::kSolvaneTestPort));
    // 0x20005 is index 5 and 0x20257 is index 599, both within the 600 that reading all parameters
    // asks for.
    ASSERT_TRUE(PostSolvaneValueRequests(drive.thread.get(), {0x20005, 0x20257}));
    ASSERT_TRUE(PostSolvaneReadAllParameters(drive.thread.get()));
    ASSERT_EQ(drive.thread->Start(), wxTHREAD_NO_ERROR);
    // One line is the connect's and 600 are values: two ids were waiting already, so only 598 are
    // added. Adding duplicates would give 602 reads.
    ASSERT_TRUE(drive.owner.WaitForLines(601));
    const Lines ids = ReadIds(drive.library.NewCalls());
    ASSERT_EQ(ids.size(), 600u);
    // Those already waiting keep their place; index 599 reads as number 99.
    EXPECT_EQ(ids[0], "5 0 0");
    EXPECT_EQ(ids[1], "99 0 0");
    EXPECT_EQ(ids[2], "0 0 0");
    // 0x20256 is index 598. It comes last because 599 was requested early and has been read
    // second.
    EXPECT_EQ(drive.owner.lines.back(), "value 0x20256 result=0 w0=0");
}

TEST(SolvaneReplyEventsTest, CopiesKeepEveryField)
{
    // Bytes counting up from 1 make a shifted copy, or one left at zero, visible in the
    // comparison.
    SolvaneValueBuffer value;
    for (size_t i = 0; i < value.data.size(); ++i)
        value.data[i] = static_cast<uint8_t>(i + 1);
    value.id = 0x70058;
    value.result = 0;
    const SolvaneValueWxEvent event(value);
    // wxWidgets clones an event that is posted by reference, so a field that Clone missed would
    // never reach the receiving window. The caller owns the clone.
    const std::unique_ptr<wxEvent> copy(event.Clone());
    const auto& copied = static_cast<SolvaneValueWxEvent&>(*copy);
    EXPECT_EQ(copied.GetValue().data, value.data);
    EXPECT_EQ(copied.GetValue().id, 0x70058u);
    EXPECT_EQ(copied.GetValue().result, 0);
    // GetId is the id of the wxEvent itself, which stays 0; the value's id travels inside the
    // buffer.
    EXPECT_EQ(copied.GetId(), 0);

    const SolvaneValueListWxEvent list({4, 5}, 6);
    const std::unique_ptr<wxEvent> listCopy(list.Clone());
    EXPECT_EQ(static_cast<SolvaneValueListWxEvent&>(*listCopy).GetValues(), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(static_cast<SolvaneValueListWxEvent&>(*listCopy).GetResult(), 6);

    const SolvaneParameterSetWxEvent set(0, value, 7);
    const std::unique_ptr<wxEvent> setCopy(set.Clone());
    EXPECT_EQ(static_cast<SolvaneParameterSetWxEvent&>(*setCopy).GetValue().data, value.data);
    EXPECT_EQ(static_cast<SolvaneParameterSetWxEvent&>(*setCopy).GetWriteToken(), 7u);

    // A connect's failure and a lost link are one event type with two states.
    const SolvaneConnectInfoWxEvent failed(4208);
    const SolvaneConnectInfoWxEvent lost(3);
    EXPECT_EQ(failed.GetEventType(), lost.GetEventType());
    // The temporary unique_ptr lives until the end of the full expression, so the clone still
    // exists when GetState reads it.
    EXPECT_EQ(static_cast<SolvaneConnectInfoWxEvent*>(std::unique_ptr<wxEvent>(lost.Clone()).get())->GetState(), 3);
}

TEST(SolvaneReplyEventsTest, AFailedListReadCarriesWhatTheLibraryDelivered)
{
    ConnectedThread drive;
    ASSERT_TRUE(drive.Start());
    // No list is scripted, so the failing call delivers nothing. The command posts whatever its
    // vector holds along with the code, here an empty list and 6.
    drive.library->Answer("ReadParameterListFromDrive", {6});
    ASSERT_TRUE(PostSolvaneReadParameterList(drive.thread.get(), 0));
    ASSERT_TRUE(drive.owner.WaitForLines(1));
    EXPECT_EQ(drive.owner.Take(), Lines{"list result=6 values="});
}

} // namespace

} // namespace Solvane
