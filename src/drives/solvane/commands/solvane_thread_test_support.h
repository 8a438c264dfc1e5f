/*
 * Lets a test drive the Solvane thread without a device and compare plain text. The scripted
 * library supplies the connection services and journals the calls made to it, while the reply
 * handler hands out a token and turns each event into a line. A test queues work, waits with
 * WaitForLines, which also delivers the posted events, and then compares Take and NewCalls with
 * what it expects.
 */
#pragma once

// What the Solvane thread tests share: a thread over one scripted library
// instance on COM3, and an owner that writes every reply as a line.

#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/commands/solvane_reply_events.h"

#include "support/scripted_drive_support.h"
#include "support/thread_replies.h"

#include <wx/event.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zktest {

using Lines = std::vector<std::string>;

inline const std::wstring kSolvaneTestPort = L"serial.drivesupport:COM3";

// Every reply class as one line: "value 0x70058 result=0 w0=2".
class SolvaneReplyLines : public wxEvtHandler {
public:
    SolvaneReplyLines()
    {
        using namespace Solvane;
        Bind(SolvaneEVT_VALUE, [this](SolvaneValueWxEvent& e) {
            const SolvaneValueBuffer& v = e.GetValue();
            // The first word is shown only for result 0, since the area means nothing after a
            // failure; a failed read gives just "value 0x70058 result=1".
            int32_t w0 = 0;
            std::memcpy(&w0, v.data.data(), sizeof w0);
            Add("value " + Hex(v.id) + " result=" + std::to_string(v.result) +
                (v.result == 0 ? " w0=" + std::to_string(w0) : std::string()));
        });
        Bind(SolvaneEVT_VALUE_LIST, [this](SolvaneValueListWxEvent& e) {
            // Values 3 and 5 give "values=3,5"; an empty list leaves nothing after the equals
            // sign.
            std::string values;
            for (const int32_t value : e.GetValues())
                values += (values.empty() ? "" : ",") + std::to_string(value);
            Add("list result=" + std::to_string(e.GetResult()) + " values=" + values);
        });
        Bind(SolvaneEVT_CONNECT_INFO,
             [this](SolvaneConnectInfoWxEvent& e) { Add("connect-info " + std::to_string(e.GetState())); });
        // The write token is not part of the line, so a test of tokens has to read it from the
        // event itself.
        Bind(SolvaneEVT_PARAMETER_SET, [this](SolvaneParameterSetWxEvent& e) {
            Add("set " + Hex(e.GetValue().id) + " kind=" + std::to_string(e.GetKind()) +
                " result=" + std::to_string(e.GetValue().result));
        });
        BindResult<SolvaneDisconnectInfoWxEvent>(SolvaneEVT_DISCONNECT_INFO, "disconnect");
        BindResult<SolvaneSendSetpointReplyWxEvent>(SolvaneEVT_SEND_SETPOINT_REPLY, "setpoint");
        BindResult<SolvaneSendRemoteOnOffReplyWxEvent>(SolvaneEVT_SEND_REMOTE_ON_OFF_REPLY, "remote");
        BindResult<SolvaneRestoreDefaultParamSetReplyWxEvent>(SolvaneEVT_RESTORE_DEFAULT_PARAM_SET_REPLY, "restore");
        BindResult<SolvaneResetDriveReplyWxEvent>(SolvaneEVT_RESET_DRIVE_REPLY, "reset");
        Bind(SolvaneEVT_OSCILLOSCOPE, [this](SolvaneOscilloscopeWxEvent& e) {
            Add("oscilloscope kind=" + std::to_string(e.GetKind()) + " result=" + std::to_string(e.GetResult()));
        });
    }

    zkx::ReplyToken Token() const { return target_.GetToken(); }

    // Delivers what the worker posted until there are n lines or 10 s passed.
    bool WaitForLines(size_t n)
    {
        // The deadline is fixed once, so lines that trickle in do not extend it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            DeliverPending();
            // Checked after a delivery and before the deadline, so lines delivered in the last
            // pass still count. More than n lines also end the wait.
            if (lines.size() >= n)
                return true;
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Leaves the list empty, so the next WaitForLines counts from zero again.
    Lines Take() { return std::exchange(lines, {}); }

    Lines lines;

private:
    template <typename Event>
    void BindResult(const wxEventTypeTag<Event>& type, std::string name)
    {
        // The name is captured by copy because the handler runs long after this call has returned.
        Bind(type, [this, name](Event& e) { Add(name + " result=" + std::to_string(e.GetResult())); });
    }
    void Add(std::string line) { lines.push_back(std::move(line)); }

    // Declared last and so destroyed first, while the lines and the handler it refers to still
    // exist.
    zkx::ReplyTarget target_{*this};
};

// One scripted library instance that every connect of COM3 gets, writing
// its calls into the journal.
class ScriptedSolvaneLibrary {
public:
    // Needs the journal already made, which holds because journal_ is declared before library_.
    ScriptedSolvaneLibrary() : library_(std::make_shared<ScriptedDriveSupport>(journal_)) {}

    Solvane::ConnectionServices Services() const
    {
        Solvane::ConnectionServices services;
        // The factory holds its own share of the library, so it may outlive this object. Each
        // connect gets the same instance, and what the script has changed carries over a
        // reconnect.
        services.makeWrapper = [library = library_] { return std::shared_ptr<Solvane::DriveSupportWrapper>(library); };
        // Lists port 3, the one kSolvaneTestPort names; the two have to change together.
        services.readPortEntries = [] { return zk::SerialPortEntries{{3, L"/test/ttyA"}}; };
        return services;
    }

    ScriptedDriveSupport& operator*() const { return *library_; }
    ScriptedDriveSupport* operator->() const { return library_.get(); }

    // The calls since the last look.
    Lines NewCalls()
    {
        // Relies on the journal only growing: after calls A and B the first look returns both, and
        // after C the next returns C alone.
        const Lines all = journal_->Calls();
        Lines fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

private:
    std::shared_ptr<DriveSupportCallJournal> journal_ = std::make_shared<DriveSupportCallJournal>();
    std::shared_ptr<ScriptedDriveSupport> library_;
    size_t seen_ = 0;
};

} // namespace zktest
