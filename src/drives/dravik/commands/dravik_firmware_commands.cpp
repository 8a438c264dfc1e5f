/*
 * Carries out the steps of a firmware update on the thread's link. The two TFTP commands only
 * forward a value and leave the reply to their base class, while the others select the bus
 * address, use the link and post their own events. A restart holds the thread until its wait is
 * over, and a run of flash records holds it until the last record or the first failure, so
 * commands queued behind them wait as well.
 */
#include "drives/dravik/commands/dravik_firmware_commands.h"

#include "drives/dravik/link/ziv_result.h"

#include <optional>
#include <utility>

namespace ZIV {

namespace {

constexpr uint8_t kRestartByte = 0xC0;
// Drives of type "M" up to this firmware know only the older restart byte.
constexpr uint8_t kOldRestartByte = 0x80;
// The major part sits in the upper 16 bits and the minor in the lower: 3 * 65536 + 80 = 196688.
// Shift binds tighter than the bitwise or, so no parentheses are needed.
constexpr int32_t kLastOldRestartFirmware = 3 << 16 | 80;
// The drive needs this long to start again.
constexpr int kRestartPauses = 120;
// 120 pauses of 100 ms make 12 s; the short slices let a stop end the wait early.
constexpr uint32_t kRestartPauseMs = 100;

} // namespace

DravikPutSendTFTPStatusCommand::DravikPutSendTFTPStatusCommand(int32_t status, zkx::ReplyToken target)
    : DravikResultReplyCommand(target)
    , status_(status)
{
}

int32_t DravikPutSendTFTPStatusCommand::Call(Connection& link)
{
    // Only the low byte travels, so a status has to lie in 0 to 255 to arrive unchanged.
    return link.SendTftpStatus(static_cast<uint8_t>(status_));
}

DravikSendTFTPMD5ChecksumCommand::DravikSendTFTPMD5ChecksumCommand(const ZivMd5Digest& digest,
                                                                   zkx::ReplyToken target)
    : DravikResultReplyCommand(target)
    , digest_(digest)
{
}

int32_t DravikSendTFTPMD5ChecksumCommand::Call(Connection& link)
{
    return link.SendTftpMd5Checksum(digest_);
}

DravikSendCommandCommand::DravikSendCommandCommand(uint8_t command, int32_t argument)
    : command_(command)
    , argument_(argument)
{
}

void DravikSendCommandCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    PostReply(&thread, DravikCommandReplyWxEvent(result, argument_, command_));
}

int32_t DravikSendCommandCommand::Execute(DravikComThread& thread)
{
    thread.SelectBusAddressIndex(0);
    const int32_t result = thread.GetZivConnection().SendCommand(command_);
    PostReply(&thread, DravikCommandReplyWxEvent(result, argument_, command_));
    return result;
}

// Both conditions must hold for the old byte: type "M" at 3.80 gets 0x80, at 3.81 it gets 0xC0,
// and another type gets 0xC0 at every version.
uint8_t GetRestartByte(const std::wstring& deviceType, int32_t firmwareVersion)
{
    return deviceType == L"M" && firmwareVersion <= kLastOldRestartFirmware ? kOldRestartByte : kRestartByte;
}

DravikRebootCommand::DravikRebootCommand(int32_t argument, zkx::ReplyToken target)
    : DravikCommandProcessor(target)
    , argument_(argument)
{
}

void DravikRebootCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    PostReply(&thread, DravikCommandReplyWxEvent(result, argument_,
                                                 GetRestartByte(thread.GetDeviceTypeText(), thread.GetFirmwareVersion())));
}

int32_t DravikRebootCommand::Execute(DravikComThread& thread)
{
    thread.SelectBusAddressIndex(0);
    // Worked out once before sending, so the reply names the byte that really went out, whatever
    // the thread knows of the drive after the link is reported lost.
    const uint8_t command = GetRestartByte(thread.GetDeviceTypeText(), thread.GetFirmwareVersion());
    Connection& link = thread.GetZivConnection();
    const int32_t result = link.SendCommand(command);
    thread.ReportConnectionState(false);
    for (int pause = 0; pause < kRestartPauses; ++pause) {
        if (!link.Wait(kRestartPauseMs))
            return kZivThreadError;
    }
    PostReply(&thread, DravikCommandReplyWxEvent(result, argument_, command));
    return result;
}

DravikWriteFlashRecordCommand::DravikWriteFlashRecordCommand(uint32_t pageAddress, uint8_t verify,
                                                             const ZivBuffer& data)
    : records_{{pageAddress, data, false}}
    , verify_(verify)
{
}

DravikWriteFlashRecordCommand::DravikWriteFlashRecordCommand(std::vector<FlashRecordWrite> records)
    : records_(std::move(records))
    , verify_(0)
{
}

// An empty run has no first record, so 0 takes the place of its address.
uint32_t DravikWriteFlashRecordCommand::FirstAddress() const
{
    return records_.empty() ? 0 : records_.front().pageAddress;
}

void DravikWriteFlashRecordCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    PostReply(&thread, DravikWriteFlashRecordReplyWxEvent(result, FirstAddress()));
}

int32_t DravikWriteFlashRecordCommand::Execute(DravikComThread& thread)
{
    thread.SelectBusAddressIndex(0);
    Connection& link = thread.GetZivConnection();
    int32_t result = kZivOk;
    // Covers the empty run: the loop is skipped and the reply carries kZivOk with address 0.
    uint32_t address = FirstAddress();
    for (size_t index = 0; index < records_.size() && result == kZivOk; ++index) {
        const FlashRecordWrite& record = records_[index];
        address = record.pageAddress;
        // An owner that lets go of the thread waits for no more records.
        if (index > 0 && thread.IsStopRequested()) {
            // The address has already moved on to the record that was not written. A stop seen at
            // index 2 means two records are in the flash and the reply names the third. Index 0 is
            // not checked, so the first record is tried even when a stop is pending.
            result = kZivThreadError;
            break;
        }
        result = link.WriteFlashRecord(address, record.data, verify_ != 0);
        // The event carries a count, not an index: after the record at index 2 it says 3.
        if (result == kZivOk && record.reportWritten)
            PostReply(&thread, DravikFlashRecordsWrittenWxEvent(static_cast<uint32_t>(index + 1)));
    }
    // A record outside the flash: the loader's range says which addresses
    // a file for this drive may use.
    std::optional<FlashRange> range;
    // The range is asked for only after this one failure. It goes into the reply only if the query
    // succeeds and the range is not empty; the write's own result is kept in either case.
    if (result == kZivAddressNotAccessible) {
        FlashRange told;
        if (link.ReadFlashRange(told.first, told.end) == kZivOk && told.end > told.first)
            range = told;
    }
    PostReply(&thread, DravikWriteFlashRecordReplyWxEvent(result, address, range));
    return result;
}

} // namespace ZIV
