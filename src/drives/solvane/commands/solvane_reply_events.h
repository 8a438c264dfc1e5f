#pragma once

// The replies a Solvane communication thread posts to the window that asked,
// or to the thread's owner: one class per command, each with its own event
// type, window id 0, every field copied by Clone (the value list too), so a
// reply may be handled after the thread has ended.

#include "model/drive_reply_notices.h"
#include "model/native_id.h"
#include "model/write_token.h"

#include <wx/event.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Solvane {

// The reply data of value reads and parameter writes. The area holds the
// library's output only after a successful read; a receiver decodes it only
// when the result is 0.
struct SolvaneValueBuffer {
    static constexpr size_t kDataSize = 44;
    std::array<uint8_t, kDataSize> data{};
    zkx::NativeID id = 0;
    int32_t result = 1;
};

// The replies that carry only a result, and the token of the write they
// answer (none for a command that writes nothing): the shape of the
// family-free answers, with the family's own event types.
#define SOLVANE_DECLARE_RESULT_REPLY(ClassName, type)                                                              \
    class ClassName : public zkx::DriveResultNotice {                                                              \
    public:                                                                                                        \
        explicit ClassName(int32_t result, zkx::WriteToken writeToken = zkx::kNoWriteToken);                       \
        wxEvent* Clone() const override { return new ClassName(*this); }                                           \
    };                                                                                                             \
    wxDECLARE_EVENT(type, ClassName);

SOLVANE_DECLARE_RESULT_REPLY(SolvaneDisconnectInfoWxEvent, SolvaneEVT_DISCONNECT_INFO)
SOLVANE_DECLARE_RESULT_REPLY(SolvaneSendSetpointReplyWxEvent, SolvaneEVT_SEND_SETPOINT_REPLY)
SOLVANE_DECLARE_RESULT_REPLY(SolvaneSendRemoteOnOffReplyWxEvent, SolvaneEVT_SEND_REMOTE_ON_OFF_REPLY)
SOLVANE_DECLARE_RESULT_REPLY(SolvaneRestoreDefaultParamSetReplyWxEvent, SolvaneEVT_RESTORE_DEFAULT_PARAM_SET_REPLY)
SOLVANE_DECLARE_RESULT_REPLY(SolvaneResetDriveReplyWxEvent, SolvaneEVT_RESET_DRIVE_REPLY)

#undef SOLVANE_DECLARE_RESULT_REPLY

// A value read: the id it answers under, its result and the area.
class SolvaneValueWxEvent : public wxThreadEvent {
public:
    explicit SolvaneValueWxEvent(const SolvaneValueBuffer& value);
    const SolvaneValueBuffer& GetValue() const { return value_; }
    wxEvent* Clone() const override { return new SolvaneValueWxEvent(*this); }

private:
    SolvaneValueBuffer value_;
};
wxDECLARE_EVENT(SolvaneEVT_VALUE, SolvaneValueWxEvent);

// The parameter list's access words: those the library delivered, also
// after a failure.
class SolvaneValueListWxEvent : public wxThreadEvent {
public:
    SolvaneValueListWxEvent(std::vector<int32_t> values, int32_t result);
    const std::vector<int32_t>& GetValues() const { return values_; }
    int32_t GetResult() const { return result_; }
    wxEvent* Clone() const override { return new SolvaneValueListWxEvent(*this); }

private:
    std::vector<int32_t> values_;
    int32_t result_;
};
wxDECLARE_EVENT(SolvaneEVT_VALUE_LIST, SolvaneValueListWxEvent);

// A connect's result, or the link's state: 0 up (again), 3 lost.
class SolvaneConnectInfoWxEvent : public wxThreadEvent {
public:
    explicit SolvaneConnectInfoWxEvent(int32_t state);
    int32_t GetState() const { return state_; }
    wxEvent* Clone() const override { return new SolvaneConnectInfoWxEvent(*this); }

private:
    int32_t state_;
};
wxDECLARE_EVENT(SolvaneEVT_CONNECT_INFO, SolvaneConnectInfoWxEvent);

// A write: kind 0 always in this family; the written id and the result.
class SolvaneParameterSetWxEvent : public wxThreadEvent {
public:
    SolvaneParameterSetWxEvent(int32_t kind, const SolvaneValueBuffer& value, zkx::WriteToken writeToken);
    int32_t GetKind() const { return kind_; }
    const SolvaneValueBuffer& GetValue() const { return value_; }
    // The token of the write answered; none for a write no document numbered.
    zkx::WriteToken GetWriteToken() const { return writeToken_; }
    wxEvent* Clone() const override { return new SolvaneParameterSetWxEvent(*this); }

private:
    int32_t kind_;
    SolvaneValueBuffer value_;
    zkx::WriteToken writeToken_;
};
wxDECLARE_EVENT(SolvaneEVT_PARAMETER_SET, SolvaneParameterSetWxEvent);

// kind: 1 start, 2 stop, 0 any other mode.
class SolvaneOscilloscopeWxEvent : public wxThreadEvent {
public:
    SolvaneOscilloscopeWxEvent(int32_t result, int32_t kind);
    int32_t GetResult() const { return result_; }
    int32_t GetKind() const { return kind_; }
    wxEvent* Clone() const override { return new SolvaneOscilloscopeWxEvent(*this); }

private:
    int32_t result_;
    int32_t kind_;
};
wxDECLARE_EVENT(SolvaneEVT_OSCILLOSCOPE, SolvaneOscilloscopeWxEvent);

} // namespace Solvane
