#include "drives/dravik/link/dravik_value_codecs.h"

#include "drives/common/byte_order.h"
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

constexpr GroupCodec kGroupCodecs[] = {
    // group                  form              number        whole  notifies
    {kGroupDocumentPseudo,    kNotice,          kDword,       false, false},
    {kGroupParameter,         kParameterRecord, kNone,        false, false},
    {kGroupInputs,            kTable,           kNone,        true,  false},
    {kGroupOperatingData,     kTable,           kNone,        true,  false},
    {kGroupIdentification,    kTable,           kNone,        true,  false},
    {kGroupFloat,             kNumber,          kFloat,       false, false},
    {kGroupDword,             kNumber,          kDword,       false, false},
    {kGroupOutputs,           kTable,           kDword,       true,  false},
    {kGroupAnalog,            kTable,           kNone,        true,  false},
    {kGroupVoltages,          kTable,           kNone,        true,  false},
    {kGroupErrorChronology,   kTable,           kNone,        false, false},
    {kGroupVersions,          kTable,           kNone,        true,  false},
    {kGroupMmi,               kPanelRecord,     kNone,        false, false},
    {kGroupErrorCounters,     kTable,           kNone,        false, false},
    {kGroupByte,              kNumber,          kByte,        false, false},
    {kGroupSafeTorqueOff,     kTable,           kDword,       true,  false},
    {kGroupProfinetName,      kText,            kNone,        false, false},
    {kGroupLutHeader,         kTable,           kNone,        false, true},
    {kGroupLutData,           kTable,           kNone,        false, false},
    {kGroupTable40,           kTable,           kNone,        false, true},
    {kGroupPulseMap,          kTable,           kNone,        false, true},
    {kGroupMacAddress,        kText,            kNone,        false, false},
    {kGroupUtilisation,       kTable,           kNone,        false, true},
    {kGroupTable203,          kTable,           kNone,        false, true},
    {kGroupCompareValues,     kTable,           kNone,        false, true},
    {kGroupSimulationValues,  kNumber,          kFloat,       false, false},
    {kGroupSignedDword,       kNumber,          kSignedDword, false, false},
};

constexpr zkx::NativeID kScaledAnalogIds[] = {dravik::kAnalogInput1RawFloatId, dravik::kAnalogInput2RawFloatId,
                                              dravik::kAnalogInput3RawFloatId};

} // namespace

const GroupCodec* FindGroupCodec(uint16_t group)
{
    const auto* row = std::find_if(std::begin(kGroupCodecs), std::end(kGroupCodecs),
                                   [group](const GroupCodec& codec) { return codec.group == group; });
    return row == std::end(kGroupCodecs) ? nullptr : row;
}

bool IsReadWholeGroup(uint16_t group)
{
    const GroupCodec* codec = FindGroupCodec(group);
    return codec != nullptr && codec->readWhole;
}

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
    if (id == dravik::kDriveStateId)
        return kByte;
    const GroupCodec* codec = FindGroupCodec(zkx::NativeIdGroup(id));
    return codec != nullptr ? codec->number : kNone;
}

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
        drives::StoreDword(bytes, std::bit_cast<uint32_t>(static_cast<int32_t>(number)));
        break;
    case kByte:
        bytes[0] = static_cast<uint8_t>(number);
        break;
    case kNone:
        return;
    }
    value.Store(0, bytes, NumberSize(form));
}

std::optional<double> LoadNumber(std::span<const uint8_t> data, NumberForm form)
{
    if (form == kNone || data.size() < NumberSize(form))
        return std::nullopt;
    switch (form) {
    case kFloat:
        return drives::LoadFloat(data.data());
    case kDword:
        return drives::LoadDword(data.data());
    case kSignedDword:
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
    const size_t room = ZivValueBuffer::kDataSize / sizeof(wchar_t) - 1;
    const size_t n = std::min(text.size(), room);
    value.Store(0, text.c_str(), n * sizeof(wchar_t));
    const wchar_t end = 0;
    value.Store(n * sizeof(wchar_t), &end, sizeof end);
}

std::wstring LoadText(std::span<const uint8_t> data)
{
    std::wstring text;
    for (size_t offset = 0; offset + sizeof(wchar_t) <= data.size(); offset += sizeof(wchar_t)) {
        wchar_t c = 0;
        std::memcpy(&c, data.data() + offset, sizeof c);
        if (c == 0)
            break;
        text.push_back(c);
    }
    return text;
}

bool IsScaledAnalogValue(zkx::NativeID id)
{
    return std::find(std::begin(kScaledAnalogIds), std::end(kScaledAnalogIds), id) != std::end(kScaledAnalogIds);
}

} // namespace ZIV
