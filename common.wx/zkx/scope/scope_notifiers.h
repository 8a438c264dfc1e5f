#pragma once

// How a communication thread tells the document about its oscilloscopes:
// each notice is a thread event, posted through the reply-target registry,
// with its window id naming the notice and the result in GetInt(). A
// document that has gone gets nothing.

#include "zkx/threads/reply_target.h"

#include <wx/event.h>

#include <cstdint>

namespace zkx {

wxDECLARE_EVENT(zkxEVT_SCOPE_NOTIFY, wxThreadEvent);
wxDECLARE_EVENT(zkxEVT_INTERNAL_SCOPE_NOTIFY, wxThreadEvent);

// The drive oscilloscope, which the thread samples itself.
class InverterScopeEventNotifier {
public:
    virtual ~InverterScopeEventNotifier() = default;
    virtual void StartResult(std::int32_t result) = 0;
    virtual void Stopped(std::int32_t result) = 0;
    virtual void Error(std::int32_t code) = 0;
    // 1 open, 0 closed.
    virtual void ConnectionState(std::int32_t open) = 0;
};

// The drive's own recorder.
class InverterInternalScopeEventNotifier {
public:
    virtual ~InverterInternalScopeEventNotifier() = default;
    // A configuration that starts a recording, and one that does not.
    virtual void Started(std::int32_t result) = 0;
    virtual void Stopped(std::int32_t result) = 0;
    virtual void Error(std::int32_t code) = 0;
    virtual void Updated(std::int32_t value) = 0;
    virtual void StateRead() = 0;
    virtual void DataPageRead() = 0;
};

// Window ids of the notices, in the order of the operations.
enum ScopeNoticeId : int {
    kScopeStartResult = 6050,
    kScopeStopped = 6051,
    kScopeError = 6052,
    kScopeConnectionState = 6053,
    kInternalScopeStarted = 6055,
    kInternalScopeStopped = 6056,
    kInternalScopeError = 6057,
    kInternalScopeUpdated = 6058,
    kInternalScopeStateRead = 6059,
    kInternalScopeDataPageRead = 6060,
};

class OscilloscopeEventNotifier : public InverterScopeEventNotifier {
public:
    explicit OscilloscopeEventNotifier(ReplyToken target) : target_(target) {}
    void StartResult(std::int32_t result) override;
    void Stopped(std::int32_t result) override;
    void Error(std::int32_t code) override;
    void ConnectionState(std::int32_t open) override;

private:
    void Post(ScopeNoticeId id, std::int32_t value) const;
    const ReplyToken target_;
};

class InternalOscilloscopeEventNotifier : public InverterInternalScopeEventNotifier {
public:
    explicit InternalOscilloscopeEventNotifier(ReplyToken target) : target_(target) {}
    void Started(std::int32_t result) override;
    void Stopped(std::int32_t result) override;
    void Error(std::int32_t code) override;
    void Updated(std::int32_t value) override;
    void StateRead() override;
    void DataPageRead() override;

private:
    void Post(ScopeNoticeId id, std::int32_t value) const;
    const ReplyToken target_;
};

} // namespace zkx
