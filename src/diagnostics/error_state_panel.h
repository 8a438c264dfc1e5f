#pragma once

// The error state of the drive behind a document: the active errors and
// warnings in a control item, below them the history section with the
// error chronology and the error counters in a notebook, and the button
// that clears the drive's history. The host asks for the values on its
// refresh ticks; the lists are read again when the cycle's end is reported,
// and built anew only when what was read differs from what they show.

#include "diagnostics/model/error_state_model.h"
#include "zkx/threads/reply_target.h"

#include <wx/panel.h>

#include <memory>

class ControlItem;
class InverterDocument;
class wxButton;
class wxListCtrl;
class wxNotebook;
class wxSizer;
class wxSizerItem;
namespace zkx {
class DriveResultNotice;
}

class ErrorStatePanel : public wxPanel {
public:
    static constexpr int kChronologyId = 6001;
    static constexpr int kCountersId = 6002;
    static constexpr int kNotebookId = 6003;
    static constexpr int kCycleEndEvent = 6008;
    static constexpr int kClearButtonId = 6009;

    // The document is required: it decides which lists and columns exist.
    ErrorStatePanel(InverterDocument* document, wxWindow* parent, const wxString& name);
    ~ErrorStatePanel() override;

    // Leaves the current document's listeners and hands the new one to the
    // state item; registers nothing and reads nothing.
    virtual void SetDocument(InverterDocument* document);
    InverterDocument* GetDocument() const { return document_; }
    // One request cycle; nothing without a document.
    void RequestValues();
    // A hidden history is not asked for.
    void ShowHistory(bool show);
    bool IsHistoryShown() const { return historyShown_; }
    void UpdateChronology();
    void UpdateCounters();

    wxListCtrl* GetChronologyList() const { return chronology_; }
    wxListCtrl* GetCounterList() const { return counters_; }
    wxButton* GetClearButton() const { return clearButton_; }
    ControlItem* GetErrorItem() const { return errorItem_; }
    ControlItem* GetOperatingDataItem() const { return operatingDataItem_; }
    zkx::ReplyToken GetReplyToken() const { return replies_.GetToken(); }

private:
    void CreateControls();
    wxSizer* CreateHistorySection();
    wxListCtrl* CreateList(wxNotebook* notebook, wxWindowID id, const wxString& name,
                           const std::vector<diagnostics::ListColumn>& columns);
    int WidthOf(diagnostics::ListColumnWidth width) const;
    static void AddRow(wxListCtrl* list, const std::vector<std::wstring>& cells);
    void Listen();
    void OnCycleEnd(wxCommandEvent& event);
    void OnClearHistory(wxCommandEvent& event);
    void OnAcknowledgeReply(zkx::DriveResultNotice& event);
    void OnDeleteHistoryReply(zkx::DriveResultNotice& event);

    InverterDocument* document_ = nullptr;
    ControlItem* errorItem_ = nullptr;
    ControlItem* operatingDataItem_ = nullptr;
    wxListCtrl* chronology_ = nullptr;
    wxListCtrl* counters_ = nullptr;
    wxSizer* historySection_ = nullptr;
    wxSizerItem* stateSection_ = nullptr;
    wxButton* clearButton_ = nullptr;
    bool historyShown_ = true;
    std::unique_ptr<diagnostics::ErrorStateModel> model_;
    // Declared last: it goes first, so no reply reaches a panel on its way out.
    zkx::ReplyTarget replies_{*this};

    wxDECLARE_ABSTRACT_CLASS(ErrorStatePanel);
};
