#pragma once

// The replies a Dravik thread posts to its owner, handed to the document's
// handlers. The toolkit document binds them on itself, since its reply
// target is the thread's default; a run without windows holds a router.

#include "zkx/threads/reply_target.h"

#include <wx/event.h>

namespace dravik {

class DravikDocumentCore;

// Binds the connect info, value, write, setpoint and on/off replies arriving
// at the handler to the core's handlers; the core must outlive the handler.
void BindDravikReplies(wxEvtHandler& handler, DravikDocumentCore& core);

// A reply target of its own that routes to the core: its token is what the
// thread takes as default reply target.
class DravikReplyRouter : public wxEvtHandler {
public:
    explicit DravikReplyRouter(DravikDocumentCore& core) { BindDravikReplies(*this, core); }
    zkx::ReplyToken GetToken() const { return target_.GetToken(); }

private:
    zkx::ReplyTarget target_{*this};
};

} // namespace dravik
