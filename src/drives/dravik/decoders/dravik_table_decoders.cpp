/*
 * Decodes the drive's table replies into values of objects in a shared vector. A method checks the
 * id's group, where it takes an id, and the reply's length before it reads at fixed byte offsets,
 * so a refused reply changes nothing. The low ten bits of the id select which part of a table is
 * decoded, and the cell ids are formed from the same group plus a running index. Many values also
 * get a write level, set after the value itself. The utilisation record also depends on an
 * operating hour counter value stored earlier.
 */
#include "drives/dravik/decoders/dravik_table_decoders.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "model/drive_numbers.h"
#include "model/parameter_attribute_names.h"
#include "zk/value/number_scan.h"

#include <algorithm>
#include <cstdint>

namespace dravik {
namespace {

namespace names = zkx::ParameterAttributeNames;
using zk::PropertySetMode;
using ZIV::MakeZivNativeId;

constexpr uint8_t kValueWriteLevel = 2;

// ApplyLutHeader checks only this size yet loads words up to byte 15, so it must be at least 16.
constexpr size_t kLutHeaderSize = ZIV::ZivLookupTableHeader::kSize;
// The table's cells start behind the header of the reply.
constexpr size_t kLutCellsOffset = kLutHeaderSize;
// One signed word and two floats, four bytes each.
constexpr size_t kTable40Size = 12;
constexpr uint32_t kPulseMapWords = 557;
// Ends right behind the last float that ApplyTable203Record reads, at 100 + 4 * 5 = 120.
constexpr size_t kTable203Size = 124;
constexpr uint32_t kCompareSlots = 16;
// Sixteen 2-byte words fill the first 32 bytes and sixteen floats the next 64, 96 in all.
constexpr size_t kCompareSize = 32 + 4 * kCompareSlots;

// The low ten bits give an index from 0 to 1023; the bits above are dropped.
uint32_t RecordIndexOf(NativeID id)
{
    return id & 0x3FFu;
}

bool Holds(ReplyBytes data, size_t offset, size_t count)
{
    // The first test keeps the unsigned subtraction from wrapping, and subtracting instead of
    // adding offset and count avoids an overflow. With 40 bytes and offset 16, a count of 24 fits
    // and 25 does not.
    return data.size() >= offset && data.size() - offset >= count;
}

// Seconds of an "h:m:s" text; 0 unless it gives three numbers. Computed in
// 64 bits from clamped parts, so no text overflows.
int64_t SecondsOfHMS(const std::wstring& text)
{
    const wchar_t* p = text.c_str();
    int64_t parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (*p != L':')
                return 0;
            ++p;
        }
        const zk::IntegerScan<wchar_t> scan = zk::ScanInteger(p, zk::SignedRules(10));
        if (scan.status == zk::IntegerScanStatus::NoDigits)
            return 0;
        // A number too large to scan is pinned to the 32-bit limit on its side, so the sum below
        // stays far inside 64 bits.
        if (scan.status == zk::IntegerScanStatus::OutOfRange)
            parts[i] = scan.negative ? INT32_MIN : INT32_MAX;
        else
            parts[i] = std::clamp<int64_t>(static_cast<int64_t>(scan.bits), INT32_MIN, INT32_MAX);
        p = scan.end;
    }
    // "1:30:15" gives 3600 + 1800 + 15 = 5415. Text behind the third number is ignored.
    return 3600 * parts[0] + 60 * parts[1] + parts[2];
}

// Subtracts three consecutive counters from the total: 5415 less 1000, 400 and 15 leaves 4000.
// Widening the first operand makes the whole sum 64-bit, so large counters do not wrap. The result
// is held between 0 and the largest unsigned 32-bit number.
uint32_t RemainingSeconds(int64_t total, const uint8_t* words)
{
    const int64_t used =
        int64_t{drives::LoadDword(words)} + drives::LoadDword(words + 4) + drives::LoadDword(words + 8);
    if (used >= total)
        return 0;
    return static_cast<uint32_t>(std::min<int64_t>(total - used, UINT32_MAX));
}

} // namespace

void DravikTableDecoders::SetValueWriteLevel(NativeID id, ParameterObjectObserver* observer)
{
    vector_.SetProperty(id, names::kPwlWr, kValueWriteLevel, PropertySetMode::kCreateOrConvert, observer);
}

