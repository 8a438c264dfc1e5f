#pragma once

// The writes of records, names, the lookup table and the pulse map. Each
// replies DravikParameterSetWxEvent with what the drive holds afterwards;
// the lookup table and the pulse map first post a reply of their own.

#include "drives/dravik/commands/dravik_command_processor.h"
#include "drives/dravik/link/ziv_records.h"
#include "model/native_id.h"

#include <cstdint>
#include <string>

namespace ZIV {

// Kind = the write mode, id = the parameter of the record's index.
class DravikSetParameterCommand final : public DravikCommandProcessor {
public:
    DravikSetParameterCommand(const ZivParameterRecord& record, int32_t mode, uint8_t accessLevel);
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    const ZivParameterRecord record_;
    const int32_t mode_;
    const uint8_t accessLevel_;
};

// Kind = the write mode, id = the panel record of the record's index.
class DravikSetMMIDataCommand final : public DravikCommandProcessor {
public:
    DravikSetMMIDataCommand(const ZivParameterRecord& record, int32_t mode);
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    const ZivParameterRecord record_;
    const int32_t mode_;
};

// The name of a parameter (group 2), a panel record (group 14) or the
// drive's network name (group 22); kind 3. Other groups answer 8.
class DravikSetNameCommand final : public DravikCommandProcessor {
public:
    DravikSetNameCommand(zkx::NativeID id, std::wstring name);
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    const zkx::NativeID id_;
    const std::wstring name_;
};

// DravikSendLUTDataReplyWxEvent, then kind 1, id kLutId with the header
// and the table as sent.
class DravikSetSendLUTCommand final : public DravikCommandProcessor {
public:
    DravikSetSendLUTCommand(const ZivLookupTable& table, const ZivLookupTableHeader& header,
                            zkx::ReplyToken target = zkx::kNoReplyTarget);
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    void PostReplies(const DravikComThread& thread, int32_t result) const;

    const ZivLookupTable table_;
    const ZivLookupTableHeader header_;
};

// DravikSendPulsMapDataReplyWxEvent, then kind 1, id kPulseMapId without data.
class DravikSetSendPulsMapCommand final : public DravikCommandProcessor {
public:
    explicit DravikSetSendPulsMapCommand(const ZivPulseMap& map, zkx::ReplyToken target = zkx::kNoReplyTarget);
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    void PostReplies(const DravikComThread& thread, int32_t result) const;

    const ZivPulseMap map_;
};

} // namespace ZIV
