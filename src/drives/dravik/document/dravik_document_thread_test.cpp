/*
 * Exercises the life of a Dravik document's communication thread: made for a port, started,
 * connected, stopped, destroyed, and finally carrying a setpoint to a scripted drive. The base
 * fixture sets a document core on a test shell with recorded app services. The derived fixture
 * puts in a thread over a scripted driver, whose calls a test can hold to catch the thread in
 * mid-call. The thread works beside the test, so its effects are awaited with WaitUntil and not
 * read at once. A held call has to be released before the thread can end, and a weak pointer shows
 * when it is freed.
 */
#include "drives/dravik/document/dravik_document_core.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/document/dravik_document_test_support.h"
#include "drives/dravik/link/ziv_dez_ov.h"
#include "model/document_texts.h"
#include "support/recording_app_services.h"
#include "support/scripted_ziv_driver.h"
#include "support/target_document_shell.h"
#include "support/thread_replies.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <memory>

namespace {

using zktest::DeliverPending;
using zktest::DravikCoreUnderTest;
using zktest::ScriptedZivDriver;
using zktest::ZivEntry;

const std::wstring kSimulatorPort = L"simulator.ziv:SIM";
const std::wstring kSerialPort = L"serial.ziv:COM3";

using TargetShell = zktest::TargetDocumentShell;

class DravikDocumentThreadTest : public ::testing::Test {
protected:
    // The destructor body runs before the members go, so what is still pending is delivered while
    // the document and shell exist. The members of a derived fixture are already gone by then.
    ~DravikDocumentThreadTest() override { DeliverPending(); }

    // The order matters: members are destroyed in reverse, so the document goes before the shell
    // it refers to, and the installation before the services it was given.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    TargetShell shell;
    DravikCoreUnderTest document{shell};
};

TEST_F(DravikDocumentThreadTest, TheSimulatorPortGetsTheSimulatorThreadAndOtherPortsALibraryCopy)
{
    document.Connection().SetDevicePort(zkx::DevicePort(kSimulatorPort));
    ASSERT_TRUE(document.Link().MakeComThread());
    ASSERT_NE(document.Link().GetComThread(), nullptr);
    // MakeComThread returns false as soon as a thread is held, without looking at the port. The
    // document has to let go of the first thread before the serial port below can get its own.
    EXPECT_FALSE(document.Link().MakeComThread()) << "one thread per document";
    document.Link().DestroyComThread(10, 10);
    EXPECT_FALSE(document.Link().HasComThread());

    document.Connection().SetDevicePort(zkx::DevicePort(kSerialPort));
    // Whether a library copy can be had depends on the machine, so the test asks first and accepts
    // either outcome: a thread and no message, or no thread and exactly one warning.
    const bool copyFree = ZIV::IsZivLibraryAvailable();
    EXPECT_EQ(document.Link().MakeComThread(), copyFree);
    EXPECT_EQ(document.Link().HasComThread(), copyFree);
    if (copyFree) {
        EXPECT_TRUE(services.messageBoxes.empty());
    } else {
        ASSERT_EQ(services.messageBoxes.size(), 1u);
        EXPECT_EQ(services.messageBoxes[0].message, zkx::texts::document::ComThreadStartFailed.GetText());
        EXPECT_EQ(services.messageBoxes[0].style, zk::message_style::kOk | zk::message_style::kIconWarning);
    }
}

// A Bluetooth or TCP port lengthens the wait by 3000, from 12750 to 15750, although the port text
// is the same in all three cases.
TEST_F(DravikDocumentThreadTest, ConnectTimerLengthFollowsThePort)
{
    zkx::DevicePort bluetooth(kSerialPort);
    bluetooth.SetBluetooth(true);
    zkx::DevicePort tcp(kSerialPort);
    tcp.SetTcp(1);
    EXPECT_EQ(dravik::DravikConnectTimer::LengthFor(zkx::DevicePort(kSerialPort)), 12750u);
    EXPECT_EQ(dravik::DravikConnectTimer::LengthFor(bluetooth), 15750u);
    EXPECT_EQ(dravik::DravikConnectTimer::LengthFor(tcp), 15750u);
}

TEST_F(DravikDocumentThreadTest, WithoutAThreadNothingStartsOrConnects)
{
    EXPECT_FALSE(document.Link().StartComThread());
    // With no thread there is nothing to wait for, so stopping counts as a success while starting
    // fails.
    EXPECT_TRUE(document.Link().StopComThread(1, 1));
    // The post on a null thread fails, and StartConnect then returns before it starts the timer;
    // the next check relies on that order.
    EXPECT_FALSE(document.Link().StartConnect());
    EXPECT_FALSE(document.ConnectSequence().GetConnectTimer().IsRunning());
    EXPECT_FALSE(document.Link().IsConnected());
}

TEST_F(DravikDocumentThreadTest, AStoppedConnectionConnectsAgainOnANewThread)
{
    document.Listeners().AddValueListener(&shell, 1, 0x10007);
    ASSERT_TRUE(document.Connection().ConnectTo(kSimulatorPort));
    EXPECT_EQ(document.GetState(), zkx::DocumentState::kReconnecting);
    EXPECT_TRUE(document.ConnectSequence().GetConnectTimer().IsRunning());
    EXPECT_EQ(document.ConnectSequence().GetConnectTimer().GetLength(), 12750u);
    // A raw pointer that doesn't keep the thread alive: use it only before StopCommunication,
    // which makes the document drop the thread.
    const ZIV::DravikComThread* first = document.Link().GetComThread();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDefaultReplyTarget(), shell.GetReplyToken()) << "the document owns its replies";
    ASSERT_TRUE(zktest::WaitUntil([&] { return document.Link().IsConnected(); }));
    EXPECT_FALSE(document.Link().StartComThread()) << "already running";

