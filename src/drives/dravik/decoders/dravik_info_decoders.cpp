/*
 * Turns raw reply blocks of the drive into properties of a parameter vector, reading each field at
 * a fixed offset. Each method compares the reply's size with the whole layout before its first
 * write, so the offsets after that need no check of their own. The methods share nothing but the
 * vector, yet one depends on another through it: ApplyVersions reads the device type text that
 * ApplyIdentification stores, so the identification has to be applied first. The observer is
 * handed on with each write.
 */
#include "drives/dravik/decoders/dravik_info_decoders.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_bcd.h"
#include "drives/dravik/link/ziv_device_kind.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/drive_numbers.h"
#include "model/parameter_attribute_names.h"

#include <algorithm>

namespace dravik {
namespace {

namespace names = zkx::ParameterAttributeNames;
using zk::PropertySetMode;

constexpr size_t kOperatingDataSize = 28;
// Form 1 ends before the float at offset 24: six 4-byte fields make 24 bytes, seven make 28.
constexpr size_t kOperatingDataSizeForm1 = 24;
constexpr size_t kIdentificationSize = ZIV::ZivIdentificationRecord::kSize;
constexpr size_t kErrorEntrySize = ZIV::ZivErrorChronologyEntry::kSize;
// The last word read starts at offset 24, so 26 bytes are the least that hold it.
constexpr size_t kVersionsSize = 26;
constexpr size_t kErrorCounterCount = 63;
// A leading word that is not read, then 63 counters of two bytes: 2 + 2 * 63 = 128 bytes.
constexpr size_t kErrorCountersSize = 2 + 2 * kErrorCounterCount;

// The value at an index of a group read whole as one table.
NativeID OperatingValueId(uint16_t index)
{
    return zkx::MakeNativeId(ZIV::kGroupOperatingData, index);
}

NativeID IdentificationId(uint16_t index)
{
    return zkx::MakeNativeId(ZIV::kGroupIdentification, index);
}

// The version text of a little-endian word: its high byte comes first.
std::wstring WordVersionText(const uint8_t* p)
{
    // The word 0x0123 arrives as the bytes 23 01 and is handed on as 01 23, the order in which
    // VersionText is given the identification's byte pairs.
    const uint8_t bytes[2] = {p[1], p[0]};
    return ZIV::VersionText(bytes);
}

// Changes the leftmost X and leaves a text without one as it is. Repeated calls so work from left
// to right, which FixVersionAt8 relies on.
void ReplaceFirstX(std::wstring& text, std::wstring_view replacement)
{
    const size_t at = text.find(L'X');
    if (at != std::wstring::npos)
        text.replace(at, 1, replacement);
}

// Some device kinds code a letter and a two-digit number into the word.
std::wstring FixVersionAt8(std::wstring text, uint8_t low)
{
    // A text without an X is returned whole, its first three characters included; only the coded
    // form is shortened below.
    if (text.find(L'X') == std::wstring::npos)
        return text;
    constexpr std::wstring_view kLetters[] = {L"A", L"B", L"C", L"D", L"E", L"F"};
    constexpr std::wstring_view kNumbers[] = {L"10", L"11", L"12", L"13", L"14", L"15"};
    // The high nibble goes first because its X stands to the left of the low nibble's. With low
    // 0xAB the text "01.XX" becomes "01.AX", then "AX" once three characters are cut, then "A11".
    if (low >> 4 >= 0xA)
        ReplaceFirstX(text, kLetters[(low >> 4) - 0xA]);
    text.erase(0, std::min<size_t>(3, text.size()));
    // A nibble is at most 15, so the index stays within 0 to 5, here as for the letters. Nibbles
    // below 10 leave the text alone.
    if ((low & 0xFu) >= 10)
        ReplaceFirstX(text, kNumbers[(low & 0xFu) - 10]);
    return text;
}

} // namespace

bool DravikInfoDecoders::ApplyOperatingData(ReplyBytes data, int form, ParameterObjectObserver* observer)
{
    if (data.size() < (form == 1 ? kOperatingDataSizeForm1 : kOperatingDataSize))
        return false;
    const uint8_t* p = data.data();
    vector_.Setters().SetStringValue(kOperatingHourCounterIds[0], zkx::FormatSecondsHMS(drives::LoadDword(p)),
                                     observer);
    vector_.Setters().SetStringValue(kOperatingHourCounterIds[1], zkx::FormatSecondsHMS(drives::LoadDword(p + 4)),
                                     observer);
    vector_.Setters().SetULongValue(OperatingValueId(3), drives::LoadDword(p + 8), observer);
    vector_.Setters().SetDoubleValue(OperatingValueId(4), drives::LoadFloat(p + 12), observer);
    vector_.Setters().SetDoubleValue(OperatingValueId(5), drives::LoadFloat(p + 16), observer);
    // The reply's number is divided by 1000 before it is stored: 1500.0 becomes 1.5.
    vector_.Setters().SetDoubleValue(OperatingValueId(6), drives::LoadFloat(p + 20) / 1000.0, observer);
    if (form != 1)
        vector_.Setters().SetDoubleValue(OperatingValueId(7), drives::LoadFloat(p + 24), observer);
    return true;
}

bool DravikInfoDecoders::ApplyIdentification(ReplyBytes data, ParameterObjectObserver* observer)
{
    if (data.size() < kIdentificationSize)
        return false;
    // Some of the text helpers below take a whole record, so the bytes are copied out of the
    // reply. The size check above keeps the copy within it.
    ZIV::ZivIdentificationRecord record;
    std::copy_n(data.data(), kIdentificationSize, record.bytes);
    const uint8_t* b = record.bytes;
    vector_.Setters().SetStringValue(zkx::kHardwareVersionId, ZIV::VersionText(b), observer);
    vector_.Setters().SetStringValue(IdentificationId(2), ZIV::VersionText(b + 2), observer);
    vector_.Setters().SetStringValue(zkx::kParameterVersionId, ZIV::VersionText(b + 4), observer);
    std::wstring text;
    ZIV::BcdToChars(b[6], text);
    vector_.Setters().SetStringValue(IdentificationId(4), text, observer);
    // The text still belongs to byte 6 here; it is emptied so that nothing of it can stay in the
    // next value.
    text.clear();
    ZIV::BcdBytesToChars(b + 7, 4, text);
    vector_.Setters().SetStringValue(IdentificationId(5), text, observer);
    vector_.Setters().SetStringValue(kSerialNumberId, ZIV::GetSerialNumberText(record), observer);
    vector_.Setters().SetStringValue(zkx::kIdentificationTextId, ZIV::FormatIdentificationText(record), observer);
    // ApplyVersions reads this text back to decide how the third version is written.
    vector_.Setters().SetStringValue(kDeviceTypeTextId, ZIV::GetDeviceKindText(b[28]), observer);
    vector_.Setters().SetULongValue(IdentificationId(8), ZIV::BcdPairToNumber(b + 29), observer);
    vector_.Setters().SetULongValue(IdentificationId(9), ZIV::BcdToNumber(b[31]), observer);
    return true;
}

bool DravikInfoDecoders::ApplyErrorChronologyEntry(NativeID id, ReplyBytes data, ParameterObjectObserver* observer)
{
    // The id comes from the caller, so its group is checked along with the size before Create can
    // add an object to the vector.
    if (zkx::NativeIdGroup(id) != ZIV::kGroupErrorChronology || data.size() < kErrorEntrySize)
        return false;
    const uint8_t* p = data.data();
    vector_.Create(id, observer);
    const auto mode = PropertySetMode::kCreateOrConvert;
    vector_.SetProperty(id, zkx::kValueKey, drives::LoadDword(p), mode, observer);
    vector_.SetProperty(id, names::kTimeStamp, drives::LoadDword(p + 4), mode, observer);
    vector_.SetProperty(id, names::kDriveActive, drives::LoadDword(p + 8), mode, observer);
    vector_.SetProperty(id, names::kVisibleToCustomer, drives::LoadDword(p + 60), mode, observer);
    // The order is that of the reply: twelve floats from offset 12 end at 12 + 12 * 4 = 60, where
    // the kVisibleToCustomer dword begins. Moving a name here would give its number to another
    // property.
    constexpr std::wstring_view kMeasurements[] = {
        names::kIgbtTemp, names::kFSoll, names::kFMechFilter, names::kUZk,       names::kUNetz,    names::kIMotor,
        names::kUMotor,   names::kPZk,   names::kInnentemp,   names::kFSollRamp, names::kNAct,     names::kTorque};
    size_t offset = 12;
    for (std::wstring_view key : kMeasurements) {
        vector_.SetProperty(id, key, static_cast<double>(drives::LoadFloat(p + offset)), mode, observer);
        offset += 4;
    }
    return true;
}

bool DravikInfoDecoders::ApplyVersions(ReplyBytes data, ParameterObjectObserver* observer)
{
    if (data.size() < kVersionsSize)
        return false;
    const uint8_t* p = data.data();
    vector_.Setters().SetStringValue(zkx::kSoftwareVersionId, WordVersionText(p), observer);
    std::wstring second = WordVersionText(p + 24);
    // Only a leading X is replaced; one further on in the text stays.
    if (!second.empty() && second[0] == L'X')
        second[0] = L'C';
    vector_.Setters().SetStringValue(zkx::kSecondSoftwareVersionId, second, observer);
    std::wstring third = WordVersionText(p + 8);
    // With no device type stored yet the text is empty and differs from both names, so the version
    // is corrected as for the other kinds.
    const std::wstring kind = vector_.GetString(kDeviceTypeTextId, zkx::kValueKey, std::wstring());
    // p[8] is the low byte of the word that starts at offset 8, the same word the text was made
    // from.
    if (kind != L"MC/PC" && kind != L"M")
        third = FixVersionAt8(std::move(third), p[8]);
    vector_.Setters().SetStringValue(zkx::MakeNativeId(ZIV::kGroupVersions, 3), third, observer);
    return true;
}

bool DravikInfoDecoders::ApplyErrorCounters(ReplyBytes data, ParameterObjectObserver* observer)
{
    if (data.size() < kErrorCountersSize)
        return false;
    const uint8_t* p = data.data();
    // Ids count from 1 while the stored value counts from 0. For i = 0 that is index 1 with the
    // count at bytes 2 and 3, for i = 62 index 63 with the count at bytes 126 and 127.
    for (uint32_t i = 0; i < kErrorCounterCount; ++i) {
        const NativeID id = zkx::MakeNativeId(ZIV::kGroupErrorCounters, 1 + i);
        vector_.Create(id, observer);
        vector_.SetProperty(id, zkx::kValueKey, i, PropertySetMode::kCreateOrConvert, observer);
        vector_.SetProperty(id, names::kCount, drives::LoadWord(p + 2 + 2 * i), PropertySetMode::kCreateOrConvert,
                            observer);
    }
    return true;
}

} // namespace dravik
