/*
 * Describes the two Solvane parameter sets to the shared model as fixed capability records, one
 * object per variant. Callers get the object through Of, and the base class holds the record built
 * at construction. The end of a read is reported as an event like a value's.
 */
#include "drives/solvane/document/solvane_family.h"

#include "drives/solvane/link/solvane_ids.h"
#include "drives/solvane/commands/solvane_reply_events.h"
#include "drives/solvane/document/solvane_transfer_family.h"
#include "drives/solvane/link/solvane_value_ids.h"
#include "model/document_ids.h"

namespace Solvane {

namespace {

zkx::FamilyCapabilities SolvaneCapabilities(bool eVariant)
{
    zkx::FamilyCapabilities c;
    c.solvaneFamily = true;
    c.parameterSetVariant = eVariant ? 3 : 2;
    c.transfersParameters = true;
    c.readsParameterList = true;
    c.resetsParameterSet = true;
    c.fixedParameterDefinitions = true;
    // Both arrays must keep the same length, as the conditional needs one common type.
    c.writeOpeningIds = eVariant ? std::array{kSolvaneESpeedReferenceId, kSolvaneEDisplaySwitchId}
                                 : std::array{kSolvaneStandardSpeedReferenceId, kSolvaneStandardDisplaySwitchId};
    c.sendsActualValuesUnasked = true;
    c.answersSlowly = true;
    c.reportsErrorCode = true;
    c.defaultSideBarIds = kDefaultSideBarIds;
    c.setpointSourceId = eVariant ? kSolvaneESetpointSourceId : kSolvaneStandardSetpointSourceId;
    c.firstGroupExtraId = eVariant ? zkx::kSolvaneVariant3ExtraId : 0;
    return c;
}

} // namespace

SolvaneFamily::SolvaneFamily(bool eVariant) : zkx::DriveFamily(SolvaneCapabilities(eVariant)) {}

std::unique_ptr<zkx::TransferFamily> SolvaneFamily::MakeTransferFamily() const
{
    return MakeSolvaneTransferFamily();
}

// The end marker is a value buffer with a reserved id and result 0, so it reaches the document by
// the same kind of event as values.
void SolvaneFamily::PostReadEnd(zkx::ReplyToken document) const
{
    SolvaneValueBuffer value;
    value.id = kReadEnd;
    value.result = 0;
    zkx::PostToReplyTarget(document, SolvaneValueWxEvent(value));
}

// Both objects are built on the first call and last until the program ends, so callers may keep
// the reference.
const SolvaneFamily& SolvaneFamily::Of(bool eVariant)
{
    static const SolvaneFamily standard(false);
    static const SolvaneFamily e(true);
    return eVariant ? e : standard;
}

} // namespace Solvane
