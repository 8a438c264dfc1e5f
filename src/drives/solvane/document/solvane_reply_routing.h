#pragma once

// The replies a Solvane thread posts to its owner, handed to the document's
// handlers. The toolkit document binds them on itself, since its reply
// target is the thread's default; a run without windows holds a router.

#include "zkx/threads/reply_target.h"

#include <wx/event.h>

namespace Solvane {

class SolvaneDocumentCore;

// Binds the connect info, value, value list, write, setpoint, on/off and
// reset replies arriving at the handler to the core's handlers; the core
// must outlive the handler.
void BindSolvaneReplies(wxEvtHandler& handler, SolvaneDocumentCore& core);

// A reply target of its own that routes to the core: its token is what the
// thread takes as default reply target.
class SolvaneReplyRouter : public wxEvtHandler {
public:
    explicit SolvaneReplyRouter(SolvaneDocumentCore& core) { BindSolvaneReplies(*this, core); }
    zkx::ReplyToken GetToken() const { return target_.GetToken(); }

private:
    zkx::ReplyTarget target_{*this};
};

} // namespace Solvane
