// Any sequence of reply events with any ids, results and areas, handed to a
// ready Solvane document of either variant: no crash, and the document stays
// ready (a ready document keeps its state through lost links and failed
// reads; another drive on the port only takes its port away).
//
// Input: the variant byte, then replies of one byte each followed by their
// data: connect info (result), value (id, result, 44 bytes), value list
// (count, words, result), write (id, result), setpoint, on/off and reset
// (result), the end of the initial read.

#include "drives/solvane/document/solvane_document_core.h"
#include "drives/solvane/document/solvane_link_test_support.h"
#include "drives/solvane/document/solvane_document_test_support.h"
#include "drives/solvane/commands/solvane_reply_events.h"
#include "fuzz_fail.h"
#include "fuzz_input_bytes.h"
#include "fuzz_silent_services.h"
#include "support/silent_document_shell.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

using zkx::NativeID;

// Ids the handlers treat apart, then any id of the groups they read.
constexpr NativeID kReplyIds[] = {0x10001, 0x10002, 0x50000, 0x50006, 0x70058, 0x170000, 0x20001, 0x2000A,
                                  0x2000E, 0x20065, 0x2006E, 0x20072, 0x6000D, 0x603F5, 0xD0000, 0xD005D};

class FuzzReplyDocument : public Solvane::SolvaneDocumentCore {
public:
    explicit FuzzReplyDocument(zkx::DocumentShell& shell) : SolvaneDocumentCore(shell)
    {
        Variant().SetTemplatesMaker([](bool) { return std::make_unique<zktest::FixedSolvaneTemplates>(); });
        auto link = std::make_unique<zktest::TestSolvaneLink>(*this, DefaultThreadMaker());
        link->Hold(std::make_shared<zktest::RecordingSolvaneThread>());
        UseSolvaneLink(std::move(link));
    }
};

NativeID NextReplyId(zkfuzz::InputBytes& input)
{
    const uint8_t pick = input.Next();
    if (pick < 0xC0)
        return kReplyIds[pick % std::size(kReplyIds)];
    return zkx::MakeNativeId(input.Next() % 32, static_cast<uint16_t>(input.Next() << 8 | input.Next()));
}

int32_t NextResult(zkfuzz::InputBytes& input)
{
    const uint8_t pick = input.Next();
    return pick < 0x80 ? 0 : (pick < 0xF0 ? pick % 16 : input.Next32());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzSilentServices services;
    static zk::AppServicesInstallation installation(services);
    zkfuzz::InputBytes input(data, size);
    zktest::SilentDocumentShell shell;
    FuzzReplyDocument document(shell);
    const bool eVariant = (input.Next() & 1) != 0;
    document.Variant().SetEVariant(eVariant);
    document.Templates().SetTemplates(std::make_unique<zktest::FixedSolvaneTemplates>());
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.drivesupport:COM3"));
    document.SetState(zkx::DocumentState::kConnected);
    document.Replies().OnValue(Solvane::SolvaneValueBuffer{{}, 0x10001, 0});
    FuzzCheck(document.GetState() == zkx::DocumentState::kReady, "the end of the read makes the document ready");
    for (int steps = 0; !input.Empty() && steps < 200; ++steps) {
        switch (input.Next() % 8) {
        case 0: document.Replies().OnConnectInfo(NextResult(input)); break;
        case 1: {
            Solvane::SolvaneValueBuffer value;
            value.id = NextReplyId(input);
            value.result = NextResult(input);
            for (uint8_t& byte : value.data)
                byte = input.Next();
            document.Replies().OnValue(value);
            break;
        }
        case 2: {
            std::vector<int32_t> words(input.Next());
            for (int32_t& word : words)
                word = input.Next() % 3;
            document.Replies().OnValueList(words, NextResult(input));
            break;
        }
        case 3: {
            Solvane::SolvaneValueBuffer value;
            value.id = NextReplyId(input);
            value.result = NextResult(input);
            document.Replies().OnParameterSet(value, input.Next());
            break;
        }
        case 4: document.Replies().OnSetpointReply(NextResult(input), input.Next()); break;
        case 5: document.Replies().OnRemoteOnOffReply(NextResult(input), input.Next()); break;
        case 6: document.Replies().OnResetDriveReply(NextResult(input)); break;
        default: document.Replies().OnValue(Solvane::SolvaneValueBuffer{{}, 0x10001, NextResult(input)}); break;
        }
        FuzzCheck(document.GetState() == zkx::DocumentState::kReady, "a ready document stays ready");
        FuzzCheck(document.Variant().IsEVariant() == eVariant, "the variant never changes");
    }
    return 0;
}
