#pragma once

// A document of a made-up family for the tests of what sits above the
// families: it keeps a communication thread the way a family does (its
// replies come to the document's reply target, a taken thread no longer
// serves it) and writes down each thread hook it was asked for.

#include "model/inverter_com_thread.h"
#include "model/inverter_document_test_support.h"
#include "zkx/threads/reply_target.h"

#include <wx/event.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zktest {

// A connection that is always there.
class FakeConnection : public zkx::Connection {
public:
    int Open() override { return 0; }
    int Connect() override { return 0; }
    int Close() override { return 0; }
    int Poll() override { return 0; }
};

// A thread of no family: the queue-and-request loop of every drive thread.
class FakeComThread : public InverterComThread {
public:
    int Connect(const std::wstring&) override { return 0; }
    zkx::Connection& GetConnection() override { return connection_; }
    const zkx::Connection& GetConnection() const override { return connection_; }
    std::wstring GetIdentificationText() const override { return {}; }

private:
    FakeConnection connection_;
};

class FakeFamilyDocument : public TestDocument {
public:
    using ThreadFactory = std::function<std::shared_ptr<InverterComThread>()>;

    explicit FakeFamilyDocument(RecordingDocumentShell& shell, ThreadFactory makeThread = nullptr)
        : TestDocument(shell)
        , makeThread_(makeThread ? std::move(makeThread) : [] { return std::make_shared<FakeComThread>(); })
    {
    }
    ~FakeFamilyDocument() override { DestroyComThread(50, 50); }

    // Starts a thread of the factory, as a connect does; false when none.
    bool StartThread()
    {
        auto thread = makeThread_();
        if (!thread || thread->Start() != wxTHREAD_NO_ERROR)
            return false;
        thread->ExchangeDefaultReplyTarget(target_.GetToken());
        thread_ = std::move(thread);
        return true;
    }
    zkx::ReplyToken GetReplyToken() const { return target_.GetToken(); }

    bool HasComThread() const override { return thread_ != nullptr; }
    InverterComThread* GetComThread() const override { return thread_.get(); }
    std::shared_ptr<InverterComThread> SharedComThread() const { return thread_; }
    std::shared_ptr<InverterComThread> TakeComThread() override
    {
        hooks.push_back("take");
        if (thread_)
            thread_->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
        return std::move(thread_);
    }
    void ReturnComThread(std::shared_ptr<InverterComThread> thread) override
    {
        hooks.push_back("return");
        thread_ = std::move(thread);
        if (thread_)
            thread_->ExchangeDefaultReplyTarget(target_.GetToken());
    }
    bool Reconnect() override
    {
        hooks.push_back("reconnect");
        return reconnectSucceeds && StartThread();
    }
    void DestroyComThread(int tries, int waitMs) override
    {
        if (!thread_)
            return;
        hooks.push_back("destroy " + std::to_string(tries) + "x" + std::to_string(waitMs));
        thread_->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
        thread_->RequestStop();
        thread_->WaitUntilStopped(static_cast<uint32_t>(tries), static_cast<uint32_t>(waitMs));
        thread_.reset();
    }
    void StopDeviceScope() override { hooks.push_back("stop scope"); }

    std::vector<std::string> hooks;
    bool reconnectSucceeds = true;

private:
    ThreadFactory makeThread_;
    wxEvtHandler replies_;
    zkx::ReplyTarget target_{replies_};
    std::shared_ptr<InverterComThread> thread_;
};

} // namespace zktest
