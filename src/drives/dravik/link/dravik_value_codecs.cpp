/*
 * Holds the table that ties each value group to its read, its stored form, its bus address, its
 * decoder and its follow-up, and converts between raw bytes and numbers or texts. A group's row is
 * found through FindGroupCodec, and its number form then steers both StoreNumber and LoadNumber,
 * so the two must agree on width and sign for each form. StoreText and LoadText are a matching
 * pair in the same way, joined by the terminating zero. The table is constant, and the conversions
 * keep no state of their own.
 */
#include "drives/dravik/link/dravik_value_codecs.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/link/dravik_group_reads.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "drives/dravik/link/ziv_value_buffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace ZIV {
namespace {

using enum ValueForm;
using enum NumberForm;
using enum BusAddress;
using enum TableDecoder;
using enum FollowUp;

// A row's columns depend on each other. A read that stores a single number needs a number form,
// even where the form is kTable, as for the outputs and the safe torque off state; with kNone
// nothing would be stored. The reads of the rows marked whole do not use the id, so one answer
// serves the entire group. The enumerators stand here unqualified, so their names must stay
// distinct across the five enums.
constexpr GroupCodec kGroupCodecs[] = {
    // group                 form              number        read                           bus          whole  decoder           follow-up
    {kGroupDocumentPseudo,   kNotice,          kDword,       group_reads::RefreshCycle,     kFirst,      false, kNoTable,         kTellId},
    {kGroupParameter,        kParameterRecord, kNone,        group_reads::ParameterRecord,  kFirst,      false, kNoTable,         kParameterNotices},
    {kGroupInputs,           kTable,           kNone,        group_reads::Inputs,           kFirst,      true,  kDigitalInputs,   kNothing},
    {kGroupOperatingData,    kTable,           kNone,        group_reads::OperatingData,    kFirst,      true,  kOperatingData,   kNothing},
    {kGroupIdentification,   kTable,           kNone,        group_reads::Identification,   kFirst,      true,  kIdentification,  kNothing},
    {kGroupFloat,            kNumber,          kFloat,       group_reads::TableFloat,       kFirst,      false, kNoTable,         kDependents},
    {kGroupDword,            kNumber,          kDword,       group_reads::TableDword,       kFirst,      false, kNoTable,         kUnsignedValue},
    {kGroupOutputs,          kTable,           kDword,       group_reads::Outputs,          kFirst,      true,  kDigitalOutputs,  kNothing},
    {kGroupAnalog,           kTable,           kNone,        group_reads::AnalogInfo,       kFirst,      true,  kAnalogValues,    kDependentsOfAll},
    {kGroupVoltages,         kTable,           kNone,        group_reads::Voltages,         kFirst,      true,  kVoltages,        kNothing},
    {kGroupErrorChronology,  kTable,           kNone,        group_reads::ErrorChronology,  kFirst,      false, kErrorChronology, kNothing},
    {kGroupVersions,         kTable,           kNone,        group_reads::Versions,         kFirst,      true,  kVersions,        kNothing},
    {kGroupMmi,              kPanelRecord,     kNone,        group_reads::PanelRecord,      kFirst,      false, kNoTable,         kNextPanelRecord},
    {kGroupErrorCounters,    kTable,           kNone,        group_reads::ErrorCounters,    kFirst,      false, kErrorCounters,   kNothing},
    {kGroupByte,             kNumber,          kByte,        group_reads::TableByte,        kFirst,      false, kNoTable,         kNothing},
    {kGroupSafeTorqueOff,    kTable,           kDword,       group_reads::SafeTorqueOff,    kFirst,      true,  kSafeTorqueOff,   kNothing},
    {kGroupProfinetName,     kText,            kNone,        group_reads::HostName,         kFirst,      false, kNoTable,         kTellId},
    {kGroupLutHeader,        kTable,           kNone,        group_reads::LutHeader,        kFirst,      false, kLutHeader,       kTellId},
    {kGroupLutData,          kTable,           kNone,        group_reads::LutData,          kFirst,      false, kLutData,         kLutSource},
    {kGroupTable40,          kTable,           kNone,        group_reads::Table40,          kSecond,     false, kTable40Values,   kTellId},
    {kGroupPulseMap,         kTable,           kNone,        group_reads::PulseMap,         kFirst,      false, kPulseMap,        kTellId},
    {kGroupMacAddress,       kText,            kNone,        group_reads::MacAddress,       kFirst,      false, kNoTable,         kTellId},
    {kGroupUtilisation,      kTable,           kNone,        group_reads::Utilisation,      kFirst,      false, kUtilisation,     kTellId},
    {kGroupTable203,         kTable,           kNone,        group_reads::Table203,         kFirst,      false, kTable203Record,  kTellId},
    {kGroupCompareValues,    kTable,           kNone,        group_reads::CompareValues,    kSecond,     false, kCompareValues,   kTellId},
    {kGroupSimulationValues, kNumber,          kFloat,       group_reads::TableFloat,       kSecondOnMp, false, kNoTable,         kNothing},
    {kGroupSignedDword,      kNumber,          kSignedDword, group_reads::TableSignedDword, kFirst,      false, kNoTable,         kNothing},
};

constexpr zkx::NativeID kScaledAnalogIds[] = {dravik::kAnalogInput1RawFloatId, dravik::kAnalogInput2RawFloatId,
                                              dravik::kAnalogInput3RawFloatId};

} // namespace

