#include "documents/read_request.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "model/fake_family_test_support.h"
#include "support/fake_main_window_requests.h"

#include <gtest/gtest.h>

namespace {

// A family on a Dravik thread that is never started: requests only queue.
class DravikFamily : public zkx::FakeFamily {
public:
    using FakeFamily::FakeFamily;
    InverterComThread* GetComThread() const override { return const_cast<ZIV::DravikComThread*>(&thread_); }
    std::vector<zkx::NativeID> GetReadIds() const override { return {0x20001, 0x50001}; }

private:
    ZIV::DravikComThread thread_;
};

TEST(ReadRequestTest, AnIdentifiedDocumentIsReadOrStopped)
{
    zktest::FakeMainWindowRequests requests;
    ASSERT_EQ(zkx::CurrentMainWindowRequests(), &requests);

    zktest::RecordingDocumentShell shell;
    DravikFamily dravik(shell);
    dravik.SetState(zkx::DocumentState::kConnected);
    zkx::CurrentMainWindowRequests()->RequestReadParameters(dravik);
    EXPECT_EQ(requests.readAnswers.back(), 5100);
    EXPECT_EQ(dravik.GetState(), zkx::DocumentState::kConnected);

    // A thread that refuses the requests, and none at all.
    zkx::FakeFamily refusing(shell);
    ASSERT_TRUE(refusing.ConnectTo(L"serial.ziv:COM3"));
    refusing.SetState(zkx::DocumentState::kConnected);
    shell.modified = true;
    requests.RequestReadParameters(refusing);
    EXPECT_EQ(requests.readAnswers.back(), 5101);
    EXPECT_EQ(refusing.GetState(), zkx::DocumentState::kDisconnected);
    EXPECT_EQ(refusing.GetComThread(), nullptr);
    EXPECT_TRUE(shell.modified);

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

TEST(ReadRequestTest, DeviceConnectIsRecordedAsItsCommand)
{
    zktest::FakeMainWindowRequests requests;
    requests.RequestDeviceConnect(L"serial.ziv:COM4[2]");
    EXPECT_EQ(requests.commands, (std::vector<std::wstring>{L"deviceconnect(serial.ziv:COM4[2])"}));
}

} // namespace
