#pragma once

#include "model/inverter_document_core.h"
#include "zkx/docview/document.h"
#include "zkx/threads/reply_target.h"

#include <functional>
#include <memory>
#include <vector>

class wxFrame;
class wxTextCtrl;
class wxThreadEvent;

// The status bar field that shows a drive's manual override; the main
// window takes it away and opens the remote control from it.
inline constexpr int kManualFieldId = 6045;

// The toolkit document of one drive or document file. The family's core
// holds every rule; this class is its shell: views, file name, modified
// flag, dialogs, and listener events queued to windows.
class InverterDocument : public zkx::Document {
public:
    using CoreFactory = std::function<std::unique_ptr<zkx::InverterDocumentCore>(zkx::DocumentShell&)>;
    explicit InverterDocument(const CoreFactory& makeCore);
    ~InverterDocument() override;

    zkx::InverterDocumentCore& Core() const { return *core_; }

    wxString GetUserReadableName() const override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const wxString& path) override;
    bool OnSaveDocument(const wxString& path) override;
    bool OnSaveModified() override;
    wxWindow* GetDocumentWindow() const override;

    // The grids of the first parameter pane and the first parameter frame
    // among the main window's children, in that order.
    std::vector<zkx::ReplyToken> GetDriveTypeFlagsTargets() const;
    // The first view whose view name is the name, or null.
    wxView* FindView(const wxString& name) const;
    // The current view's frame, else the document's window: the parent of
    // the dialogs the document opens.
    wxWindow* GetParentWindow() const;
    // "Manual" while a control value is in manual override and the read
    // progress gauge; nothing unless the frame has the program's status bar.
    void UpdateStatusBar(wxFrame* frame) const;
    // The drive state into a status field (none: nothing); families
    // without a drive-state display leave it as it is.
    virtual void ShowDeviceState(wxTextCtrl* /*control*/) const {}

    // A copy of either family's protocol library is free.
    static bool IsProtocolLibraryAvailable();

protected:
    bool IsProgramFile() const override { return core_->Connection().IsSimulator(); }

private:
    class Shell;
    void OnScopeNotice(wxThreadEvent& event);

    std::unique_ptr<Shell> shell_;
    std::unique_ptr<zkx::InverterDocumentCore> core_;
    zkx::ReplyTarget replyTarget_{*this};

    wxDECLARE_ABSTRACT_CLASS(InverterDocument);
};
