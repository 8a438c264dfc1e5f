// The document's side of connecting: the connect info that takes the drive's
// facts and moves the state from connecting to identified, the timer that
// gives up waiting for it, and the drive state field.

#include "drives/dravik/document/dravik_connect_sequence.h"

#include "drives/dravik/document/dravik_document_core.h"

#include "drives/common/connect_error.h"
#include "drives/common/drive_state_colours.h"
#include "drives/dravik/decoders/dravik_value_replies.h"
#include "drives/dravik/link/dravik_ids.h"
#include "model/main_window_requests.h"
#include "zk/app/app_services.h"
#include "zk/message/message_box_texts.h"
#include "zk/restext/error_texts.h"
#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <limits>

namespace dravik {
namespace {

using zkx::DocumentState;
using zkx::NativeID;

// These are the connect results with a treatment of their own. While connecting, any other
// non-zero result takes the general failure path in FailConnect.
constexpr int32_t kConnected = 0;
constexpr int32_t kLinkLost = 3;
constexpr int32_t kNotAccessible = 7;

bool IsConnecting(DocumentState state)
{
    return state == DocumentState::kConnecting || state == DocumentState::kReconnecting;
}

bool IsComparableBlock(const zkx::InverterDocumentCore::FeatureBlock& block)
{
    // Both low bits of the first byte must be set: 0x07 passes, 0x01 and 0x02 do not.
    // TakeDriveFacts applies this to the block the document already holds, so a document without a
    // comparable block is never marked as changed.
    return (block[0] & 0x03) == 0x03;
}

} // namespace

DravikConnectSequence::DravikConnectSequence(DravikDocumentCore& document) : document_(document)
{
    // The handler captures this object's address, so the sequence must stay where it is while the
    // timer can fire. The document's destructor stops the timer for that reason.
    connectTimer_.SetHandler([this] { OnConnectTimer(); });
}

void DravikConnectSequence::OnConnectInfo(int32_t result)
{
    // Any result, good or bad, ends the wait. If the timer kept running, it could still report a
    // timeout for a connect that has been answered.
    connectTimer_.Stop();
    lastConnectResult_ = result;
    if (result == kConnected) {
        // This test has to come before TakeDriveFacts, which overwrites connectedIdentification_.
        // In the other order, a document without a serial number would compare the new drive with
        // itself and never notice the change.
        if (IsOtherDrive()) {
            DetachFromOtherDrive();
            return;
        }
        TakeDriveFacts();
    }

    const DocumentState state = document_.GetState();
    // A reply is late when the timer gave up first but the thread and port are still there.
    // Example: the timer sets kConnectFailed and its message is open when result 0 arrives; late
    // is true, and the document goes on to connected after all. Once the message is closed, the
    // state is kDisconnected, which counts as well.
    const bool late = connectTimedOut_ && document_.Link().GetComThread() && document_.Connection().HasDevicePort()
                      && (state == DocumentState::kDisconnected || state == DocumentState::kConnectFailed);
    // Cleared only after late has been worked out from it, and before the early returns, so that
    // one timeout affects one reply.
    connectTimedOut_ = false;
    if (IsConnecting(state) && result != kConnected) {
        FailConnect(result);
        return;
    }
    if (late && result != kConnected) {
        // E100 told the user already.
        document_.Connection().StopCommunication(DocumentState::kDisconnected);
        return;
    }
    if (state == DocumentState::kConnected && result == kLinkLost) {
        // The initial read cannot go on: a failed connect, not a silent state.
        FailConnect(result);
        return;
    }
    if (IsConnecting(state) || late) {
        EnterConnected();
    } else if (state == DocumentState::kReady && document_.MmiReads().GetMmiReadIndex() != -1) {
        document_.MmiReads().RestartInterrupted();
    }
    // Results that change no state arrive here too, such as a lost link on a ready document, so
    // the views and the link's listeners still learn of them.
    document_.GetShell().UpdateAllViews();
    document_.Link().NotifyCommunicationState();
}

std::wstring DravikConnectSequence::KnownIdentification() const
{
    // The serial number held in the document wins; the identification of the last connect is only
    // the fallback. With neither, the result is empty and IsOtherDrive accepts whichever drive
    // answers.
    const std::wstring held = document_.Values().GetString(kSerialNumberId, zkx::kValueKey, std::wstring());
    return held.empty() ? connectedIdentification_ : held;
}

bool DravikConnectSequence::IsOtherDrive() const
{
    const std::wstring known = KnownIdentification();
    return document_.Link().GetComThread() && !known.empty() && !document_.Connection().IsSimulator() && document_.Link().GetComThread()->GetIdentificationText() != known;
}

void DravikConnectSequence::DetachFromOtherDrive()
{
    // The identification and port are read before the steps below, because the device port is
    // reset to an empty one further down and the new connect still needs its text.
    const std::wstring identification = KnownIdentification();
    const std::wstring portString = document_.Connection().GetDevicePort().ToString();
    document_.Connection().ShutDownComThread();
    // The thread is shut down before the port is offered for a new connect, so that this document
    // no longer uses it. Without a main window the offer is skipped, and the document is detached
    // all the same.
    if (zkx::MainWindowRequests* requests = zkx::CurrentMainWindowRequests())
        requests->RequestDeviceConnect(portString);
    document_.Connection().SetDevicePort(zkx::DevicePort());
    // A first read cut short keeps what it got, marked as lacking the rest
    // by whoever ran the read.
    if (document_.GetState() == DocumentState::kConnected)
        document_.Replies().CompleteDocument();
    // A document without a file path is named after the drive it belonged to: the label of the
    // serial number parameter, a space and the identification, for instance "Serial number 4711".
    if (document_.GetShell().GetFilePath().empty())
        document_.GetShell().SetFilePath(document_.Values().GetString(kSerialNumberId, zkx::kLabelKey, std::wstring()) + L" " + identification, true);
    document_.GetShell().UpdateAllViews();
}

void DravikConnectSequence::TakeDriveFacts()
{
    if (!document_.Link().GetComThread())
        return;
    connectedIdentification_ = document_.Link().GetComThread()->GetIdentificationText();
    document_.Device().SetFirmwareVersion(static_cast<uint32_t>(document_.Link().GetComThread()->GetFirmwareVersion()));
    applBoardType_ = document_.Link().GetComThread()->GetApplBoardType();
    // A simulator skips this block, so the document keeps its feature block, access maps and
    // reported device type as they were.
    if (!document_.Connection().IsSimulator()) {
        const ZIV::ZivFeatureBlock reported = document_.Link().GetComThread()->GetFeatureBlock();
        zkx::FeatureBlock block{};
        std::copy(std::begin(reported.bytes), std::end(reported.bytes), block.begin());
        // The comparison needs the old block, so it must run before SetFeatureBlock replaces it.
        if (IsComparableBlock(document_.DravikFeatures().GetFeatureBlock()) && block != document_.DravikFeatures().GetFeatureBlock())
            document_.DravikFeatures().SetFeaturesChanged(true);
        document_.DravikFeatures().SetFeatureBlock(block);
        document_.DravikFeatures().SetTableAccessMaps(document_.Link().GetComThread()->GetTableAccessMaps());
        reportedDeviceType_ = document_.Link().GetComThread()->GetDeviceTypeText();
        document_.Files().FindFactorySettings();
    }
    // The module type becomes unknown for an odd firmware version or for a device type other than
    // the two named. Version 101 resets it even on an "M", while 100 on an "M" leaves it alone.
    // The maximum value is excluded by name because it is odd itself.
    const uint32_t firmware = document_.Device().GetFirmwareVersion();
    if ((firmware != std::numeric_limits<uint32_t>::max() && (firmware & 1u) != 0)
        || (reportedDeviceType_ != L"MC/PC" && reportedDeviceType_ != L"M"))
        DravikValueDecoder(document_.GetDravikParameters())
            .ApplyUnsignedValue(kModuleTypeId, kModuleTypeUnknown, nullptr);
}

void DravikConnectSequence::FailConnect(int32_t result)
{
    // With an automatic serial port, an inaccessible port ends in its own state and without an
    // error message.
    if (result == kNotAccessible && document_.Connection().GetDevicePort().IsSerialAuto()) {
        document_.Connection().StopCommunication(DocumentState::kDisconnectedAutoPort);
        return;
    }
    // The document shows a failed connect while the error is reported, and becomes disconnected
    // only afterwards, when communication is stopped.
    document_.SetState(DocumentState::kConnectFailed);
    drives::ReportConnectError(document_.Connection().GetDevicePort().ToString(), document_.GetShell().GetDocumentWindow(), result);
    document_.Connection().StopCommunication(DocumentState::kDisconnected);
}

void DravikConnectSequence::EnterConnected()
{
    document_.SetState(DocumentState::kConnected);
    // Old failures are cleared before the new read is requested, so that those found later belong
    // to this read. The read itself is started by the main window.
    document_.Replies().ClearReadFailures();
    if (zkx::MainWindowRequests* requests = zkx::CurrentMainWindowRequests())
        requests->RequestReadParameters(document_);
}

void DravikConnectSequence::OnConnectTimer()
{
    // Sampled before the message opens, since the state can change while it is shown.
    const bool ready = document_.GetState() == DocumentState::kReady;
    if (!ready) {
        // Lets OnConnectInfo recognise a reply that comes after the timeout; without it, such a
        // reply would not be taken up.
        connectTimedOut_ = true;
        document_.SetState(DocumentState::kConnectFailed);
        document_.GetShell().UpdateAllViews();
    }
    const std::wstring text = zkx::texts::application::E100.GetText();
    zk::AppServices& services = zk::CurrentAppServices();
    if (services.IsBatchMode())
        services.LogError(text);
    else
        zk::ReportError(document_.GetShell().GetDocumentWindow(), text);
    // A connect info handled while the box was open has moved on already.
    if (!ready && document_.GetState() == DocumentState::kConnectFailed) {
        // Only a state still at kConnectFailed is moved on. If a late reply has meanwhile made the
        // document connected, setting kDisconnected here would undo that.
        document_.SetState(DocumentState::kDisconnected);
        document_.GetShell().UpdateAllViews();
    }
}

zkx::DriveStateDisplay DravikConnectSequence::ShowDriveState()
{
    // A missing state reads as 0 and a missing motor current as 0.0, so an absent current counts
    // as no current in the display.
    const uint32_t state = document_.Values().GetULong(kDriveStateId, zkx::kValueKey, 0);
    zkx::DriveStateDisplay display =
        drives::ComputeDriveStateDisplay(state, document_.Link().IsConnected(), document_.Values().GetDouble(kMotorCurrentId, zkx::kValueKey, 0.0) == 0.0,
                                 [this](uint32_t index) { return document_.Device().GetDeviceStateText(index); });
    // The simulator reports states no row knows on every refresh: a log line
    // per state, never a box.
    if (display.unknownState && reportedStates_.insert(state).second)
        zk::CurrentAppServices().LogError(zkx::texts::application::SwDefaultCase.Format3(
            std::to_wstring(state), zk::Utf8ToWide(__FILE__), std::to_wstring(__LINE__)));
    return display;
}

} // namespace dravik
