#pragma once

// A Dravik thread that is never started, for tests of what the document
// hands it: each command joins its real queue, so a clear takes it out as it
// would on a running thread, and every hand-over is written to a log.

#include "drives/dravik/commands/dravik_com_thread.h"
#include "zkx/threads/threads_test_access.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace zktest {

class LoggingDravikThread : public ZIV::DravikComThread {
public:
    // Every hand-over fails, as when the queue's lock is not taken in time.
    bool refuse = false;
    // "queue DravikSendSetpointCommand", "request 0x60091", "urgent 0x70058".
    std::vector<std::string> log;

    static std::string ClassName(const zkx::ThreadCommandProcessor& command)
    {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(command).name(), nullptr, nullptr, &status);
        std::string name = status == 0 ? demangled : typeid(command).name();
        std::free(demangled);
        const size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

    zkx::QueueResult QueueCommand(std::unique_ptr<zkx::ThreadCommandProcessor> command, uint32_t timeoutMs) override
    {
        if (refuse)
            return {std::move(command)};
        log.push_back("queue " + ClassName(*command));
        return DravikComThread::QueueCommand(std::move(command), timeoutMs);
    }
    bool RequestValue(int32_t id, zkx::RequestList list, uint32_t timeoutMs) override
    {
        if (refuse)
            return false;
        if (inBulk_)
            return DravikComThread::RequestValue(id, list, timeoutMs);
        char text[32];
        std::snprintf(text, sizeof text, "%s 0x%X", list == zkx::RequestList::Urgent ? "urgent" : "request", id);
        log.push_back(text);
        return DravikComThread::RequestValue(id, list, timeoutMs);
    }
    bool RequestValues(const std::vector<int32_t>& ids, zkx::RequestList list, uint32_t timeoutMs) override
    {
        if (refuse)
            return false;
        log.push_back("request " + std::to_string(ids.size()) + " ids");
        inBulk_ = true;
        const bool taken = DravikComThread::RequestValues(ids, list, timeoutMs);
        inBulk_ = false;
        return taken;
    }

    // The class names of the commands still queued, in order; they are taken out.
    std::vector<std::string> TakeQueued()
    {
        std::vector<std::string> names;
        zkx::ThreadsTestAccess::Commands(*this).Clear(
            100, [&](std::unique_ptr<zkx::ThreadCommandProcessor> command) { names.push_back(ClassName(*command)); });
        return names;
    }

private:
    bool inBulk_ = false;
};

} // namespace zktest
