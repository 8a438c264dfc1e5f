/*
 * Calls from the document end in public fields. A question or dialog appends what was asked and
 * returns the prepared answer at once, without a window. File path and modified flag are set and
 * read through the same fields the test uses, so both see one state. Nothing is locked, so the
 * document and the test must not use the shell from two threads at once.
 */
#pragma once

// A document shell for tests: views, file name and modified flag as plain
// fields, every posted listener event and every dialog kept for checking,
// and each dialog's answer set by the test.

#include "model/document_shell.h"

#include <functional>
#include <string>
#include <vector>

namespace zktest {

class RecordingDocumentShell : public zkx::DocumentShell {
public:
    // The arguments of one posted event. Comparison goes member by member, so a test can compare
    // the whole list with the one it expects.
    struct Event {
        zkx::ListenerHandle handler;
        int32_t eventId;
        int32_t integer;
        int32_t extra;
        friend bool operator==(const Event&, const Event&) = default;
    };

    std::wstring filePath;
    bool modified = false;
    bool hasView = true;
    zk::WindowHandle documentWindow = nullptr;
    zk::WindowHandle parentWindow = nullptr;
    std::wstring extension = L"xml";
    // Answers of the dialogs.
    int saveQuestionAnswer = zk::message_id::kAbort;
    // With No as the start value, a question the test did not prepare for is declined.
    int yesNoAnswer = zk::message_id::kNo;
    int controlWarningAnswer = 5106;
    int writeDialogAnswer = zk::message_id::kOk;
    int differentValuesAnswer = zk::message_id::kOk;
    // Set to false, Save reports failure and leaves the modified flag as it was.
    bool saveSucceeds = true;
    // Writes the copy; none: the copy succeeds without a file.
    std::function<bool(const std::wstring& path)> writeCopy;

    int viewUpdates = 0;
    std::vector<Event> events;
    std::vector<zkx::SaveQuestion> saveQuestions;
    std::vector<std::wstring> yesNoQuestions;
    int controlWarnings = 0;
    std::vector<zkx::WriteDialogRequest> writeDialogs;
    std::vector<std::vector<zkx::NativeID>> differentValuesDialogs;
    std::wstring title;
    // Raised by SetSavedOnce alone; Save does not touch it.
    bool savedOnce = false;
    // Every change of the busy cursor, in order.
    std::vector<bool> busyChanges;
    // Counts attempts, failed ones included.
    int saves = 0;
    std::vector<std::wstring> copies;

    void UpdateAllViews() override { ++viewUpdates; }
    std::wstring GetFilePath() const override { return filePath; }
    // The second argument is dropped: a test cannot tell from the fields what was passed.
    void SetFilePath(const std::wstring& path, bool) override { filePath = path; }
    bool IsModified() const override { return modified; }
    void SetModified(bool value) override { modified = value; }
    zk::WindowHandle GetDocumentWindow() const override { return documentWindow; }
    zk::WindowHandle GetParentWindow() const override { return parentWindow; }
    bool HasView() const override { return hasView; }
    void SetTitle(const std::wstring& value) override { title = value; }
    void SetSavedOnce() override { savedOnce = true; }
    void SetBusy(bool busy) override { busyChanges.push_back(busy); }
    void PostListenerEvent(zkx::ListenerHandle handler, int32_t eventId, int32_t integer, int32_t extra) override
    {
        // The event is only kept, not delivered: the handler does not run, so a test that needs
        // its effect has to bring it about itself.
        events.push_back({handler, eventId, integer, extra});
    }
    int AskSaveQuestion(const zkx::SaveQuestion& question) override
    {
        saveQuestions.push_back(question);
        return saveQuestionAnswer;
    }
    // Of the arguments only the question is kept; the window and the first text are ignored.
    int AskYesNo(zk::WindowHandle, const std::wstring&, const std::wstring& question) override
    {
        yesNoQuestions.push_back(question);
        return yesNoAnswer;
    }
    int ShowControlWarning(zk::WindowHandle) override
    {
        ++controlWarnings;
        return controlWarningAnswer;
    }
    int RunWriteDialog(const zkx::WriteDialogRequest& request) override
    {
        // The request is stored whole, and nothing is written: an OK answer only tells the
        // document that the dialog was confirmed.
        writeDialogs.push_back(request);
        return writeDialogAnswer;
    }
    int ShowDifferentValuesDialog(zk::WindowHandle, const std::vector<zkx::NativeID>& ids) override
    {
        differentValuesDialogs.push_back(ids);
        return differentValuesAnswer;
    }
    bool Save() override
    {
        ++saves;
        // Only a successful save clears the flag, so after a failed one the document still counts
        // as modified.
        if (saveSucceeds)
            modified = false;
        return saveSucceeds;
    }
    bool SaveCopyTo(const std::wstring& path) override
    {
        // Noted before the copy is tried, so the path is listed even when writeCopy returns false.
        copies.push_back(path);
        return !writeCopy || writeCopy(path);
    }
    std::wstring GetDefaultExtension() const override { return extension; }
};

} // namespace zktest
