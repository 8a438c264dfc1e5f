#include "drives/dravik/commands/dravik_read_value_command.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/link/ziv_connection.h"
#include "drives/dravik/link/ziv_feature_block.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "drives/dravik/link/ziv_value_buffer.h"

#include <memory>
#include <string>

namespace ZIV {

namespace {

template <typename Area>
void StoreArea(ZivValueBuffer& value, const Area& area, size_t offset = 0)
{
    value.Store(offset, area.bytes, Area::kSize);
}

template <typename Number>
void StoreNumber(ZivValueBuffer& value, Number number)
{
    value.Store(0, &number, sizeof number);
}

void StoreText(ZivValueBuffer& value, const std::wstring& text)
{
    const size_t room = ZivValueBuffer::kDataSize / sizeof(wchar_t) - 1;
    const size_t n = text.size() < room ? text.size() : room;
    value.Store(0, text.c_str(), (n + 1) * sizeof(wchar_t));
    const wchar_t end = 0;
    value.Store(n * sizeof(wchar_t), &end, sizeof end);
}

void StoreBuffer(ZivValueBuffer& value, const ZivBuffer& buffer)
{
    value.Store(0, buffer.data, buffer.length);
}

int32_t ReadWithLayout(ZivValueBuffer& value, uint32_t layout, int32_t result)
{
    value.layout = static_cast<uint16_t>(layout);
    return result;
}

// The one id of group 1 the drive answers, from its table 88.
constexpr zkx::NativeID kTable88ValueId = 0x10002;

} // namespace

bool IsReadMarker(zkx::NativeID id)
{
    return zkx::NativeIdGroup(id) == kGroupDocumentPseudo && id != kTable88ValueId;
}

DravikReadValueCommand::DravikReadValueCommand(zkx::NativeID id, zkx::ReplyToken target)
    : DravikCommandProcessor(target)
    , id_(id)
{
}

void DravikReadValueCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    auto value = std::make_unique<ZivValueBuffer>();
    value->id = id_;
    value->result = result;
    PostReply(&thread, DravikValueWxEvent(*value));
}

int32_t DravikReadValueCommand::Execute(DravikComThread& thread)
{
    thread.SelectBusAddressIndex(0);
    auto value = std::make_unique<ZivValueBuffer>();
    value->id = id_;
    value->result = Read(thread, *value);
    PostReply(&thread, DravikValueWxEvent(*value));
    return value->result;
}

int32_t DravikReadValueCommand::Read(DravikComThread& thread, ZivValueBuffer& value) const
{
    Connection& link = thread.GetZivConnection();
    const uint16_t group = zkx::NativeIdGroup(id_);
    const uint16_t index = static_cast<uint16_t>(id_ & 0xFFFF);
    uint32_t layout = 0;
    switch (group) {
    case 1: {
        if (IsReadMarker(id_))
            return 0;
        uint32_t number = 0;
        const int result = link.ReadTableValue(88, number);
        StoreNumber(value, number);
        return result;
    }
    case 2: {
        ZivParameterRecord record;
        const int result = link.ReadParameterRecord(index, record);
        StoreArea(value, record);
        return result;
    }
    case 3: {
        ZivInputs inputs;
        const int result = link.ReadInputs(inputs, layout);
        StoreArea(value, inputs);
        value.id = 0x30000;
        return ReadWithLayout(value, layout, result);
    }
    case 4: {
        ZivOperatingData data;
        const int result = link.ReadOperatingData(data, layout);
        StoreArea(value, data);
        value.id = 0x40000;
        return ReadWithLayout(value, layout, result);
    }
    case 5: {
        ZivIdentificationRecord record;
        const int result = link.ReadIdentification(record);
        StoreArea(value, record);
        value.id = 0x50000;
        return result;
    }
    case 6:
    case 34: {
        if (group == 34 && thread.GetDeviceTypeText() == L"MP")
            thread.SelectBusAddressIndex(1);
        double number = 0;
        const int result = link.ReadTableFloat(index, number);
        // The reply decoders take the drive's 4-byte float and widen it again.
        StoreNumber(value, static_cast<float>(number));
        return result;
    }
    case 7: {
        uint32_t number = 0;
        const int result = link.ReadTableValue(index, number);
        StoreNumber(value, number);
        return result;
    }
    case 8: {
        uint32_t outputs = 0;
        const int result =
            link.ReadOutputs(link.GetFeatureBlock().Has(kFeatureDigitalOutputsInTable187), outputs);
        StoreNumber(value, outputs);
        value.id = 0x80000;
        return result;
    }
    case 9: {
        ZivAnalogInfo info;
        const int result = link.ReadAnalogInfo(info, layout);
        StoreArea(value, info);
        value.id = 0x90000;
        return ReadWithLayout(value, layout, result);
    }
    case 10: {
        ZivVoltages voltages;
        const int result = link.ReadVoltages(voltages);
        StoreArea(value, voltages);
        value.id = 0xA0000;
        return result;
    }
    case 11: {
        ZivErrorChronologyEntry entry;
        const int result = link.ReadTable116(static_cast<uint8_t>(index), entry);
        StoreArea(value, entry);
        return result;
    }
    case 12: {
        ZivVersionRecord record;
        const int result = link.ReadVersionGroup(record, layout);
        StoreArea(value, record);
        value.id = 0xC0000;
        return ReadWithLayout(value, layout, result);
    }
    case 14: {
        ZivParameterRecord record;
        const int result = link.ReadMmiRecordChecked(index, record);
        StoreArea(value, record);
        return result;
    }
    case 19: {
        ZivErrorCounters counters{};
        const int result = link.ReadTable19Block(counters);
        value.Store(0, counters.data(), sizeof counters);
        return result;
    }
    case 20: {
        uint8_t number = 0;
        const int result = link.ReadTableByte(index, number);
        StoreNumber(value, number);
        return result;
    }
    case 21: {
        uint32_t state = 0;
        const int result = link.ReadStoState(state);
        StoreNumber(value, state);
        value.id = 0x150000;
        return result;
    }
    case 22: {
        std::wstring name;
        const int result = link.ReadHostName(name);
        StoreText(value, name);
        return result;
    }
    case 24: {
        ZivLookupTableHeader header;
        const int result = link.ReadLutHeader(header);
        StoreArea(value, header);
        return result;
    }
    case 25: {
        auto table = std::make_unique<ZivLookupTable>();
        const int result = link.ReadLutData(index, *table);
        StoreArea(value, *table, ZivLookupTableHeader::kSize);
        return result;
    }
    case 27:
    case 33: {
        thread.SelectBusAddressIndex(1);
        ZivBuffer answer;
        const int result = group == 27 ? link.ReadTable40(answer) : link.ReadTable42(answer);
        StoreBuffer(value, answer);
        return result;
    }
    case 28: {
        auto map = std::make_unique<ZivPulseMap>();
        const int result = link.ReadPulseMap(*map);
        StoreArea(value, *map);
        return result;
    }
    case 29: {
        std::wstring text;
        const int result = link.ReadMacAddress(text);
        StoreText(value, text);
        return result;
    }
    case 30: {
        ZivUtilisationArea area;
        const int result = link.ReadIotData(id_, area);
        StoreArea(value, area);
        return result;
    }
    case 32: {
        ZivBuffer answer;
        const int result = link.ReadTable203(answer);
        StoreBuffer(value, answer);
        return result;
    }
    case 36: {
        int32_t number = 0;
        const int result = link.ReadTableSignedValue(index, number);
        StoreNumber(value, number);
        return result;
    }
    default:
        return kZivGroupNotServed;
    }
}

} // namespace ZIV
