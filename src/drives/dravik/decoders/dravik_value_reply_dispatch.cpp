/*
 * Takes the bytes the drive answered for an id and routes them to the decoder that understands
 * them. The group of the id gives a codec, and the codec's form selects a parameter or panel
 * record, a single number or a table. Tables go through an array of functions indexed by the
 * decoder's number, and only they use the caller's context. A false answer means the reply was not
 * taken: the group is unknown, its form is not decoded here, or the decoder refused the bytes.
 */
#include "drives/dravik/decoders/dravik_value_reply_dispatch.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/decoders/dravik_info_decoders.h"
#include "drives/dravik/decoders/dravik_io_decoders.h"
#include "drives/dravik/decoders/dravik_parameter_records.h"
#include "drives/dravik/decoders/dravik_table_decoders.h"
#include "drives/dravik/decoders/dravik_value_replies.h"
#include "drives/dravik/link/dravik_value_codecs.h"
#include "drives/dravik/link/ziv_native_ids.h"

#include <algorithm>
#include <iterator>

namespace dravik {
namespace {

using ZIV::NumberForm;

bool ApplyRecord(DravikParameterObjectVector& vector, bool panel, ReplyBytes data, ParameterObjectObserver* observer)
{
    // The copy below reads kSize bytes whatever the reply holds, so a shorter one has to be turned
    // away first. A longer reply is accepted and its tail ignored.
    if (data.size() < ZIV::ZivParameterRecord::kSize)
        return false;
    ZIV::ZivParameterRecord record;
    std::copy_n(data.data(), ZIV::ZivParameterRecord::kSize, record.bytes);
    DravikRecordDecoder records(vector);
    return panel ? records.ApplyMmiRecord(record, observer) : records.ApplyParameterRecord(record, observer);
}

// The form comes from the id, not from the caller's context. The number travels as a double, which
// holds every 32-bit integer exactly, so the casts below give back the value that was loaded.
bool ApplyNumber(DravikParameterObjectVector& vector, NativeID id, ReplyBytes data, ParameterObjectObserver* observer)
{
    const NumberForm form = ZIV::ReplyNumberForm(id);
    const std::optional<double> number = ZIV::LoadNumber(data, form);
    // A reply that yields no number is refused before anything is stored under the id.
    if (!number)
        return false;
    DravikValueDecoder values(vector);
    switch (form) {
    case NumberForm::kFloat:
        if (ZIV::IsScaledAnalogValue(id)) {
            // Its answer tells whether a second value followed, not whether this one was taken.
            values.ApplyScaledValue(*number, id, observer);
            return true;
        }
        return values.ApplyFloatValue(id, *number, observer);
    case NumberForm::kDword:
    // A byte is widened and stored as an unsigned 32-bit value, the same as a dword.
    case NumberForm::kByte:
        return values.ApplyUnsignedValue(id, static_cast<uint32_t>(*number), observer);
    case NumberForm::kSignedDword:
        return values.ApplySignedValue(id, static_cast<int32_t>(*number), observer);
    // Listed instead of covered by a default, so the compiler can warn when a new form has no
    // case.
    case NumberForm::kNone:
        break;
    }
    return false;
}

using TableDecode = bool (*)(DravikParameterObjectVector& vector, NativeID id, ReplyBytes data,
                             const ValueReplyContext& context, ParameterObjectObserver* observer);

// The lookup goes by position alone; the decoder's name is kept in the row so that the order can
// be checked at compile time.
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
         // The reply alone does not settle which inputs exist, so the features and the board
         // number are passed along.
         return DravikIoDecoders(v).ApplyDigitalInputs(data, c.features, c.board, o);
     }},
    {ZIV::TableDecoder::kOperatingData,
     [](auto& v, NativeID, ReplyBytes data, const auto& c, auto* o) {
         // The form tells the decoder which layout the reply has, and with it the length to
         // demand.
         return DravikInfoDecoders(v).ApplyOperatingData(data, c.form, o);
     }},
    {ZIV::TableDecoder::kIdentification,
     [](auto& v, NativeID, ReplyBytes data, const auto&, auto* o) {
         return DravikInfoDecoders(v).ApplyIdentification(data, o);
     }},
    {ZIV::TableDecoder::kDigitalOutputs,
     [](auto& v, NativeID, ReplyBytes data, const auto& c, auto* o) {
         return DravikIoDecoders(v).ApplyDigitalOutputs(data, c.features, c.board, o);
     }},
    {ZIV::TableDecoder::kAnalogValues,
     [](auto& v, NativeID, ReplyBytes data, const auto& c, auto* o) {
         return DravikIoDecoders(v).ApplyAnalogValues(data, c.form, c.board, o);
     }},
    {ZIV::TableDecoder::kVoltages,
     [](auto& v, NativeID, ReplyBytes data, const auto&, auto* o) {
         return DravikIoDecoders(v).ApplyVoltages(data, o);
     }},
    {ZIV::TableDecoder::kErrorChronology,
     [](auto& v, NativeID id, ReplyBytes data, const auto&, auto* o) {
         // The id is passed on because one group holds many entries and the reply is stored under
         // the one that was asked for.
         return DravikInfoDecoders(v).ApplyErrorChronologyEntry(id, data, o);
     }},
    {ZIV::TableDecoder::kVersions,
     [](auto& v, NativeID, ReplyBytes data, const auto&, auto* o) {
         return DravikInfoDecoders(v).ApplyVersions(data, o);
     }},
    {ZIV::TableDecoder::kErrorCounters,
     [](auto& v, NativeID, ReplyBytes data, const auto&, auto* o) {
         return DravikInfoDecoders(v).ApplyErrorCounters(data, o);
     }},
    {ZIV::TableDecoder::kSafeTorqueOff,
     [](auto& v, NativeID, ReplyBytes data, const auto& c, auto* o) {
         return DravikIoDecoders(v).ApplySafeTorqueOff(data, c.board, o);
     }},
    {ZIV::TableDecoder::kLutHeader,
     [](auto& v, NativeID, ReplyBytes data, const auto&, auto* o) {
         return DravikTableDecoders(v).ApplyLutHeader(data, o);
     }},
    {ZIV::TableDecoder::kLutData,
     [](auto& v, NativeID id, ReplyBytes data, const auto&, auto* o) {
         // The id decides which part of the table is stored, so the same bytes give different
         // cells for different ids.
         return DravikTableDecoders(v).ApplyLutData(id, data, o);
     }},
    {ZIV::TableDecoder::kTable40Values,
     [](auto& v, NativeID id, ReplyBytes data, const auto&, auto* o) {
         return DravikTableDecoders(v).ApplyTable40Values(id, data, o);
     }},
    {ZIV::TableDecoder::kPulseMap,
     [](auto& v, NativeID id, ReplyBytes data, const auto&, auto* o) {
         return DravikTableDecoders(v).ApplyPulseMap(id, data, o);
     }},
    {ZIV::TableDecoder::kUtilisation,
     [](auto& v, NativeID id, ReplyBytes data, const auto&, auto* o) {
         return DravikTableDecoders(v).ApplyUtilisationRecord(id, data, o);
     }},
    {ZIV::TableDecoder::kTable203Record,
     [](auto& v, NativeID id, ReplyBytes data, const auto&, auto* o) {
         return DravikTableDecoders(v).ApplyTable203Record(id, data, o);
     }},
    {ZIV::TableDecoder::kCompareValues,
     [](auto& v, NativeID id, ReplyBytes data, const auto&, auto* o) {
         return DravikTableDecoders(v).ApplyCompareValues(id, data, o);
     }},
};

