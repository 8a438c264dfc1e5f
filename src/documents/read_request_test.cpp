/*
 * Checks which steps a parameter read runs and when a failure takes the document offline. The
 * first test sends its requests through the fake main window, to documents with and without a
 * working thread. The tests with ReadSteps call ReadDocumentParameters directly, with lambdas that
 * record their order and answer preset codes. The numbers 5100 and 5101 are the dialogs' end codes
 * for done and cancelled.
 */
#include "documents/read_request.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/named_family_test_support.h"
#include "model/fake_family_test_support.h"
#include "support/fake_main_window_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A family on a Dravik thread that is never started: requests only queue.
class DravikFamily : public zkx::FakeFamily {
public:
    using FakeFamily::FakeFamily;
    // The accessor is const but has to hand out a thread that callers can change, hence the cast.
    // The family owns the thread, so the pointer is valid only as long as the family lives.
    InverterComThread* GetComThread() const override { return const_cast<ZIV::DravikComThread*>(&thread_); }
    std::vector<zkx::NativeID> GetReadIds() const override { return {0x20001, 0x50001}; }

private:
    ZIV::DravikComThread thread_;
};

TEST(ReadRequestTest, AnIdentifiedDocumentIsReadOrStopped)
{
    zktest::FakeMainWindowRequests requests;
    // The next request goes through CurrentMainWindowRequests, so the test makes sense only if the
    // fake has put itself in that place.
    ASSERT_EQ(zkx::CurrentMainWindowRequests(), &requests);

    // Declared before the documents that use it, so it outlives them.
    zktest::RecordingDocumentShell shell;
    DravikFamily dravik(shell);
    dravik.SetState(zkx::DocumentState::kConnected);
    zkx::CurrentMainWindowRequests()->RequestReadParameters(dravik);
    EXPECT_EQ(requests.readAnswers.back(), 5100);
    // The read counts as done once its requests are queued. As the thread never runs, no reply
    // arrives, and the document stays identified instead of becoming ready.
    EXPECT_EQ(dravik.GetState(), zkx::DocumentState::kConnected);

    // A thread that refuses the requests, and none at all.
    zkx::FakeFamily refusing(shell);
    ASSERT_TRUE(refusing.Connection().ConnectTo(L"serial.ziv:COM3"));
    refusing.SetState(zkx::DocumentState::kConnected);
    // Set beforehand, so that the check at the end shows that going offline leaves the mark of
    // unsaved changes alone.
    shell.modified = true;
    requests.RequestReadParameters(refusing);
    EXPECT_EQ(requests.readAnswers.back(), 5101);
    EXPECT_EQ(refusing.GetState(), zkx::DocumentState::kDisconnected);
    // Stopping the communication gives up the thread as well as changing the state.
    EXPECT_EQ(refusing.Link().GetComThread(), nullptr);
    EXPECT_TRUE(shell.modified);

    // This one never connects, so there is no thread that could take the requests.
    zkx::FakeFamily threadless(shell);
    threadless.SetState(zkx::DocumentState::kConnected);
    requests.RequestReadParameters(threadless);
    EXPECT_EQ(threadless.GetState(), zkx::DocumentState::kDisconnected);

    // Other states are left alone.
    zkx::FakeFamily ready(shell);
    ready.SetReady();
    requests.RequestReadParameters(ready);
    EXPECT_EQ(ready.GetState(), zkx::DocumentState::kReady);
}

// A family that tells whether it is a Solvane drive.
class NamedFamily : public zkx::FakeFamily {
public:
    using FakeFamily::FakeFamily;
    // The flag is read at each call, so a test can set it after the document is made.
    const zkx::DriveFamily& Family() const override { return zktest::FamilyNamed(false, solvane); }
};

