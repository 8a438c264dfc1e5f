#pragma once

// The commands of the firmware updates: the TFTP upload's status and
// digest, single command bytes, the drive's restart, and the flash records
// of the serial download.

#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/commands/dravik_result_reply_command.h"
#include "drives/dravik/commands/flash_record_write.h"
#include "drives/dravik/link/ziv_buffer.h"
#include "drives/dravik/link/ziv_services.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZIV {

class DravikPutSendTFTPStatusCommand final : public DravikResultReplyCommand<DravikSendTFTPStatusReplyWxEvent> {
public:
    DravikPutSendTFTPStatusCommand(int32_t status, zkx::ReplyToken target = zkx::kNoReplyTarget);

protected:
    int32_t Call(Connection& link) override;

private:
    const int32_t status_;
};

class DravikSendTFTPMD5ChecksumCommand final
    : public DravikResultReplyCommand<DravikSendTFTPMD5ChecksumReplyWxEvent> {
public:
    DravikSendTFTPMD5ChecksumCommand(const ZivMd5Digest& digest, zkx::ReplyToken target = zkx::kNoReplyTarget);

protected:
    int32_t Call(Connection& link) override;

private:
    const ZivMd5Digest digest_;
};

// Replies DravikCommandReplyWxEvent with the argument unchanged.
class DravikSendCommandCommand final : public DravikCommandProcessor {
public:
    DravikSendCommandCommand(uint8_t command, int32_t argument);
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    const uint8_t command_;
    const int32_t argument_;
};

// The byte that restarts a drive of this type and firmware.
uint8_t GetRestartByte(const std::wstring& deviceType, int32_t firmwareVersion);

// Restarts the drive, reports the link lost and waits 12 s for the drive to
// come back before it replies; a stop in the wait ends it without a reply.
class DravikRebootCommand final : public DravikCommandProcessor {
public:
    explicit DravikRebootCommand(int32_t argument, zkx::ReplyToken target = zkx::kNoReplyTarget);
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    const int32_t argument_;
};

// Writes flash records in order, each as soon as the drive has acknowledged
// the one before: a download's records need no round through the GUI thread
// between them. The first failure ends the run, as does a stop request.
// Replies DravikWriteFlashRecordReplyWxEvent once, with the result and the
// page address of the record the run ended at.
class DravikWriteFlashRecordCommand final : public DravikCommandProcessor {
public:
    // One record, read back and compared when verify is set.
    DravikWriteFlashRecordCommand(uint32_t pageAddress, uint8_t verify, const ZivBuffer& data);
    // A run of records, none read back.
    explicit DravikWriteFlashRecordCommand(std::vector<FlashRecordWrite> records);
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    uint32_t FirstAddress() const;

    const std::vector<FlashRecordWrite> records_;
    const uint8_t verify_;
};

} // namespace ZIV
