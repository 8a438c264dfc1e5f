// What the Dravik document knows of its drive and asks of it: feature bits,
// feature info and options, type tests, id lists, requests, the state field
// and the EtherCAT export.

#include "drives/dravik/document/dravik_document_core.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/document/dravik_ethercat_export.h"
#include "drives/dravik/document/dravik_family.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "drives/dravik/document/dravik_template_files.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/description_sources.h"
#include "model/parameter_attribute_names.h"
#include "zk/app/app_services.h"
#include "zk/format/number_parsing.h"
#include "zk/message/message_box_texts.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace dravik {
namespace {

namespace names = zkx::ParameterAttributeNames;

using zkx::NativeID;

// A request piece: decimal, or hexadecimal behind "0x".
bool ParseRequestId(std::wstring_view piece, NativeID& id)
{
    // The length test keeps a bare "0x" from counting as hexadecimal. "0x1F" is parsed with base
    // 16, "31" with base 10.
    const bool hex = piece.size() > 2 && piece[0] == L'0' && (piece[1] == L'x' || piece[1] == L'X');
    return zk::ParseWholeULong(piece, hex ? 16 : 10, id);
}

NativeID RawValueIdOf(NativeID id)
{
    // Ids without a raw counterpart come back unchanged, and RequestValueOnPath relies on that: a
    // result that differs from the id tells it that a raw value is being asked for.
    switch (id) {
    case kAnalogInput1Id: return kAnalogInput1RawFloatId;
    case kAnalogInput2Id: return kAnalogInput2RawFloatId;
    case kAnalogInput3Id: return kAnalogInput3RawFloatId;
    default: return id;
    }
}

} // namespace

// The lambda holds the shell by reference and asks for the parent window when called, not now. The
// shell must therefore outlive the templates.
DravikDocumentCore::DravikDocumentCore(zkx::DocumentShell& shell)
    : DravikDocumentCore(shell,
                         std::make_unique<DravikParameterTemplates>([&shell] { return shell.GetParentWindow(); }))
{
}

// The static_cast for vector_ is unchecked and rests on the vector created in the base initialiser
// just before it. Changing the type there means changing it here too.
DravikDocumentCore::DravikDocumentCore(zkx::DocumentShell& shell,
                                       std::unique_ptr<zkx::InverterParameterTemplates> templates)
    : InverterDocumentCore(shell, std::make_unique<DravikParameterObjectVector>(), std::move(templates)),
      vector_(static_cast<DravikParameterObjectVector*>(GetParameters())),
      link_(std::make_unique<DravikDriveLink>(*this))
{
    // The base is constructed before these members exist, so they can be handed to it only here in
    // the body.
    UseDriveOperations(driveOperations_);
    UseDriveLink(*link_);
    UseFamilyFeatures(features_);
}

DravikDocumentCore::~DravikDocumentCore()
{
    // The views may be gone already: the thread goes without notices.
    if (link_->GetComThread())
        link_->GetComThread()->DetachOwner();
    link_->StopAndForgetThread(DravikDriveLink::kDestructorStopTries, DravikDriveLink::kDestructorStopWaitMs);
    // The timer's handler reaches this document through the connect sequence, so it must not fire
    // once the members are being torn down.
    connectSequence_.GetConnectTimer().Stop();
}

void DravikDocumentCore::UseDravikLink(std::unique_ptr<DravikDriveLink> link)
{
    // Assigning destroys the former link, which the base was given in the constructor, so the base
    // is told of the new one straight away. The new link must not be null, as it is dereferenced
    // here.
    link_ = std::move(link);
    UseDriveLink(*link_);
}

const zkx::DriveFamily& DravikDocumentCore::Family() const
{
    return DravikFamily::Instance();
}

std::vector<NativeID> DravikDriveOperations::GetScopeSignalIds() const
{
    std::vector<NativeID> ids = document_.Ids().GetActualValueIds();
    std::erase_if(ids, [this](NativeID id) { return !document_.Values().IsReadable(id); });
    // A scaled value brings the raw value it is scaled from.
    for (const auto& [scaled, raw] : kScopeScaledPairs) {
        // Only the scaled value is tested; its raw partner is added along with it without a test
        // of its own.
        if (document_.Values().HasParameter(scaled)) {
            ids.push_back(scaled);
            ids.push_back(raw);
        }
    }
    // These ids and the pairs above are added after the filter, so they need only be present in
    // the document, not readable.
    for (NativeID id : kScopeFurtherSignalIds) {
        if (document_.Values().HasParameter(id))
            ids.push_back(id);
    }
    return ids;
}

