// The simulator's parameter file that the build ships, opened as the
// program opens it: the simulated drive answers every id the program reads
// from it (Read's device name and the document's read lists, then the panel
// records record by record), each answer decodes, and what comes back is
// what the document was started with.

#include "drives/dravik/document/dravik_document_core.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_read_value_command.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/document/dravik_reply_routing.h"
#include "drives/dravik/decoders/dravik_value_reply_dispatch.h"
#include "drives/dravik/document/dravik_document_test_support.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "drives/dravik/link/ziv_result.h"
#include "drives/dravik/link/ziv_value_buffer.h"
#include "drives/dravik/simulator/dravik_simulator.h"
#include "drives/dravik/simulator/ziv_dez_ov_simulation.h"
#include "model/description_sources.h"
#include "model/device_port.h"
#include "support/recording_app_services.h"
#include "support/thread_replies.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zkx::NativeID;

constexpr NativeID kDeviceNameId = 0x20101;

class RoutedShell : public zktest::RecordingDocumentShell {
public:
    zkx::ReplyToken token = zkx::kNoReplyTarget;
    zkx::ReplyToken GetReplyToken() const override { return token; }
};

std::string Hex(NativeID id)
{
    std::ostringstream text;
    text << "0x" << std::hex << std::uppercase << id;
    return text.str();
}

class SimulatorReadList : public testing::Test {
protected:
    SimulatorReadList()
    {
        zkx::SetDescriptionSources(
            {fs::path(ZK_SOURCE_RESOURCES).wstring(), fs::path(ZK_SOURCE_DEVELOPER).wstring(), L"en_US"});
        shell.token = router.GetToken();
        core.DravikFeatures().SetDeviceDocument(true);

        // A link of the test's own to the process's simulator, whose reads
        // do not wait as a drive's.
        ZIV::Connection::Services services;
        services.makeDriver = [](const zkx::DevicePort&) -> std::unique_ptr<ZIV::DEZ_OV> {
            return std::make_unique<ZIV::DEZ_OV_Simulation>(dravik::GetSimulator(), [] {});
        };
        thread = std::make_shared<ZIV::DravikComThread>(std::move(services));
        owner.Bind(ZIV::DravikEVT_VALUE, [this](ZIV::DravikValueWxEvent& e) { replies.push_back(e.GetValue()); });
        thread->ExchangeDefaultReplyTarget(target.GetToken());
    }
    ~SimulatorReadList() override
    {
        zktest::DeliverPending();
        zkx::SetDescriptionSources(previousSources);
    }

    bool Open()
    {
        if (!core.Opening().OpenDevicePath(fs::path(SIMULATOR_FILE).wstring()) || !core.Connection().IsSimulator())
            return false;
        const std::wstring port = zkx::DevicePort(zkx::DevicePort::Simulator, L"", L"", L"", L"").ToString();
        return thread->Connect(port) == ZIV::kZivOk;
    }

    // The drive's answer to one read, as the document's thread posts it.
    ZIV::ZivValueBuffer Read(NativeID id)
    {
        ZIV::DravikReadValueCommand(id).Run(thread.get());
        zktest::DeliverPending();
        ZIV::ZivValueBuffer reply;
        if (replies.size() == 1)
            reply = replies.front();
        replies.clear();
        return reply;
    }

    // Decodes the reply as the document does, into a vector of the test's;
    // the network address arrives as the link's text, which the document keeps.
    bool Decode(const ZIV::ZivValueBuffer& reply)
    {
        if (zkx::NativeIdGroup(reply.id) == ZIV::kGroupMacAddress) {
            std::wstring text(ZIV::ZivValueBuffer::kDataSize / sizeof(wchar_t), L'\0');
            std::memcpy(text.data(), reply.data, text.size() * sizeof(wchar_t));
            text = std::wstring(text.c_str());
            return !text.empty();
        }
        dravik::ValueReplyContext context;
        const auto features = core.Features().GetFeatureBlock();
        std::copy(features.begin(), features.end(), context.features.bytes);
        context.form = reply.layout;
        return dravik::ApplyValueReply(read, reply.id, std::span(reply.data, ZIV::ZivValueBuffer::kDataSize),
                                       context, nullptr);
    }

