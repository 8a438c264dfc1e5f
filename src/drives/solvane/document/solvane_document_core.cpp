/*
 * Implements the document core of a Solvane drive: it ties the base document to its own parameter
 * vector, thread link and variant, and answers the base's drive operations. Requests go from
 * SolvaneDriveOperations through the document's link to the communication thread as posted
 * commands, so a returned true tells only that the post was accepted. What is asked for depends on
 * the document state and on whether the templates are set. The drive state's display is computed
 * by free functions that need no document; ShowDriveState feeds them the stored value and logs
 * unknown states.
 */
#include "drives/solvane/document/solvane_document_core.h"

#include "drives/solvane/link/solvane_document_ids.h"
#include "drives/solvane/link/solvane_drive_support.h"
#include "drives/solvane/link/solvane_id_functions.h"
#include "drives/solvane/commands/solvane_post_helpers.h"
#include "drives/solvane/commands/solvane_thread_result.h"
#include "model/document_notification_ids.h"
#include "model/document_texts.h"
#include "model/parameter_object.h"
#include "zk/app/app_services.h"
#include "zk/controls/connection_lamp.h"
#include "zk/message/message_box_texts.h"
#include "zk/text_encoding/utf8.h"

#include <algorithm>

namespace Solvane {

namespace {

// Highest valid index into the nine colours of SolvaneDriveStateColour; the two must change
// together.
constexpr uint32_t kLastKnownState = 8;
constexpr zk::Colour kWhite{255, 255, 255};
constexpr zk::Colour kBlack{0, 0, 0};
constexpr zk::Colour kLightGrey{192, 192, 192};
constexpr int32_t kDisconnectedToolTip = 1;
// An index of 1000 or more in magnitude names a sub-field or instance.
constexpr int kSubFieldStep = 1000;


} // namespace

// The first callable tells whether a thread can be made, the second makes it. They are separate so
// that the link can ask before creating anything.
SolvaneDocumentCore::ThreadMaker SolvaneDocumentCore::DefaultThreadMaker()
{
    return {[] { return IsDriveSupportAvailable(); }, [] { return CreateSolvaneComThread(); }};
}

// The cast holds because the base was given exactly this vector one line earlier. The link
// receives a document still under construction. The body runs after all members exist, so the
// operations and features can be registered there.
SolvaneDocumentCore::SolvaneDocumentCore(zkx::DocumentShell& shell, ThreadMaker maker)
    : InverterDocumentCore(shell, std::make_unique<SolvaneParameterObjectVector>(), nullptr)
    , vector_(static_cast<SolvaneParameterObjectVector*>(GetParameters()))
    , link_(std::make_unique<SolvaneDriveLink>(*this, std::move(maker)))
    , variant_(shell, *vector_)
{
    UseDriveOperations(driveOperations_);
    UseDriveLink(*link_);
    UseFamilyFeatures(features_);
}

// Stops the thread while all members still exist, with a bounded number of tries and a bounded
// wait.
SolvaneDocumentCore::~SolvaneDocumentCore()
{
    link_->DestroyComThread(SolvaneDriveLink::kDestructorStopTries, SolvaneDriveLink::kDestructorStopWaitMs);
}

// The assignment destroys the previous link, so the base is handed the new one straight after.
void SolvaneDocumentCore::UseSolvaneLink(std::unique_ptr<SolvaneDriveLink> link)
{
    link_ = std::move(link);
    UseDriveLink(*link_);
}

std::array<uint8_t, kSolvaneIdentificationRecordBytes> GetSolvaneIdentificationRecord()
{
    // Four blocks of 25 unset bytes and 7 zero bytes.
    std::array<uint8_t, kSolvaneIdentificationRecordBytes> record{};
    // Block 2, for example, starts at byte 64: bytes 64 to 88 become 0xFF, and 89 to 95 keep the
    // zero from the initialisation.
    for (size_t block = 0; block < 4; ++block)
        std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(block * 32), 25, uint8_t{0xFF});
    return record;
}

std::array<uint8_t, kSolvaneNameRecordBytes> GetSolvaneNameRecord()
{
    // A zero word, then one block as in the identification.
    std::array<uint8_t, kSolvaneNameRecordBytes> record{};
    // Bytes 4 to 28 are set; the leading four and the last seven stay zero, 36 in all.
    std::fill_n(record.begin() + 4, 25, uint8_t{0xFF});
    return record;
}

// Values of the control group are refused in every state, other values outside kReady.
bool SolvaneDriveOperations::RequestValue(zkx::NativeID id)
{
    if (document_.GetState() != zkx::DocumentState::kReady || zkx::NativeIdGroup(id) == zkx::kControlGroup)
        return false;
    return PostSolvaneValueRequest(document_.Link().GetComThread(), id);
}

// Keeps the same two conditions as RequestValue and differs only in the post it uses.
bool SolvaneDriveOperations::RequestUrgentValue(zkx::NativeID id)
{
    if (document_.GetState() != zkx::DocumentState::kReady || zkx::NativeIdGroup(id) == zkx::kControlGroup)
        return false;
    return PostSolvaneUrgentValueRequest(document_.Link().GetComThread(), id);
}