// Creates the object before setting its value, for cells that may not be in the vector yet.
void DravikTableDecoders::SetULongValueCreated(NativeID id, uint32_t value, ParameterObjectObserver* observer)
{
    vector_.Create(id, observer);
    vector_.Setters().SetULongValue(id, value, observer);
}

void DravikTableDecoders::SetDoubleValueCreated(NativeID id, double value, ParameterObjectObserver* observer)
{
    vector_.Create(id, observer);
    vector_.Setters().SetDoubleValue(id, value, observer);
}

// Reads two dwords around a pair of 16-bit counts, then a third dword, and takes the name from a
// copy of the whole header.
bool DravikTableDecoders::ApplyLutHeader(ReplyBytes data, ParameterObjectObserver* observer)
{
    if (data.size() < kLutHeaderSize)
        return false;
    const uint8_t* p = data.data();
    const std::pair<NativeID, uint32_t> numbers[] = {{kLutId, drives::LoadDword(p)},
                                                     {kLutUniversalCountId, drives::LoadWord(p + 4)},
                                                     {kLutUnifluxCountId, drives::LoadWord(p + 6)},
                                                     {kLutHeaderWordIds[0], drives::LoadDword(p + 8)},
                                                     {kLutHeaderWordIds[1], drives::LoadDword(p + 12)}};
    for (const auto& [id, value] : numbers) {
        vector_.Setters().SetULongValue(id, value, observer);
        SetValueWriteLevel(id, observer);
    }
    ZIV::ZivLookupTableHeader header;
    std::copy_n(p, kLutHeaderSize, header.bytes);
    vector_.Setters().SetStringValue(kLutNameId, ZIV::GetZivRecordName(header), observer);
    SetValueWriteLevel(kLutNameId, observer);
    return true;
}

// Maps the id's index to a run of cells. Behind the header lie 2 single floats, 64 floats in
// eights, then two blocks of 256 unsigned words, 578 cells in all. A reply must start at the
// header even when a later block is wanted, because offsets count from there.
bool DravikTableDecoders::ApplyLutData(NativeID id, ReplyBytes data, ParameterObjectObserver* observer)
{
    if (zkx::NativeIdGroup(id) != ZIV::kGroupLutData)
        return false;
    const uint32_t i = RecordIndexOf(id);
    // first: the first cell read, count: how many, index: the first id's index.
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t index = 0;
    bool asFloat = true;
    if (i == 81 || i == 82) {
        // Index 81 reads cell 0 and index 82 cell 1, and the value goes to the requested id
        // itself.
        first = i - 81;
        count = 1;
        index = i;
    } else if (i <= 70 && i % 10 == 0) {
        // Skips the two single cells and the earlier groups of eight: index 20 reads cells 18 to
        // 25 into ids 21 to 28.
        first = 2 + i / 10 * 8;
        count = 8;
        index = i + 1;
    } else if (i < 79) {
        // Indexes the drive only names: writable, without a value yet.
        for (uint32_t k = i + 1; k <= i + 8; ++k) {
            const NativeID cell = MakeZivNativeId(ZIV::kGroupLutData, k);
            vector_.Create(cell, observer);
            SetValueWriteLevel(cell, observer);
        }
        // The reply is not looked at here, so its length does not matter.
        return true;
    } else if (i == 100 || i == 400) {
        // 66 is 2 + 64 and 322 is 66 + 256, so the blocks follow each other without a gap. Their
        // ids run from 101 to 356 and from 401 to 656.
        first = i == 100 ? 66 : 322;
        count = 256;
        index = i + 1;
        asFloat = false;
    } else {
        return false;
    }
    // Checked for the requested run alone, before a cell is created; index 20 needs 104 bytes
    // behind the header.
    if (!Holds(data, kLutCellsOffset + 4 * first, 4 * count))
        return false;
    const uint8_t* cells = data.data() + kLutCellsOffset;
    for (uint32_t k = 0; k < count; ++k) {
        const NativeID cell = MakeZivNativeId(ZIV::kGroupLutData, index + k);
        const uint8_t* word = cells + 4 * (first + k);
        if (asFloat)
            SetDoubleValueCreated(cell, drives::LoadFloat(word), observer);
        else
            SetULongValueCreated(cell, drives::LoadDword(word), observer);
        SetValueWriteLevel(cell, observer);
    }
    return true;
}

