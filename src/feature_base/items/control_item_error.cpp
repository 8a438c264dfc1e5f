/*
 * Shows the drive's error and warning words as a count and a list, and keeps the layout around the
 * list in step with its rows. The constructor builds the controls, registers listeners and fills
 * the list once; later notices call UpdateFromDocument, which compares against lastWords_,
 * rebuilds the rows and lets FitListToRows size the list. A changed size or visibility goes
 * through Relayout to an ErrorListHost parent or else to the windows around the item. The link
 * state takes its own path through ShowStale, and Reset only sends a request: the rows change when
 * new words arrive.
 */
#include "feature_base/items/control_item_error.h"

#include "shell/inverter_document.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "model/document_notification_ids.h"
#include "model/drive_reply_notices.h"
#include "feature_base/items/error_list_host.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "feature_base/items/watch_item_texts.h"
#include "zk/app/app_services.h"
#include "zk/message/message_box_texts.h"
#include "zk/restext/message_texts.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/widgets/list_column_widths.h"
#include "zkx/widgets/list_rows_fit.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/scrolwin.h>

#include <algorithm>
#include <vector>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemError, ControlItem);

namespace {

using Names = panels::ControlItemAttributeNames;

constexpr int kHeadingPadding = 30;
// Only the height the list is created with; FitListToRows then sizes it by its rows.
constexpr int kListHeight = 50;
// The full list shows at least this many rows and grows with the errors up
// to the most, then scrolls; the side bar's list shows the rows it keeps.
constexpr int kLeastRows = 3;
constexpr int kMostRows = 10;
constexpr int kSideBarRows = 3;

wxString CountText(int32_t count)
{
    return panels::texts::ErrorCount.Format1(std::to_wstring(count));
}

// Looks at the direct parent alone. A host further up is not found, and the item then grows its
// ancestors itself.
ErrorListHost* FindErrorListHost(wxWindow* parent)
{
    if (parent == nullptr || !parent->GetClassInfo()->IsKindOf(wxClassInfo::FindClass(ErrorListHost::kClassName)))
        return nullptr;
    return dynamic_cast<ErrorListHost*>(parent);
}

// A grown error list grows the windows around it up to the top-level one,
// which becomes as large as its content needs within the screen. A scrolled
// window on the way takes the growth into its scrolled area instead.
void GrowAncestorsToFit(wxWindow* item)
{
    // Runs from the direct parent outwards and includes the window that ends the walk. For an item
    // in a panel in a scrolled window in a frame it holds the panel and the scrolled window; the
    // frame stays as it is.
    std::vector<wxWindow*> chain;
    for (wxWindow* window = item->GetParent(); window != nullptr; window = window->GetParent()) {
        chain.push_back(window);
        if (window->IsTopLevel() || dynamic_cast<wxScrollHelperBase*>(window) != nullptr)
            break;
        // A least size set from the sizer once would hold the grown list back.
        wxSizer* sizer = window->GetSizer();
        // Windows that never had a least size are left without one.
        if (sizer != nullptr && window->GetMinSize() != wxDefaultSize)
            window->SetMinSize(sizer->ComputeFittingWindowSize(window));
    }
    if (chain.empty())
        return;
    wxWindow* outer = chain.back();
    // IncTo only enlarges: an 800 by 600 window whose content needs 700 by 650 becomes 800 by 650,
    // and it does not shrink when errors go away.
    if (outer->IsTopLevel() && outer->GetSizer() != nullptr) {
        wxSize size = outer->GetSize();
        size.IncTo(outer->GetSizer()->ComputeFittingWindowSize(outer));
        outer->SetSize(size);
    }
    // Top down: a window that kept its size lays its children out only when
    // told, and a scrolled one lays them out in the area it scrolls.
    for (auto window = chain.rbegin(); window != chain.rend(); ++window) {
        // FitInside adjusts the scrolled area to the sizer, so that the scroll bars reach the
        // whole grown list.
        if (dynamic_cast<wxScrollHelperBase*>(*window) != nullptr)
            (*window)->FitInside();
        (*window)->Layout();
    }
}

} // namespace

