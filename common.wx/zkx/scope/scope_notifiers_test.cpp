/*
 * Posts notices through both notifiers to a recording event handler and compares what arrives, as
 * text, with what was sent. A ReplyTarget made for the recorder supplies the token the notifiers
 * post to. Posting only queues an event, so a test must call Deliver before it looks at the lines.
 */
#include "zkx/scope/scope_notifiers.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The document's stand-in: each notice as "type id value".
class NoticeRecorder : public wxEvtHandler {
public:
    NoticeRecorder()
    {
        Bind(zkx::zkxEVT_SCOPE_NOTIFY, [this](wxThreadEvent& e) { Add("scope", e); });
        Bind(zkx::zkxEVT_INTERNAL_SCOPE_NOTIFY, [this](wxThreadEvent& e) { Add("internal", e); });
    }
    std::vector<std::string> Deliver()
    {
        // Needs a running wxAppConsole instance, since the pending events belong to the
        // application and not to this handler.
        wxAppConsole* app = wxAppConsole::GetInstance();
        // Repeats until the queue is empty, so events queued while others are handled are
        // delivered too.
        while (app->HasPendingEvents())
            app->ProcessPendingEvents();
        return lines;
    }

private:
    void Add(const char* kind, const wxThreadEvent& e)
    {
        lines.push_back(std::string(kind) + " " + std::to_string(e.GetId()) + " " + std::to_string(e.GetInt()));
    }
    std::vector<std::string> lines;
};

TEST(ScopeNotifiersTest, EachOperationPostsItsIdAndInteger)
{
    NoticeRecorder document;
    const zkx::ReplyTarget target(document);
    zkx::OscilloscopeEventNotifier scope(target.GetToken());
    zkx::InternalOscilloscopeEventNotifier internal(target.GetToken());
    scope.StartResult(7);
    scope.Stopped(0);
    scope.Error(4202);
    scope.ConnectionState(1);
    internal.Started(0);
    internal.Stopped(3);
    internal.Error(4201);
    internal.Updated(-1);
    internal.StateRead();
    internal.DataPageRead();
    EXPECT_EQ(document.Deliver(),
              (std::vector<std::string>{"scope 6050 7", "scope 6051 0", "scope 6052 4202", "scope 6053 1",
                                        "internal 6055 0", "internal 6056 3", "internal 6057 4201",
                                        "internal 6058 -1", "internal 6059 0", "internal 6060 0"}));
}

TEST(ScopeNotifiersTest, ADocumentThatIsGoneGetsNothing)
{
    auto document = std::make_unique<NoticeRecorder>();
    auto target = std::make_unique<zkx::ReplyTarget>(*document);
    zkx::OscilloscopeEventNotifier scope(target->GetToken());
    // The target goes before the document it was made for, while the notifier keeps its copy of
    // the token.
    target.reset();
    document.reset();
    scope.Error(1);
    // Deliver runs the pending events of the whole application, so a second recorder can drain the
    // queue once the first is gone.
    NoticeRecorder other;
    EXPECT_TRUE(other.Deliver().empty());
}

} // namespace
