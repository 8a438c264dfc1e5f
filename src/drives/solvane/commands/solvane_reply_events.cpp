/*
 * Gives each Solvane reply its event type and its constructor. A constructor fixes the type and
 * stores the result data in the event itself, and a handler bound to that type reads it back
 * through the getters. The replies that carry just a result and a token share one macro, while
 * those with data of their own are written out.
 */
#include "drives/solvane/commands/solvane_reply_events.h"

#include <utility>

namespace Solvane {

// Allocated in this order at start-up: value, value list, connect, parameter
// set, disconnect, setpoint, remote on/off, restore, reset, oscilloscope.
wxDEFINE_EVENT(SolvaneEVT_VALUE, SolvaneValueWxEvent);
wxDEFINE_EVENT(SolvaneEVT_VALUE_LIST, SolvaneValueListWxEvent);
wxDEFINE_EVENT(SolvaneEVT_CONNECT_INFO, SolvaneConnectInfoWxEvent);
wxDEFINE_EVENT(SolvaneEVT_PARAMETER_SET, SolvaneParameterSetWxEvent);

// Each use defines an event type as well as a constructor, so moving a use also changes the order
// in which the types are allocated.
#define SOLVANE_DEFINE_RESULT_REPLY(ClassName, type)                                                               \
    wxDEFINE_EVENT(type, ClassName);                                                                               \
    ClassName::ClassName(int32_t result, zkx::WriteToken writeToken)                                               \
        : DriveResultNotice(type, result, writeToken)                                                              \
    {                                                                                                              \
    }

SOLVANE_DEFINE_RESULT_REPLY(SolvaneDisconnectInfoWxEvent, SolvaneEVT_DISCONNECT_INFO)
SOLVANE_DEFINE_RESULT_REPLY(SolvaneSendSetpointReplyWxEvent, SolvaneEVT_SEND_SETPOINT_REPLY)
SOLVANE_DEFINE_RESULT_REPLY(SolvaneSendRemoteOnOffReplyWxEvent, SolvaneEVT_SEND_REMOTE_ON_OFF_REPLY)
SOLVANE_DEFINE_RESULT_REPLY(SolvaneRestoreDefaultParamSetReplyWxEvent, SolvaneEVT_RESTORE_DEFAULT_PARAM_SET_REPLY)
SOLVANE_DEFINE_RESULT_REPLY(SolvaneResetDriveReplyWxEvent, SolvaneEVT_RESET_DRIVE_REPLY)

#undef SOLVANE_DEFINE_RESULT_REPLY

wxDEFINE_EVENT(SolvaneEVT_OSCILLOSCOPE, SolvaneOscilloscopeWxEvent);

// The whole buffer is copied, so the event does not depend on the command's local one, which ends
// with Execute.
SolvaneValueWxEvent::SolvaneValueWxEvent(const SolvaneValueBuffer& value)
    : wxThreadEvent(SolvaneEVT_VALUE, 0)
    , value_(value)
{
}

// The list is taken by value and moved in, which spares a second copy when the caller hands over a
// temporary.
SolvaneValueListWxEvent::SolvaneValueListWxEvent(std::vector<int32_t> values, int32_t result)
    : wxThreadEvent(SolvaneEVT_VALUE_LIST, 0)
    , values_(std::move(values))
    , result_(result)
{
}

SolvaneConnectInfoWxEvent::SolvaneConnectInfoWxEvent(int32_t state)
    : wxThreadEvent(SolvaneEVT_CONNECT_INFO, 0)
    , state_(state)
{
}

SolvaneParameterSetWxEvent::SolvaneParameterSetWxEvent(int32_t kind, const SolvaneValueBuffer& value,
                                                       zkx::WriteToken writeToken)
    : wxThreadEvent(SolvaneEVT_PARAMETER_SET, 0)
    , kind_(kind)
    , value_(value)
    , writeToken_(writeToken)
{
}

// Both arguments are int32_t, so swapped ones still compile: the result comes first here, while
// the parameter-set reply takes its kind first.
SolvaneOscilloscopeWxEvent::SolvaneOscilloscopeWxEvent(int32_t result, int32_t kind)
    : wxThreadEvent(SolvaneEVT_OSCILLOSCOPE, 0)
    , result_(result)
    , kind_(kind)
{
}

} // namespace Solvane
