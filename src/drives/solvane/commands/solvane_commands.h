#pragma once

// The eleven Solvane commands. Each runs on the communication thread against
// the thread's connection and posts exactly one reply; a command taken out
// unrun posts the same reply with the cancel's result.

#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/commands/solvane_command_processor.h"
#include "model/native_id.h"

#include <cstdint>
#include <string>

namespace Solvane {

class SolvaneConnectCommand : public SolvaneCommandProcessor {
public:
    SolvaneConnectCommand(std::wstring portString, zkx::ReplyToken target = zkx::kNoReplyTarget);
    void Cancel(const SolvaneComThread& thread, int32_t result) override;

protected:
    int32_t Execute(SolvaneComThread& thread) override;

private:
    const std::wstring portString_;
};

class SolvaneDisconnectCommand : public SolvaneCommandProcessor {
public:
    using SolvaneCommandProcessor::SolvaneCommandProcessor;
    void Cancel(const SolvaneComThread& thread, int32_t result) override;

protected:
    int32_t Execute(SolvaneComThread& thread) override;
};

// Made by the thread for each requested id, never queued. Groups 5, 7 and
// 23 are read whole and answered under one id each.
class SolvaneReadValueCommand : public SolvaneCommandProcessor {
public:
    explicit SolvaneReadValueCommand(zkx::NativeID id);
    void Cancel(const SolvaneComThread& thread, int32_t result) override;

protected:
    int32_t Execute(SolvaneComThread& thread) override;

private:
    const zkx::NativeID id_;
};

class SolvaneSetParameterCommand : public SolvaneCommandProcessor {
public:
    SolvaneSetParameterCommand(zkx::NativeID id, uint16_t raw, zkx::ReplyToken target);
    void Cancel(const SolvaneComThread& thread, int32_t result) override;
    zkx::NativeID GetId() const { return id_; }
    uint16_t GetRaw() const { return raw_; }

protected:
    int32_t Execute(SolvaneComThread& thread) override;
    // Posts the write's reply.
    virtual void Answer(const SolvaneComThread& thread, int32_t result) const;

private:
    const zkx::NativeID id_;
    const uint16_t raw_;
};

// The self-commissioning start is a parameter write in this family; the
// window that asked hears it as the start of any family.
class SolvaneStartSelfComCommand final : public SolvaneSetParameterCommand {
public:
    using SolvaneSetParameterCommand::SolvaneSetParameterCommand;

protected:
    void Answer(const SolvaneComThread& thread, int32_t result) const override;
};

class SolvaneReadParameterListCommand : public SolvaneCommandProcessor {
public:
    using SolvaneCommandProcessor::SolvaneCommandProcessor;
    void Cancel(const SolvaneComThread& thread, int32_t result) override;

protected:
    int32_t Execute(SolvaneComThread& thread) override;
};

class SolvaneSendSetpointCommand : public SolvaneCommandProcessor {
public:
    SolvaneSendSetpointCommand(double setpoint, zkx::ReplyToken target);
    void Cancel(const SolvaneComThread& thread, int32_t result) override;
    double GetSetpoint() const { return setpoint_; }

protected:
    int32_t Execute(SolvaneComThread& thread) override;

private:
    const double setpoint_;
};

class SolvaneSendRemoteOnOffCommand : public SolvaneCommandProcessor {
public:
    SolvaneSendRemoteOnOffCommand(bool on, zkx::ReplyToken target);
    void Cancel(const SolvaneComThread& thread, int32_t result) override;
    bool IsOn() const { return on_; }

protected:
    int32_t Execute(SolvaneComThread& thread) override;

private:
    const bool on_;
};

// Restores the factory set, then resets the drive so it takes it.
class SolvaneRestoreDefaultParamSetCommand : public SolvaneCommandProcessor {
public:
    using SolvaneCommandProcessor::SolvaneCommandProcessor;
    void Cancel(const SolvaneComThread& thread, int32_t result) override;

protected:
    int32_t Execute(SolvaneComThread& thread) override;
};

class SolvaneResetDriveCommand : public SolvaneCommandProcessor {
public:
    using SolvaneCommandProcessor::SolvaneCommandProcessor;
    void Cancel(const SolvaneComThread& thread, int32_t result) override;

protected:
    int32_t Execute(SolvaneComThread& thread) override;
};

// Mode 0 starts the device oscilloscope, 1 stops it, any other does nothing.
class SolvaneOscilloscopeCommand : public SolvaneCommandProcessor {
public:
    static constexpr uint32_t kStart = 0;
    static constexpr uint32_t kStop = 1;

    SolvaneOscilloscopeCommand(uint32_t mode, const SolvaneScopeSettings& settings);
    void Cancel(const SolvaneComThread& thread, int32_t result) override;
    uint32_t GetMode() const { return mode_; }

protected:
    int32_t Execute(SolvaneComThread& thread) override;

private:
    // The reply's kind: 1 start, 2 stop, 0 other.
    int32_t Kind() const;

    const uint32_t mode_;
    const SolvaneScopeSettings settings_;
};

// One line that names a queued command and its arguments, as the probe
// prints it: "set-parameter" with the id and raw word in hexadecimal,
// "setpoint 1500".
std::string DescribeSolvaneCommand(const zkx::ThreadCommandProcessor& command);

// The integer a setpoint is sent as: through single precision, truncated
// toward zero and held within 32 bits; none for a setpoint that is not a
// number.
bool SolvaneSetpointToDrive(double setpoint, int32_t& speed);

} // namespace Solvane