TEST(ReadRequestTest, TheListComesFirstForSolvaneAndOnlyAFailedFirstReadGoesOffline)
{
    constexpr int kDone = 5100;
    constexpr int kCancelled = 5101;
    struct Case {
        bool solvane;
        zkx::DocumentState state;
        int listAnswer;
        int valuesAnswer;
        std::vector<std::string> steps;
        int answer;
        zkx::DocumentState after;
    };
    using State = zkx::DocumentState;
    // The second and third cases differ only in state: the same failed values read disconnects an
    // identified document and leaves a ready one as it was. The last two do the same for a failed
    // list, which ends a first read but lets a later one go on to the values, whose answer is then
    // returned. Where solvane is false, the list's answer plays no part because that step does not
    // run.
    const std::vector<Case> cases = {
        {false, State::kConnected, kDone, kDone, {"values"}, kDone, State::kConnected},
        {false, State::kConnected, kDone, kCancelled, {"values"}, kCancelled, State::kDisconnected},
        {false, State::kReady, kDone, kCancelled, {"values"}, kCancelled, State::kReady},
        {true, State::kConnected, kDone, kDone, {"list", "values"}, kDone, State::kConnected},
        {true, State::kConnected, kCancelled, kDone, {"list"}, kCancelled, State::kDisconnected},
        {true, State::kReady, kCancelled, kDone, {"list", "values"}, kDone, State::kReady},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.solvane) + " " + std::to_string(static_cast<int>(c.state)));
        zktest::RecordingDocumentShell shell;
        NamedFamily document(shell);
        document.solvane = c.solvane;
        document.SetState(c.state);
        // Made anew for each case, so the comparison sees the steps of this read alone.
        std::vector<std::string> steps;
        // The order of the two lambdas follows the fields of ReadSteps, list before values. Both
        // have the same type, so a swap would compile.
        const ReadSteps read{[&](zkx::InverterDocumentCore&) {
                                 steps.push_back("list");
                                 return c.listAnswer;
                             },
                             [&](zkx::InverterDocumentCore&) {
                                 steps.push_back("values");
                                 return c.valuesAnswer;
                             }};
        EXPECT_EQ(ReadDocumentParameters(document, read), c.answer);
        EXPECT_EQ(steps, c.steps);
        // The lambdas do not touch the document, so any change of state comes from
        // ReadDocumentParameters.
        EXPECT_EQ(document.GetState(), c.after);
    }
}

// The port string goes into the command unchanged, with its own brackets inside the parentheses.
TEST(ReadRequestTest, DeviceConnectIsRecordedAsItsCommand)
{
    zktest::FakeMainWindowRequests requests;
    requests.RequestDeviceConnect(L"serial.ziv:COM4[2]");
    EXPECT_EQ(requests.commands, (std::vector<std::wstring>{L"deviceconnect(serial.ziv:COM4[2])"}));
}

// The list comes first for any family whose drive names its parameters
// before their values, whatever the family is called.
TEST(ReadRequestTest, TheListComesFirstForAFamilyThatNamesItsParametersFirst)
{
    class ListingFamily : public zkx::FakeFamily {
    public:
        using FakeFamily::FakeFamily;
        const zkx::DriveFamily& Family() const override { return family_; }

    private:
        // The lambda runs when the member is initialised, so the family has its capability before
        // the document is used. All other capabilities keep their defaults.
        zktest::TestFamily family_{[] {
            zkx::FamilyCapabilities capabilities;
            capabilities.readsParameterList = true;
            return capabilities;
        }()};
    };
    zktest::RecordingDocumentShell shell;
    ListingFamily document(shell);
    document.SetState(zkx::DocumentState::kConnected);
    std::vector<std::string> steps;
    const ReadSteps read{[&](zkx::InverterDocumentCore&) {
                             steps.push_back("list");
                             return 5100;
                         },
                         [&](zkx::InverterDocumentCore&) {
                             steps.push_back("values");
                             return 5100;
                         }};
    EXPECT_EQ(ReadDocumentParameters(document, read), 5100);
    EXPECT_EQ(steps, (std::vector<std::string>{"list", "values"}));
    // The list was read although the family is not Solvane, which shows that the capability
    // decides and not the family's identity.
    EXPECT_FALSE(document.Family().IsSolvane());
}

} // namespace
