/*
 * Gives the shared drive model its Dravik answers: a fixed set of capabilities, passed to the base
 * class on construction, and the rules, objects and notices that depend on the family. The methods
 * add no state of their own and take the document as an argument, so the one constant instance
 * serves all documents.
 */
#include "drives/dravik/document/dravik_family.h"

#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/document/dravik_transfer_family.h"
#include "drives/dravik/document/dravik_commissioning_reads.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_value_buffer.h"
#include "model/document_notification_ids.h"
#include "model/inverter_document_core.h"

#include <string>

namespace dravik {

namespace {

// The drive numbers its parameters below its MMI range.
constexpr uint32_t kLargestParameterNumber = 599;

// A capability not named here keeps the default of zkx::FamilyCapabilities.
zkx::FamilyCapabilities DravikCapabilities()
{
    zkx::FamilyCapabilities c;
    c.dravikFamily = true;
    c.transfersParameters = true;
    c.readsCommissioningResults = true;
    c.readsMmiData = true;
    c.transfersParameterDefinitions = true;
    c.largestNewParameterNumber = kLargestParameterNumber;
    c.hasDataSets = true;
    c.resetsFactorySettingsFromFile = true;
    c.downloadsOwnFilesOnly = true;
    c.keepsSettingsPerDeviceName = false;
    c.hasOwnErrorTexts = true;
    c.recordsValuesAtErrors = true;
    c.defaultSideBarIds = kDefaultSideBarIds;
    c.setpointSourceId = kSetpointSourceId;
    c.commandSourceId = kCommandSourceId;
    c.motorCurrentId = kMotorCurrentId;
    c.startsScopeWithDefaultSignals = true;
    c.refreshesScaledScopeSignals = true;
    return c;
}

struct DeviceTypeName {
    const wchar_t* text;
    zkx::DeviceTypeRules rules;
};

// Texts are compared whole and with case, so "MP" does not catch "MPM" and the order of the rows
// does not matter. "MC/PC" and "M" lead to the same rules.
constexpr DeviceTypeName kDeviceTypeNames[] = {
    {L"MC/PC", {zkx::DeviceType::kM, false, false}},
    {L"M", {zkx::DeviceType::kM, false, false}},
    {L"MP", {zkx::DeviceType::kMP, false, true}},
    {L"MPM", {zkx::DeviceType::kMPM, true, false}},
    {L"MPP", {zkx::DeviceType::kMPP, true, false}},
    {L"MC1", {zkx::DeviceType::kMC1, false, false}},
};

} // namespace

DravikFamily::DravikFamily() : zkx::DriveFamily(DravikCapabilities()) {}

zkx::DeviceTypeRules DravikFamily::GetDeviceTypeRules(const zkx::InverterDocumentCore& document) const
{
    const std::wstring type = document.Values().GetString(kDeviceTypeTextId, zkx::kValueKey, std::wstring());
    for (const DeviceTypeName& name : kDeviceTypeNames) {
        if (type == name.text)
            return name.rules;
    }
    // A missing or unlisted type text is no error; the caller gets default rules.
    return {};
}

std::unique_ptr<zkx::TransferFamily> DravikFamily::MakeTransferFamily() const
{
    return ZIV::MakeDravikTransferFamily();
}

void DravikFamily::PostReadEnd(zkx::ReplyToken document) const
{
    // The end of reading travels as an ordinary value event: the notification number takes the
    // place of the value id, and result 0 goes with it.
    ZIV::ZivValueBuffer value;
    value.id = zkx::document_notification::kReadEnd;
    value.result = 0;
    zkx::PostToReplyTarget(document, ZIV::DravikValueWxEvent(value));
}

std::vector<zkx::NativeID> DravikFamily::CommissioningResultReadIds(const zkx::InverterDocumentCore& document) const
{
    // The namespace is needed: the bare name would find this method first and call itself without
    // end.
    return dravik::CommissioningResultReadIds(document);
}

const DravikFamily& DravikFamily::Instance()
{
    // Built on the first call; the language makes that safe even when several threads arrive
    // together.
    static const DravikFamily family;
    return family;
}

} // namespace dravik
