// Both oscilloscopes on a Dravik thread whose drive answers from the input:
// starts over channel lists from the input, polls whose blocks, lengths and
// results come from it, and the internal recorder's configuration, state and
// pages. A block of the wrong size stops the run and stores nothing, a good
// one stores one sample, and every result and notice is a known code.

#include "ziv_fuzz_input.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_notifiers.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using zkfuzz::Check;
using zkfuzz::InputBytes;

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

class DeviceNotices : public zkx::InverterScopeEventNotifier {
public:
    void StartResult(int32_t result) override { Check(result); }
    void Stopped(int32_t result) override
    {
        if (result != 0)
            Fail("a stop that did not answer 0");
    }
    void Error(int32_t code) override
    {
        Check(code);
        lastError = code;
    }
    void ConnectionState(int32_t open) override
    {
        if (open != 0 && open != 1)
            Fail("a connection state other than 0 and 1");
    }
    int32_t lastError = 0;
};

class InternalNotices : public zkx::InverterInternalScopeEventNotifier {
public:
    void Started(int32_t result) override { Check(result); }
    void Stopped(int32_t result) override { Check(result); }
    void Error(int32_t code) override { Check(code); }
    void Updated(int32_t) override {}
    void StateRead() override {}
    void DataPageRead() override {}
};

// The poll is the loop's; the fuzzer calls it as the worker would.
class FuzzThread : public ZIV::DravikComThread {
public:
    using DravikComThread::DravikComThread;
    using DravikComThread::PollDeviceScope;
    bool Running() const { return scopeSchedule_.running; }
};

uint32_t SampleCount(zk::ScopeRawData& data)
{
    data.Flush(false);
    return data.GetNoOfSamples();
}

void Poll(FuzzThread& thread, zk::ScopeRawData& data, DeviceNotices& notices)
{
    const uint32_t before = SampleCount(data);
    notices.lastError = 0;
    thread.PollDeviceScope();
    const uint32_t after = SampleCount(data);
    const bool badBlock = notices.lastError == ZIV::kZivWrongValueCount || notices.lastError == ZIV::kZivWrongByteCount;
    if (badBlock && (thread.Running() || after != before))
        Fail("a bad block was stored or the run went on");
    if (after > before + 1)
        Fail("one poll stored more than one sample");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InputBytes input(data, size);
    auto thread = std::make_shared<FuzzThread>(zkfuzz::InputDrivenServices(input));
    // A stop request ends the pause after each failed poll at once.
    thread->RequestStop();
    Check(thread->Connect(L"serial.ziv:COM3"));
    auto device = std::make_shared<zk::ScopeRawData>(64, 10, true);
    auto internal = std::make_shared<zk::ScopeRawData>(64, ZIV::kInternalScopeChannels, false);
    auto notices = std::make_shared<DeviceNotices>();
    thread->SetScopeLinks({device, notices, internal, std::make_shared<InternalNotices>()});
    while (!input.Empty()) {
        const uint8_t op = input.Next();
        switch (op % 6) {
        case 0: {
            device->SetInvalidID(0);
            const uint8_t channels = input.Next() % 11;
            for (uint32_t i = 0; i < channels && i < 10; ++i)
                device->SetChannelID(i, static_cast<int32_t>(0x70000 | input.Next() << 8 | input.Next()));
            const uint8_t flags = input.Next();
            Check(thread->StartDeviceScope(1 + input.Next(), 1, (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0));
            break;
        }
        case 1:
        case 2:
            Poll(*thread, *device, *notices);
            break;
        case 3: {
            for (uint32_t i = 0; i < ZIV::kInternalScopeChannels; ++i)
                internal->SetChannelID(i, static_cast<int32_t>(input.Next() << 16 | input.Next() << 8 | input.Next()));
            const zkx::InternalScopeSettings settings{input.Next(), input.Next(), input.Next(),
                                                      static_cast<double>(static_cast<int8_t>(input.Next())) * 1e37,
                                                      input.Next()};
            Check(thread->ConfigureInternalScope(settings));
            break;
        }
        case 4:
            Check(thread->ReadInternalScopeState());
            break;
        default:
            Check(thread->ReadInternalScopeDataPage(static_cast<uint32_t>(input.Next()) << 24, input.Next(),
                                                    input.Next()));
            break;
        }
    }
    return 0;
}
