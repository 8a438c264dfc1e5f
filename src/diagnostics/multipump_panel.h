#pragma once

// The pumps of a multi-pump group as the connected drive sees them: for
// the group's master or second master a grid with one column per pump and
// a button that acknowledges the slaves' errors, asked for once a second;
// otherwise one line saying why there is nothing to show. The grid follows
// the document's value reports and nothing else.

#include "diagnostics/model/multipump_model.h"
#include "zkx/threads/reply_target.h"

#include <wx/panel.h>
#include <wx/timer.h>

class InverterDocument;
class wxButton;
class wxGrid;
class wxStaticText;
namespace zkx {
class DriveResultNotice;
}

class MultiPumpPanel : public wxPanel {
public:
    static constexpr int kValueEvent = 6001;
    static constexpr int kTimerId = 6002;
    static constexpr int kGridId = 6003;
    static constexpr int kAcknowledgeId = 6004;
    static constexpr int kRefreshMs = 1000;
    static constexpr int kStatusRowHeight = 100;

    MultiPumpPanel(InverterDocument* document, wxWindow* parent, const wxString& name);
    ~MultiPumpPanel() override;

    // Leaves the current document's listeners and keeps the new one (or
    // none); registers nothing with it.
    virtual void SetDocument(InverterDocument* document);
    InverterDocument* GetDocument() const { return document_; }

    wxStaticText* GetModeText() const { return modeText_; }
    wxGrid* GetGrid() const { return grid_; }
    wxButton* GetAcknowledgeButton() const { return acknowledge_; }
    bool IsRefreshing() const { return timer_.IsRunning(); }
    zkx::ReplyToken GetReplyToken() const { return replies_.GetToken(); }

private:
    void CreateControls();
    wxGrid* CreateGrid();
    void UpdateMode();
    void UpdateGrid();
    void UpdateAcknowledgeButton();
    void OnValueChanged(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnAcknowledge(wxCommandEvent& event);
    void OnAcknowledgeReply(zkx::DriveResultNotice& event);

    InverterDocument* document_ = nullptr;
    wxStaticText* modeText_ = nullptr;
    wxGrid* grid_ = nullptr;
    wxButton* acknowledge_ = nullptr;
    wxTimer timer_;
    diagnostics::MultiPumpModel model_;
    // Declared last: it goes first, so no reply reaches a panel on its way out.
    zkx::ReplyTarget replies_{*this};

    wxDECLARE_ABSTRACT_CLASS(MultiPumpPanel);
};