    // Forgets the events of connecting, so that the count below covers the stop alone.
    shell.events.clear();
    ASSERT_TRUE(document.Connection().StopCommunication(zkx::DocumentState::kDisconnected));
    EXPECT_FALSE(document.Link().HasComThread());
    EXPECT_FALSE(document.Link().IsConnected());
    EXPECT_EQ(shell.events.size(), 1u) << "the communication state changed";

    ASSERT_TRUE(document.Connection().ConnectTo(L""));
    ASSERT_TRUE(zktest::WaitUntil([&] { return document.Link().IsConnected(); }));
    // Disconnect is expected to drop the device port as well as the thread.
    document.Connection().Disconnect();
    EXPECT_FALSE(document.Link().HasComThread());
    EXPECT_FALSE(document.Connection().HasDevicePort());
}

// A thread over a scripted drive whose connect the test holds in a driver call.
class HeldDriverTest : public DravikDocumentThreadTest {
protected:
    HeldDriverTest()
    {
        // This local hides the fixture's member of the same name; it holds the connection's
        // factories, not the app services.
        ZIV::Connection::Services services;
        // The lambda keeps its own shared pointer, so the scripted driver lives as long as a
        // thread that may still call it. The member initializer has already filled driver when
        // this body runs.
        services.makeDriver = [shared = driver](const zkx::DevicePort&) { return zktest::ShareScriptedDriver(shared); };
        services.readSettings = [] { return ZIV::ZivLinkSettings{}; };
        auto thread = std::make_shared<ZIV::DravikComThread>(std::move(services));
        // Taken before the move below empties the local pointer. It watches the thread without
        // owning it, so expired() turns true once the last real owner lets go.
        weak = thread;
        document.UseThread(std::move(thread));
        document.Connection().SetDevicePort(zkx::DevicePort(kSerialPort));
    }

    std::shared_ptr<ScriptedZivDriver> driver = std::make_shared<ScriptedZivDriver>();
    std::weak_ptr<ZIV::DravikComThread> weak;
};

TEST_F(HeldDriverTest, DestroyLetsAThreadThatDoesNotStopGoDetachedAndItIsFreedWhenItEnds)
{
    // The hold is set before the thread starts; set later, the Online call could already have
    // passed.
    driver->HoldNext(ZivEntry::Online, 0);
    ASSERT_TRUE(document.Link().StartComThread());
    ASSERT_TRUE(document.Link().StartConnect());
    // Makes sure the thread is inside the driver call, so that the destroy below meets one that
    // cannot stop in time.
    ASSERT_TRUE(driver->WaitUntilHeld(10000));

    document.Link().DestroyComThread(2, 10);
    EXPECT_FALSE(document.Link().HasComThread());
    EXPECT_FALSE(weak.expired()) << "never freed under a running call";
    // The locked pointer lives only in this block. Kept longer, it would own the thread itself and
    // the final wait for expiry could not succeed.
    if (auto thread = weak.lock()) {
        EXPECT_EQ(thread->GetDefaultReplyTarget(), zkx::kNoReplyTarget);
    }

    driver->Release();
    EXPECT_TRUE(zktest::WaitUntil([&] { return weak.expired(); }));
}

