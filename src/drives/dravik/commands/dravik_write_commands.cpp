/*
 * Carries out the writes of parameter records, MMI records, names, the lookup table and the pulse
 * map. In each command Execute selects bus address 0, calls one write on the connection at most,
 * posts a reply with the result and returns it; Cancel posts with the result it is given and
 * writes nothing. Record and name writes can also hand back a record, which travels in the reply.
 * The two table commands post two replies through a shared PostReplies, so finishing and
 * cancelling look alike to the receiver.
 */
#include "drives/dravik/commands/dravik_write_commands.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_read_value_command.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/commands/dravik_write_reply.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_field_text.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "drives/dravik/link/ziv_services.h"
#include "zk/text_encoding/windows_1252.h"

#include <cstring>
#include <memory>
#include <utility>

namespace ZIV {

namespace {

constexpr int32_t kTableWriteKind = 1;
// The name goes through the drive's code page as a field of this size.
constexpr size_t kNameBufferSize = 256;

// What reaches the drive of a name: at most 256 characters, and "?" for
// those the code page lacks.
std::wstring AsDriveText(const std::wstring& name)
{
    uint8_t buffer[kNameBufferSize];
    CopyToCharBuffer(name, buffer, sizeof buffer);
    // A name that fills the buffer may leave no zero byte in it. The length is then the full 256,
    // and the search never reads past the end.
    const void* end = std::memchr(buffer, 0, sizeof buffer);
    const size_t n = end == nullptr ? sizeof buffer : static_cast<size_t>(static_cast<const uint8_t*>(end) - buffer);
    return zk::DecodeWindows1252(std::string_view(reinterpret_cast<const char*>(buffer), n));
}

} // namespace

DravikSetParameterCommand::DravikSetParameterCommand(const ZivParameterRecord& record, int32_t mode,
                                                     uint8_t accessLevel)
    : record_(record)
    , mode_(mode)
    , accessLevel_(accessLevel)
{
}

void DravikSetParameterCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    PostWriteReply(*this, thread, mode_, MakeParameterId(record_.GetIndex()), result);
}

int32_t DravikSetParameterCommand::Execute(DravikComThread& thread)
{
    thread.SelectBusAddressIndex(0);
    ZivParameterRecord held;
    // The call takes held as the place for the record it hands back. mode_ serves twice: as an
    // argument of the write and as the kind of the reply.
    const int32_t result = thread.GetZivConnection().WriteParameterRecord(record_, accessLevel_, mode_, held);
    // The reply is posted whether or not the write succeeded, so the receiver must look at result
    // before relying on the record. Cancel has no record to pass.
    PostWriteReply(*this, thread, mode_, MakeParameterId(record_.GetIndex()), result, held.bytes, held.kSize);
    return result;
}

DravikSetMMIDataCommand::DravikSetMMIDataCommand(const ZivParameterRecord& record, int32_t mode)
    : record_(record)
    , mode_(mode)
{
}

void DravikSetMMIDataCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    PostWriteReply(*this, thread, mode_, MakeMmiId(record_.GetIndex()), result);
}

int32_t DravikSetMMIDataCommand::Execute(DravikComThread& thread)
{
    thread.SelectBusAddressIndex(0);
    ZivParameterRecord held;
    const int32_t result = thread.GetZivConnection().WriteMmiRecord(record_, mode_, held);
    // Same course as for a parameter, but the id is formed with MakeMmiId, so the reply names the
    // MMI entry and not the parameter of equal index.
    PostWriteReply(*this, thread, mode_, MakeMmiId(record_.GetIndex()), result, held.bytes, held.kSize);
    return result;
}

DravikSetNameCommand::DravikSetNameCommand(zkx::NativeID id, std::wstring name)
    : id_(id)
    , name_(std::move(name))
{
}

void DravikSetNameCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    PostWriteReply(*this, thread, kZivNameWriteKind, id_, result);
}

int32_t DravikSetNameCommand::Execute(DravikComThread& thread)
{
    thread.SelectBusAddressIndex(0);
    Connection& link = thread.GetZivConnection();
    const std::wstring text = AsDriveText(name_);
    // The low ten bits of the id are the index, 0 to 1023; the group is taken from the id
    // separately below.
    const uint32_t index = id_ & 0x3FF;
    ZivParameterRecord held;
    bool withRecord = true;
    // This result stands if no case below matches: nothing is written, yet the reply still goes
    // out and reports it.
    int32_t result = kZivGroupNotServed;
    switch (zkx::NativeIdGroup(id_)) {
    case zkx::kParameterGroup:
        result = link.WriteParameterText(index, text, &held);
        break;
    case zkx::kMmiGroup:
        result = link.WriteMmiText(index, text, &held);
        break;
    case zkx::kProfinetNameGroup:
        // A host name is written without an index and gives no record back, so the reply must not
        // carry the unfilled one.
        result = link.WriteHostName(text);
        withRecord = false;
        break;
    default:
        withRecord = false;
        break;
    }
    // Pointer and size are switched together, so a reply without a record has a null pointer and
    // length 0.
    PostWriteReply(*this, thread, kZivNameWriteKind, id_, result, withRecord ? held.bytes : nullptr,
                   withRecord ? held.kSize : 0);
    return result;
}

DravikSetSendLUTCommand::DravikSetSendLUTCommand(const ZivLookupTable& table, const ZivLookupTableHeader& header,
                                                 zkx::ReplyToken target)
    : DravikCommandProcessor(target)
    , table_(table)
    , header_(header)
{
}

void DravikSetSendLUTCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    PostReplies(thread, result);
}

int32_t DravikSetSendLUTCommand::Execute(DravikComThread& thread)
{
    thread.SelectBusAddressIndex(0);
    const int32_t result = thread.GetZivConnection().WriteLut(header_, table_);
    PostReplies(thread, result);
    return result;
}

// Posts the command's own result event first, then the general write reply with the block. Both
// also go out on Cancel, where the attached bytes are what would have been written, so only the
// result tells whether the drive took them.
void DravikSetSendLUTCommand::PostReplies(const DravikComThread& thread, int32_t result) const
{
    PostReply(&thread, DravikSendLUTDataReplyWxEvent(result));
    // Header and data are joined in the order of a whole lookup table block, the layout that
    // LutBlockView describes.
    auto sent = std::make_unique<uint8_t[]>(header_.kSize + table_.kSize);
    std::memcpy(sent.get(), header_.bytes, header_.kSize);
    std::memcpy(sent.get() + header_.kSize, table_.bytes, table_.kSize);
    PostWriteReply(*this, thread, kTableWriteKind, dravik::kLutId, result, sent.get(), header_.kSize + table_.kSize);
}

DravikSetSendPulsMapCommand::DravikSetSendPulsMapCommand(const ZivPulseMap& map, zkx::ReplyToken target)
    : DravikCommandProcessor(target)
    , map_(map)
{
}

void DravikSetSendPulsMapCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    PostReplies(thread, result);
}

int32_t DravikSetSendPulsMapCommand::Execute(DravikComThread& thread)
{
    thread.SelectBusAddressIndex(0);
    const int32_t result = thread.GetZivConnection().WritePulseMap(map_);
    PostReplies(thread, result);
    return result;
}

void DravikSetSendPulsMapCommand::PostReplies(const DravikComThread& thread, int32_t result) const
{
    PostReply(&thread, DravikSendPulsMapDataReplyWxEvent(result));
    // Unlike the lookup table, the pulse map is not attached; the reply carries just the id and
    // the result.
    PostWriteReply(*this, thread, kTableWriteKind, dravik::kPulseMapId, result);
}

} // namespace ZIV
