#pragma once

// A document of a made-up family for the tests of what sits above the
// families: it keeps a communication thread the way a family does (its
// replies come to the document's reply target, a taken thread no longer
// serves it) and writes down each hook it was asked for, in order, with the
// answers the test sets. Its feature block, firmware and family are the
// test's; Notify posts a value's notification to its listeners.

#include "model/inverter_com_thread.h"
#include "model/inverter_document_test_support.h"
#include "zkx/threads/reply_target.h"

#include <wx/event.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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

    explicit FakeFamilyDocument(zkx::DocumentShell& shell, ThreadFactory makeThread = nullptr)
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

    bool RequestValue(zkx::NativeID id) override
    {
        hooks.push_back("request " + HexText(id));
        return requestsSucceed;
    }
    bool RequestZivType11Values() override
    {
        hooks.push_back("request history");
        return requestsSucceed;
    }
    bool AcknowledgeError(zkx::ReplyToken target) override
    {
        hooks.push_back("acknowledge");
        lastReplyTarget = target;
        return requestsSucceed;
    }
    bool DeleteErrorHistory(zkx::ReplyToken target, int32_t mode) override
    {
        hooks.push_back("delete history " + std::to_string(mode));
        lastReplyTarget = target;
        return requestsSucceed;
    }
    bool AcknowledgeMultipumpErrors(zkx::ReplyToken target) override
    {
        hooks.push_back("acknowledge multipump");
        lastReplyTarget = target;
        return requestsSucceed;
    }
    bool ResetEthernetIp(zkx::ReplyToken target) override
    {
        hooks.push_back("reset ethernet/ip");
        lastReplyTarget = target;
        return requestsSucceed;
    }
    FeatureBlock GetFeatureBlock() const override { return featureBlock; }
    bool IsConnected() const override { return connected; }
    // The listeners of the id hear of it in a later turn of the event loop.
    void Notify(zkx::NativeID id) { Listeners().NotifyValueListeners(id); }
    // The hooks since the last call.
    std::vector<std::string> TakeHooks() { return std::exchange(hooks, {}); }

    static std::string HexText(zkx::NativeID id)
    {
        char text[16];
        std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(id));
        return text;
    }

    std::vector<std::string> hooks;
    bool reconnectSucceeds = true;
    // What the request and reply hooks answer: refused, as a family without them.
    bool requestsSucceed = false;
    bool connected = false;
    FeatureBlock featureBlock{};
    // Where the last reply-carrying hook was told to answer.
    zkx::ReplyToken lastReplyTarget = zkx::kNoReplyTarget;

private:
    ThreadFactory makeThread_;
    wxEvtHandler replies_;
    zkx::ReplyTarget target_{replies_};
    std::shared_ptr<InverterComThread> thread_;
};

} // namespace zktest
