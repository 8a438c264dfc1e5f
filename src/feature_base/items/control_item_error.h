#pragma once

#include "feature_base/items/control_item.h"
#include "panels/model/watch_items/error_list_rows.h"
#include "zkx/threads/reply_target.h"

#include <optional>

class wxButton;
class wxListCtrl;
class wxStaticText;

// The drive's active errors and warnings, type "ListCtrlError": the count,
// a list of numbers and messages, and Reset for a document with a drive.
// "layout" "left" lets the list grow with its space; "sidebar" keeps at
// most three rows and hides the list and Reset while there is no error.
class ControlItemError : public ControlItem {
public:
    static constexpr int kWordsChangedId = 6050;
    static constexpr int kListId = 6051;
    static constexpr int kResetId = 6052;
    static constexpr int kLinkChangedId = 6053;

    ControlItemError(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                     wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);
    ~ControlItemError() override;

    bool AcceptsFocus() const override;
    // Grey while the drive's link is down: the words are the last it sent.
    bool ShowsStaleValue() const override { return stale_; }
    void RequestValue() override;
    // Rereads the four words; the rows are rebuilt only when one changed.
    void UpdateFromDocument();

    wxListCtrl* GetList() const { return list_; }
    wxButton* GetResetButton() const { return reset_; }
    wxStaticText* GetCountText() const { return countText_; }
    bool IsSideBarLayout() const { return sideBar_; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void CreateList();
    wxSizer* MakeResetRow();
    void AddRow(const panels::ErrorRow& row);
    // Answers whether the list's least size changed.
    bool FitListToRows();
    void ShowList();
    void HideList();
    void Relayout(bool scrollToEnd);
    void ShowStale(bool stale);
    void ForwardDoubleClick(wxMouseEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnListSize(wxSizeEvent& event);

    wxStaticText* countText_ = nullptr;
    wxListCtrl* list_ = nullptr;
    wxButton* reset_ = nullptr;
    std::optional<panels::ErrorWords> lastWords_;
    bool sideBar_ = false;
    bool stale_ = false;
    int fittedWidth_ = -1;
    wxColour liveColour_;
    zkx::ReplyTarget replyTarget_{*this};

    wxDECLARE_ABSTRACT_CLASS(ControlItemError);
};
