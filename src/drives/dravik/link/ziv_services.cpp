/*
 * Turns the operations on a drive into table exchanges and memory page transfers, and hands back a
 * result code in which 0 is success. Small helpers at the top pack the caller's bytes into a
 * buffer, set its length and pass it to the transport; nearly all later methods are built on them.
 * Partial record writes first read the drive's record, check that its index is the one asked for,
 * and lay only the permitted bytes over it. Writes in several steps stop at the first failure and
 * leave earlier steps in place, so their order matters. Feature bits and the device kind select
 * tables, lengths and start bytes.
 */
#include "drives/dravik/link/ziv_connection.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_crc.h"
#include "drives/dravik/link/ziv_field_text.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "drives/dravik/link/ziv_result.h"
#include "drives/dravik/link/ziv_tables.h"
#include "zk/text_encoding/windows_1252.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cwchar>
#include <iterator>

namespace ZIV {
namespace {

namespace Mem = ZivMemory;

constexpr uint16_t kCommandTable = 3;
// Answered by the firmware loader only.
constexpr uint16_t kFlashRangeTable = 4;
constexpr uint16_t kTable40 = 40;
constexpr uint16_t kTable42 = 42;
constexpr uint16_t kInternalScopeTableKind2 = 80;
constexpr uint16_t kCommandWordTable = 83;
constexpr uint16_t kAnalogTable = 115;
constexpr uint16_t kChronologyTable = 116;
constexpr uint16_t kSelfCommissioningTable = 121;
constexpr uint16_t kErrorAcknowledgeTable = 133;
constexpr uint16_t kStimulationValueTable = 153;
constexpr uint16_t kStimulationInputTable = 154;
constexpr uint16_t kStimulationOutputTable = 155;
constexpr uint16_t kRemoteTable = 186;
constexpr uint16_t kErrorHistoryTable = 196;
constexpr uint16_t kInternalScopeTable = 197;
constexpr uint16_t kTable203 = 203;
constexpr uint16_t kEthernetIpResetTable = 211;
constexpr uint16_t kSimulationTable = 224;
constexpr uint16_t kTftpStatusTable = 225;
constexpr uint16_t kTftpMd5Table = 227;
constexpr uint16_t kDeviceScopeTable = 1;

// Sent as the extra byte behind the record by WriteParameterText, in the place where
// WriteParameterRecord sends the caller's access level.
constexpr uint8_t kParameterTextLevel = 5;
constexpr uint32_t kDeleteHistoryCommand = 10;
constexpr uint32_t kStopSelfCommissioningCommand = 12;
constexpr uint32_t kContinueSelfCommissioningCommand = 13;
constexpr uint32_t kAcknowledgeMultipumpCommand = 14;
// Added to the channel number to form the word that switches a channel on; channel 2 gives 1120.
constexpr uint32_t kRemoteChannelBase = 1118;
constexpr uint8_t kInternalScopeKind = 2;
constexpr size_t kTable40Length = 12;
constexpr size_t kTable203Length = 124;
constexpr size_t kDeviceScopeConfigSize = 8;
constexpr size_t kMaxTextLength = 16;
constexpr uint32_t kTwoFieldMmiRecord = 35;
constexpr uint16_t kNoLabel = 0xFFFF;
// The checksum of a 1 followed by zeros. It belongs to the record that ResetHostName builds and
// has to change together with it.
constexpr uint16_t kResetNameCrc = 0x5001;
constexpr size_t kMaxHostNameLength = 255;

// Bytes of the parameter record a write takes from the caller.
constexpr size_t kLevelsByte = 2;
// Covers the read level in bits 0 to 2 and the write level in bits 3 to 5; the status in bits 6
// and 7 stays as the drive sent it.
constexpr uint8_t kParameterLevelBits = 0x3F;
constexpr uint8_t kMmiReadLevelBits = 0x07;
// Spans both names, bytes 4 to 35. The unit that follows is not part of what a write takes over.
constexpr size_t kTextsBegin = 4;
constexpr size_t kTextsEnd = 36;
constexpr size_t kLimitsBegin = ZivParameterRecord::kLimitLowOffset;
constexpr size_t kValuesBegin = ZivParameterRecord::kValue2Offset;
// Bytes 2 to 51 hold the drive's metadata: levels, texts, unit, limits.
constexpr size_t kMetadataBegin = 2;
// The end is exclusive: byte 52 is the first byte of the values, so a record that holds only an
// index and values still counts as having no metadata.
constexpr size_t kMetadataEnd = 52;

// The slots of the table below adjoin: 36, then 36 + 56 = 92, then 92 + 56 = 148, and the last
// ends at 148 + 60 = 208. The size limits how much of an answer is copied, so it must not reach
// into the next slot.
struct UtilisationSlot {
    zkx::NativeID id;
    uint16_t table;
    size_t offset;
    size_t size;
};
// Each utilisation record's table and its place in the area the drive
// answers.
constexpr UtilisationSlot kUtilisationSlots[] = {
    {dravik::kUtilisationRecordIds[0], 204, 0, 36},
    {dravik::kUtilisationRecordIds[1], 205, 36, 56},
    {dravik::kUtilisationRecordIds[2], 206, 92, 56},
    {dravik::kUtilisationExtendedRecordId, 242, 148, 60},
};

// Copies the bytes from begin up to but not including end, to the same offsets in the other
// record.
void CopyRange(const ZivParameterRecord& from, ZivParameterRecord& to, size_t begin, size_t end)
{
    std::copy(from.bytes + begin, from.bytes + end, to.bytes + begin);
}

// Bits inside the mask come from the source and the others stay. With mask 0x3F, a target of 0xAB
// and a source of 0x11 give 0x80 | 0x11 = 0x91.
void MergeBits(const ZivParameterRecord& from, ZivParameterRecord& to, size_t at, uint8_t mask)
{
    to.bytes[at] = static_cast<uint8_t>((to.bytes[at] & ~mask) | (from.bytes[at] & mask));
}

// A record made from an index alone, never filled from the drive.
bool HasNoMetadata(const ZivParameterRecord& record)
{
    return std::all_of(record.bytes + kMetadataBegin, record.bytes + kMetadataEnd, [](uint8_t b) { return b == 0; });
}

// The label fields are the limits whatever the header says.
bool LabelFits(size_t label, uint16_t length)
{
    return length <= Mem::kNameLabelSizes[label];
}

// Up to four labels; each is cut to its field and the rest of an over-long
// label is skipped up to the next ".".
std::array<std::string, 4> SplitHostName(const std::string& bytes)
{
    // Labels that are not reached stay empty: "a.b" gives "a", "b" and two empty ones. Text behind
    // the fourth label is dropped, and two dots in a row produce an empty label in between.
    std::array<std::string, 4> labels;
    size_t begin = 0;
    for (size_t i = 0; i < labels.size() && begin <= bytes.size(); ++i) {
        size_t end = bytes.find('.', begin);
        if (end == std::string::npos)
            end = bytes.size();
        labels[i] = bytes.substr(begin, std::min(end - begin, Mem::kNameLabelSizes[i]));
        // After the last label this is one past the end of the text, which stops the loop before
        // substr could be called with a start beyond the string.
        begin = end + 1;
    }
    return labels;
}

} // namespace

// ---- helpers

int Connection::ReadFixed(uint16_t table, uint8_t* target, size_t n)
{
    ZivBuffer buffer;
    const int result = ReadTable(table, buffer);
    // The target is touched only after a successful read; the copy's own result is handed on, so a
    // copy that fails is reported as well.
    return result != kZivOk ? result : buffer.CopyOut(target, n);
}

// Layout k (from 1) for an answer of exactly sizes[k - 1] bytes, the last
// layout for one of its size or longer; the area's bytes beyond a shorter
// layout are zeroed.
int Connection::ReadLayouts(uint16_t table, uint8_t* area, std::initializer_list<size_t> sizes, uint32_t& layout)
{
    ZivBuffer buffer;
    const int result = ReadTable(table, buffer);
    if (result != kZivOk)
        return result;
    // The last size must be the largest, because the area is cleared over that many bytes and has
    // to be able to hold them.
    const size_t full = *(sizes.end() - 1);
    uint32_t k = 1;
    for (size_t size : sizes) {
        // With sizes 12, 16 and 24, an answer of 16 bytes is layout 2 and leaves bytes 16 to 23
        // zero, one of 30 bytes is layout 3 cut to 24, and one of 20 bytes matches nothing. On a
        // mismatch neither the area nor the layout is changed.
        if (buffer.length == size || (size == full && buffer.length > full)) {
            std::memset(area, 0, full);
            std::memcpy(area, buffer.data, size);
            layout = k;
            return kZivOk;
        }
        ++k;
    }
    return kZivLengthMismatch;
}

int Connection::WriteBytes(uint16_t table, const uint8_t* bytes, size_t n)
{
    ZivBuffer buffer;
    // A refused copy ends the call here, before the length is narrowed to one byte.
    if (buffer.CopyIn(bytes, n) != kZivOk)
        return kZivLengthMismatch;
    buffer.length = static_cast<uint8_t>(n);
    return WriteTable(table, buffer);
}

// Differs from WriteBytes only in the transport call. The buffer is local, so whatever the
// exchange leaves in it is lost and the caller gets just the result code.
int Connection::ExchangeBytes(uint16_t table, const uint8_t* bytes, size_t n)
{
    ZivBuffer buffer;
    if (buffer.CopyIn(bytes, n) != kZivOk)
        return kZivLengthMismatch;
    buffer.length = static_cast<uint8_t>(n);
    return ExchangeTable(table, buffer);
}

int Connection::ExchangeDword(uint16_t table, uint32_t value)
{
    uint8_t bytes[4];
    drives::StoreDword(bytes, value);
    return ExchangeBytes(table, bytes, sizeof bytes);
}

int Connection::ReadMemory(uint8_t selector, uint32_t address, uint8_t* target, size_t n)
{
    ZivBuffer buffer;
    // Tested before the length is narrowed to one byte and before anything is requested.
    if (n > ZivBuffer::kDataSize)
        return kZivLengthMismatch;
    // The length goes in before the read, since the buffer carries the wanted size to ReadPage.
    // The target stays unchanged if the read fails.
    buffer.length = static_cast<uint8_t>(n);
    int result = ReadPage(selector, address, buffer);
    if (result == kZivOk)
        std::memcpy(target, buffer.data, n);
    return result;
}

int Connection::WriteMemory(uint8_t selector, uint32_t address, const uint8_t* bytes, size_t n)
{
    ZivBuffer buffer;
    if (buffer.CopyIn(bytes, n) != kZivOk)
        return kZivLengthMismatch;
    buffer.length = static_cast<uint8_t>(n);
    return WritePage(selector, address, buffer);
}

// Whole pages, then the rest; the first failure ends the write.
int Connection::WritePages(uint32_t address, const uint8_t* bytes, size_t pages, size_t lastSize)
{
    // Pages written before a failure stay written, so the drive can be left with a mix of new and
    // old bytes; the caller learns this only from the result.
    for (size_t page = 0; page < pages; ++page) {
        const size_t offset = page * Mem::kPageSize;
        const int result = WriteMemory(Mem::kWriteSelector, address + static_cast<uint32_t>(offset), bytes + offset,
                                       Mem::kPageSize);
        if (result != kZivOk)
            return result;
    }
    // The rest follows directly behind the whole pages, so the source must hold pages * kPageSize
    // + lastSize bytes.
    const size_t offset = pages * Mem::kPageSize;
    return WriteMemory(Mem::kWriteSelector, address + static_cast<uint32_t>(offset), bytes + offset, lastSize);
}

// ---- records

int Connection::ReadParameterRecord(uint32_t index, ZivParameterRecord& record)
{
    const int result = QueryRecord(kParameterTable, index, record);
    // A failed read leaves zeros, which IsEmpty does not report as empty and which look like index
    // 0. Callers have to go by the result.
    if (result != kZivOk)
        record.Clear();
    return result;
}

int Connection::ReadMmiRecordChecked(uint32_t index, ZivParameterRecord& record)
{
    // The index is checked before the drive is asked and the record again after it has answered,
    // since the answer itself may be empty or carry a protected index. If that second check fails,
    // the record keeps what was read.
    int result = CheckMmiIndex(index);
    if (result != kZivOk) {
        record.ClearPanelRecord();
        return result;
    }
    result = ReadMmiRecord(index, record);
    return result != kZivOk ? result : CheckMmiRecord(record);
}

int Connection::SendParameterRecord(const ZivParameterRecord& record, uint8_t lastByte)
{
    ZivBuffer buffer;
    buffer.CopyIn(record.bytes, record.kSize);
    // The extra byte sits at offset 60, directly behind the record, which makes the message 61
    // bytes long.
    buffer.data[record.kSize] = lastByte;
    buffer.length = static_cast<uint8_t>(record.kSize + 1);
    return ExchangeTable(kParameterTable, buffer);
}

int Connection::SendMmiRecord(const ZivParameterRecord& record)
{
    // Every panel write in this code passes here, so an empty record or one with index 31 or 32 is
    // turned away before an exchange.
    const int result = CheckMmiRecord(record);
    return result != kZivOk ? result : ExchangeBytes(kMmiTable, record.bytes, record.kSize);
}

int Connection::WriteParameterRecord(const ZivParameterRecord& record, uint8_t accessLevel, int mode,
                                     ZivParameterRecord& sent)
{
    // This comes before the metadata test, so that a record without metadata falls back to writing
    // values for a simulator too.
    if (GetPort().IsSimulator())
        mode = kZivWriteWhole;
    // A record that never held the drive's metadata would blank the drive's
    // names, limits and levels: only its values go.
    if (mode == kZivWriteWhole && HasNoMetadata(record))
        mode = kZivWriteValues;
    if (mode == kZivWriteWhole) {
        sent = record;
    } else {
        // The drive's current record is the base, and the caller's bytes are laid over it, so
        // fields outside the chosen mode keep what the drive holds.
        const uint32_t index = record.GetIndex();
        int result = ReadParameterRecord(index, sent);
        if (result != kZivOk)
            return result;
        // Without this check the values could be merged into a different record and sent back
        // under that record's index.
        if (sent.GetIndex() != index)
            return kZivOtherRecordIndex;
        // Takes bytes 52 to 59, so both values go, not only the one at offset 56. A mode other
        // than whole or levels ends with just this step.
        CopyRange(record, sent, kValuesBegin, ZivParameterRecord::kSize);
        if (mode == kZivWriteLevels) {
            MergeBits(record, sent, kLevelsByte, kParameterLevelBits);
            // Texts and limits are taken over only for the ids with two texts, and only in the
            // levels mode; for other parameters the drive's own are sent back.
            if (IsTwoTextParameterId(MakeParameterId(index))) {
                CopyRange(record, sent, kTextsBegin, kTextsEnd);
                CopyRange(record, sent, kLimitsBegin, kValuesBegin);
            }
        }
    }
    return SendParameterRecord(sent, accessLevel);
}

int Connection::WriteMmiRecord(const ZivParameterRecord& record, int mode, ZivParameterRecord& sent)
{
    if (GetPort().IsSimulator())
        mode = kZivWriteWhole;
    // Unlike the parameter write there is no values-only mode: a mode that is neither whole nor
    // levels is refused before anything is sent.
    if (mode == kZivWriteWhole) {
        sent = record;
    } else if (mode == kZivWriteLevels) {
        const uint32_t index = record.GetIndex();
        const int result = ReadMmiRecordChecked(index, sent);
        if (result != kZivOk)
            return result;
        if (sent.GetIndex() != index)
            return kZivOtherRecordIndex;
        // Only the read level is taken from the caller; texts, limits and values go back as they
        // were read.
        MergeBits(record, sent, kLevelsByte, kMmiReadLevelBits);
    } else {
        return kZivUnsupportedWriteMode;
    }
    return SendMmiRecord(sent);
}

int Connection::WriteParameterText(uint32_t index, std::wstring_view text, ZivParameterRecord* sent)
{
    // A text of 17 characters is refused rather than cut, and this happens before the drive is
    // asked.
    if (text.size() > kMaxTextLength)
        return kZivLengthMismatch;
    ZivParameterRecord record;
    const int result = ReadParameterRecord(index, record);
    if (result != kZivOk)
        return result;
    if (record.GetIndex() != index)
        return kZivOtherRecordIndex;
    record.SetFirstText(text);
    // Filled before the record is sent, so it holds the intended record even if sending then
    // fails.
    if (sent != nullptr)
        *sent = record;
    return SendParameterRecord(record, kParameterTextLevel);
}

int Connection::WriteMmiText(uint32_t index, std::wstring_view text, ZivParameterRecord* sent)
{
    if (text.size() > kMaxTextLength)
        return kZivLengthMismatch;
    ZivParameterRecord record;
    const int result = ReadMmiRecordChecked(index, record);
    if (result != kZivOk)
        return result;
    if (record.GetIndex() != index)
        return kZivOtherRecordIndex;
    record.SetFirstText(text);
    // Record 35 carries the text in both name fields, so they are changed together.
    if (index == kTwoFieldMmiRecord)
        record.SetSecondText(text);
    if (sent != nullptr)
        *sent = record;
    return SendMmiRecord(record);
}

// ---- values of whole tables

int Connection::ReadInputs(ZivInputs& inputs, uint32_t& layout)
{
    // A 16-byte answer is reported as layout 1, one of 24 bytes or more as layout 2.
    return ReadLayouts(kInputsTable, inputs.bytes, {16, 24}, layout);
}

int Connection::ReadOperatingData(ZivOperatingData& data, uint32_t& layout)
{
    return ReadLayouts(kOperatingDataTable, data.bytes, {24, 28}, layout);
}

int Connection::ReadOutputs(bool useTable187, uint32_t& outputs)
{
    uint8_t bytes[4];
    // The feature-dependent choice is the caller's: one table holds a word with a bit per output,
    // the other a byte per output. Both answers have four bytes.
    const int result = ReadFixed(useTable187 ? kOutputWordTable : kOutputBytesTable, bytes, sizeof bytes);
    if (result != kZivOk)
        return result;
    if (useTable187) {
        outputs = drives::LoadDword(bytes);
    } else {
        outputs = 0;
        for (unsigned n = 0; n < 4; ++n) {
            // Any non-zero byte sets its bit, so the bytes 0, 1, 0, 5 give bits 1 and 3, or 10.
            // This makes both tables look alike to the caller, though the byte table can fill only
            // the lowest four bits.
            if (bytes[n] != 0)
                outputs |= 1u << n;
        }
    }
    return kZivOk;
}

int Connection::ReadAnalogInfo(ZivAnalogInfo& info, uint32_t& layout)
{
    return ReadLayouts(kAnalogTable, info.bytes, {12, 16, 24}, layout);
}

int Connection::ReadVoltages(ZivVoltages& voltages)
{
    return ReadFixed(kVoltagesTable, voltages.bytes, voltages.kSize);
}

int Connection::ReadTable116(uint8_t entry, ZivErrorChronologyEntry& values)
{
    constexpr size_t kBaseSize = 48;
    // Decides between 48 bytes, which are twelve values, and the full 64 bytes with sixteen.
    const bool extended = features_.Has(kFeatureTable116Extended);
    ZivBuffer buffer;
    buffer.length = 1;
    buffer.data[0] = entry;
    int result = QueryTable(kChronologyTable, buffer);
    // Cleared before the copy so that the shorter form leaves zeros behind its 48 bytes, whatever
    // the caller passed in.
    values.Clear();
    if (result == kZivOk)
        result = buffer.CopyOut(values.bytes, extended ? values.kSize : kBaseSize);
    if (result != kZivOk) {
        values.Clear();
        return result;
    }
    // Older drives lack the last four values; the count reads 1.
    if (!extended)
        drives::StoreDword(values.bytes + 60, 1);
    return kZivOk;
}

int Connection::ReadVersionGroup(ZivVersionRecord& record, uint32_t& layout)
{
    return ReadVersionInfo(record, layout);
}

int Connection::ReadTable19Block(ZivErrorCounters& counters)
{
    uint8_t bytes[2 * Mem::kPageSize];
    // The counters span two pages, which are fetched one after the other. The caller's array is
    // filled only when both have arrived, so a failure never mixes new counters with old ones.
    int result = ReadMemory(Mem::kReadSelector, Mem::kErrorCounters, bytes, Mem::kPageSize);
    if (result == kZivOk)
        result = ReadMemory(Mem::kReadSelector, Mem::kErrorCounters + Mem::kPageSize, bytes + Mem::kPageSize,
                            Mem::kPageSize);
    if (result != kZivOk)
        return result;
    // Each counter is a 16-bit word, so counter i starts at byte 2 * i.
    for (size_t i = 0; i < counters.size(); ++i)
        counters[i] = drives::LoadWord(bytes + 2 * i);
    return kZivOk;
}

int Connection::ReadTableValue(uint16_t table, uint32_t& value)
{
    uint8_t bytes[4];
    const int result = ReadFixed(table, bytes, sizeof bytes);
    if (result == kZivOk)
        value = drives::LoadDword(bytes);
    return result;
}

int Connection::ReadTableFloat(uint16_t table, double& value)
{
    uint32_t raw = 0;
    const int result = ReadTableValue(table, raw);
    // The bits are reinterpreted, not converted: raw 0x3F800000 gives 1.0 and not 1065353216.
    if (result == kZivOk)
        value = std::bit_cast<float>(raw);
    return result;
}

int Connection::ReadTableSignedValue(uint16_t table, int32_t& value)
{
    uint32_t raw = 0;
    const int result = ReadTableValue(table, raw);
    if (result == kZivOk)
        value = static_cast<int32_t>(raw);
    return result;
}

int Connection::ReadTableByte(uint16_t table, uint8_t& value)
{
    return ReadFixed(table, &value, 1);
}

int Connection::ReadStoState(uint32_t& state)
{
    return ReadTableValue(kStoTable, state);
}

int Connection::ReadTable40(ZivBuffer& answer)
{
    answer.Clear();
    // The wanted length is set after clearing and before the read; ReadTable42 leaves it as Clear
    // does.
    answer.length = kTable40Length;
    return ReadTable(kTable40, answer);
}

int Connection::ReadTable42(ZivBuffer& answer)
{
    answer.Clear();
    return ReadTable(kTable42, answer);
}

int Connection::ReadTable203(ZivBuffer& answer)
{
    answer.Clear();
    answer.length = kTable203Length;
    return ReadTable(kTable203, answer);
}

int Connection::ReadIotData(zkx::NativeID id, ZivUtilisationArea& area)
{
    const auto slot = std::find_if(std::begin(kUtilisationSlots), std::end(kUtilisationSlots),
                                   [id](const UtilisationSlot& s) { return s.id == id; });
    // An unknown id ends here without any request to the drive.
    if (slot == std::end(kUtilisationSlots))
        return kZivUnknownUtilisationId;
    ZivBuffer buffer;
    const int result = ReadTable(slot->table, buffer);
    // A longer answer is cut to its slot, so it cannot run into the next record's place. A shorter
    // one leaves the rest of the slot as it was, because the area is not cleared here.
    if (result == kZivOk)
        std::memcpy(area.bytes + slot->offset, buffer.data, std::min<size_t>(buffer.length, slot->size));
    return result;
}

// ---- memory

int Connection::ReadMacAddress(std::wstring& text)
{
    uint8_t bytes[Mem::kMacPageSize];
    const int result = ReadMemory(Mem::kReadSelector, Mem::kMacAddress, bytes, sizeof bytes);
    if (result != kZivOk) {
        // The text is well formed even on failure, so the result has to be checked to tell a real
        // address from this filler.
        text = L"FF:FF:FF:FF:FF:FF";
        return result;
    }
    // Six pairs of digits and five colons make 17 characters, plus the terminator.
    wchar_t formatted[18];
    std::swprintf(formatted, std::size(formatted), L"%02X:%02X:%02X:%02X:%02X:%02X", bytes[0], bytes[1], bytes[2],
                  bytes[3], bytes[4], bytes[5]);
    text = formatted;
    return kZivOk;
}

int Connection::ReadPulseMap(ZivPulseMap& map)
{
    // Read whole or not at all: a lost page must not pass as the old bytes.
    ZivPulseMap read;
    int result = kZivOk;
    // The loop runs one step beyond the count of whole pages to fetch the rest, and stops as soon
    // as a page fails.
    for (size_t page = 0; page <= Mem::kPulseMapPages && result == kZivOk; ++page) {
        const size_t offset = page * Mem::kPageSize;
        // Gives a full page except on the last step, where only the remainder of the map is left.
        const size_t n = std::min(Mem::kPageSize, read.kSize - offset);
        result = ReadMemory(Mem::kReadSelector, Mem::kPulseMap + static_cast<uint32_t>(offset), read.bytes + offset,
                            n);
    }
    if (result == kZivOk)
        map = read;
    return result;
}

int Connection::WritePulseMap(const ZivPulseMap& map)
{
    // The last size is what remains after the whole pages, the same split that ReadPulseMap uses.
    return WritePages(Mem::kPulseMap, map.bytes, Mem::kPulseMapPages,
                      map.kSize - Mem::kPulseMapPages * Mem::kPageSize);
}

int Connection::ReadLutHeader(ZivLookupTableHeader& header)
{
    const int result = ReadMemory(Mem::kReadSelector, Mem::kLutHeader, header.bytes, header.kSize);
    if (result != kZivOk) {
        header.Clear();
        return result;
    }
    // A dword of 64 or more at offset 8 is taken to mean that no table is stored. The call still
    // succeeds; the zeroed first dword and a name starting with "NoLUT" tell the caller.
    if (drives::LoadDword(header.bytes + 8) >= 64) {
        drives::StoreDword(header.bytes, 0);
        std::memcpy(header.bytes + header.kNameOffset, "NoLUT", 5);
    }
    return kZivOk;
}

int Connection::ReadLutPages(uint32_t address, ZivLookupTable& table)
{
    for (size_t page = 0; page < Mem::kLutDataPages; ++page) {
        const uint32_t at = address + static_cast<uint32_t>(page * Mem::kPageSize);
        // The address is turned into an offset within the table by subtracting the start of the
        // area, so it must not lie below kLutArea. Pages copied before a failure remain until
        // ReadLutData clears the table.
        const int result = ReadMemory(Mem::kReadSelector, at, table.bytes + (at - Mem::kLutArea), Mem::kPageSize);
        if (result != kZivOk)
            return result;
    }
    return kZivOk;
}

int Connection::ReadLutData(uint32_t index, ZivLookupTable& table)
{
    int result = kZivOk;
    // The two dwords at the head of the area: index 81 is at offset 0 and index 82 at offset 4.
    if (index == 81 || index == 82) {
        const uint32_t offset = (index - 81) * 4;
        result = ReadMemory(Mem::kReadSelector, Mem::kLutArea + offset, table.bytes + offset, 4);
    } else if (index <= 78) {
        // Ten indexes share a block: 34 falls into block 3, is read and not copied, while 30 reads
        // the same block and copies it. AddLutDataIds accordingly lists just the multiples of ten
        // from 0 to 70, along with 81, 82, 100 and 400.
        const size_t block = index / 10;
        // The 8 bytes in front are the two dwords for indexes 81 and 82.
        const size_t offset = 8 + Mem::kLutBlockSize * block;
        uint8_t bytes[Mem::kLutBlockSize];
        result = ReadMemory(Mem::kReadSelector, Mem::kLutBlocks + static_cast<uint32_t>(Mem::kLutBlockSize * block),
                            bytes, sizeof bytes);
        // The other indexes of a block are read with it and need no copy.
        if (result == kZivOk && index % 10 == 0)
            std::memcpy(table.bytes + offset, bytes, sizeof bytes);
    } else if (index == 100 || index == 400) {
        result = ReadLutPages(index == 100 ? Mem::kLutData100 : Mem::kLutData400, table);
    } else {
        return kZivUndefinedError;
    }
    // A failure wipes the whole table, including parts that earlier calls had filled, so the
    // caller has to read all the indexes again.
    if (result != kZivOk)
        table.Clear();
    return result;
}

int Connection::WriteLut(const ZivLookupTableHeader& header, const ZivLookupTable& table)
{
    // Header and table go out as one run of 32 + 2312 = 2344 bytes starting at the header's
    // address, so the table lands directly behind the header.
    uint8_t bytes[ZivLookupTableHeader::kSize + ZivLookupTable::kSize];
    std::memcpy(bytes, header.bytes, header.kSize);
    std::memcpy(bytes + header.kSize, table.bytes, table.kSize);
    return WritePages(Mem::kLutHeader, bytes, Mem::kLutWritePages, sizeof bytes - Mem::kLutWritePages * Mem::kPageSize);
}

// ---- the drive's network name

int Connection::ReadDefaultHostName(std::wstring& name)
{
    uint8_t record[Mem::kDefaultNameSize];
    const int result = ReadMemory(Mem::kWriteSelector, Mem::kDefaultName, record, sizeof record);
    if (result != kZivOk)
        return result;
    const uint8_t length = record[2];
    // The record holds a checksum word, a length byte and the text. The checksum covers everything
    // from the length byte on. The stored text is used only if the drive has the feature, the
    // checksum matches and the length is within 1 and the field's size; otherwise the built-in
    // name is returned, still as a success.
    if (features_.Has(kFeatureDefaultNameCrc) &&
        ZivCrcMatches(record + 2, sizeof record - 2, drives::LoadWord(record)) && length >= 1 &&
        length <= Mem::kDefaultNameTextSize)
        name = FieldToText(record + 3, Mem::kDefaultNameTextSize);
    else
        name = kZivDefaultHostName;
    return kZivOk;
}

int Connection::ReadHostName(std::wstring& name)
{
    uint8_t header[Mem::kNameHeaderSize];
    // The header has four pairs, one per label, each a length word followed by a checksum word;
    // pair i starts at byte 4 * i.
    int result = ReadMemory(Mem::kWriteSelector, Mem::kNameHeader, header, sizeof header);
    if (result != kZivOk)
        return result;
    name.clear();
    // This also catches the mark 0xFFFF in the first length, which WriteHostName stores when the
    // first label is empty.
    if (drives::LoadWord(header) > Mem::kNameLabelSizes[0])
        return ReadDefaultHostName(name);
    // The name is put together here, so a failed label read leaves the caller with the cleared
    // name and never with half of one.
    std::wstring text;
    for (size_t i = 0; i < 4; ++i) {
        const uint16_t length = drives::LoadWord(header + 4 * i);
        const uint16_t crc = drives::LoadWord(header + 4 * i + 2);
        // Must be tested before LabelFits: the mark 0xFFFF is larger than any field and would
        // otherwise turn a name with fewer than four labels into the default.
        if (i > 0 && length == kNoLabel)
            break;
        if (length == 0)
            continue;
        // A length beyond the label's field is as corrupt as a wrong CRC.
        if (!LabelFits(i, length))
            return ReadDefaultHostName(name);
        // Has to be at least as large as the biggest entry of kNameLabelSizes, since LabelFits is
        // the only limit on the length read into it.
        uint8_t label[64];
        result = ReadMemory(Mem::kWriteSelector, Mem::kNameLabels[i], label, length);
        if (result != kZivOk)
            return result;
        // With the feature a wrong checksum leads to the drive's default name record. Without it
        // the checksum is not compared; only the mark 0xFFFF in its place counts, and then the
        // built-in name is used without a further read.
        if (features_.Has(kFeatureProfinetLabelCrc)) {
            if (!ZivCrcMatches(label, length, crc))
                return ReadDefaultHostName(name);
        } else if (crc == kNoLabel) {
            name = kZivDefaultHostName;
            return kZivOk;
        }
        if (i > 0)
            text += L'.';
        text += FieldToText(label, length);
    }
    name = text.substr(0, kMaxHostNameLength);
    return kZivOk;
}

int Connection::ResetHostName()
{
    // The record is all zeros but for the length 1 and its fixed checksum, so it passes the
    // checksum test when read back.
    uint8_t record[Mem::kDefaultNameSize] = {};
    drives::StoreWord(record, kResetNameCrc);
    record[2] = 1;
    int result = WriteMemory(Mem::kWriteSelector, Mem::kDefaultName, record, sizeof record);
    if (result != kZivOk)
        return result;
    const uint8_t header[Mem::kNameHeaderSize] = {};
    // Reached only if the default record was written; otherwise the header in the drive stays as
    // it was.
    return WriteMemory(Mem::kWriteSelector, Mem::kNameHeader, header, sizeof header);
}

int Connection::WriteHostName(std::wstring_view text)
{
    // Encoding to one byte per character comes first, because the field sizes and the checksums
    // count bytes.
    const std::array<std::string, 4> labels = SplitHostName(zk::EncodeWindows1252(text));
    uint8_t header[Mem::kNameHeaderSize];
    for (size_t i = 0; i < labels.size(); ++i) {
        const std::string& label = labels[i];
        uint8_t* pair = header + 4 * i;
        // An empty label is marked with 0xFFFF in both words, and its text in the drive is not
        // touched.
        if (label.empty()) {
            drives::StoreWord(pair, kNoLabel);
            drives::StoreWord(pair + 2, kNoLabel);
            // An empty first label also resets the default name record. ResetHostName writes a
            // zero header as well, which the final write of this method then replaces.
            if (i == 0) {
                const int result = ResetHostName();
                if (result != kZivOk)
                    return result;
            }
            continue;
        }
        const auto* bytes = reinterpret_cast<const uint8_t*>(label.data());
        drives::StoreWord(pair, static_cast<uint16_t>(label.size()));
        drives::StoreWord(pair + 2, ZivCrc16(bytes, label.size()));
        const int result = WriteMemory(Mem::kWriteSelector, Mem::kNameLabels[i], bytes, label.size());
        if (result != kZivOk)
            return result;
    }
    // Last, so a name cut short reads back as the default, not as a new one.
    return WriteMemory(Mem::kWriteSelector, Mem::kNameHeader, header, sizeof header);
}

// ---- commands

int Connection::AcknowledgeError()
{
    const uint8_t one = 1;
    return WriteBytes(kErrorAcknowledgeTable, &one, 1);
}

int Connection::DeleteErrorHistory(int mode)
{
    // Mode 1 sends the delete command to the general command table; any other mode writes a single
    // 1 to the history's own table.
    if (mode == 1) {
        uint8_t bytes[4];
        drives::StoreDword(bytes, kDeleteHistoryCommand);
        return WriteBytes(kCommandWordTable, bytes, sizeof bytes);
    }
    const uint8_t one = 1;
    return WriteBytes(kErrorHistoryTable, &one, 1);
}

int Connection::ResetEthernetIpParameters()
{
    const uint8_t one = 1;
    return WriteBytes(kEthernetIpResetTable, &one, 1);
}

int Connection::StartSelfCommissioning()
{
    uint8_t start = 0xAA;
    // The 0xAC feature is asked first, so it wins when both are set; with neither, 0xAA is sent.
    if (features_.Has(kFeatureSelfCommissioningAC))
        start = 0xAC;
    else if (features_.Has(kFeatureSelfCommissioningAB))
        start = 0xAB;
    return ExchangeBytes(kSelfCommissioningTable, &start, 1);
}

int Connection::StopSelfCommissioning()
{
    return ExchangeDword(kCommandWordTable, kStopSelfCommissioningCommand);
}

int Connection::ContinueSelfCommissioning()
{
    return ExchangeDword(kCommandWordTable, kContinueSelfCommissioningCommand);
}

int Connection::AcknowledgeMultipumpErrors()
{
    return ExchangeDword(kCommandWordTable, kAcknowledgeMultipumpCommand);
}

int Connection::InitSimulation()
{
    const uint8_t start = 0xAA;
    return ExchangeBytes(kSimulationTable, &start, 1);
}

int Connection::ResetSimulation()
{
    // Ends the simulation on the table where 0xAA starts it. On the self-commissioning table the
    // same byte 0xAB can be a start.
    const uint8_t end = 0xAB;
    return ExchangeBytes(kSimulationTable, &end, 1);
}

// The float travels as its four little-endian bytes. SendSetpoint uses this too, because a
// setpoint has the same form.
int Connection::WriteSimulationValue(uint16_t table, float value)
{
    uint8_t bytes[4];
    drives::StoreFloat(bytes, value);
    return WriteBytes(table, bytes, sizeof bytes);
}

int Connection::WriteIoStimulation(std::span<const uint8_t> inputs, std::span<const uint8_t> outputs, uint32_t value)
{
    // Both sizes are checked before the first write, so a short list changes nothing in the drive.
    // Longer lists are accepted and their surplus is ignored.
    if (inputs.size() < std::tuple_size_v<ZivStimulationInputs> ||
        outputs.size() < std::tuple_size_v<ZivStimulationOutputs>)
        return kZivLengthMismatch;
    // Inputs, outputs and value go in this order, each only after the one before succeeded; a
    // failure does not undo the earlier steps.
    int result = WriteBytes(kStimulationInputTable, inputs.data(), std::tuple_size_v<ZivStimulationInputs>);
    if (result == kZivOk)
        result = WriteBytes(kStimulationOutputTable, outputs.data(), std::tuple_size_v<ZivStimulationOutputs>);
    if (result == kZivOk)
        result = ExchangeDword(kStimulationValueTable, value);
    return result;
}

int Connection::SendTftpStatus(uint8_t status)
{
    return ExchangeBytes(kTftpStatusTable, &status, 1);
}

int Connection::SendTftpMd5Checksum(const ZivMd5Digest& digest)
{
    return ExchangeBytes(kTftpMd5Table, digest.data(), digest.size());
}

int Connection::SendSetpoint(float value)
{
    return WriteSimulationValue(kSetpointTable, value);
}

int Connection::SendRemoteOnOff(uint32_t channel, bool on)
{
    uint8_t bytes[4];
    // Switching off writes 0 whatever the channel, so the drive is not told which channel was
    // meant.
    drives::StoreDword(bytes, on ? kRemoteChannelBase + channel : 0);
    return WriteBytes(kRemoteTable, bytes, sizeof bytes);
}

int Connection::PollDeviceScope(ZivBuffer& answer)
{
    answer.Clear();
    return QueryTable(kDeviceScopeTable, answer);
}

int Connection::StartDeviceScope(std::span<const uint8_t> configuration)
{
    uint8_t bytes[kDeviceScopeConfigSize] = {};
    // A shorter configuration is filled up with zeros and a longer one cut, so 8 bytes are sent in
    // either case.
    std::copy_n(configuration.begin(), std::min(configuration.size(), kDeviceScopeConfigSize), bytes);
    return ExchangeBytes(kDeviceScopeTable, bytes, sizeof bytes);
}

// Reading the state and configuring both get their table here, so they cannot end up on different
// ones.
uint16_t Connection::InternalScopeTable() const
{
    return GetDeviceKind() == kInternalScopeKind ? kInternalScopeTableKind2 : kInternalScopeTable;
}

int Connection::ReadInternalScopeState(ZivBuffer& answer)
{
    answer.Clear();
    return QueryTable(InternalScopeTable(), answer);
}

int Connection::ConfigureInternalScope(std::span<const uint8_t> settings)
{
    return ExchangeBytes(InternalScopeTable(), settings.data(), settings.size());
}

int Connection::ReadInternalScopeData(uint32_t address, ZivBuffer& buffer)
{
    // The caller's buffer is passed on as it is, including its length, whereas ReadMemory sets the
    // length itself.
    return ReadPage(Mem::kScopeSelector, address, buffer);
}

int Connection::SendCommand(uint8_t command)
{
    const int result = WriteBytes(kCommandTable, &command, 1);
    // The drive restarts: the next request has to log in anew.
    if (result == kZivOk && (command == 0x80 || command == 0xC0 || command == 0xC2))
        Close();
    return result;
}

int Connection::WriteFlashRecord(uint32_t address, const ZivBuffer& bytes, bool verify)
{
    // The write works on a copy, which keeps the caller's bytes intact for the comparison below.
    ZivBuffer buffer = bytes;
    int result = WritePage(Mem::kFlashSelector, address, buffer);
    if (result != kZivOk || !verify)
        return result;
    ZivBuffer readBack;
    // The read-back asks for exactly as many bytes as were written, so that both buffers can be
    // equal.
    readBack.length = bytes.length;
    result = ReadPage(Mem::kFlashSelector, address, readBack);
    if (result != kZivOk)
        return result;
    // The braces bring both outcomes to int, since the two constants need not belong to the same
    // enumeration.
    return readBack.Equals(bytes) ? int{kZivOk} : int{kZivVerifyMismatch};
}

int Connection::ReadFlashRange(uint32_t& first, uint32_t& end)
{
    uint8_t bytes[8];
    const int result = ReadFixed(kFlashRangeTable, bytes, sizeof bytes);
    // Both limits are set together and only on success: the first dword is the start and the
    // second the end.
    if (result == kZivOk) {
        first = drives::LoadDword(bytes);
        end = drives::LoadDword(bytes + 4);
    }
    return result;
}

} // namespace ZIV
