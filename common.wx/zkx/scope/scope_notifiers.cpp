/*
 * Turns each notifier call into one wxThreadEvent posted to the reply target that the token names.
 * An operation picks its notice id and hands it with its integer to the Post of its class, which
 * adds the event type of that class, and PostNotice builds and posts the event. The two types keep
 * the oscilloscopes apart: a handler bound to one gets no notices of the other. The constant token
 * is the only state.
 */
#include "zkx/scope/scope_notifiers.h"

namespace zkx {

wxDEFINE_EVENT(zkxEVT_SCOPE_NOTIFY, wxThreadEvent);
wxDEFINE_EVENT(zkxEVT_INTERNAL_SCOPE_NOTIFY, wxThreadEvent);

namespace {

void PostNotice(ReplyToken target, wxEventType type, ScopeNoticeId id, std::int32_t value)
{
    wxThreadEvent event(type, id);
    event.SetInt(value);
    PostToReplyTarget(target, event);
}

} // namespace

void OscilloscopeEventNotifier::Post(ScopeNoticeId id, std::int32_t value) const
{
    PostNotice(target_, zkxEVT_SCOPE_NOTIFY, id, value);
}

void OscilloscopeEventNotifier::StartResult(std::int32_t result)
{
    Post(kScopeStartResult, result);
}

void OscilloscopeEventNotifier::Stopped(std::int32_t result)
{
    Post(kScopeStopped, result);
}

void OscilloscopeEventNotifier::Error(std::int32_t code)
{
    Post(kScopeError, code);
}

void OscilloscopeEventNotifier::ConnectionState(std::int32_t open)
{
    Post(kScopeConnectionState, open);
}

void InternalOscilloscopeEventNotifier::Post(ScopeNoticeId id, std::int32_t value) const
{
    PostNotice(target_, zkxEVT_INTERNAL_SCOPE_NOTIFY, id, value);
}

void InternalOscilloscopeEventNotifier::Started(std::int32_t result)
{
    Post(kInternalScopeStarted, result);
}

void InternalOscilloscopeEventNotifier::Stopped(std::int32_t result)
{
    Post(kInternalScopeStopped, result);
}

void InternalOscilloscopeEventNotifier::Error(std::int32_t code)
{
    Post(kInternalScopeError, code);
}

void InternalOscilloscopeEventNotifier::Updated(std::int32_t value)
{
    Post(kInternalScopeUpdated, value);
}

// This notice and DataPageRead have no result to report, so the integer is a fixed 0.
void InternalOscilloscopeEventNotifier::StateRead()
{
    Post(kInternalScopeStateRead, 0);
}

void InternalOscilloscopeEventNotifier::DataPageRead()
{
    Post(kInternalScopeDataPageRead, 0);
}

} // namespace zkx
