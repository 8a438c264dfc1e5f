#pragma once

// What the document commands share: a shell without windows and the
// reading of a parameter list into a document.

#include "model/document_shell.h"
#include "model/inverter_document_core.h"

#include <string>

namespace zkprobe {

// A document without windows: no views, no questions, events dropped.
class ProbeShell : public zkx::DocumentShell {
public:
    void UpdateAllViews() override {}
    std::wstring GetFilePath() const override { return {}; }
    void SetFilePath(const std::wstring&, bool) override {}
    bool IsModified() const override { return modified_; }
    void SetModified(bool modified) override { modified_ = modified; }
    zk::WindowHandle GetDocumentWindow() const override { return nullptr; }
    zk::WindowHandle GetParentWindow() const override { return nullptr; }
    bool HasView() const override { return false; }
    void PostListenerEvent(zkx::ListenerHandle, int32_t, int32_t, int32_t) override {}
    int AskSaveQuestion(const zkx::SaveQuestion&) override { return zk::message_id::kAbort; }
    int AskYesNo(zk::WindowHandle, const std::wstring&, const std::wstring&) override { return zk::message_id::kNo; }
    int ShowControlWarning(zk::WindowHandle) override { return zk::message_id::kCancel; }
    int RunWriteDialog(const zkx::WriteDialogRequest&) override { return zk::message_id::kCancel; }
    bool Save() override { return false; }
    bool SaveCopyTo(const std::wstring&) override { return false; }
    std::wstring GetDefaultExtension() const override { return {}; }

private:
    bool modified_ = false;
};

// Prints why when the file is no parameter list.
bool ReadParameterListFile(const std::wstring& path, zkx::InverterDocumentCore& document);

} // namespace zkprobe
