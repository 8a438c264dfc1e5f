#include "drives/dravik/decoders/dravik_value_reply_dispatch.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/link/dravik_value_codecs.h"
#include "drives/dravik/link/ziv_native_ids.h"

#include <algorithm>

namespace dravik {
namespace {

using ZIV::NumberForm;

bool ApplyRecord(DravikParameterObjectVector& vector, bool panel, ReplyBytes data, ParameterObjectObserver* observer)
{
    if (data.size() < ZIV::ZivParameterRecord::kSize)
        return false;
    ZIV::ZivParameterRecord record;
    std::copy_n(data.data(), ZIV::ZivParameterRecord::kSize, record.bytes);
    return panel ? vector.ApplyMmiRecord(record, observer) : vector.ApplyParameterRecord(record, observer);
}

bool ApplyNumber(DravikParameterObjectVector& vector, NativeID id, ReplyBytes data, ParameterObjectObserver* observer)
{
    const NumberForm form = ZIV::ReplyNumberForm(id);
    const std::optional<double> number = ZIV::LoadNumber(data, form);
    if (!number)
        return false;
    switch (form) {
    case NumberForm::kFloat:
        if (ZIV::IsScaledAnalogValue(id)) {
            // Its answer tells whether a second value followed, not whether this one was taken.
            vector.ApplyScaledValue(*number, id, observer);
            return true;
        }
        return vector.ApplyFloatValue(id, *number, observer);
    case NumberForm::kDword:
    case NumberForm::kByte:
        return vector.ApplyUnsignedValue(id, static_cast<uint32_t>(*number), observer);
    case NumberForm::kSignedDword:
        return vector.ApplySignedValue(id, static_cast<int32_t>(*number), observer);
    case NumberForm::kNone:
        break;
    }
    return false;
}

bool ApplyTable(DravikParameterObjectVector& vector, NativeID id, ReplyBytes data, const ValueReplyContext& context,
                ParameterObjectObserver* observer)
{
    const auto& f = context.features;
    const auto board = context.board;
    const auto form = context.form;
    switch (zkx::NativeIdGroup(id)) {
    case ZIV::kGroupInputs:
        return vector.ApplyDigitalInputs(data, f, board, observer);
    case ZIV::kGroupOperatingData:
        return vector.ApplyOperatingData(data, form, observer);
    case ZIV::kGroupIdentification:
        return vector.ApplyIdentification(data, observer);
    case ZIV::kGroupOutputs:
        return vector.ApplyDigitalOutputs(data, f, board, observer);
    case ZIV::kGroupAnalog:
        return vector.ApplyAnalogValues(data, form, board, observer);
    case ZIV::kGroupVoltages:
        return vector.ApplyVoltages(data, observer);
    case ZIV::kGroupErrorChronology:
        return vector.ApplyErrorChronologyEntry(id, data, observer);
    case ZIV::kGroupVersions:
        return vector.ApplyVersions(data, observer);
    case ZIV::kGroupErrorCounters:
        return vector.ApplyErrorCounters(data, observer);
    case ZIV::kGroupSafeTorqueOff:
        return vector.ApplySafeTorqueOff(data, board, observer);
    case ZIV::kGroupLutHeader:
        return vector.ApplyLutHeader(data, observer);
    case ZIV::kGroupLutData:
        return vector.ApplyLutData(id, data, observer);
    case ZIV::kGroupTable40:
        return vector.ApplyTable40Values(id, data, observer);
    case ZIV::kGroupPulseMap:
        return vector.ApplyPulseMap(id, data, observer);
    case ZIV::kGroupUtilisation:
        return vector.ApplyUtilisationRecord(id, data, observer);
    case ZIV::kGroupTable203:
        return vector.ApplyTable203Record(id, data, observer);
    case ZIV::kGroupCompareValues:
        return vector.ApplyCompareValues(id, data, observer);
    default:
        return false;
    }
}

} // namespace

bool ApplyValueReply(DravikParameterObjectVector& vector, NativeID id, ReplyBytes data,
                     const ValueReplyContext& context, ParameterObjectObserver* observer)
{
    const ZIV::GroupCodec* codec = ZIV::FindGroupCodec(zkx::NativeIdGroup(id));
    if (codec == nullptr)
        return false;
    switch (codec->form) {
    case ZIV::ValueForm::kParameterRecord:
        return ApplyRecord(vector, false, data, observer);
    case ZIV::ValueForm::kPanelRecord:
        return ApplyRecord(vector, true, data, observer);
    case ZIV::ValueForm::kNumber:
        return ApplyNumber(vector, id, data, observer);
    case ZIV::ValueForm::kTable:
        return ApplyTable(vector, id, data, context, observer);
    case ZIV::ValueForm::kNotice:
    case ZIV::ValueForm::kText:
        break;
    }
    return false;
}

} // namespace dravik