ControlItemError::ControlItemError(const zk::PropertyMap& attributes, InverterDocument* document,
                                   wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, pos, size, style, name)
{
    const std::wstring layout = attributes_.GetStringStrict(Names::kLayout, L"left");
    // An unknown layout ends construction with no controls, no sizer and no SetOk. The null checks
    // on list_, reset_ and GetSizer elsewhere cover this state.
    if (layout != L"left" && layout != L"sidebar") {
        zk::ShowMessageBox(nullptr, zkx::texts::application::SwDefaultCase.Format3(L"0", L"controlitemerror", L"162"), nullptr,
                           zk::message_style::kError);
        return;
    }
    sideBar_ = layout == L"sidebar";
    // Decides for the item's whole life whether there is a Reset button; without a device port
    // reset_ stays null and each later use tests it.
    const bool withReset = document_ != nullptr && document_->Core().Connection().HasDevicePort();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    countText_ = new wxStaticText(this, wxID_ANY, CountText(0), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    CreateList();
    if (withReset)
        reset_ = new wxButton(this, kResetId, panels::texts::ErrorResetButton.GetText(), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "button");
    if (sideBar_) {
        sizer->Add(countText_, 0, wxLEFT | wxTOP | wxBOTTOM, 5);
        sizer->Add(list_, 0, wxLEFT | wxTOP | wxBOTTOM | wxFIXED_MINSIZE, 5);
        if (reset_ != nullptr)
            sizer->Add(MakeResetRow(), 0, wxLEFT | wxTOP | wxBOTTOM, 5);
        // Mouse events do not climb to the parent by themselves, so double clicks on the text and
        // the list are forwarded by hand in the side bar.
        countText_->Bind(wxEVT_LEFT_DCLICK, &ControlItemError::ForwardDoubleClick, this);
        list_->Bind(wxEVT_LEFT_DCLICK, &ControlItemError::ForwardDoubleClick, this);
    } else {
        sizer->Add(countText_, 0, wxTOP | wxBOTTOM, 5);
        sizer->Add(list_, 1, wxEXPAND | wxTOP | wxBOTTOM, 5);
        if (reset_ != nullptr)
            sizer->Add(MakeResetRow(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    }
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
    // Whether a scroll bar runs under the columns shows only once the list
    // has the width its window gives it.
    list_->Bind(wxEVT_SIZE, &ControlItemError::OnListSize, this);
    if (reset_ != nullptr)
        reset_->Bind(wxEVT_BUTTON, &ControlItemError::OnReset, this);
    // The acknowledge's answer comes back to this item; the window it sits
    // in says whether it failed, so the answer goes on up to it.
    Bind(zkx::zkxEVT_ERROR_ACK_REPLY, [](zkx::DriveResultNotice& event) {
        // Both calls are needed: Skip lets the event go on past this handler, and the propagation
        // level lets it climb through the parent windows.
        event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
        event.Skip();
    });
    // Notices arrive as wxEVT_COMMAND_ENTER under the id given to AddValueListener; the two ids
    // keep changed words apart from a changed link.
    Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { UpdateFromDocument(); }, kWordsChangedId);
    Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) {
        if (document_ != nullptr)
            ShowStale(document_->Core().Connection().AreValuesStale());
    }, kLinkChangedId);
    // Must be read before the first ShowStale, or grey could be kept as the normal colour.
    liveColour_ = countText_->GetForegroundColour();

    // Only an item with a parameter id listens to the error words, and such an item is not marked
    // ok without a document. With id 0 and no document, construction goes on and the list stays
    // empty.
    if (GetParameterId() != 0) {
        if (document_ == nullptr)
            return;
        for (zkx::NativeID wordId : panels::kErrorStateIds)
            document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kWordsChangedId, wordId);
    }
    if (document_ != nullptr) {
        document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kLinkChangedId,
                                           zkx::document_notification::kCommunicationState);
        // The link is read once here so that an item made while the values are stale starts out
        // grey.
        ShowStale(document_->Core().Connection().AreValuesStale());
    }
    zkx::RestoreListColumnWidths(list_);
    // Runs before SetOk on purpose: Relayout sees IsOk as false and leaves the surrounding windows
    // alone during construction.
    UpdateFromDocument();
    SetOk();
}

// The list is a child window, which the base class destroys after this body, so its columns can
// still be read here.
ControlItemError::~ControlItemError()
{
    if (list_ != nullptr)
        zkx::SaveListColumnWidths(list_);
}

// Needs reset_ to exist. The spacer pushes the button to the right only where the row is added
// with wxEXPAND, as in the "left" layout; in the side bar the row is no wider than the button.
wxSizer* ControlItemError::MakeResetRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(1);
    row->Add(reset_, 0, wxALL, 0);
    return row;
}

