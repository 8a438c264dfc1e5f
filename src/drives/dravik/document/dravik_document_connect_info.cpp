// The document's side of connecting: the connect info that takes the drive's
// facts and moves the state from connecting to identified, and the timer that
// gives up waiting for it.

#include "drives/dravik/document/dravik_document_core.h"

#include "drives/common/connect_error.h"
#include "drives/dravik/decoders/dravik_value_replies.h"
#include "drives/dravik/link/dravik_ids.h"
#include "model/main_window_requests.h"
#include "zk/app/app_services.h"
#include "zk/restext/error_texts.h"

#include <algorithm>
#include <limits>

namespace dravik {
namespace {

using zkx::DocumentState;
using zkx::NativeID;

constexpr int32_t kConnected = 0;
constexpr int32_t kLinkLost = 3;
constexpr int32_t kNotAccessible = 7;

bool IsConnecting(DocumentState state)
{
    return state == DocumentState::kConnecting || state == DocumentState::kReconnecting;
}

bool IsComparableBlock(const zkx::InverterDocumentCore::FeatureBlock& block)
{
    return (block[0] & 0x03) == 0x03;
}

} // namespace

void DravikDocumentCore::OnConnectInfo(int32_t result)
{
    connectTimer_.Stop();
    lastConnectResult_ = result;
    if (result == kConnected) {
        if (IsOtherDrive()) {
            DetachFromOtherDrive();
            return;
        }
        TakeDriveFacts();
    }

    const DocumentState state = GetState();
    const bool late = connectTimedOut_ && Link().GetComThread() && Connection().HasDevicePort()
                      && (state == DocumentState::kDisconnected || state == DocumentState::kConnectFailed);
    connectTimedOut_ = false;
    if (IsConnecting(state) && result != kConnected) {
        FailConnect(result);
        return;
    }
    if (late && result != kConnected) {
        // E100 told the user already.
        Connection().StopCommunication(DocumentState::kDisconnected);
        return;
    }
    if (state == DocumentState::kConnected && result == kLinkLost) {
        // The initial read cannot go on: a failed connect, not a silent state.
        FailConnect(result);
        return;
    }
    if (IsConnecting(state) || late) {
        EnterConnected();
    } else if (state == DocumentState::kReady && GetMmiReadIndex() != -1) {
        mmiInterrupted_ = true;
        ReadMmiData();
    }
    GetShell().UpdateAllViews();
    Link().NotifyCommunicationState();
}

std::wstring DravikDocumentCore::KnownIdentification() const
{
    const std::wstring held = Values().GetString(kSerialNumberId, zkx::kValueKey, std::wstring());
    return held.empty() ? connectedIdentification_ : held;
}

bool DravikDocumentCore::IsOtherDrive() const
{
    const std::wstring known = KnownIdentification();
    return Link().GetComThread() && !known.empty() && !Connection().IsSimulator() && Link().GetComThread()->GetIdentificationText() != known;
}

void DravikDocumentCore::DetachFromOtherDrive()
{
    const std::wstring identification = KnownIdentification();
    const std::wstring portString = Connection().GetDevicePort().ToString();
    Connection().ShutDownComThread();
    if (zkx::MainWindowRequests* requests = zkx::CurrentMainWindowRequests())
        requests->RequestDeviceConnect(portString);
    Connection().SetDevicePort(zkx::DevicePort());
    // A first read cut short keeps what it got, marked as lacking the rest
    // by whoever ran the read.
    if (GetState() == DocumentState::kConnected)
        CompleteDocument();
    if (GetShell().GetFilePath().empty())
        GetShell().SetFilePath(Values().GetString(kSerialNumberId, zkx::kLabelKey, std::wstring()) + L" " + identification, true);
    GetShell().UpdateAllViews();
}

void DravikDocumentCore::TakeDriveFacts()
{
    if (!Link().GetComThread())
        return;
    connectedIdentification_ = Link().GetComThread()->GetIdentificationText();
    Device().SetFirmwareVersion(static_cast<uint32_t>(Link().GetComThread()->GetFirmwareVersion()));
    applBoardType_ = Link().GetComThread()->GetApplBoardType();
    if (!Connection().IsSimulator()) {
        const ZIV::ZivFeatureBlock reported = Link().GetComThread()->GetFeatureBlock();
        FeatureBlock block{};
        std::copy(std::begin(reported.bytes), std::end(reported.bytes), block.begin());
        if (IsComparableBlock(features_.GetFeatureBlock()) && block != features_.GetFeatureBlock())
            features_.SetFeaturesChanged(true);
        features_.SetFeatureBlock(block);
        features_.SetTableAccessMaps(Link().GetComThread()->GetTableAccessMaps());
        reportedDeviceType_ = Link().GetComThread()->GetDeviceTypeText();
        Files().FindFactorySettings();
    }
    const uint32_t firmware = Device().GetFirmwareVersion();
    if ((firmware != std::numeric_limits<uint32_t>::max() && (firmware & 1u) != 0)
        || (reportedDeviceType_ != L"MC/PC" && reportedDeviceType_ != L"M"))
        DravikValueDecoder(*vector_).ApplyUnsignedValue(kModuleTypeId, kModuleTypeUnknown, nullptr);
}

void DravikDocumentCore::FailConnect(int32_t result)
{
    if (result == kNotAccessible && Connection().GetDevicePort().IsSerialAuto()) {
        Connection().StopCommunication(DocumentState::kDisconnectedAutoPort);
        return;
    }
    SetState(DocumentState::kConnectFailed);
    drives::ReportConnectError(Connection().GetDevicePort().ToString(), GetShell().GetDocumentWindow(), result);
    Connection().StopCommunication(DocumentState::kDisconnected);
}

void DravikDocumentCore::EnterConnected()
{
    SetState(DocumentState::kConnected);
    readFailures_.Clear();
    if (zkx::MainWindowRequests* requests = zkx::CurrentMainWindowRequests())
        requests->RequestReadParameters(*this);
}

void DravikDocumentCore::OnConnectTimer()
{
    const bool ready = GetState() == DocumentState::kReady;
    if (!ready) {
        connectTimedOut_ = true;
        SetState(DocumentState::kConnectFailed);
        GetShell().UpdateAllViews();
    }
    const std::wstring text = zkx::texts::application::E100.GetText();
    zk::AppServices& services = zk::CurrentAppServices();
    if (services.IsBatchMode())
        services.LogError(text);
    else
        zk::ReportError(GetShell().GetDocumentWindow(), text);
    // A connect info handled while the box was open has moved on already.
    if (!ready && GetState() == DocumentState::kConnectFailed) {
        SetState(DocumentState::kDisconnected);
        GetShell().UpdateAllViews();
    }
}

} // namespace dravik