std::vector<NativeID> DravikDriveOperations::GetReadIds() const
{
    std::vector<NativeID> ids;
    // Without templates the list starts with the fixed ids below. The feature bits then add ids
    // that belong to optional functions, so a drive lacking a bit is not asked for them on its
    // account.
    if (zkx::InverterParameterTemplates* templates = document_.Templates().GetTemplates()) {
        templates->AppendActualValueIds(ids, document_.Device().GetFirmwareVersion());
        if (document_.Ids().HasFeatureBit(40))
            templates->AppendSimulationValueIds(ids, document_.Device().GetFirmwareVersion());
    }
    ZIV::AddFullReadIds(ids);
    if (document_.Ids().HasFeatureBit(6))
        ids.insert(ids.end(), {kModuleTypeId, kMacAddressId});
    if (document_.Ids().HasFeatureBit(11)) {
        ZIV::AddLutDataIds(ids);
        ids.push_back(kLutHeaderId);
    }
    if (document_.Ids().HasFeatureBit(12))
        ids.push_back(kPulseMapReadId);
    if (document_.Ids().HasFeatureBit(13))
        ids.insert(ids.end(), std::begin(kUtilisationRecordIds), std::end(kUtilisationRecordIds));
    if (document_.Ids().HasFeatureBit(53))
        ids.push_back(kUtilisationExtendedRecordId);
    // The templates' actual values and the full read list share ids: each is
    // read once, where it first comes.
    std::unordered_set<NativeID> listed;
    // An insert that finds the id already listed returns false, which erases the repeat: 5, 7, 5
    // becomes 5, 7. The order of first appearance is kept.
    std::erase_if(ids, [&listed](NativeID id) { return !listed.insert(id).second; });
    // Reconnecting a document that holds parameters reads only what it lacks.
    if (document_.GetState() == zkx::DocumentState::kReconnecting)
        std::erase_if(ids, [this](NativeID id) { return document_.Values().HasParameter(id); });
    return ids;
}

void DravikDriveOperations::GetPolledValueIds(std::vector<NativeID>& ids) const
{
    // This assignment replaces whatever the caller's vector held; nothing is appended to earlier
    // content.
    ids = document_.Ids().GetActualValueIds();
    for (const ZIV::PolledValueId& polled : ZIV::PolledValueIds()) {
        if (!document_.Values().HasParameter(polled.id))
            continue;
        ids.push_back(polled.id);
        // A companion of 0 means there is none. Otherwise it is polled along with its value,
        // without a check that the document has it.
        if (polled.companion != 0)
            ids.push_back(polled.companion);
    }
}

bool DravikDriveOperations::RequestValue(NativeID id)
{
    // The state is tested once here; RequestValueOnPath calls itself for listed ids and does not
    // test it again.
    if (document_.GetState() != zkx::DocumentState::kReady)
        return false;
    return RequestValueOnPath(id);
}

bool DravikDriveOperations::RequestValueOnPath(NativeID id)
{
    if (document_.Values().HasProperty(id, names::kRequestIds)) {
        // requestPath_ holds the ids being expanded at this moment, which lets MayEnter turn down
        // an id whose list leads back to itself. Each push is matched by the pop after the loop,
        // so the path is as before on return.
        if (!document_.Formulas().MayEnter(requestPath_, id))
            return false;
        requestPath_.push_back(id);
        const std::wstring text = document_.Values().GetString(id, names::kRequestIds, std::wstring());
        size_t start = 0;
        // For "12|0x1F" the first pass takes "12" and sets start to 3; the second finds no bar,
        // takes the rest and sets start to 8, past the length of 7. Pieces that do not parse,
        // empty ones included, are skipped.
        while (start <= text.size()) {
            const size_t end = std::min(text.find(L'|', start), text.size());
            NativeID piece = 0;
            if (ParseRequestId(std::wstring_view(text).substr(start, end - start), piece))
                RequestValueOnPath(piece);
            start = end + 1;
        }
        requestPath_.pop_back();
        // False here means that no request was posted for this id itself; the ids in its list may
        // well have been.
        return false;
    }
    const uint16_t group = zkx::NativeIdGroup(id);
    if (group == ZIV::kGroupStimulation || group == zkx::kPcParameterGroup)
        return false;
    const NativeID requested = RawValueIdOf(id);
    // For a raw analog input the active data set is requested first, if the document has it. That
    // post's result is ignored; the return value speaks for the raw value alone.
    if (requested != id && document_.Values().HasParameter(kActiveDataSetId))
        ZIV::PostValueRequest(document_.Link().GetComThread(), kActiveDataSetId);
    return ZIV::PostValueRequest(document_.Link().GetComThread(), requested);
}

bool DravikDriveOperations::ExportEtherCatFile(const std::wstring& path)
{
    const EtherCatExportPaths paths{zkx::MakeDescriptionResourcePath(L"EtherCatTemplate.xml"),
                                    zkx::MakeDescriptionResourcePath(kEtherCatDataTypesFile), path};
    std::wstring message;
    const EtherCatExportResult result = ExportEtherCat(document_.GetDravikParameters(), paths, message);
    // The message is shown whatever the result is, so the return value depends on kWritten alone
    // and not on whether a message appeared.
    if (!message.empty())
        zk::ShowMessageBox(document_.GetShell().GetDocumentWindow(), message, nullptr, zk::message_style::kError);
    return result == EtherCatExportResult::kWritten;
}

} // namespace dravik