void ControlItemError::CreateList()
{
    // Used for the list and for the message column alike. Together with the number column the
    // columns are wider than the list at first, so a horizontal scroll bar can take room until the
    // window widens it.
    const int w25 = zkx::GetTextSize(this, wxString('M', 25)).GetWidth();
    const wxString numberHeading = panels::texts::ErrorNumberHeading.GetText();
    const int numberWidth = zkx::GetTextSize(this, numberHeading).GetWidth() + kHeadingPadding;
    list_ = new wxListCtrl(this, kListId, wxDefaultPosition, wxSize(w25, kListHeight),
                           wxLC_REPORT | wxBORDER_SUNKEN, wxDefaultValidator, "listCtrl");
    list_->SetName("ErrorStateList");
    // A hidden first column lets the number column align right.
    list_->InsertColumn(0, " ", wxLIST_FORMAT_RIGHT, 1);
    list_->InsertColumn(1, numberHeading, wxLIST_FORMAT_RIGHT, numberWidth);
    list_->InsertColumn(2, panels::texts::ErrorMessageHeading.GetText(), wxLIST_FORMAT_LEFT, w25);
    list_->SetMinSize(wxSize(w25, wxDefaultCoord));
}

// Reset is the one control that counts here: with the button missing, hidden or disabled, the item
// takes no focus.
bool ControlItemError::AcceptsFocus() const
{
    return reset_ != nullptr && reset_->IsShown() && reset_->IsEnabled();
}

wxSize ControlItemError::DoGetBestSize() const
{
    // A size from the text comes first and is then raised, in each direction separately, to what
    // the sizer needs.
    const wxSize xs = zkx::GetTextSize(this, wxString('X', 11));
    const int height = zkx::GetTextSize(this, "M").GetHeight();
    wxSize best(xs.GetWidth() + GetTextWidth() + 25, height);
    // The children need their room too.
    if (GetSizer() != nullptr)
        best.IncTo(GetSizer()->GetMinSize());
    return best;
}

// Asks for each error state word rather than for the item's own parameter. Nothing is returned
// here; UpdateFromDocument reads the values from the document.
void ControlItemError::RequestValue()
{
    if (document_ == nullptr)
        return;
    for (zkx::NativeID wordId : panels::kErrorStateIds)
        document_->Core().Drive().RequestValue(wordId);
}

void ControlItemError::UpdateFromDocument()
{
    if (document_ == nullptr || list_ == nullptr)
        return;
    const zkx::InverterDocumentCore& core = document_->Core();
    panels::ErrorWords words;
    // A word the document has no value for counts as 0.
    words.warning1 = core.Values().GetULong(panels::kWarningWord1Id, zkx::kValueKey, 0);
    words.warning2 = core.Values().GetULong(panels::kWarningWord2Id, zkx::kValueKey, 0);
    words.error1 = core.Values().GetULong(panels::kErrorWord1Id, zkx::kValueKey, 0);
    words.error2 = core.Values().GetULong(panels::kErrorWord2Id, zkx::kValueKey, 0);
    // lastWords_ is empty before the first call, so even four zero words differ from it and the
    // list gets its first rows.
    if (lastWords_ == words)
        return;
    lastWords_ = words;
    const panels::ErrorList errors = panels::ErrorListRows(words, {core.Family().Capabilities().reportsErrorCode, sideBar_});
    list_->DeleteAllItems();
    countText_->SetLabel(CountText(errors.count));
    if (reset_ != nullptr)
        reset_->Enable(errors.resetEnabled);
    for (const panels::ErrorRow& row : errors.rows)
        AddRow(row);
    // Must follow the AddRow loop, since the height comes from the number of items in the list.
    const bool resized = FitListToRows();
    if (sideBar_) {
        // The state before the switch. When the first errors arrive, ShowList has already laid
        // everything out, and the test below skips a second layout. If the list was visible before
        // and after, as when two errors become three, only a changed size calls for Relayout.
        const bool shown = list_->IsShown();
        if (errors.count != 0)
            ShowList();
        else
            HideList();
        if (shown != list_->IsShown())
            return;
    }
    if (resized)
        Relayout(false);
}

bool ControlItemError::FitListToRows()
{
    const int rows = list_->GetItemCount();
    // In the side bar 0 rows ask for the height of 1 and 5 rows for that of 3. Otherwise 1 row
    // gives 3, 7 give 7 and 12 give 10.
    const int shown = sideBar_ ? std::clamp(rows, 1, kSideBarRows) : std::clamp(rows, kLeastRows, kMostRows);
    if (!zkx::FitListToRows(list_, shown))
        return false;
    // The side bar's sizer keeps the size it was given for the list.
    if (sideBar_)
        GetSizer()->SetItemMinSize(list_, list_->GetMinSize());
    return true;
}