// Returns the first matching row, so a second row for the same group would have no effect. The
// pointer refers to the constant table and stays valid for the whole run; an unknown group gives
// null, which callers must test for.
const GroupCodec* FindGroupCodec(uint16_t group)
{
    const auto* row = std::find_if(std::begin(kGroupCodecs), std::end(kGroupCodecs),
                                   [group](const GroupCodec& codec) { return codec.group == group; });
    return row == std::end(kGroupCodecs) ? nullptr : row;
}

// An unknown group counts as not read whole.
bool IsReadWholeGroup(uint16_t group)
{
    const GroupCodec* codec = FindGroupCodec(group);
    return codec != nullptr && codec->readWhole;
}

// The byte count that StoreNumber writes and LoadNumber demands. The zero for kNone means that
// there is no number, not an empty one.
size_t NumberSize(NumberForm form)
{
    switch (form) {
    case kFloat:
    case kDword:
    case kSignedDword:
        return 4;
    case kByte:
        return 1;
    case kNone:
        break;
    }
    return 0;
}

NumberForm ReplyNumberForm(zkx::NativeID id)
{
    // The drive state is a single byte whatever its group's row says, so this test has to come
    // before the lookup.
    if (id == dravik::kDriveStateId)
        return kByte;
    const GroupCodec* codec = FindGroupCodec(zkx::NativeIdGroup(id));
    return codec != nullptr ? codec->number : kNone;
}

// The number must fit the form once its fraction is dropped, because converting a double that is
// out of range is undefined: 0 to 255 for kByte, 0 to 4294967295 for kDword. 7.9 is stored as 7 in
// the integer forms.
void StoreNumber(ZivValueBuffer& value, NumberForm form, double number)
{
    uint8_t bytes[4] = {};
    switch (form) {
    case kFloat:
        drives::StoreFloat(bytes, static_cast<float>(number));
        break;
    case kDword:
        drives::StoreDword(bytes, static_cast<uint32_t>(number));
        break;
    case kSignedDword:
        // Going through int32_t first keeps negative numbers defined: -1 becomes 0xFFFFFFFF, while
        // a direct cast of a negative double to uint32_t would be undefined.
        drives::StoreDword(bytes, std::bit_cast<uint32_t>(static_cast<int32_t>(number)));
        break;
    case kByte:
        bytes[0] = static_cast<uint8_t>(number);
        break;
    case kNone:
        return;
    }
    // Just the form's own width is written, so a byte value leaves the three bytes after it as
    // they were.
    value.Store(0, bytes, NumberSize(form));
}

std::optional<double> LoadNumber(std::span<const uint8_t> data, NumberForm form)
{
    // Short data yields no number instead of a read past its end; bytes beyond the form's width
    // are ignored.
    if (form == kNone || data.size() < NumberSize(form))
        return std::nullopt;
    switch (form) {
    case kFloat:
        return drives::LoadFloat(data.data());
    case kDword:
        return drives::LoadDword(data.data());
    case kSignedDword:
        // The cast restores the sign: 0xFFFFFFFF loads as -1 here, but as 4294967295 under kDword.
        return static_cast<int32_t>(drives::LoadDword(data.data()));
    case kByte:
        return data[0];
    case kNone:
        break;
    }
    return std::nullopt;
}

void StoreText(ZivValueBuffer& value, const std::wstring& text)
{
    // One character is kept back for the terminator, so a text that is too long is cut to fit
    // instead of losing its end mark.
    const size_t room = ZivValueBuffer::kDataSize / sizeof(wchar_t) - 1;
    const size_t n = std::min(text.size(), room);
    value.Store(0, text.c_str(), n * sizeof(wchar_t));
    const wchar_t end = 0;
    // The terminator is written even after an empty text. Without it, LoadText would run on into
    // whatever an earlier, longer text left behind.
    value.Store(n * sizeof(wchar_t), &end, sizeof end);
}

std::wstring LoadText(std::span<const uint8_t> data)
{
    std::wstring text;
    // Reading stops at the terminator or when no whole character is left. With two-byte
    // characters, five bytes give at most two, and the odd byte is ignored.
    for (size_t offset = 0; offset + sizeof(wchar_t) <= data.size(); offset += sizeof(wchar_t)) {
        wchar_t c = 0;
        // The bytes need not be aligned for wchar_t, so each character is copied out instead of
        // being read through a cast pointer.
        std::memcpy(&c, data.data() + offset, sizeof c);
        if (c == 0)
            break;
        text.push_back(c);
    }
    return text;
}

// True for just the raw-float ids of the three analog inputs; other ids of their group give false.
bool IsScaledAnalogValue(zkx::NativeID id)
{
    return std::find(std::begin(kScaledAnalogIds), std::end(kScaledAnalogIds), id) != std::end(kScaledAnalogIds);
}

} // namespace ZIV
