// Any sequence of values, kinds, modified states, dependent updates and
// writes on a Solvane document of either variant: no crash, and every
// setpoint handed to the thread is a whole number within 32 bits, never NaN.
//
// Input: the variant byte, then operations of one byte each followed by
// their data: put a value (id, kind, 8 bytes), mark modified (id), update
// (id), write (id, key), send the setpoint, set a manual override (id, on),
// clear the overrides, change AutoWrite.

#include "drives/solvane/commands/solvane_commands.h"
#include "drives/solvane/document/solvane_document_core.h"
#include "drives/solvane/document/solvane_link_test_support.h"
#include "fuzz_fail.h"
#include "fuzz_input_bytes.h"
#include "fuzz_silent_services.h"
#include "support/silent_document_shell.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace {

using zkx::NativeID;

// Ids with rules of either variant, the control values and the drive state.
constexpr NativeID kRuleIds[] = {0x20001, 0x20002, 0x20007, 0x20008, 0x20009, 0x2000A, 0x2000E, 0x20025,
                                 0x20065, 0x20066, 0x200D8, 0x200D9, 0x2006B, 0x2006C, 0x2006D, 0x2006E,
                                 0x20072, 0x20276, 0x200F0, 0x20004, 0x2001E, 0x70058, 0xD005D, 0xD005E,
                                 0xD005C, 0xD0001, 0x70101, 0x60007};
const wchar_t* const kKeys[] = {L"value", L"manual override", L"unit", L"group"};

// Every set-parameter and setpoint is checked as it is queued.
class CheckingThread : public Solvane::SolvaneComThread {
public:
    zkx::QueueResult QueueCommand(std::unique_ptr<zkx::ThreadCommandProcessor> command, uint32_t) override
    {
        if (const auto* setpoint = dynamic_cast<const Solvane::SolvaneSendSetpointCommand*>(command.get())) {
            const double value = setpoint->GetSetpoint();
            FuzzCheck(std::isfinite(value) && value == std::floor(value) && value >= -2147483648.0 &&
                          value <= 2147483647.0,
                      "a setpoint is a whole 32-bit number");
        }
        return {};
    }
    bool RequestValue(int32_t, zkx::RequestList, uint32_t) override { return true; }
};

class FuzzSolvaneDocument : public Solvane::SolvaneDocumentCore {
public:
    explicit FuzzSolvaneDocument(zkx::DocumentShell& shell) : SolvaneDocumentCore(shell)
    {
        auto link = std::make_unique<zktest::TestSolvaneLink>(*this, DefaultThreadMaker());
        link->Hold(std::make_shared<CheckingThread>());
        UseSolvaneLink(std::move(link));
    }
};

NativeID NextRuleId(zkfuzz::InputBytes& input)
{
    const uint8_t pick = input.Next();
    if (pick < 0xF0)
        return kRuleIds[pick % std::size(kRuleIds)];
    return zkx::MakeNativeId(input.Next() % 16, static_cast<uint16_t>(input.Next() << 8 | input.Next()));
}

zk::VariantValue NextValue(zkfuzz::InputBytes& input)
{
    const uint8_t kind = input.Next() % 4;
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = bits << 8 | input.Next();
    switch (kind) {
    case 0: {
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    case 1: return static_cast<int32_t>(bits);
    case 2: return (bits & 1) != 0;
    default: return L"text";
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzSilentServices services;
    static zk::AppServicesInstallation installation(services);
    zkfuzz::InputBytes input(data, size);
    zktest::SilentDocumentShell shell;
    FuzzSolvaneDocument document(shell);
    document.Variant().SetEVariant(input.Next() & 1);
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.drivesupport:COM3"));
    auto* vector = document.GetParameters();
    for (int steps = 0; !input.Empty() && steps < 200; ++steps) {
        switch (input.Next() % 8) {
        case 0: {
            const NativeID id = NextRuleId(input);
            const wchar_t* key = kKeys[input.Next() % std::size(kKeys)];
            vector->CreateAndSet(id, key, NextValue(input), zk::PropertySetMode::kCreateOrStore, nullptr);
            vector->Mark(id, key);
            break;
        }
        case 1: vector->SetModified(NextRuleId(input), L"value"); break;
        case 2: document.Features().UpdateDependentParameters(NextRuleId(input)); break;
        case 3: {
            const NativeID id = NextRuleId(input);
            document.Features().WriteParameterValue(id, kKeys[input.Next() % 2], nullptr, 0);
            break;
        }
        case 4: document.SolvaneDrive().SendPcSetpoint(zkx::kNoReplyTarget); break;
        case 5: {
            const NativeID id = NextRuleId(input);
            vector->SetProperty(id, L"manual override", (input.Next() & 1) != 0,
                                zk::PropertySetMode::kCreateOrStore, nullptr);
            break;
        }
        case 6: document.Drive().ClearManualOverrides(nullptr, 0); break;
        default: document.SetAutoWrite((input.Next() & 1) != 0); break;
        }
    }
    return 0;
}
