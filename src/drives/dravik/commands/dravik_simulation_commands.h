#pragma once

// The drive's own simulation mode and the stimulation of its inputs and
// outputs. Starting and ending the simulation reply with their result; a
// simulation value and a stimulation reply as a write of their group.

#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/commands/dravik_result_reply_command.h"
#include "drives/dravik/link/ziv_services.h"

#include <cstdint>

namespace ZIV {

// A multi-pump drive simulates on its second bus address.
uint32_t SimulationBusIndex(const DravikComThread& thread);

class DravikInitSimulationCommand final
    : public DravikServiceCommand<DravikInitSimulationReplyWxEvent, &Connection::InitSimulation> {
public:
    using DravikServiceCommand::DravikServiceCommand;

protected:
    uint32_t BusIndex(const DravikComThread& thread) const override { return SimulationBusIndex(thread); }
};

class DravikResetSimulationCommand final
    : public DravikServiceCommand<DravikResetSimulationReplyWxEvent, &Connection::ResetSimulation> {
public:
    using DravikServiceCommand::DravikServiceCommand;

protected:
    uint32_t BusIndex(const DravikComThread&) const override { return 1; }
};

// Replies DravikParameterSetWxEvent, kind 0, id kSimulationReplyId.
class DravikWriteSimulationCommand final : public DravikCommandProcessor {
public:
    DravikWriteSimulationCommand(uint16_t table, float value, zkx::ReplyToken target = zkx::kNoReplyTarget);
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    const uint16_t table_;
    const float value_;
};

// Replies DravikParameterSetWxEvent, kind 0, id kStimulationReplyId.
class DravikWriteIOStimulationCommand final : public DravikCommandProcessor {
public:
    DravikWriteIOStimulationCommand(const ZivStimulationInputs& inputs, const ZivStimulationOutputs& outputs,
                                    uint32_t value, zkx::ReplyToken target = zkx::kNoReplyTarget);
    void Cancel(const DravikComThread& thread, int32_t result) override;

protected:
    int32_t Execute(DravikComThread& thread) override;

private:
    const ZivStimulationInputs inputs_;
    const ZivStimulationOutputs outputs_;
    const uint32_t value_;
};

} // namespace ZIV