// Proves that row i belongs to decoder number i. Two swapped rows would otherwise compile and send
// replies to the wrong decoder, as the decode functions all share one type.
constexpr bool TableDecodersFollowTheirNames()
{
    for (size_t i = 0; i < std::size(kTableDecoders); ++i) {
        if (static_cast<size_t>(kTableDecoders[i].decoder) != i)
            return false;
    }
    // The length is checked too, because a missing last row would pass the loop and be read past
    // the end of the array. kCompareValues is number 17, so 18 rows are needed; a decoder added
    // after it must replace it here.
    return std::size(kTableDecoders) == static_cast<size_t>(ZIV::TableDecoder::kCompareValues) + 1;
}
static_assert(TableDecodersFollowTheirNames());

} // namespace

bool ApplyValueReply(DravikParameterObjectVector& vector, NativeID id, ReplyBytes data,
                     const ValueReplyContext& context, ParameterObjectObserver* observer)
{
    // The group alone picks the codec; the rest of the id matters only to the decoders that
    // receive it.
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
        // The index is not checked at run time; it relies on the assertion above, which covers the
        // numbers up to kCompareValues. A group without a table decoder lands on the kNoTable row,
        // which answers false.
        return kTableDecoders[static_cast<size_t>(codec->decoder)].decode(vector, id, data, context, observer);
    // Neither form is decoded here, so both end in false and leave the vector untouched.
    case ZIV::ValueForm::kNotice:
    case ZIV::ValueForm::kText:
        break;
    }
    return false;
}

} // namespace dravik
