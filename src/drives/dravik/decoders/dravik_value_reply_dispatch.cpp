#include "drives/dravik/decoders/dravik_value_reply_dispatch.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/link/dravik_value_codecs.h"
#include "drives/dravik/link/ziv_native_ids.h"

#include <algorithm>
#include <iterator>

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

using TableDecode = bool (*)(DravikParameterObjectVector& vector, NativeID id, ReplyBytes data,
                             const ValueReplyContext& context, ParameterObjectObserver* observer);

struct TableDecoderRow {
    ZIV::TableDecoder decoder;
    TableDecode decode;
};

// One row for each decoder a group's row may name, in the order of their
// names, so a name finds its decode by its number.
constexpr TableDecoderRow kTableDecoders[] = {
    {ZIV::TableDecoder::kNoTable, [](auto&, NativeID, ReplyBytes, const auto&, auto*) { return false; }},
    {ZIV::TableDecoder::kDigitalInputs,
     [](auto& v, NativeID, ReplyBytes data, const auto& c, auto* o) {
         return v.ApplyDigitalInputs(data, c.features, c.board, o);
     }},
    {ZIV::TableDecoder::kOperatingData,
     [](auto& v, NativeID, ReplyBytes data, const auto& c, auto* o) { return v.ApplyOperatingData(data, c.form, o); }},
    {ZIV::TableDecoder::kIdentification,
     [](auto& v, NativeID, ReplyBytes data, const auto&, auto* o) { return v.ApplyIdentification(data, o); }},
    {ZIV::TableDecoder::kDigitalOutputs,
     [](auto& v, NativeID, ReplyBytes data, const auto& c, auto* o) {
         return v.ApplyDigitalOutputs(data, c.features, c.board, o);
     }},
    {ZIV::TableDecoder::kAnalogValues,
     [](auto& v, NativeID, ReplyBytes data, const auto& c, auto* o) {
         return v.ApplyAnalogValues(data, c.form, c.board, o);
     }},
    {ZIV::TableDecoder::kVoltages,
     [](auto& v, NativeID, ReplyBytes data, const auto&, auto* o) { return v.ApplyVoltages(data, o); }},
    {ZIV::TableDecoder::kErrorChronology,
     [](auto& v, NativeID id, ReplyBytes data, const auto&, auto* o) { return v.ApplyErrorChronologyEntry(id, data, o); }},
    {ZIV::TableDecoder::kVersions,
     [](auto& v, NativeID, ReplyBytes data, const auto&, auto* o) { return v.ApplyVersions(data, o); }},
    {ZIV::TableDecoder::kErrorCounters,
     [](auto& v, NativeID, ReplyBytes data, const auto&, auto* o) { return v.ApplyErrorCounters(data, o); }},
    {ZIV::TableDecoder::kSafeTorqueOff,
     [](auto& v, NativeID, ReplyBytes data, const auto& c, auto* o) { return v.ApplySafeTorqueOff(data, c.board, o); }},
    {ZIV::TableDecoder::kLutHeader,
     [](auto& v, NativeID, ReplyBytes data, const auto&, auto* o) { return v.ApplyLutHeader(data, o); }},
    {ZIV::TableDecoder::kLutData,
     [](auto& v, NativeID id, ReplyBytes data, const auto&, auto* o) { return v.ApplyLutData(id, data, o); }},
    {ZIV::TableDecoder::kTable40Values,
     [](auto& v, NativeID id, ReplyBytes data, const auto&, auto* o) { return v.ApplyTable40Values(id, data, o); }},
    {ZIV::TableDecoder::kPulseMap,
     [](auto& v, NativeID id, ReplyBytes data, const auto&, auto* o) { return v.ApplyPulseMap(id, data, o); }},
    {ZIV::TableDecoder::kUtilisation,
     [](auto& v, NativeID id, ReplyBytes data, const auto&, auto* o) { return v.ApplyUtilisationRecord(id, data, o); }},
    {ZIV::TableDecoder::kTable203Record,
     [](auto& v, NativeID id, ReplyBytes data, const auto&, auto* o) { return v.ApplyTable203Record(id, data, o); }},
    {ZIV::TableDecoder::kCompareValues,
     [](auto& v, NativeID id, ReplyBytes data, const auto&, auto* o) { return v.ApplyCompareValues(id, data, o); }},
};

constexpr bool TableDecodersFollowTheirNames()
{
    for (size_t i = 0; i < std::size(kTableDecoders); ++i) {
        if (static_cast<size_t>(kTableDecoders[i].decoder) != i)
            return false;
    }
    return std::size(kTableDecoders) == static_cast<size_t>(ZIV::TableDecoder::kCompareValues) + 1;
}
static_assert(TableDecodersFollowTheirNames());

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
        return kTableDecoders[static_cast<size_t>(codec->decoder)].decode(vector, id, data, context, observer);
    case ZIV::ValueForm::kNotice:
    case ZIV::ValueForm::kText:
        break;
    }
    return false;
}

} // namespace dravik
