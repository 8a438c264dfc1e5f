/*
 * Turns value records whose meaning depends on the parameter number into properties of the vector.
 * Each variant has an entry point that tries its id lists in turn; the first match stores and ends
 * the search, and what is left goes to the rules both share. A false answer means nothing was
 * stored, so the generic conversion can still take the record. Numeric rules rewrite a copy of the
 * record and hand it to StoreValueRecord, while texts, error history and four-word values are
 * written to the vector directly.
 */
#include "drives/solvane/document/solvane_value_decoder.h"

#include "drives/common/value_timestamps.h"
#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/link/solvane_document_ids.h"
#include "drives/solvane/link/solvane_id_functions.h"
#include "drives/solvane/link/solvane_packed_parameters.h"
#include "drives/solvane/link/solvane_value_ids.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object_observer.h"
#include "zk/format/wide_printf.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Solvane {
namespace {

namespace names = zkx::ParameterAttributeNames;
using zk::PropertySetMode;

// The sub-fields and instances of a value lie 1000 index numbers apart.
constexpr NativeID kFieldStep = 1000;

bool ListHolds(std::span<const NativeID> ids, NativeID id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool IsErrorTimeId(NativeID id)
{
    return ListHolds(kSolvaneErrorTimeIds, id);
}

// The drive's fourth number of a serial or a four-word value.
int32_t CombinedFourthWord(const SolvaneValueRecord& record)
{
    // Word 4 weighs 4096, word 3 weighs 256 and word 5 counts singly: 7, 8 and 9 in words 3 to 5
    // give 8 * 4096 + 7 * 256 + 9 = 34569. The sum is formed in 64 bits and narrowed only at the
    // end.
    return static_cast<int32_t>(int64_t{record.w[4]} * 4096 + int64_t{record.w[3]} * 256 + record.w[5]);
}

std::wstring HoursMinutesSecondsText(const SolvaneValueRecord& record)
{
    // Word 1 holds the seconds past the hour, so 12 and 345 give 12:05:45.
    return zk::FormatWide(L"%d:%02d:%02d", record.w[0], record.w[1] / 60, record.w[1] % 60);
}

std::wstring TwoPartVersionText(int32_t word)
{
    // 312 reads 3.12 and 5 reads 0.05.
    return zk::FormatWide(L"%d.%02d", word / 100, word % 100);
}

} // namespace

bool SolvaneValueDecoder::ApplyStandardSpecialValue(NativeID id, const SolvaneValueRecord& record,
                                                    ParameterObjectObserver* observer)
{
    // StorePackedFields looks the id up again and uses the result unchecked, so it must only be
    // called behind this test.
    if (FindSolvanePackedParameter(id) != nullptr) {
        StorePackedFields(id, record, observer);
        return true;
    }
    if (ListHolds(kSolvaneStandardPer4096Ids, id)) {
        SolvaneValueRecord scaled = record;
        // This is 1000 / 4096 in lowest terms: 4096 becomes 1000. The division truncates toward
        // zero, so -1 becomes 0. Only word 0 is scaled; the other words pass through.
        scaled.w[0] = static_cast<int32_t>(int64_t{record.w[0]} * 125 / 512);
        StoreValueRecord(id, scaled, observer);
        return true;
    }
    if (ListHolds(kSolvaneStandardTimeIds, id)) {
        StoreTimeText(id, HoursMinutesSecondsText(record), observer);
        return true;
    }
    if (ListHolds(kSolvaneStandardFourWordIds, id)) {
        StoreFourWords(id, record, observer);
        return true;
    }
    if (id == kSolvaneStandardPairId || id == kSolvaneStandardDecimalPairId) {
        SolvaneValueRecord first = record;
        // Word 3 is the number of decimals. Both halves start with one, and only
        // kSolvaneStandardPairId drops it for the second: 125 and 40 become 12.5 and 40, but 12.5
        // and 4.0 under the other id.
        first.w[3] = 1;
        SolvaneValueRecord second = first;
        second.w[0] = record.w[1];
        if (id == kSolvaneStandardPairId)
            second.w[3] = 0;
        StorePair(id, first, second, observer);
        return true;
    }
    return ApplySharedSpecialValue(id, record, observer);
}

bool SolvaneValueDecoder::ApplyESpecialValue(NativeID id, const SolvaneValueRecord& record,
                                             ParameterObjectObserver* observer)
{
    // Counts as handled without storing anything, which keeps the generic conversion from creating
    // an object for it.
    if (id == kSolvaneEUnreadValueId)
        return true;
    if (ListHolds(kSolvaneEPer4096Ids, id)) {
        SolvaneValueRecord scaled = record;
        // Unsigned throughout, unlike the standard rule: the product wraps modulo 2^32 and the
        // shift brings in zeros, so -1 becomes 1048575 rather than 0.
        scaled.w[0] = static_cast<int32_t>((static_cast<uint32_t>(record.w[0]) * 1000u) >> 12);
        StoreValueRecord(id, scaled, observer);
        return true;
    }
    if (ListHolds(kSolvaneETimeIds, id)) {
        StoreTimeText(id, HoursMinutesSecondsText(record), observer);
        return true;
    }
    if (ListHolds(kSolvaneEPairIds, id)) {
        // The second half keeps word 3, so both halves show the decimals the drive sent.
        SolvaneValueRecord second = record;
        second.w[0] = record.w[1];
        StorePair(id, record, second, observer);
        return true;
    }
    if (ListHolds(kSolvaneEFourWordIds, id)) {
        StoreFourWords(id, record, observer);
        return true;
    }
    if (id == kSolvaneEMinutesId) {
        // Word 0 is a count of seconds here: 125 gives 02:05.
        StoreTimeText(id, zk::FormatWide(L"%02d:%02d", record.w[0] / 60, record.w[0] % 60), observer);
        return true;
    }
    if (id == kSolvaneEVersionsId) {
        // Word k belongs to the k-th text id, so the list must not be longer than the record's
        // words. All texts are stored before the first derived property is updated.
        for (size_t k = 0; k < kSolvaneEVersionTextIds.size(); ++k)
            vector_.Setters().SetStringValue(kSolvaneEVersionTextIds[k], TwoPartVersionText(record.w[k]), observer);
        for (NativeID text : kSolvaneEVersionTextIds)
            vector_.Texts().UpdateDerivedProperties(text);
        return true;
    }
    return ApplySharedSpecialValue(id, record, observer);
}

bool SolvaneValueDecoder::ApplySharedSpecialValue(NativeID id, const SolvaneValueRecord& record,
                                                  ParameterObjectObserver* observer)
{
    if (id == kSolvaneErrorHistoryId) {
        StoreErrorHistory(record, observer);
        return true;
    }
    if (IsErrorTimeId(id)) {
        StoreErrorHistoryTime(id, record, observer);
        return true;
    }
    if (id == kSolvaneSerialNumberId) {
        StoreSerialNumber(id, record, observer);
        return true;
    }
    return false;
}

void SolvaneValueDecoder::StorePackedFields(NativeID id, const SolvaneValueRecord& record,
                                            ParameterObjectObserver* observer)
{
    for (const SolvanePackedField& field : FindSolvanePackedParameter(id)->fields) {
        // A zero mask ends the list before its full length.
        if (field.mask == 0)
            break;
        SolvaneValueRecord part = record;
        // The value and both limits are cut alike, so an upper limit of 0xFFFF leaves each field
        // its own greatest value. Unsigned arithmetic keeps a set top bit from spreading in the
        // shift. 0x3A7F under a mask of 0xF00 gives 0xA.
        for (int k = 0; k < 3; ++k)
            part.w[k] = static_cast<int32_t>((static_cast<uint32_t>(record.w[k]) & field.mask) >> field.Shift());
        // A field is an integer, whatever decimals the whole word came with.
        part.w[3] = 0;
        StoreValueRecord(field.id, part, observer);
    }
}

void SolvaneValueDecoder::StoreTimeText(NativeID id, const std::wstring& text,
                                        ParameterObjectObserver* observer)
{
    vector_.Create(id, observer);
    vector_.SetProperty(id, zkx::kValueKey, text, PropertySetMode::kCreateOrConvert, observer);
    drives::StampAndNotify(vector_, id, observer);
    vector_.Texts().UpdateDerivedProperties(id);
}

void SolvaneValueDecoder::StoreErrorHistory(const SolvaneValueRecord& record,
                                            ParameterObjectObserver* observer)
{
    // Low byte first, then the rest of the word. The shift is unmasked and keeps the sign, so a
    // word of -256 gives 0 and then -1.
    const int32_t entries[] = {record.w[0] & 0xFF, record.w[0] >> 8, record.w[1] & 0xFF, record.w[1] >> 8};
    NativeID id = kFirstHistoryEntryId;
    for (int32_t entry : entries) {
        vector_.Create(id, observer);
        vector_.SetProperty(id++, zkx::kValueKey, entry, PropertySetMode::kCreateOrConvert, observer);
    }
}

void SolvaneValueDecoder::StoreErrorHistoryTime(NativeID id, const SolvaneValueRecord& record,
                                                ParameterObjectObserver* observer)
{
    // Fields count from 1 and entries from 0, so field 2 dates the second entry. The id must carry
    // a field of at least 1.
    const NativeID target = kFirstHistoryEntryId + static_cast<NativeID>(SplitSolvaneIndex(id).field - 1);
    vector_.Create(target, observer);
    // Word 0 is hours and word 1 the seconds past them: 2 and 10 give 7210. The result becomes a
    // property of the history entry; the time id itself gets no object.
    const auto seconds = static_cast<int32_t>(int64_t{record.w[0]} * 3600 + record.w[1]);
    vector_.SetProperty(target, names::kTimeStamp, seconds, PropertySetMode::kCreateOrConvert, observer);
}

void SolvaneValueDecoder::StoreFourWords(NativeID id, const SolvaneValueRecord& record,
                                         ParameterObjectObserver* observer)
{
    const int32_t words[] = {record.w[0], record.w[1], record.w[2], CombinedFourthWord(record)};
    for (int k = 0; k < 4; ++k) {
        // The words go to id + 1000 up to id + 4000; id itself gets no object.
        const NativeID target = id + kFieldStep * static_cast<NativeID>(k + 1);
        vector_.Create(target, observer);
        vector_.SetProperty(target, zkx::kValueKey, words[k], PropertySetMode::kCreateOrConvert, observer);
    }
    // Derived properties and time stamps follow in passes of their own, once all four values are
    // in place.
    for (int k = 1; k <= 4; ++k)
        vector_.Texts().UpdateDerivedProperties(id + kFieldStep * static_cast<NativeID>(k));
    for (int k = 1; k <= 4; ++k)
        drives::StampAndNotify(vector_, id + kFieldStep * static_cast<NativeID>(k), observer);
}

void SolvaneValueDecoder::StoreSerialNumber(NativeID id, const SolvaneValueRecord& record,
                                            ParameterObjectObserver* observer)
{
    // The widths in the format are minimums: a fourth number of 34569 takes five digits, so the
    // text can grow past eleven characters. Unlike a time text, the serial number is not stamped
    // here.
    vector_.Create(id, observer);
    const std::wstring text =
        zk::FormatWide(L"%02d%04d%02d%03d", record.w[0], record.w[1], record.w[2], CombinedFourthWord(record));
    vector_.SetProperty(id, zkx::kValueKey, text, PropertySetMode::kCreateOrConvert, observer);
    vector_.Texts().UpdateDerivedProperties(id);
}

void SolvaneValueDecoder::StorePair(NativeID id, const SolvaneValueRecord& first,
                                    const SolvaneValueRecord& second, ParameterObjectObserver* observer)
{
    // Both halves are actual values, so each is stamped and announced.
    StoreValueRecord(id + kFieldStep, first, observer);
    StoreValueRecord(id + 2 * kFieldStep, second, observer);
}

} // namespace Solvane