TEST_F(HeldDriverTest, AStopThatRunsOutStillForgetsTheThreadAndSaysSo)
{
    driver->HoldNext(ZivEntry::Online, 0);
    ASSERT_TRUE(document.Link().StartComThread());
    ASSERT_TRUE(document.Link().StartConnect());
    ASSERT_TRUE(driver->WaitUntilHeld(10000));

    // False tells that the thread did not end in time, not that the document still holds it: the
    // next check finds it gone.
    EXPECT_FALSE(document.Link().StopComThread(2, 10));
    EXPECT_FALSE(document.Link().HasComThread());
    driver->Release();
    EXPECT_TRUE(zktest::WaitUntil([&] { return weak.expired(); }));
}

TEST_F(HeldDriverTest, TheDocumentGoingDetachesARunningThread)
{
    // A second document with its own running thread, so that it can be destroyed in mid-test; the
    // fixture's thread is never started here.
    auto owned = std::make_unique<DravikCoreUnderTest>(shell);
    auto thread = std::make_shared<ZIV::DravikComThread>();
    std::weak_ptr<ZIV::DravikComThread> held = thread;
    owned->UseThread(std::move(thread));
    ASSERT_TRUE(owned->Link().StartComThread());
    owned.reset();
    // The thread ends in its own time after its document is gone, hence the wait instead of a
    // direct check.
    EXPECT_TRUE(zktest::WaitUntil([&] { return held.expired(); }));
}

TEST_F(HeldDriverTest, TheSetpointReachesTheDriveAsAPercentOfItsLimitAndZeroWithoutManualOverride)
{
    constexpr uint16_t kSetpointTable = 108;
    // A drive that answers the connect.
    std::vector<uint8_t> identification(32, 0);
    // The replies are scripted before the connect starts, since the thread asks for these tables
    // while connecting.
    identification[28] = 2;
    driver->Script(ZivEntry::RD_Table, 2, {{0, identification, {}}});
    driver->Script(ZivEntry::RD_Table, 89, {{0, std::vector<uint8_t>(40, 0), {}}});
    std::vector<uint8_t> features(64, 0);
    features[0] = 3;
    driver->Script(ZivEntry::RD_Table, 230, {{0, features, {}}});
    // A value of 150 with a limit of 100 makes 150 percent, which is cut to 100. Both flags below
    // have to be true, or the setpoint sent would be 0.
    document.Put(0xD005B, L"value", 150.0);
    document.Put(0xD005B, L"limit_hi", 100.0);
    document.Put(0xD005B, L"spc is started", true);
    document.Put(0xD005B, L"manual override", true);
    ASSERT_TRUE(document.Link().StartComThread());
    ASSERT_TRUE(document.Link().StartConnect());
    ASSERT_TRUE(zktest::WaitUntil([&] { return document.Link().IsConnected(); }));

    // Waits for exactly the given number of setpoint writes, then returns the float of the last
    // one. The size check keeps LoadFloat from reading past a short record, and -1 comes back when
    // no write fits.
    const auto written = [&](size_t count) {
        EXPECT_TRUE(zktest::WaitUntil([&] { return driver->Count(ZivEntry::WR_Table, kSetpointTable) == count; }));
        float last = -1;
        for (const auto& call : driver->Calls()) {
            if (call.entry == ZivEntry::WR_Table && call.number == kSetpointTable && call.bytes.size() >= 4)
                last = drives::LoadFloat(call.bytes.data());
        }
        return last;
    };
    ASSERT_EQ(document.Drive().SendSetpoint(zkx::kNoReplyTarget), 0);
    EXPECT_EQ(written(1), 100.0f);
    // An edit of the override key sends the setpoint even when the flag keeps its value, so a
    // second write of 100 is expected.
    ASSERT_EQ(document.Features().WriteParameterValue(0xD005B, L"manual override", nullptr, 0), 0) << "override unchanged";
    EXPECT_EQ(written(2), 100.0f);
    // Put only changes the stored flag. The write that follows sends because its key is the
    // override itself, and with the flag off it carries 0.
    document.Put(0xD005B, L"manual override", false);
    ASSERT_EQ(document.Features().WriteParameterValue(0xD005B, L"manual override", nullptr, 0), 0);
    EXPECT_EQ(written(3), 0.0f);
    document.Link().DestroyComThread(100, 50);
}

} // namespace
