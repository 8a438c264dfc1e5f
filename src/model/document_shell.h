#pragma once

#include "model/native_id.h"
#include "zk/app/app_services.h"
#include "zk/message/message_style.h"
#include "zkx/threads/reply_target.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zkx {

// A receiver of listener events (the toolkit's event handler), opaque here.
using ListenerHandle = void*;

// The three-button question before a modified document closes, decided by
// the document; the shell only shows it and answers the button pressed.
struct SaveQuestion {
    zk::WindowHandle parent = nullptr;
    std::wstring caption;
    std::wstring question;
    // Left to right: save, discard, abort.
    std::array<zk::CallerButton, 3> buttons;
    zk::MessageStyle style = 0;
};

// What the write-parameters dialog needs to run.
struct WriteDialogRequest {
    zk::WindowHandle parent = nullptr;
    std::vector<NativeID> ids;
    uint8_t writeLevel = 0;
    int32_t writeMode = 0;
    uint32_t options = 0;
    uint32_t extra = 0;
    std::wstring portString;
    // Receives the ids written; none: not wanted.
    std::vector<NativeID>* writtenIds = nullptr;
};

// The toolkit side of a document: its views, file name, modified flag,
// windows, event queue and dialogs. The headless document core reaches the
// toolkit only through this, so its rules run in tests with a recording shell.
class DocumentShell {
public:
    virtual ~DocumentShell() = default;

    virtual void UpdateAllViews() = 0;
    virtual std::wstring GetFilePath() const = 0;
    // notifyViews: the views learn the new name (window titles).
    virtual void SetFilePath(const std::wstring& path, bool notifyViews) = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModified(bool modified) = 0;
    virtual zk::WindowHandle GetDocumentWindow() const = 0;
    // The parent of the dialogs the document opens.
    virtual zk::WindowHandle GetParentWindow() const = 0;
    virtual bool HasView() const = 0;
    // The title the views show.
    virtual void SetTitle(const std::wstring& title) = 0;
    // A later Save writes to the file path without asking for a name.
    virtual void SetSavedOnce() = 0;
    // The busy cursor while a file is read or written.
    virtual void SetBusy(bool busy) = 0;
    // Queues one listener event to the handler; it arrives in a later turn of
    // the event loop, never during the call.
    virtual void PostListenerEvent(ListenerHandle handler, int32_t eventId, int32_t integer, int32_t extra) = 0;

    // Answer: the id of the button pressed (Escape and the close box press
    // the style's escape button).
    virtual int AskSaveQuestion(const SaveQuestion& question) = 0;
    // Yes or No (zk::message_id) and what Escape answers.
    virtual int AskYesNo(zk::WindowHandle parent, const std::wstring& caption, const std::wstring& question) = 0;
    // The manual-override warning; zk::message_id::kForward confirms.
    virtual int ShowControlWarning(zk::WindowHandle parent) = 0;
    virtual int RunWriteDialog(const WriteDialogRequest& request) = 0;
    // The ids whose two data sets differ, shown before a file keeps them
    // (window name "frame"); OK goes on, any other answer stops.
    virtual int ShowDifferentValuesDialog(zk::WindowHandle parent, const std::vector<NativeID>& ids) = 0;

    // The toolkit's save of the document to its file.
    virtual bool Save() = 0;
    // Writes the document to another file without making it the document's
    // file; never replaces an existing file.
    virtual bool SaveCopyTo(const std::wstring& path) = 0;
    // The document type's file extension, without the dot.
    virtual std::wstring GetDefaultExtension() const = 0;
    // Where the oscilloscope notifiers post for the document; none by default.
    virtual ReplyToken GetReplyToken() const { return kNoReplyTarget; }
    // Where the drive-type flags go that a family reads again after the
    // drive type was written: the parameter lists whose rows depend on it,
    // at most one pane and one frame; none by default.
    virtual std::vector<ReplyToken> GetDriveTypeFlagsTargets() const { return {}; }
};

} // namespace zkx
