#pragma once

#include "model/document_shell.h"

#include <string>
#include <vector>

namespace zkx {

// The shell of a document that no window shows, such as a batch job's
// temporary document: nothing to update, every question cancelled. The
// differing data sets are let through, since whoever built such a document
// set both of them on purpose.
class DetachedDocumentShell : public DocumentShell {
public:
    void UpdateAllViews() override {}
    std::wstring GetFilePath() const override { return {}; }
    void SetFilePath(const std::wstring&, bool) override {}
    bool IsModified() const override { return modified_; }
    void SetModified(bool modified) override { modified_ = modified; }
    zk::WindowHandle GetDocumentWindow() const override { return nullptr; }
    zk::WindowHandle GetParentWindow() const override { return nullptr; }
    bool HasView() const override { return false; }
    void SetTitle(const std::wstring&) override {}
    void SetSavedOnce() override {}
    void SetBusy(bool) override {}
    void PostListenerEvent(ListenerHandle, int32_t, int32_t, int32_t) override {}
    int AskSaveQuestion(const SaveQuestion&) override { return zk::message_id::kAbort; }
    int AskYesNo(zk::WindowHandle, const std::wstring&, const std::wstring&) override { return zk::message_id::kNo; }
    int ShowControlWarning(zk::WindowHandle) override { return zk::message_id::kCancel; }
    int RunWriteDialog(const WriteDialogRequest&) override { return zk::message_id::kCancel; }
    int ShowDifferentValuesDialog(zk::WindowHandle, const std::vector<NativeID>&) override
    {
        return zk::message_id::kOk;
    }
    bool Save() override { return false; }
    bool SaveCopyTo(const std::wstring&) override { return false; }
    std::wstring GetDefaultExtension() const override { return {}; }

private:
    bool modified_ = false;
};

} // namespace zkx