void ControlItemError::AddRow(const panels::ErrorRow& row)
{
    wxString number;
    wxString message;
    // The two numbered kinds differ in where the text comes from: kErrorNumber uses the parameter
    // templates and needs no document, kErrorCode asks the document's device and leaves the
    // message empty without one. A kNoError row has no number.
    switch (row.kind) {
    case panels::ErrorRowKind::kNoError:
        message = zkx::texts::application::NoErr.GetText();
        break;
    case panels::ErrorRowKind::kErrorNumber: {
        dravik::DravikParameterTemplates templates;
        number = wxString::Format("%u", row.number);
        message = templates.GetErrorText(row.number);
        break;
    }
    case panels::ErrorRowKind::kErrorCode:
        number = wxString::Format("%u", row.number);
        message = document_ != nullptr ? wxString(document_->Core().Device().GetDeviceErrorText(row.number)) : wxString();
        break;
    }
    if (row.warning)
        message += panels::texts::ErrorWarningSuffix.GetText();
    // Appending at the end keeps the order of errors.rows. The item's own text goes into the
    // hidden column; number and message fill columns 1 and 2.
    const long index = list_->InsertItem(list_->GetItemCount(), " ");
    list_->SetItem(index, 1, number);
    list_->SetItem(index, 2, message);
    if (row.bold)
        list_->SetItemFont(index, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
}

void ControlItemError::ShowList()
{
    if (list_->IsShown())
        return;
    list_->Show();
    if (reset_ != nullptr)
        reset_->Show();
    // Asks a host to scroll to its end, so that the list that just appeared comes into view.
    Relayout(true);
}

void ControlItemError::HideList()
{
    if (!list_->IsShown())
        return;
    list_->Hide();
    if (reset_ != nullptr)
        reset_->Hide();
    Relayout(false);
}

void ControlItemError::Relayout(bool scrollToEnd)
{
    // The item's least size first: the side bar lays its column out by it.
    GetSizer()->SetSizeHints(this);
    // A host does the layout itself, so no ancestors are grown for it. This branch also runs
    // during construction, and without a host scrollToEnd has no effect.
    if (ErrorListHost* host = FindErrorListHost(GetParent())) {
        host->UpdateLayout();
        if (scrollToEnd)
            host->ScrollToEnd();
        return;
    }
    // While the item is made, the window it goes into lays it out.
    if (IsOk())
        GrowAncestorsToFit(this);
}

void ControlItemError::OnListSize(wxSizeEvent& event)
{
    event.Skip();
    // Only a new width counts. FitListToRows changes the height, and reacting to that would make
    // the handler answer its own work.
    if (event.GetSize().x == fittedWidth_)
        return;
    // Stored before the call is queued, so further size events with the same width queue nothing
    // more.
    fittedWidth_ = event.GetSize().x;
    // Not within the layout that sized the list.
    CallAfter([this] {
        if (FitListToRows())
            Relayout(false);
    });
}

void ControlItemError::ShowStale(bool stale)
{
    if (stale == stale_)
        return;
    stale_ = stale;
    // Going back to live uses the colour saved in the constructor, not a system colour.
    const wxColour colour = stale ? wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT) : liveColour_;
    for (wxWindow* child : GetChildren())
        child->SetForegroundColour(colour);
    Refresh();
}

void ControlItemError::ForwardDoubleClick(wxMouseEvent& event)
{
    auto* child = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (child == nullptr || GetParent() == nullptr) {
        event.Skip();
        return;
    }
    wxMouseEvent forwarded(event);
    // Adds up the offsets to reach the parent's coordinates: a click at (4, 6) in a list at (5,
    // 30) of an item at (0, 100) becomes (9, 136).
    forwarded.SetPosition(event.GetPosition() + child->GetPosition() + GetPosition());
    // With the parent as source and id, the event looks like a double click on the parent itself.
    forwarded.SetEventObject(GetParent());
    forwarded.SetId(GetParent()->GetId());
    wxPostEvent(GetParent(), forwarded);
}

// The token directs the answer to this item, where the handler bound in the constructor sends it
// on upwards.
void ControlItemError::OnReset(wxCommandEvent&)
{
    // The drive's new words arrive through the listeners; a refused reset
    // leaves them as they are.
    if (document_ != nullptr)
        document_->Core().Drive().AcknowledgeError(replyTarget_.GetToken());
}
