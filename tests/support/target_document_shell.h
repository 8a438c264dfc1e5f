#pragma once

// A recording shell with a reply target of its own: what a thread or a
// dialog posts to the document reaches a handler that a test may bind.

#include "support/recording_document_shell.h"
#include "zkx/threads/reply_target.h"

#include <wx/event.h>

namespace zktest {

class TargetDocumentShell : public RecordingDocumentShell {
public:
    zkx::ReplyToken GetReplyToken() const override { return target_.GetToken(); }
    wxEvtHandler& GetReplyHandler() { return replies_; }

private:
    wxEvtHandler replies_;
    zkx::ReplyTarget target_{replies_};
};

} // namespace zktest