bool DravikTableDecoders::ApplyTable40Values(NativeID id, ReplyBytes data, ParameterObjectObserver* observer)
{
    if (zkx::NativeIdGroup(id) != ZIV::kGroupTable40)
        return false;
    // Index 1 brings all three values at once; other indexes of the group are accepted and change
    // nothing.
    if (RecordIndexOf(id) != 1)
        return true;
    if (data.size() < kTable40Size)
        return false;
    const uint8_t* p = data.data();
    const NativeID values[] = {MakeZivNativeId(ZIV::kGroupTable40, 1), MakeZivNativeId(ZIV::kGroupTable40, 2),
                               MakeZivNativeId(ZIV::kGroupTable40, 3)};
    vector_.Setters().SetLongValue(values[0], static_cast<int32_t>(drives::LoadDword(p)), observer);
    vector_.Setters().SetDoubleValue(values[1], drives::LoadFloat(p + 4), observer);
    vector_.Setters().SetDoubleValue(values[2], drives::LoadFloat(p + 8), observer);
    for (NativeID value : values)
        SetValueWriteLevel(value, observer);
    return true;
}

// Cell ids count from 1 while the words count from 0, so word 0 goes to id 1 and word 556 to id
// 557. The reply needs at least 2228 bytes.
bool DravikTableDecoders::ApplyPulseMap(NativeID id, ReplyBytes data, ParameterObjectObserver* observer)
{
    if (zkx::NativeIdGroup(id) != ZIV::kGroupPulseMap || data.size() < 4 * kPulseMapWords)
        return false;
    for (uint32_t i = 0; i < kPulseMapWords; ++i) {
        const NativeID cell = MakeZivNativeId(ZIV::kGroupPulseMap, i + 1);
        vector_.Setters().SetULongValue(cell, drives::LoadDword(data.data() + 4 * i), observer);
        SetValueWriteLevel(cell, observer);
    }
    return true;
}

bool DravikTableDecoders::ApplyUtilisationRecord(NativeID id, ReplyBytes data, ParameterObjectObserver* observer)
{
    if (zkx::NativeIdGroup(id) != ZIV::kGroupUtilisation)
        return false;
    // Does no range check itself, so each case below must test the length before its first use.
    const auto word = [&data](uint32_t k) { return drives::LoadDword(data.data() + 4 * k); };
    const auto uid = [](uint32_t index) { return MakeZivNativeId(ZIV::kGroupUtilisation, index); };
    switch (RecordIndexOf(id)) {
    case 10: {
        if (data.size() < 4 * 9)
            return false;
        // The total is the counter's stored text, so that must be in the vector beforehand;
        // without three numbers it counts as 0 and both remainders become 0.
        const int64_t total =
            SecondsOfHMS(vector_.GetString(kOperatingHourCounterIds[1], zkx::kValueKey, std::wstring()));
        vector_.Setters().SetULongValue(uid(0xB), RemainingSeconds(total, data.data()), observer);
        vector_.Setters().SetULongValue(uid(0xF), RemainingSeconds(total, data.data() + 12), observer);
        for (uint32_t k = 0; k < 3; ++k) {
            vector_.Setters().SetULongValue(uid(0xC + k), word(k), observer);
            vector_.Setters().SetULongValue(uid(0x10 + k), word(3 + k), observer);
        }
        vector_.Setters().SetStringValue(uid(0x13), zkx::FormatSecondsHMS(word(6)), observer);
        vector_.Setters().SetULongValue(uid(0x14), word(7), observer);
        vector_.Setters().SetULongValue(uid(0x15), word(8), observer);
        // A read of any of them requests the whole record.
        for (NativeID part : {uid(0x13), uid(0x14), uid(0x15)})
            vector_.SetProperty(part, names::kRequestIds, uid(0xA), PropertySetMode::kCreateOrStore, nullptr);
        return true;
    }
    case 30:
    case 50: {
        // Index 30 takes words 9 to 22 into ids 31 to 37 and 41 to 47; index 50 takes words 23 to
        // 36 into ids 51 to 57 and 61 to 67. Both count from the start of the record, so index 30
        // needs 92 bytes and index 50 needs 148.
        const uint32_t first = RecordIndexOf(id) == 30 ? 9 : 23;
        if (data.size() < 4 * (first + 14))
            return false;
        for (uint32_t k = 0; k < 7; ++k) {
            vector_.Setters().SetDoubleValue(uid(RecordIndexOf(id) + 1 + k), word(first + k), observer);
            vector_.Setters().SetDoubleValue(uid(RecordIndexOf(id) + 11 + k), word(first + 7 + k), observer);
        }
        return true;
    }
    case 70:
        if (data.size() < 4 * 52)
            return false;
        // Words 37 to 51, the last of the record, go to ids 71 to 85.
        for (uint32_t k = 0; k < 15; ++k)
            vector_.Setters().SetULongValue(uid(71 + k), word(37 + k), observer);
        return true;
    // An index without a layout here is accepted and changes nothing.
    default:
        return true;
    }
}

