// number-check: home. The simulated signal tables' ids sit beside the layouts
// they are encoded in, the mirror of the input and output decoders.

#include "drives/dravik/simulator/dravik_simulator_image.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/decoders/dravik_parameter_records.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/dravik_value_codecs.h"
#include "drives/dravik/link/ziv_device_kind.h"
#include "drives/dravik/link/ziv_field_text.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "drives/dravik/link/ziv_services.h"
#include "drives/dravik/link/ziv_tables.h"
#include "model/parameter_attribute_names.h"
#include "zk/bytes/narrow_text.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace dravik {
namespace {

namespace names = zkx::ParameterAttributeNames;
using Bytes = DravikSimulatorImage::Bytes;
using ZIV::ZivParameterRecord;

constexpr uint32_t kIndexMask = 0x3FF;

constexpr size_t kErrorCounterPagesSize = 2 * ZIV::ZivMemory::kPageSize;

// Any id of its group reads the address; the document keeps the one its read list names.
constexpr size_t kMacAddressBytes = 6;
// A file that never met a drive holds no address: the emulator's default drive has this one.
constexpr uint8_t kSimulatedMacAddress[kMacAddressBytes] = {0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};

// The number form of a group whose values are one table each; kNone for the
// other groups.
ZIV::NumberForm SingleValueForm(uint16_t group)
{
    const ZIV::GroupCodec* codec = ZIV::FindGroupCodec(group);
    return codec != nullptr && codec->form == ZIV::ValueForm::kNumber ? codec->number : ZIV::NumberForm::kNone;
}

// The table holds 4 bytes whatever the value's form: a byte table answers
// its first.
Bytes SingleValueBytes(const DravikParameterObjectVector& vector, zkx::NativeID id, ZIV::NumberForm form)
{
    Bytes bytes(4);
    switch (form) {
    case ZIV::NumberForm::kFloat: {
        const std::wstring_view key = ZIV::IsScaledAnalogValue(id) && vector.HasProperty(id, names::kUnscaledValue)
                                          ? names::kUnscaledValue
                                          : zkx::kValueKey;
        drives::StoreFloat(bytes.data(), static_cast<float>(vector.GetDouble(id, key, 0.0)));
        break;
    }
    case ZIV::NumberForm::kDword:
    case ZIV::NumberForm::kByte:
        drives::StoreDword(bytes.data(), vector.GetULong(id, zkx::kValueKey, 0));
        break;
    case ZIV::NumberForm::kSignedDword:
        drives::StoreDword(bytes.data(), static_cast<uint32_t>(vector.GetLong(id, zkx::kValueKey, 0)));
        break;
    case ZIV::NumberForm::kNone:
        break;
    }
    return bytes;
}

// A signal that is one bit of a word.
struct BitOfWord {
    zkx::NativeID id;
    unsigned bit;
};

uint32_t WordOfBits(const DravikParameterObjectVector& vector, std::span<const BitOfWord> bits)
{
    uint32_t word = 0;
    for (const BitOfWord& b : bits) {
        if (vector.GetBool(b.id, zkx::kValueKey, false))
            word |= 1u << b.bit;
    }
    return word;
}

void StoreValueFloat(const DravikParameterObjectVector& vector, zkx::NativeID id, uint8_t* at)
{
    drives::StoreFloat(at, static_cast<float>(vector.GetDouble(id, zkx::kValueKey, 0.0)));
}

Bytes Inputs(const DravikParameterObjectVector& vector)
{
    constexpr BitOfWord kBits[] = {{0x30001, 0}, {0x30002, 1}, {0x30003, 2},  {0x30004, 3},  {0x30005, 4},
                                   {0x30007, 6}, {0x30008, 7}, {0x3000F, 14}, {0x30010, 15}};
    constexpr uint32_t kCodeShift = 8;
    constexpr uint32_t kCodeMask = 0x3F;
    uint32_t word = WordOfBits(vector, kBits);
    word |= (vector.GetULong(0x30009, zkx::kValueKey, 0) & kCodeMask) << kCodeShift;
    Bytes bytes(ZIV::ZivInputs::kSize);
    drives::StoreDword(bytes.data(), word);
    StoreValueFloat(vector, 0x30023, &bytes[4]);
    StoreValueFloat(vector, 0x30021, &bytes[8]);
    StoreValueFloat(vector, 0x30022, &bytes[12]);
    StoreValueFloat(vector, 0x30024, &bytes[16]);
    return bytes;
}

uint32_t OutputWord(const DravikParameterObjectVector& vector)
{
    constexpr BitOfWord kBits[] = {{0x80001, 0}, {0x80002, 1}, {0x80003, 2}, {0x80004, 3},
                                   {0x80005, 4}, {0x80006, 5}, {0x80007, 6}};
    return WordOfBits(vector, kBits);
}

// The older table: one byte for each of the first four outputs.
Bytes OutputBytes(uint32_t word)
{
    Bytes bytes(4);
    for (unsigned n = 0; n < bytes.size(); ++n)
        bytes[n] = static_cast<uint8_t>(word >> n & 1u);
    return bytes;
}

Bytes Dword(uint32_t value)
{
    Bytes bytes(4);
    drives::StoreDword(bytes.data(), value);
    return bytes;
}

Bytes Voltages(const DravikParameterObjectVector& vector)
{
    Bytes bytes(ZIV::ZivVoltages::kSize);
    StoreValueFloat(vector, 0xA0001, &bytes[0]);
    StoreValueFloat(vector, 0xA0002, &bytes[4]);
    StoreValueFloat(vector, 0xA0003, &bytes[8]);
    return bytes;
}

// Both channels of either pair set the bit of their channel.
uint32_t SafeTorqueOffWord(const DravikParameterObjectVector& vector)
{
    const auto on = [&](zkx::NativeID id) { return vector.GetBool(id, zkx::kValueKey, false); };
    uint32_t word = 0;
    if (on(0x150011) || on(0x150013))
        word |= 1u << 16;
    if (on(0x150012) || on(0x150014))
        word |= 1u << 17;
    return word;
}

// The nibble a text character stands for: a digit, or for the first place of
// a version a lower-case letter from "a"; "X" and anything else 0xF.
uint8_t Nibble(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return static_cast<uint8_t>(c - L'0');
    if (c >= L'a' && c <= L'f')
        return static_cast<uint8_t>(0xA + (c - L'a'));
    return 0xF;
}

// Digits two to a byte, as far as the text goes; the rest stays zero.
void StoreBcdDigits(std::wstring_view digits, uint8_t* at, size_t bytes)
{
    for (size_t i = 0; i < bytes && 2 * i < digits.size(); ++i) {
        const uint8_t high = Nibble(digits[2 * i]);
        const uint8_t low = 2 * i + 1 < digits.size() ? Nibble(digits[2 * i + 1]) : 0;
        at[i] = static_cast<uint8_t>(high << 4 | low);
    }
}

// "01.23" as the bytes 0x01 0x23; "b2.07" as 0xB2 0x07.
void StoreVersion(std::wstring_view text, uint8_t* at)
{
    const size_t dot = text.find(L'.');
    if (dot == std::wstring_view::npos)
        return;
    StoreBcdDigits(text.substr(0, dot), at, 1);
    StoreBcdDigits(text.substr(dot + 1), at + 1, 1);
}

// The number as decimal digits, two to a byte, right-aligned in the bytes.
void StoreBcdNumber(uint32_t number, uint8_t* at, size_t bytes)
{
    std::wstring digits = std::to_wstring(number);
    if (digits.size() > 2 * bytes)
        return;
    digits.insert(0, 2 * bytes - digits.size(), L'0');
    StoreBcdDigits(digits, at, bytes);
}

uint8_t DeviceKindByte(const std::wstring& text)
{
    constexpr uint8_t kUnknownKind = 0;
    constexpr uint8_t kLastKind = 5;
    for (uint8_t kind = 1; kind <= kLastKind; ++kind) {
        if (ZIV::GetDeviceKindText(kind) == text)
            return kind;
    }
    return kUnknownKind;
}

Bytes Identification(const DravikParameterObjectVector& vector)
{
    const auto text = [&](zkx::NativeID id) { return vector.GetString(id, zkx::kValueKey, std::wstring()); };
    const auto id = [](uint16_t index) { return zkx::MakeNativeId(ZIV::kGroupIdentification, index); };
    constexpr size_t kSerialFirst = 5;
    constexpr size_t kSerialSecond = 8;
    Bytes bytes(ZIV::ZivIdentificationRecord::kSize);
    StoreVersion(text(zkx::kHardwareVersionId), &bytes[0]);
    StoreVersion(text(id(2)), &bytes[2]);
    StoreVersion(text(zkx::kParameterVersionId), &bytes[4]);
    StoreBcdDigits(text(id(4)), &bytes[6], 1);
    StoreBcdDigits(text(id(5)), &bytes[7], 4);
    const std::wstring serial = text(kSerialNumberId);
    ZIV::CopyToCharBuffer(std::wstring_view(serial).substr(0, kSerialFirst), &bytes[11], kSerialFirst);
    ZIV::CopyToCharBuffer(serial.size() > kSerialFirst ? std::wstring_view(serial).substr(kSerialFirst) : L"",
                          &bytes[16], kSerialSecond);
    bytes[28] = DeviceKindByte(text(kDeviceTypeTextId));
    StoreBcdNumber(vector.GetULong(id(8), zkx::kValueKey, 0), &bytes[29], 2);
    StoreBcdNumber(vector.GetULong(id(9), zkx::kValueKey, 0), &bytes[31], 1);
    return bytes;
}

// A version word keeps its minor byte first.
void StoreVersionWord(std::wstring_view text, uint8_t* at)
{
    uint8_t version[2] = {};
    StoreVersion(text, version);
    at[0] = version[1];
    at[1] = version[0];
}

Bytes Versions(const DravikParameterObjectVector& vector)
{
    const auto text = [&](zkx::NativeID id) { return vector.GetString(id, zkx::kValueKey, std::wstring()); };
    Bytes bytes(ZIV::ZivVersionRecord::kSize);
    StoreVersionWord(text(zkx::kSoftwareVersionId), &bytes[0]);
    StoreVersionWord(text(zkx::MakeNativeId(ZIV::kGroupVersions, 3)), &bytes[8]);
    StoreVersionWord(text(zkx::kSecondSoftwareVersionId), &bytes[24]);
    return bytes;
}

// The first word of the block is no counter.
Bytes ErrorCounters(const DravikParameterObjectVector& vector)
{
    constexpr uint32_t kCounters = kErrorCounterPagesSize / 2 - 1;
    Bytes bytes(kErrorCounterPagesSize);
    for (uint32_t i = 0; i < kCounters; ++i) {
        const zkx::NativeID id = zkx::MakeNativeId(ZIV::kGroupErrorCounters, 1 + i);
        drives::StoreWord(&bytes[2 + 2 * i], static_cast<uint16_t>(vector.GetULong(id, names::kCount, 0)));
    }
    return bytes;
}

// "00:1B:2C:3D:4E:5F" as its six bytes; false for any other text.
bool ParseMacAddress(std::wstring_view text, uint8_t* at)
{
    if (text.size() != 3 * kMacAddressBytes - 1)
        return false;
    const auto digit = [](wchar_t c) { return c < 0x80 ? zk::HexDigitValue(static_cast<char>(c)) : 16u; };
    for (size_t i = 0; i < kMacAddressBytes; ++i) {
        const size_t first = 3 * i;
        if (i > 0 && text[first - 1] != L':')
            return false;
        const unsigned high = digit(text[first]);
        const unsigned low = digit(text[first + 1]);
        if (high > 15 || low > 15)
            return false;
        at[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return true;
}

// The page whose first six bytes are the drive's address; the rest stays zero.
Bytes MacAddressPage(const DravikParameterObjectVector& vector)
{
    Bytes bytes(ZIV::ZivMemory::kMacPageSize);
    if (!ParseMacAddress(vector.GetString(dravik::kMacAddressId, zkx::kValueKey, std::wstring()), bytes.data()))
        std::copy(std::begin(kSimulatedMacAddress), std::end(kSimulatedMacAddress), bytes.begin());
    return bytes;
}

// The header names the index the record is kept under, whatever its object holds.
ZivParameterRecord WithIndex(ZivParameterRecord record, uint32_t index)
{
    record.SetWord0(static_cast<uint16_t>((record.GetWord0() & ~kIndexMask) | index));
    return record;
}

} // namespace

void DravikSimulatorImage::TakeFrom(const DravikParameterObjectVector& vector)
{
    parameters_.clear();
    panelRecords_.clear();
    tables_.clear();
    memory_.clear();
    for (int i = 0; i < vector.GetCount(); ++i) {
        const zkx::NativeID id = vector.GetIdAt(i);
        const uint16_t group = zkx::NativeIdGroup(id);
        const uint32_t index = id & 0xFFFF;
        ZivParameterRecord record;
        if (group == ZIV::kGroupParameter && index <= kIndexMask &&
            DravikRecordBuilder(vector).BuildZivParameterRecord(id, record))
            parameters_[index] = WithIndex(record, index);
        else if (group == ZIV::kGroupMmi && index <= kIndexMask &&
                 DravikRecordBuilder(vector).BuildZivMmiRecord(id, record))
            panelRecords_[index] = WithIndex(record, index);
        else if (const ZIV::NumberForm form = SingleValueForm(group); form != ZIV::NumberForm::kNone)
            tables_.try_emplace(static_cast<uint16_t>(index), SingleValueBytes(vector, id, form));
    }
    // A whole table serves a single value of its number too: it is the longer answer.
    const uint32_t outputs = OutputWord(vector);
    tables_[ZIV::kIdentificationTable] = Identification(vector);
    tables_[ZIV::kInputsTable] = Inputs(vector);
    tables_[ZIV::kVoltagesTable] = Voltages(vector);
    tables_[ZIV::kVersionTable] = Versions(vector);
    tables_[ZIV::kOutputBytesTable] = OutputBytes(outputs);
    tables_[ZIV::kOutputWordTable] = Dword(outputs);
    tables_[ZIV::kStoTable] = Dword(SafeTorqueOffWord(vector));
    memory_.push_back({ZIV::ZivMemory::kReadSelector, ZIV::ZivMemory::kErrorCounters, ErrorCounters(vector)});
    memory_.push_back({ZIV::ZivMemory::kReadSelector, ZIV::ZivMemory::kMacAddress, MacAddressPage(vector)});
}

std::optional<ZivParameterRecord> DravikSimulatorImage::FindRecord(uint16_t table, uint32_t index) const
{
    if (table != ZIV::kParameterTable && table != ZIV::kMmiTable)
        return std::nullopt;
    const auto& records = table == ZIV::kParameterTable ? parameters_ : panelRecords_;
    const auto found = records.find(index & kIndexMask);
    if (found == records.end())
        return std::nullopt;
    return found->second;
}

void DravikSimulatorImage::StoreRecord(uint16_t table, const ZivParameterRecord& record)
{
    if (table == ZIV::kParameterTable)
        parameters_[record.GetIndex()] = record;
    else if (table == ZIV::kMmiTable)
        panelRecords_[record.GetIndex()] = record;
}

const Bytes* DravikSimulatorImage::FindTable(uint16_t table) const
{
    const auto found = tables_.find(table);
    return found == tables_.end() ? nullptr : &found->second;
}

bool DravikSimulatorImage::ReadMemory(uint8_t selector, uint32_t address, std::span<uint8_t> area) const
{
    for (const MemoryBlock& block : memory_) {
        if (block.selector != selector || address < block.address)
            continue;
        const uint64_t offset = address - block.address;
        if (offset + area.size() > block.bytes.size())
            continue;
        std::copy_n(block.bytes.begin() + static_cast<std::ptrdiff_t>(offset), area.size(), area.begin());
        return true;
    }
    return false;
}

} // namespace dravik