bool SolvaneDriveOperations::RequestAllParameters()
{
    return PostSolvaneReadAllParameters(document_.Link().GetComThread());
}

void SolvaneDriveOperations::RequestExtraValues()
{
    RequestVariantExtraValues();
}

// Answers the id of the last value requested, or 0 when the variant is unknown or a request was
// refused.
zkx::NativeID SolvaneDriveOperations::RequestVariantExtraValues()
{
    if (!document_.Templates().GetTemplates())
        return 0;
    if (document_.Variant().IsEVariant())
        return RequestValue(kEExtraId) ? kEExtraId : 0;
    // Stops at the first refusal; requests accepted before it are not withdrawn, though the answer
    // is 0.
    for (const zkx::NativeID id : kStandardExtraIds) {
        if (!RequestValue(id))
            return 0;
    }
    return kStandardExtraIds[std::size(kStandardExtraIds) - 1];
}

std::vector<zkx::NativeID> SolvaneDriveOperations::GetReadIds() const
{
    std::vector<zkx::NativeID> ids;
    AppendSolvaneFixedReadIds(ids);
    document_.GetSolvaneParameters().Groups().CollectGroupIds(zkx::kParameterGroup, ids);
    if (document_.Templates().GetTemplates())
        document_.Templates().GetTemplates()->AppendActualValueIds(ids, document_.Device().GetFirmwareVersion());
    // Reconnecting, only what the document lacks is read again.
    if (document_.GetState() == zkx::DocumentState::kReconnecting)
        std::erase_if(ids, [this](zkx::NativeID id) { return document_.GetSolvaneParameters().Contains(id); });
    // Mapping comes after the erase, because the document holds fields under their own ids, not
    // under the request id.
    std::transform(ids.begin(), ids.end(), ids.begin(), GetSolvaneRequestId);
    // Drops adjacent repeats only. Sorting first would remove the rest but lose the read order.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::vector<zkx::NativeID> SolvaneDriveOperations::GetScopeSignalIds() const
{
    std::vector<zkx::NativeID> ids = document_.Ids().GetActualValueIds();
    std::erase_if(ids, [this](zkx::NativeID id) {
        // The low 16 bits are read as signed and the division truncates toward zero, so indices
        // from -999 to 999 stay. 0x603F5 has index 1013, gives 1 and is left out.
        const auto index = static_cast<int16_t>(id & 0xFFFFu);
        return document_.Values().HasPropertyKind(id, zkx::kValueKey, zk::VariantKind::String) || index / kSubFieldStep != 0;
    });
    return ids;
}

bool SolvaneDriveOperations::AcknowledgeError(zkx::ReplyToken target)
{
    return PostSolvaneResetDrive(document_.Link().GetComThread(), target);
}

std::optional<zk::Colour> SolvaneDriveStateColour(uint32_t state)
{
    static constexpr zk::Colour kColours[] = {{244, 197, 66}, {0, 255, 0},   {255, 0, 0},
                                              {152, 255, 152}, {128, 255, 255}, {0, 255, 255},
                                              {128, 255, 255}, {255, 64, 0},  {255, 128, 0}};
    if (state > kLastKnownState)
        return std::nullopt;
    return kColours[state];
}

zkx::DriveStateDisplay ComputeSolvaneDriveStateDisplay(uint32_t state, bool connected,
                                                       const std::function<std::wstring(uint32_t)>& stateText)
{
    zkx::DriveStateDisplay display;
    const std::optional<zk::Colour> colour = SolvaneDriveStateColour(state);
    // Returns before stateText is called, so the callback never sees a state above 8. The
    // connection makes no difference here.
    if (!colour) {
        display.unknownState = true;
        display.background = kWhite;
        display.foreground = kBlack;
        return display;
    }
    display.text = stateText(state);
    if (connected) {
        display.background = colour;
        display.foreground = kBlack;
    } else {
        display.background = kWhite;
        display.foreground = kLightGrey;
        display.toolTip = zk::ConnectionToolTip(kDisconnectedToolTip);
    }
    return display;
}

zkx::DriveStateDisplay SolvaneDocumentCore::ShowDriveState()
{
    const uint32_t state = Values().GetULong(kDriveStateId, zkx::kValueKey, 0);
    const zkx::DriveStateDisplay display = ComputeSolvaneDriveStateDisplay(
        state, Link().IsConnected(), [this](uint32_t index) { return Device().GetDeviceStateText(index); });
    // Shown on every refresh: a log line per state, never a box.
    if (display.unknownState && reportedStates_.insert(state).second)
        zk::CurrentAppServices().LogError(zkx::texts::application::SwDefaultCase.Format3(
            std::to_wstring(state), zk::Utf8ToWide(__FILE__), std::to_wstring(__LINE__)));
    return display;
}

} // namespace Solvane
