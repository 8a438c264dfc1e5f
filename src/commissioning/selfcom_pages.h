#pragma once

// The self-commissioning wizard's pages. Each shows one step and hands its
// events to the wizard's model; what it shows is set by the wizard as the
// model decides.

#include "commissioning/model/selfcom_model.h"
#include "zkx/threads/reply_target.h"

#include <wx/wizard.h>

#include <array>
#include <map>
#include <memory>

class InverterDocument;
class ParameterGrid;
class SelfCommissioning;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

class SelfComPageBase : public wxWizardPageSimple {
public:
    SelfComPageBase(SelfCommissioning* wizard, InverterDocument* document, commissioning::SelfComPage page);
    ~SelfComPageBase() override;

    commissioning::SelfComPage GetPageKind() const { return page_; }
    zkx::ReplyToken GetReplyToken() const { return replyTarget_->GetToken(); }
    // The Release and Standstill pages' status line; others have none.
    void ShowStatus(const wxString& text, uint32_t colour);

protected:
    SelfCommissioning* Wizard() const;
    InverterDocument* Document() const { return document_; }
    // A word-wrapped text block into the sizer.
    void AddText(wxSizer* sizer, const wxString& text, int proportion = 0);
    // The status line, empty, at the end of the sizer.
    void AddStatus(wxSizer* sizer);

private:
    void OnPageChanged(wxWizardEvent& event);
    void OnPageChanging(wxWizardEvent& event);
    void OnCancel(wxWizardEvent& event);
    void OnValue(wxCommandEvent& event);

    InverterDocument* document_;
    commissioning::SelfComPage page_;
    wxStaticText* status_ = nullptr;
    std::unique_ptr<zkx::ReplyTarget> replyTarget_;

    wxDECLARE_EVENT_TABLE();
};

class SelfComPageIntro : public SelfComPageBase {
public:
    explicit SelfComPageIntro(SelfCommissioning* wizard);
};

class SelfComPageRelease : public SelfComPageBase {
public:
    SelfComPageRelease(InverterDocument* document, SelfCommissioning* wizard);
    void ShowDeviceState();
    wxTextCtrl* GetStateControl() const { return state_; }

private:
    wxTextCtrl* state_ = nullptr;
};

class SelfComPageConfig : public SelfComPageBase {
public:
    SelfComPageConfig(InverterDocument* document, SelfCommissioning* wizard);
    // Shows and hides the items as the model says.
    void UpdateVisibility();
    // The item of the id; null when none was made.
    wxWindow* GetItem(zkx::NativeID id) const;

private:
    wxSizer* box_ = nullptr;
    std::map<zkx::NativeID, wxWindow*> items_;
};

class SelfComPageStandstill : public SelfComPageBase {
public:
    SelfComPageStandstill(InverterDocument* document, SelfCommissioning* wizard);
};

class SelfComPageStart : public SelfComPageBase {
public:
    SelfComPageStart(InverterDocument* document, SelfCommissioning* wizard);
};

class SelfComPageProcessActivate : public SelfComPageBase {
public:
    SelfComPageProcessActivate(InverterDocument* document, SelfCommissioning* wizard);
};

class SelfComPageProcessActive : public SelfComPageBase {
public:
    SelfComPageProcessActive(InverterDocument* document, SelfCommissioning* wizard);
    void ShowGauge();
    void SetGaugeValue(int value);
    wxGauge* GetGauge() const { return gauge_; }

private:
    wxGauge* gauge_ = nullptr;
};

class SelfComPageProcessPaused : public SelfComPageBase {
public:
    SelfComPageProcessPaused(InverterDocument* document, SelfCommissioning* wizard);
    // Shows the groups as the model says.
    void UpdateGroups();
    bool IsGroupShown(commissioning::PausedGroup group) const;

private:
    std::array<wxSizer*, 5> groups_{};
};

class SelfComPageProcessReset : public SelfComPageBase {
public:
    SelfComPageProcessReset(InverterDocument* document, SelfCommissioning* wizard);
};

// The results: the rating with its figures, the identified parameters, and
// on Done the second pass. What shows is the model's results view.
class SelfComPageDone : public SelfComPageBase {
public:
    SelfComPageDone(InverterDocument* document, SelfCommissioning* wizard);
    // Shows the model's results.
    void ShowResults();
    ParameterGrid* GetGrid() const { return grid_; }
    wxStaticText* GetRatingText() const { return rating_; }
    wxStaticText* GetScoreText() const { return score_; }
    wxStaticText* GetSaliencyText() const { return saliency_; }
    wxStaticText* GetHarmonicsText() const { return harmonics_; }
    bool IsRatingShown() const;
    bool IsFiguresShown() const;
    bool IsResultsShown() const;
    bool IsDoneShown() const;
    bool IsPmsmNoticeShown() const;

private:
    wxSizer* read_ = nullptr;
    wxSizer* done_ = nullptr;
    wxSizer* pmsm_ = nullptr;
    wxSizer* rsm_ = nullptr;
    wxSizer* ratingBox_ = nullptr;
    wxSizer* figures_ = nullptr;
    wxSizer* resultsBox_ = nullptr;
    wxStaticText* rating_ = nullptr;
    wxStaticText* score_ = nullptr;
    wxStaticText* saliency_ = nullptr;
    wxStaticText* harmonics_ = nullptr;
    ParameterGrid* grid_ = nullptr;
};

class SelfComPageError : public SelfComPageBase {
public:
    SelfComPageError(InverterDocument* document, SelfCommissioning* wizard);
    // One more block of the error text below the heading.
    void AddErrorBlock(const wxString& text);
    void ShowResults();
    ParameterGrid* GetGrid() const { return grid_; }
    size_t GetErrorBlockCount() const { return blocks_; }
    bool IsResultsShown() const;

private:
    wxSizer* error_ = nullptr;
    wxSizer* read_ = nullptr;
    wxSizer* resultsBox_ = nullptr;
    ParameterGrid* grid_ = nullptr;
    size_t blocks_ = 0;
};