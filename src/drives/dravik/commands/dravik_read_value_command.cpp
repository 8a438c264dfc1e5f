/*
 * Reads one value with the codec of its id's group and answers with a DravikValueWxEvent. Execute
 * owns the buffer and Read fills it; success, failure and cancellation send the same event, so
 * only the result inside tells them apart.
 */
#include "drives/dravik/commands/dravik_read_value_command.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/link/dravik_group_reads.h"
#include "drives/dravik/link/dravik_value_codecs.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "drives/dravik/link/ziv_value_buffer.h"
#include "model/document_notification_ids.h"

#include <memory>

namespace ZIV {

namespace {

void SelectGroupBusAddress(DravikComThread& thread, BusAddress bus)
{
    // Execute has already chosen index 0, so only groups on the second address need a switch.
    if (bus == BusAddress::kSecond || (bus == BusAddress::kSecondOnMp && thread.GetDeviceTypeText() == L"MP"))
        thread.SelectBusAddressIndex(1);
}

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
    // Taken after Read, which may have replaced the id.
    answeredId_ = value->id;
    if (holdReply_)
        HoldReply(&thread, DravikValueWxEvent(*value));
    else
        PostReply(&thread, DravikValueWxEvent(*value));
    return value->result;
}

int32_t DravikReadValueCommand::Read(DravikComThread& thread, ZivValueBuffer& value) const
{
    const uint16_t group = zkx::NativeIdGroup(id_);
    const GroupCodec* codec = FindGroupCodec(group);
    if (codec == nullptr)
        return kZivGroupNotServed;
    if (IsReadMarker(id_))
        return kZivOk;
    SelectGroupBusAddress(thread, codec->bus);
    const int32_t result = codec->read({thread.GetZivConnection(), id_, codec->number, value});
    // A read of the whole group is answered under index 0, whichever index was asked for and even
    // when the read failed, so askers must match the reply by group.
    if (codec->readWhole)
        value.id = zkx::MakeNativeId(group, 0);
    return result;
}

} // namespace ZIV
