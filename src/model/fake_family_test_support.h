#pragma once

// A drive family for tests of the document's connection rules: its thread
// is never started and only holds what the document hands it, and its
// thread hooks record what they were asked.

#include "model/inverter_com_thread.h"
#include "model/inverter_document_test_support.h"

#include <memory>
#include <string>
#include <vector>

namespace zkx {

class IdleConnection : public Connection {
public:
    int Open() override { return 0; }
    int Connect() override { return 0; }
    int Close() override { return 0; }
    int Poll() override { return 0; }
};

// Never started: it only holds what the document hands it.
class HeldThread : public InverterComThread {
public:
    int Connect(const std::wstring&) override { return 0; }
    Connection& GetConnection() override { return connection_; }
    const Connection& GetConnection() const override { return connection_; }
    std::wstring GetIdentificationText() const override { return {}; }

private:
    IdleConnection connection_;
};

// A family whose thread hooks record what the document asked of them.
class FakeFamily : public zktest::TestDocument {
public:
    using TestDocument::TestDocument;

    bool makeSucceeds = true;
    bool startSucceeds = true;
    bool connected = false;
    std::vector<std::string> calls;
    std::vector<ScopeCommand> scopeCommands;

    bool MakeComThread() override
    {
        calls.push_back("make");
        if (!makeSucceeds || thread_)
            return false;
        thread_ = std::make_unique<HeldThread>();
        return true;
    }
    void DestroyComThread(int tries, int waitMs) override
    {
        calls.push_back("destroy " + std::to_string(tries) + "x" + std::to_string(waitMs));
        thread_.reset();
        running_ = false;
    }
    InverterComThread* GetComThread() const override { return thread_.get(); }
    bool StartComThread() override
    {
        calls.push_back("start");
        running_ = thread_ && startSucceeds;
        return running_;
    }
    bool IsComThreadRunning() const override { return running_; }
    bool StopComThread(int tries, int waitMs) override
    {
        calls.push_back("stop " + std::to_string(tries) + "x" + std::to_string(waitMs));
        thread_.reset();
        running_ = false;
        return true;
    }
    bool StartConnect() override
    {
        const std::wstring port = Connection().GetDevicePort().ToString();
        calls.push_back("connect " + std::string(port.begin(), port.end()));
        return true;
    }
    bool IsConnected() const override { return connected; }
    ParameterError DeviceScopeCommand(ScopeCommand command, const ScopeSettings&) override
    {
        scopeCommands.push_back(command);
        return 0;
    }

private:
    std::unique_ptr<HeldThread> thread_;
    bool running_ = false;
};

} // namespace zkx
