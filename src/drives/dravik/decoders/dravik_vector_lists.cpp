/*
 * Forms the ids of table records and creates an absent record from its group and index alone.
 * CreateFromTable fills a blank record and stores it through DravikRecordDecoder. Derived texts
 * and the modified mark come after that, as both work on the stored object.
 */
#include "drives/dravik/decoders/dravik_vector_lists.h"

#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/decoders/dravik_parameter_records.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "drives/dravik/link/ziv_native_ids.h"

namespace dravik {

NativeID DravikVectorLists::TableRecordId(uint16_t group, uint32_t index) const
{
    return ZIV::MakeZivNativeId(group, index);
}

bool DravikVectorLists::CreateFromTable(uint16_t group, uint32_t index, bool markModified, zkx::TableTexts texts)
{
    if (group != zkx::kParameterGroup && group != zkx::kMmiGroup)
        return false;
    const NativeID id = group == zkx::kParameterGroup ? ZIV::MakeParameterId(index) : ZIV::MakeMmiId(index);
    if (id == 0 || vector_.Contains(id))
        return false;
    ZIV::ZivParameterRecord record;
    DravikRecordDecoder decoder(vector_);
    if (group == zkx::kParameterGroup) {
        record.SetWord0(static_cast<uint16_t>(index));
        decoder.StoreParameterRecord(record, nullptr);
    } else {
        // The rest of the empty mark stays: group 31, ucsel 1.
        record.ClearPanelRecord();
        // The low ten bits of word 0 take the index, so they are cleared first: index 5 leaves the
        // upper six bits as kEmptyWord has them. A larger index would spill into those bits.
        record.SetWord0(static_cast<uint16_t>((ZIV::ZivParameterRecord::kEmptyWord & ~0x3FFu) | index));
        decoder.StoreMmiRecord(record, nullptr);
    }
    if (texts == zkx::TableTexts::kDerived)
        vector_.Texts().UpdateDerivedProperties(id);
    if (markModified)
        vector_.SetObjectModified(id);
    return true;
}

} // namespace dravik
