#pragma once

// A Dravik document for tests on a recording shell: its write hook and its
// drive's remote setpoint record what they were asked, and a thread that is
// never started records the requests and commands it was handed.

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_link_test_support.h"
#include "support/recording_document_shell.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zktest {

class RecordingDravikThread : public ZIV::DravikComThread {
public:
    std::vector<int32_t> requested;
    int queuedCommands = 0;

    bool RequestValue(int32_t id, zkx::RequestList, uint32_t) override
    {
        requested.push_back(id);
        return true;
    }
    zkx::QueueResult QueueCommand(std::unique_ptr<zkx::ThreadCommandProcessor>, uint32_t) override
    {
        ++queuedCommands;
        return {};
    }
    // A run is written down as the request of its first id; nothing is read.
    void StartReadRun(ZIV::DravikReadRun run, zkx::ReplyToken) override
    {
        if (const std::optional<zkx::NativeID> first = run.Current())
            requested.push_back(static_cast<int32_t>(*first));
    }
};

// A Dravik document core on a recording shell, whose thread a test puts in
// place.
class DravikCoreUnderTest : public dravik::DravikDocumentCore {
public:
    explicit DravikCoreUnderTest(RecordingDocumentShell& shell) : DravikDocumentCore(shell, nullptr)
    {
        auto link = std::make_unique<TestDravikLink>(*this);
        testLink_ = link.get();
        UseDravikLink(std::move(link));
    }

    template <typename Thread>
    std::shared_ptr<Thread> UseThread(std::shared_ptr<Thread> thread)
    {
        testLink_->Hold(thread);
        return thread;
    }
    TestDravikLink& TestLink() const { return *testLink_; }

    // Creates the object when missing and stores the property clean, as a
    // value read from the drive.
    void Put(zkx::NativeID id, std::wstring_view key, const zk::VariantValue& value)
    {
        GetParameters()->CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
        GetParameters()->Mark(id, key);
    }

private:
    TestDravikLink* testLink_ = nullptr;
};

class TestDravikDocument : public DravikCoreUnderTest {
public:
    explicit TestDravikDocument(RecordingDocumentShell& shell) : DravikCoreUnderTest(shell)
    {
        UseDriveOperations(operations_);
        TestLink().connected = [this] { return connected; };
    }

    struct Write {
        zkx::NativeID id;
        std::wstring key;
    };
    std::vector<Write> writes;
    int remoteSetpoints = 0;
    bool connected = false;

    zkx::ParameterError WriteParameterValue(zkx::NativeID id, std::wstring_view key, zkx::ListenerHandle,
                                            int32_t) override
    {
        writes.push_back({id, std::wstring(key)});
        return 0;
    }

    std::shared_ptr<RecordingDravikThread> UseRecordingThread()
    {
        return UseThread(std::make_shared<RecordingDravikThread>());
    }

private:
    // The family's operations, the remote setpoint counted instead of sent.
    class Operations : public dravik::DravikDriveOperations {
    public:
        explicit Operations(TestDravikDocument& document) : DravikDriveOperations(document), document_(document) {}
        zkx::ParameterError SendRemoteSetpoint(zkx::ReplyToken) override
        {
            ++document_.remoteSetpoints;
            return 0;
        }

    private:
        TestDravikDocument& document_;
    };
    Operations operations_{*this};
};

} // namespace zktest