    const zkx::DescriptionSources previousSources = zkx::GetDescriptionSources();
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    RoutedShell shell;
    zktest::DravikCoreUnderTest core{shell};
    dravik::DravikReplyRouter router{core};
    std::shared_ptr<ZIV::DravikComThread> thread;
    std::vector<ZIV::ZivValueBuffer> replies;
    wxEvtHandler owner;
    const zkx::ReplyTarget target{owner};
    dravik::DravikParameterObjectVector read;
};

TEST_F(SimulatorReadList, EveryIdOfTheParameterReadIsAnswered)
{
    ASSERT_TRUE(Open()) << SIMULATOR_FILE;
    // Read's list, then those of a batch run's read and of the commissioning's.
    std::vector<NativeID> ids{kDeviceNameId};
    for (const std::vector<NativeID>& list :
         {core.Drive().GetReadIds(), core.Ids().GetDeviceInfoReadIds(), core.Ids().GetExtraReadIds()})
        ids.insert(ids.end(), list.begin(), list.end());
    ASSERT_GT(ids.size(), 600u) << "the parameters and the values of the document";

    std::vector<std::string> failures;
    for (const NativeID id : ids) {
        const ZIV::ZivValueBuffer reply = Read(id);
        if (reply.result != ZIV::kZivOk)
            failures.push_back(Hex(id) + " result " + std::to_string(reply.result));
        else if (!Decode(reply))
            failures.push_back(Hex(id) + " does not decode");
    }
    EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);

    // The drive's parameters are the document's.
    for (const NativeID id : ids) {
        if (zkx::NativeIdGroup(id) != ZIV::kGroupParameter)
            continue;
        for (const wchar_t* key : {L"value", L"value_2", L"limit_lo", L"limit_hi", L"usr_name", L"def_name"})
            EXPECT_EQ(read.GetValue(id, key, {}), core.GetParameters()->GetValue(id, key, {})) << Hex(id) << " " << key;
    }
}

TEST_F(SimulatorReadList, ThePanelRecordsAreReadToTheirEnd)
{
    ASSERT_TRUE(Open()) << SIMULATOR_FILE;
    std::vector<NativeID> panelIds;
    const dravik::DravikParameterObjectVector& document = core.GetDravikParameters();
    for (int i = 0; i < document.GetCount(); ++i) {
        if (zkx::NativeIdGroup(document.GetIdAt(i)) == ZIV::kGroupMmi)
            panelIds.push_back(document.GetIdAt(i));
    }
    ASSERT_FALSE(panelIds.empty());

    // The panel read asks record after record until the drive says there are no more.
    std::vector<std::string> failures;
    uint32_t index = 0;
    for (;; ++index) {
        const NativeID id = ZIV::MakeMmiId(index);
        const ZIV::ZivValueBuffer reply = Read(id);
        if (reply.result == ZIV::kZivInvalidMmiRecord)
            break;
        if (reply.result == ZIV::kZivProtectedMmiRecord)
            continue;
        if (reply.result != ZIV::kZivOk)
            failures.push_back(Hex(id) + " result " + std::to_string(reply.result));
        else if (!Decode(reply))
            failures.push_back(Hex(id) + " does not decode");
        if (index > ZIV::kZivIndexLimit) {
            failures.push_back("no end");
            break;
        }
    }
    EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);
    EXPECT_EQ(index, panelIds.size()) << "the read ends after the last record";
    for (const NativeID id : panelIds) {
        if (ZIV::CheckMmiIndex(id & 0xFFFF) == ZIV::kZivOk) {
            EXPECT_EQ(read.GetValue(id, L"mmi_value", {}), document.GetValue(id, L"mmi_value", {})) << Hex(id);
        }
    }
}

} // namespace
