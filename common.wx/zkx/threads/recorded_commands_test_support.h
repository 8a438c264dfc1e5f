#pragma once

#include "zkx/threads/device_com_thread.h"
#include "zkx/threads/thread_command_processor.h"

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zkx {

// What commands and value reads did, in order, from any thread.
class Journal {
public:
    void Add(std::string entry)
    {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
    }
    std::vector<std::string> Entries() const
    {
        std::lock_guard lock(mutex_);
        return entries_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};

// Notes "run NAME" when executed and "delete NAME" when deleted.
class RecordedCommand : public ThreadCommandProcessor {
public:
    RecordedCommand(std::shared_ptr<Journal> journal, std::string name)
        : journal_(std::move(journal)), name_(std::move(name))
    {
    }
    ~RecordedCommand() override { journal_->Add("delete " + name_); }
    void Execute(DeviceComThread&) override { journal_->Add("run " + name_); }
    const std::string& Name() const { return name_; }

private:
    std::shared_ptr<Journal> journal_;
    std::string name_;
};

class CommandA : public RecordedCommand {
    using RecordedCommand::RecordedCommand;
};
class CommandB : public RecordedCommand {
    using RecordedCommand::RecordedCommand;
};
class CommandADerived : public CommandA {
    using CommandA::CommandA;
};

// Runs until the test opens its gate; tells the test when it has begun.
class BlockingCommand : public RecordedCommand {
public:
    BlockingCommand(std::shared_ptr<Journal> journal, std::string name, std::shared_future<void> gate,
                    std::shared_ptr<std::promise<void>> begun)
        : RecordedCommand(std::move(journal), std::move(name)), gate_(std::move(gate)), begun_(std::move(begun))
    {
    }
    void Execute(DeviceComThread& thread) override
    {
        begun_->set_value();
        gate_.wait();
        RecordedCommand::Execute(thread);
    }

private:
    std::shared_future<void> gate_;
    std::shared_ptr<std::promise<void>> begun_;
};

// Notes "read ID" for each requested value it handles.
class RecordingDeviceThread : public DeviceComThread {
public:
    explicit RecordingDeviceThread(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    using DeviceComThread::ProcessNext;

protected:
    bool HandleRequest(std::int32_t id) override
    {
        journal_->Add("read " + std::to_string(id));
        return true;
    }

private:
    std::shared_ptr<Journal> journal_;
};

} // namespace zkx
