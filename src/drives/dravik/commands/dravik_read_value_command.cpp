#include "drives/dravik/commands/dravik_read_value_command.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/link/dravik_value_codecs.h"
#include "drives/dravik/link/ziv_connection.h"
#include "drives/dravik/link/ziv_feature_block.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "drives/dravik/link/ziv_value_buffer.h"
#include "model/document_notification_ids.h"

#include <memory>
#include <string>

namespace ZIV {

namespace {

template <typename Area>
void StoreArea(ZivValueBuffer& value, const Area& area, size_t offset = 0)
{
    value.Store(offset, area.bytes, Area::kSize);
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

// The table that answers the one pseudo id a drive reads.
constexpr uint16_t kRefreshCycleTable = 88;

} // namespace

bool IsReadMarker(zkx::NativeID id)
{
    return zkx::NativeIdGroup(id) == kGroupDocumentPseudo && id != zkx::document_notification::kDriveIdValue;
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
    const uint16_t group = zkx::NativeIdGroup(id_);
    const GroupCodec* codec = FindGroupCodec(group);
    if (codec == nullptr)
        return kZivGroupNotServed;
    const int32_t result = ReadGroup(thread, *codec, value);
    if (codec->readWhole)
        value.id = zkx::MakeNativeId(group, 0);
    return result;
}

int32_t DravikReadValueCommand::ReadGroup(DravikComThread& thread, const GroupCodec& codec, ZivValueBuffer& value) const
{
    Connection& link = thread.GetZivConnection();
    const uint16_t index = static_cast<uint16_t>(id_ & 0xFFFF);
    uint32_t layout = 0;
    switch (codec.group) {
    case kGroupDocumentPseudo: {
        if (IsReadMarker(id_))
            return kZivOk;
        uint32_t number = 0;
        const int result = link.ReadTableValue(kRefreshCycleTable, number);
        StoreNumber(value, codec.number, number);
        return result;
    }
    case kGroupParameter: {
        ZivParameterRecord record;
        const int result = link.ReadParameterRecord(index, record);
        StoreArea(value, record);
        return result;
    }
    case kGroupInputs: {
        ZivInputs inputs;
        const int result = link.ReadInputs(inputs, layout);
        StoreArea(value, inputs);
        return ReadWithLayout(value, layout, result);
    }
    case kGroupOperatingData: {
        ZivOperatingData data;
        const int result = link.ReadOperatingData(data, layout);
        StoreArea(value, data);
        return ReadWithLayout(value, layout, result);
    }
    case kGroupIdentification: {
        ZivIdentificationRecord record;
        const int result = link.ReadIdentification(record);
        StoreArea(value, record);
        return result;
    }
    case kGroupFloat:
    case kGroupSimulationValues: {
        if (codec.group == kGroupSimulationValues && thread.GetDeviceTypeText() == L"MP")
            thread.SelectBusAddressIndex(1);
        double number = 0;
        const int result = link.ReadTableFloat(index, number);
        StoreNumber(value, codec.number, number);
        return result;
    }
    case kGroupDword: {
        uint32_t number = 0;
        const int result = link.ReadTableValue(index, number);
        StoreNumber(value, codec.number, number);
        return result;
    }
    case kGroupOutputs: {
        uint32_t outputs = 0;
        const int result =
            link.ReadOutputs(link.GetFeatureBlock().Has(kFeatureDigitalOutputsInTable187), outputs);
        StoreNumber(value, codec.number, outputs);
        return result;
    }
    case kGroupAnalog: {
        ZivAnalogInfo info;
        const int result = link.ReadAnalogInfo(info, layout);
        StoreArea(value, info);
        return ReadWithLayout(value, layout, result);
    }
    case kGroupVoltages: {
        ZivVoltages voltages;
        const int result = link.ReadVoltages(voltages);
        StoreArea(value, voltages);
        return result;
    }
    case kGroupErrorChronology: {
        ZivErrorChronologyEntry entry;
        const int result = link.ReadTable116(static_cast<uint8_t>(index), entry);
        StoreArea(value, entry);
        return result;
    }
    case kGroupVersions: {
        ZivVersionRecord record;
        const int result = link.ReadVersionGroup(record, layout);
        StoreArea(value, record);
        return ReadWithLayout(value, layout, result);
    }
    case kGroupMmi: {
        ZivParameterRecord record;
        const int result = link.ReadMmiRecordChecked(index, record);
        StoreArea(value, record);
        return result;
    }
    case kGroupErrorCounters: {
        ZivErrorCounters counters{};
        const int result = link.ReadTable19Block(counters);
        value.Store(0, counters.data(), sizeof counters);
        return result;
    }
    case kGroupByte: {
        uint8_t number = 0;
        const int result = link.ReadTableByte(index, number);
        StoreNumber(value, codec.number, number);
        return result;
    }
    case kGroupSafeTorqueOff: {
        uint32_t state = 0;
        const int result = link.ReadStoState(state);
        StoreNumber(value, codec.number, state);
        return result;
    }
    case kGroupProfinetName: {
        std::wstring name;
        const int result = link.ReadHostName(name);
        StoreText(value, name);
        return result;
    }
    case kGroupLutHeader: {
        ZivLookupTableHeader header;
        const int result = link.ReadLutHeader(header);
        StoreArea(value, header);
        return result;
    }
    case kGroupLutData: {
        auto table = std::make_unique<ZivLookupTable>();
        const int result = link.ReadLutData(index, *table);
        StoreArea(value, *table, ZivLookupTableHeader::kSize);
        return result;
    }
    case kGroupTable40:
    case kGroupCompareValues: {
        thread.SelectBusAddressIndex(1);
        ZivBuffer answer;
        const int result = codec.group == kGroupTable40 ? link.ReadTable40(answer) : link.ReadTable42(answer);
        StoreBuffer(value, answer);
        return result;
    }
    case kGroupPulseMap: {
        auto map = std::make_unique<ZivPulseMap>();
        const int result = link.ReadPulseMap(*map);
        StoreArea(value, *map);
        return result;
    }
    case kGroupMacAddress: {
        std::wstring text;
        const int result = link.ReadMacAddress(text);
        StoreText(value, text);
        return result;
    }
    case kGroupUtilisation: {
        ZivUtilisationArea area;
        const int result = link.ReadIotData(id_, area);
        StoreArea(value, area);
        return result;
    }
    case kGroupTable203: {
        ZivBuffer answer;
        const int result = link.ReadTable203(answer);
        StoreBuffer(value, answer);
        return result;
    }
    case kGroupSignedDword: {
        int32_t number = 0;
        const int result = link.ReadTableSignedValue(index, number);
        StoreNumber(value, codec.number, number);
        return result;
    }
    default:
        return kZivGroupNotServed;
    }
}

} // namespace ZIV
