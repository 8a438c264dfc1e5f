#pragma once

// The self-commissioning wizard: a modal wxWizard over one connected
// device document. Its pages and its poll hand every event to the
// wizard's model and carry out what the model decides.

#include "commissioning/model/selfcom_model.h"
#include "zkx/threads/reply_target.h"

#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/wizard.h>

#include <array>
#include <memory>
#include <optional>

class InverterDocument;
class SelfComPageBase;
class SelfComPageIntro;
class SelfComPageRelease;
class SelfComPageConfig;
class SelfComPageStandstill;
class SelfComPageProcessActive;
class SelfComPageProcessPaused;
class SelfComPageProcessReset;
class SelfComPageDone;
class SelfComPageError;
namespace zkx {
class DriveResultNotice;
}

class SelfCommissioning : public wxWizard {
public:
    // For the class information only: no pages, no document.
    SelfCommissioning() = default;
    SelfCommissioning(InverterDocument* document, wxWindow* parent, const wxString& title, const wxBitmap& bitmap);
    ~SelfCommissioning() override;

    InverterDocument* GetDocument() const { return document_; }
    commissioning::SelfComModel& Model() { return *model_; }
    SelfComPageIntro* GetIntroPage() const { return intro_; }
    SelfComPageRelease* GetReleasePage() const { return release_; }
    SelfComPageConfig* GetConfigPage() const { return config_; }
    SelfComPageStandstill* GetStandstillPage() const { return standstill_; }
    SelfComPageProcessActive* GetProcessActivePage() const { return processActive_; }
    SelfComPageProcessPaused* GetProcessPausedPage() const { return processPaused_; }
    SelfComPageProcessReset* GetProcessResetPage() const { return processReset_; }
    SelfComPageDone* GetDonePage() const { return done_; }
    SelfComPageError* GetErrorPage() const { return error_; }
    // Any page of the wizard by its kind; null when the document has none.
    SelfComPageBase* GetPage(commissioning::SelfComPage page) const;

    // Forward, and only while automatic page changes are allowed.
    void ShowPageIfSwitching(wxWizardPage* page);
    void SetErrorText(const wxString& text) { model_->SetErrorText(text.ToStdWstring()); }
    wxString GetErrorText() const { return model_->GetErrorText(); }
    void AddToProcessCounter(bool add) { model_->AddToProcessCounter(add); }
    void ResetProcessCounter() { model_->ResetProcessCounter(); }
    bool IsProcessConfirmed() const { return model_->IsProcessConfirmed(); }
    void SetPageSwitching(bool on) { model_->SetPageSwitching(on); }
    bool IsPageSwitching() const { return model_->IsPageSwitching(); }
    void StartPolling();
    void StopPolling();

    // Cancel on a page: its handler, and for a running process the wait
    // for the drive's answer to the stop, events running.
    void CancelCurrentPage();

    static constexpr int kTimerId = 6000;
    static constexpr int kPollMs = 500;
    static constexpr int kStopWaitMs = 5000; // number-check: no drive number
    static constexpr int kStopCheckMs = 20;

private:
    void OnTimer(wxTimerEvent& event);
    void OnWizardEnd(wxWizardEvent& event);
    void OnStopReply(zkx::DriveResultNotice& event);
    bool Carry(const commissioning::SelfComEffect& effect);
    // The effects the document carries out; nullopt for the others.
    std::optional<bool> CarryToDocument(const commissioning::SelfComEffect& effect);
    // The effects on the wizard's own pages and buttons.
    bool CarryToWizard(const commissioning::SelfComEffect& effect);

    wxTimer timer_;
    InverterDocument* document_ = nullptr;
    SelfComPageIntro* intro_ = nullptr;
    SelfComPageRelease* release_ = nullptr;
    SelfComPageConfig* config_ = nullptr;
    SelfComPageStandstill* standstill_ = nullptr;
    SelfComPageProcessActive* processActive_ = nullptr;
    SelfComPageProcessPaused* processPaused_ = nullptr;
    SelfComPageProcessReset* processReset_ = nullptr;
    SelfComPageDone* done_ = nullptr;
    SelfComPageError* error_ = nullptr;
    std::array<SelfComPageBase*, commissioning::kSelfComPageCount> pages_{};
    std::unique_ptr<commissioning::SelfComModel> model_;
    std::unique_ptr<zkx::ReplyTarget> replyTarget_;

    wxDECLARE_DYNAMIC_CLASS(SelfCommissioning);
    wxDECLARE_EVENT_TABLE();
};

// Runs the wizard modally for the document; true when it ended with Finish.
bool RunSelfCommissioning(InverterDocument* document, wxWindow* parent);

// The wizard's title: "<document> - Self Commissioning : <application>".
wxString SelfCommissioningTitle(InverterDocument* document);

// Labels the wizard's buttons found inside the page's wizard.
void UpdateWizardButtonLabels(wxWizardPage* page);

// The picture of the file in "resources"; a null bitmap when missing or unreadable.
wxBitmap LoadResourceBitmap(const wxString& fileName);
