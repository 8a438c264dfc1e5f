#include "drives/dravik/decoders/dravik_value_reply_dispatch.h"

#include "drives/dravik/link/ziv_byte_order.h"

#include <algorithm>

namespace dravik {
namespace {

constexpr NativeID kByteValueId = 0x70058;

bool IsScaledAnalogValue(NativeID id)
{
    return id == 0x60090 || id == 0x60091 || id == 0x600EB;
}

bool ApplyRecord(DravikParameterObjectVector& vector, bool panel, ReplyBytes data, ParameterObjectObserver* observer)
{
    if (data.size() < ZIV::ZivParameterRecord::kSize)
        return false;
    ZIV::ZivParameterRecord record;
    std::copy_n(data.data(), ZIV::ZivParameterRecord::kSize, record.bytes);
    return panel ? vector.ApplyMmiRecord(record, observer) : vector.ApplyParameterRecord(record, observer);
}

} // namespace

bool ApplyValueReply(DravikParameterObjectVector& vector, NativeID id, ReplyBytes data,
                     const ValueReplyContext& context, ParameterObjectObserver* observer)
{
    const auto& f = context.features;
    const auto board = context.board;
    const auto form = context.form;
    switch (zkx::NativeIdGroup(id)) {
    case 2:
        return ApplyRecord(vector, false, data, observer);
    case 14:
        return ApplyRecord(vector, true, data, observer);
    case 3:
        return vector.ApplyDigitalInputs(data, f, board, observer);
    case 4:
        return vector.ApplyOperatingData(data, form, observer);
    case 5:
        return vector.ApplyIdentification(data, observer);
    case 6:
    case 34:
        if (data.size() < 4)
            return false;
        if (IsScaledAnalogValue(id)) {
            // Its answer tells whether a second value followed, not whether this one was taken.
            vector.ApplyScaledValue(ZIV::LoadFloat(data.data()), id, observer);
            return true;
        }
        return vector.ApplyFloatValue(id, ZIV::LoadFloat(data.data()), observer);
    case 7:
    case 20:
        if (id == kByteValueId && !data.empty())
            return vector.ApplyUnsignedValue(id, data[0], observer);
        if (data.size() < 4)
            return false;
        return vector.ApplyUnsignedValue(id, ZIV::LoadDword(data.data()), observer);
    case 36:
        if (data.size() < 4)
            return false;
        return vector.ApplySignedValue(id, static_cast<int32_t>(ZIV::LoadDword(data.data())), observer);
    case 8:
        return vector.ApplyDigitalOutputs(data, f, board, observer);
    case 9:
        return vector.ApplyAnalogValues(data, form, board, observer);
    case 10:
        return vector.ApplyVoltages(data, observer);
    case 11:
        return vector.ApplyErrorChronologyEntry(id, data, observer);
    case 12:
        return vector.ApplyVersions(data, observer);
    case 19:
        return vector.ApplyErrorCounters(data, observer);
    case 21:
        return vector.ApplySafeTorqueOff(data, board, observer);
    case 24:
        return vector.ApplyLutHeader(data, observer);
    case 25:
        return vector.ApplyLutData(id, data, observer);
    case 27:
        return vector.ApplyTable40Values(id, data, observer);
    case 28:
        return vector.ApplyPulseMap(id, data, observer);
    case 30:
        return vector.ApplyUtilisationRecord(id, data, observer);
    case 32:
        return vector.ApplyTable203Record(id, data, observer);
    case 33:
        return vector.ApplyCompareValues(id, data, observer);
    default:
        return false;
    }
}

} // namespace dravik