bool DravikTableDecoders::ApplyTable203Record(NativeID id, ReplyBytes data, ParameterObjectObserver* observer)
{
    if (zkx::NativeIdGroup(id) != ZIV::kGroupTable203 || data.size() < kTable203Size)
        return false;
    const uint8_t* p = data.data();
    const auto put = [&](uint32_t index, uint32_t value) {
        SetULongValueCreated(MakeZivNativeId(ZIV::kGroupTable203, index), value, observer);
    };
    // Walks eight parallel arrays of six, stored one after another; ids advance by tens between
    // arrays and by one within them. For k = 2, byte 26 goes to id 13 and the float at 108 to id
    // 83. Bytes 42 and 43 stand alone between the arrays and follow after the loop.
    for (uint32_t k = 0; k < 6; ++k) {
        put(1 + k, drives::LoadDword(p + 4 * k));
        put(11 + k, p[24 + k]);
        put(21 + k, p[30 + k]);
        put(31 + k, p[36 + k]);
        put(51 + k, p[44 + k]);
        put(61 + k, drives::LoadDword(p + 52 + 4 * k));
        put(71 + k, drives::LoadDword(p + 76 + 4 * k));
        SetDoubleValueCreated(MakeZivNativeId(ZIV::kGroupTable203, 81 + k), drives::LoadFloat(p + 100 + 4 * k),
                              observer);
    }
    put(41, p[42]);
    put(42, p[43]);
    return true;
}

// Splits a reply into 16 pairs of a parameter word and a float. Slot 3 has its word at byte 6 and
// its float at byte 44, stored under ids 4 and 20. The pair is stored for an unused slot too; only
// the copy to the named parameter is skipped.
bool DravikTableDecoders::ApplyCompareValues(NativeID id, ReplyBytes data, ParameterObjectObserver* observer)
{
    if (zkx::NativeIdGroup(id) != ZIV::kGroupCompareValues || data.size() < kCompareSize)
        return false;
    const uint8_t* p = data.data();
    for (uint32_t i = 0; i < kCompareSlots; ++i) {
        const uint16_t word = drives::LoadWord(p + 2 * i);
        const double compared = drives::LoadFloat(p + 32 + 4 * i);
        const NativeID wordId = MakeZivNativeId(ZIV::kGroupCompareValues, i + 1);
        const NativeID valueId = MakeZivNativeId(ZIV::kGroupCompareValues, i + 17);
        vector_.Setters().SetULongValue(wordId, word, observer);
        SetValueWriteLevel(wordId, observer);
        vector_.Setters().SetDoubleValue(valueId, compared, observer);
        SetValueWriteLevel(valueId, observer);
        // An unused slot names no parameter.
        const NativeID parameter = ZIV::MakeParameterId(word);
        if (parameter == 0)
            continue;
        // The named parameter may not have been read yet, so its object is created first. A slot
        // carries one float, which fills both compare properties.
        vector_.Create(parameter, observer);
        vector_.SetProperty(parameter, names::kCompareValue, compared, PropertySetMode::kCreateOrConvert, observer);
        vector_.SetProperty(parameter, names::kCompareValue2, compared, PropertySetMode::kCreateOrConvert, observer);
    }
    return true;
}

} // namespace dravik
