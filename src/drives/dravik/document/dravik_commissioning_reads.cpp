/*
 * Turns the document's feature bytes into the ordered list of ids to read, starting with one that
 * depends on no feature bit.
 */
#include "drives/dravik/document/dravik_commissioning_reads.h"

#include "drives/dravik/link/dravik_ids.h"
#include "model/inverter_document_core.h"

namespace dravik {

std::vector<zkx::NativeID> CommissioningResultReadIds(const zkx::InverterDocumentCore& document)
{
    const zkx::InverterDocumentCore::FeatureBlock features = document.Features().GetFeatureBlock();
    std::vector<zkx::NativeID> ids{kTextLanguageId};
    if (features[6] & 0x01)
        ids.push_back(kCommissioningRatingId);
    if (features[2] & 0x40)
        ids.push_back(kIdentifiedParameterTableId);
    // Appended as they come, with no check for ids already in the list.
    const std::vector<zkx::NativeID> extra = document.Ids().GetExtraReadIds();
    ids.insert(ids.end(), extra.begin(), extra.end());
    return ids;
}

} // namespace dravik
