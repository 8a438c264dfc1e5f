/*
 * Checks that a document whose family lacks the drive's operations gives its communication thread
 * no work when they are called. CountingThread counts each queued command or value request and
 * passes it on to the fake thread, so counting does not change the behaviour under test.
 */
#include "model/fake_family_document_test_support.h"
#include "model/unsupported_device_operations_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// Counts what the document hands it; the worker never hands itself work.
class CountingThread : public zktest::FakeComThread {
public:
    // Atomic, so that a count made on another thread can be read by the test without a data race.
    std::atomic<int> handOvers{0};

    zkx::QueueResult QueueCommand(std::unique_ptr<zkx::ThreadCommandProcessor> command, uint32_t timeoutMs) override
    {
        ++handOvers;
        return FakeComThread::QueueCommand(std::move(command), timeoutMs);
    }
    bool RequestValue(int32_t id, zkx::RequestList list, uint32_t timeoutMs) override
    {
        ++handOvers;
        return FakeComThread::RequestValue(id, list, timeoutMs);
    }
    bool RequestValues(const std::vector<int32_t>& ids, zkx::RequestList list, uint32_t timeoutMs) override
    {
        ++handOvers;
        return FakeComThread::RequestValues(ids, list, timeoutMs);
    }
};

TEST(DeviceOperationsTest, AFamilyWithoutTheDrivesOperationsAnswersAtOnceAndHandsItsThreadNothing)
{
    zktest::RecordingDocumentShell shell;
    // The lambda below shares this pointer with the document, so the test reads the counter of the
    // very thread the document uses.
    auto thread = std::make_shared<CountingThread>();
    zktest::FakeFamilyDocument document(shell, [thread] { return thread; });
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    ASSERT_TRUE(document.StartThread());
    document.SetReady();

    zktest::ExpectUnsupportedDeviceOperations(document);
    // The counter is not reset after the setup, so starting the thread and SetReady must not hand
    // over anything either.
    EXPECT_EQ(thread->handOvers, 0);
    EXPECT_TRUE(shell.events.empty());
}

} // namespace
