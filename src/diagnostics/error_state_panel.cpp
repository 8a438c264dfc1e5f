/*
 * Shows the errors present, the error history and the error counters of one document. The
 * constructor makes the model first, and the model decides which columns, counter page and Clear
 * button the controls get. RequestValues only starts a request; when the cycle ends, OnCycleEnd
 * has UpdateChronology and UpdateCounters read the document's values and refill the lists where
 * the model takes the new reading. Clearing the history goes to the drive, and its reply comes
 * back as an event of its own. After SetDocument(nullptr) the panel remains usable as a window but
 * asks for nothing.
 */
#include "diagnostics/error_state_panel.h"

#include "diagnostics/model/error_state_ids.h"
#include "diagnostics/model/error_state_texts.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "model/drive_reply_notices.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_registry.h"
#include "zk/app/app_services.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/error_texts.h"
#include "zkx/widgets/list_column_widths.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

wxIMPLEMENT_ABSTRACT_CLASS(ErrorStatePanel, wxPanel);

namespace {

using diagnostics::ListColumnWidth;

constexpr int kPanelBorder = 10;
constexpr int kListMinimumHeight = 50;
constexpr int kStateItemMinimumHeight = 100;
constexpr int kNumberHeadingExtra = 30;

// Evaluated once, when the constructor makes the model, so the access level that counts is the one
// in force when the panel is opened.
diagnostics::ErrorStateViewer CurrentViewer()
{
    return {zk::CurrentAppServices().GetAccessLevel(), zkx::texts::brand::Vendor.GetText()};
}

// The result can be null, and both callers leave the item out of the layout in that case.
ControlItem* MakeValueItem(zkx::NativeID id, InverterDocument* document, wxWindow* parent)
{
    return CreateControlItemForParameter(id, document, zk::PropertyMap(), parent, wxID_ANY, wxDefaultPosition,
                                         wxDefaultSize, 0, "ControlItem");
}

void ReportFailedReply(wxWindow* panel, const zkx::DriveResultNotice& event, const zkx::ResText& text)
{
    // Result 0 is success and stays silent; any other value shows the given text.
    if (event.GetResult() != 0)
        zk::ReportError(panel, text.GetText());
}

} // namespace

// Both document and parent must be non-null, as they are used here without a test. Callers that
// may have no document check before they make a panel.
ErrorStatePanel::ErrorStatePanel(InverterDocument* document, wxWindow* parent, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name)
    , document_(document)
{
    SetBackgroundColour(parent->GetBackgroundColour());
    // Has to exist before CreateControls, which asks it for the columns and for whether there are
    // counters and a Clear button.
    model_ = std::make_unique<diagnostics::ErrorStateModel>(document->Core(), CurrentViewer());
    CreateControls();
    for (wxListCtrl* list : {chronology_, counters_}) {
        if (list == nullptr)
            continue;
        zkx::RestoreListColumnWidths(list);
        // Comes after the restore so that a stored width cannot widen the first column. It stays
        // one pixel wide, and the readable cells begin at column 1.
        list->SetColumnWidth(0, 1);
    }
    Bind(wxEVT_COMMAND_ENTER, &ErrorStatePanel::OnCycleEnd, this, kCycleEndEvent);
    Bind(wxEVT_BUTTON, &ErrorStatePanel::OnClearHistory, this, kClearButtonId);
    Bind(zkx::zkxEVT_ERROR_ACK_REPLY, &ErrorStatePanel::OnAcknowledgeReply, this);
    Bind(zkx::zkxEVT_DELETE_ERROR_HISTORY_REPLY, &ErrorStatePanel::OnDeleteHistoryReply, this);
    Listen();
    // Fills the lists at once from what the document already holds; later changes arrive through
    // OnCycleEnd.
    UpdateChronology();
    UpdateCounters();
}

ErrorStatePanel::~ErrorStatePanel()
{
    // The document would otherwise keep sending events to a destroyed handler. It must still be
    // alive here, or SetDocument must have replaced it before it closed.
    if (document_ != nullptr)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    // The lists are child windows and are destroyed only in the base class destructor, so their
    // widths can still be read here.
    for (wxListCtrl* list : {chronology_, counters_})
        if (list != nullptr)
            zkx::SaveListColumnWidths(list);
}

void ErrorStatePanel::Listen()
{
    // Registered under the same wxEvtHandler pointer that the destructor and SetDocument hand to
    // RemoveListener.
    document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kCycleEndEvent,
                                       diagnostics::kErrorCycleEndId);
}

// Turns the model's width classes into pixels, measured in the panel's current font, so the
// columns grow with the font.
int ErrorStatePanel::WidthOf(ListColumnWidth width) const
{
    switch (width) {
    case ListColumnWidth::kOnePixel:
        return 1;
    case ListColumnWidth::kTenM:
        return GetTextExtent(wxString('M', 10)).x;
    case ListColumnWidth::kFortyEightM:
        return GetTextExtent(wxString('M', 48)).x;
    case ListColumnWidth::kNumberHeading:
        break;
    }
    // Reached for kNumberHeading: a heading that measures 50 pixels gives a column of 50 + 30 =
    // 80.
    return GetTextExtent(diagnostics::texts::NumberHeading.GetText()).x + kNumberHeadingExtra;
}

wxListCtrl* ErrorStatePanel::CreateList(wxNotebook* notebook, wxWindowID id, const wxString& name,
                                        const std::vector<diagnostics::ListColumn>& columns)
{
    const int wide = WidthOf(ListColumnWidth::kFortyEightM);
    // Made at its least height: the toolkit keeps the height a list is made
    // with as its own minimum, which the sizer's minimum would not know.
    auto* list = new wxListCtrl(notebook, id, wxDefaultPosition, wxSize(wide, kListMinimumHeight), wxLC_REPORT,
                                wxDefaultValidator, "listCtrl");
    list->SetName(name);
    // Column numbers follow the order of the vector. AddRow puts cell i into column i, so the
    // model's rows must use the same order as its columns.
    for (size_t i = 0; i < columns.size(); ++i)
        list->InsertColumn(static_cast<long>(i), columns[i].heading,
                           columns[i].rightAligned ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                           WidthOf(columns[i].width));
    list->SetMinSize(wxSize(wide, kListMinimumHeight));
    return list;
}

void ErrorStatePanel::CreateControls()
{
    const int wide = WidthOf(ListColumnWidth::kFortyEightM);
    auto* state = new wxBoxSizer(wxVERTICAL);
    errorItem_ = MakeValueItem(diagnostics::kErrorWord2Id, document_, this);
    if (errorItem_ != nullptr) {
        // Never below what the item needs for its own rows.
        wxSize least = errorItem_->GetMinSize();
        // Each dimension takes the larger value: an item that needs 300x140, with a wide of 480,
        // gets 480x140.
        least.IncTo(wxSize(wide, kStateItemMinimumHeight));
        errorItem_->SetMinSize(least);
        state->Add(errorItem_, 1, wxEXPAND, 0);
    }
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    // The sizer item is kept because ShowHistory changes its proportion later.
    stateSection_ = panelSizer->Add(state, 0, wxEXPAND | wxLEFT | wxRIGHT, kPanelBorder);
    historySection_ = CreateHistorySection();
    panelSizer->Add(historySection_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kPanelBorder);
    SetSizer(panelSizer);
    // Also makes the content's least size the minimum size of the panel.
    panelSizer->SetSizeHints(this);
    Layout();
}

// Builds the lower half as one sizer, so that ShowHistory can hide all of it in a single call. The
// controls are children of the panel, or of the notebook; the sizer only arranges them.
wxSizer* ErrorStatePanel::CreateHistorySection()
{
    auto* titleColumn = new wxBoxSizer(wxVERTICAL);
    // This spacer and the one below the title centre it vertically beside the operating data item.
    titleColumn->AddStretchSpacer();
    titleColumn->Add(new wxStaticText(this, wxID_ANY, diagnostics::texts::HistoryTitle.GetText(), wxDefaultPosition,
                                      wxDefaultSize, 0, "staticText"));
    titleColumn->AddStretchSpacer();
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    titleRow->Add(titleColumn, 0, wxEXPAND);
    titleRow->AddStretchSpacer();
    operatingDataItem_ = MakeValueItem(diagnostics::kOperatingDataId, document_, this);
    if (operatingDataItem_ != nullptr)
        titleRow->Add(operatingDataItem_, 0, wxEXPAND);

    auto* notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    chronology_ = CreateList(notebook, kChronologyId, "ErrorHistoryList", model_->GetChronologyColumns());
    notebook->AddPage(chronology_, diagnostics::texts::ChronologyPage.GetText());
    // Without a counter list counters_ stays null, which the constructor, the destructor and
    // UpdateCounters allow for.
    if (model_->HasCounterList()) {
        counters_ = CreateList(notebook, kCountersId, "ErrorCounterList", model_->GetCounterColumns());
        notebook->AddPage(counters_, diagnostics::texts::CountersPage.GetText());
    }

    auto* section = new wxBoxSizer(wxVERTICAL);
    section->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
                 wxEXPAND, 0);
    section->Add(titleRow, 0, wxEXPAND | wxTOP | wxBOTTOM, kPanelBorder);
    // The list's least size plus the tabs: less, and the toolkit complains at every layout.
    section->Add(notebook, 1, wxEXPAND, 0)->SetMinSize(notebook->CalcSizeFromPage(chronology_->GetMinSize()));
    if (model_->HasClearButton()) {
        clearButton_ = new wxButton(this, kClearButtonId, diagnostics::texts::ClearHistoryButton.GetText(),
                                    wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
        auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
        buttonRow->AddStretchSpacer();
        buttonRow->Add(clearButton_, 0, wxALL, 0);
        section->Add(buttonRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kPanelBorder);
    }
    return section;
}

void ErrorStatePanel::SetDocument(InverterDocument* document)
{
    // Must happen before document_ is replaced, since the old document cannot be reached
    // afterwards.
    if (document_ != nullptr)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    document_ = document;
    // Both items listen to the document: a frame destroyed after its
    // document has closed must leave neither with it.
    for (ControlItem* item : {errorItem_, operatingDataItem_}) {
        if (item != nullptr)
            item->SetDocument(document);
    }
}

void ErrorStatePanel::RequestValues()
{
    // The model is told whether the history is visible. ShowHistory sends no request itself, so
    // its new setting counts from the next call.
    if (document_ != nullptr)
        diagnostics::ErrorStateModel::RequestValues(document_->Core(), historyShown_);
}

void ErrorStatePanel::ShowHistory(bool show)
{
    historyShown_ = show;
    // No recursive search is needed, as the section sits directly in the panel's sizer; hiding it
    // hides the controls nested inside.
    GetSizer()->Show(historySection_, show, false);
    // The error list keeps the height of its rows and the history takes the
    // rest: a share of the window would make it as tall as the screen once
    // the list grows. Alone, the list fills the window.
    stateSection_->SetProportion(show ? 0 : 1);
    // Neither Show nor SetProportion moves anything until the sizer is laid out again.
    GetSizer()->Layout();
}

// Appends one row. No cells give a blank row, missing cells stay empty and surplus ones are
// dropped: of five cells in a list with four columns, the fifth is not shown.
void ErrorStatePanel::AddRow(wxListCtrl* list, const std::vector<std::wstring>& cells)
{
    const long row = list->InsertItem(list->GetItemCount(), cells.empty() ? wxString() : wxString(cells[0]));
    for (size_t column = 1; column < cells.size() && static_cast<int>(column) < list->GetColumnCount(); ++column)
        list->SetItem(row, static_cast<int>(column), cells[column]);
}

void ErrorStatePanel::UpdateChronology()
{
    if (chronology_ == nullptr || document_ == nullptr)
        return;
    const zkx::InverterDocumentCore& core = document_->Core();
    // If the model does not take the reading, the rows are left alone, which also keeps the
    // selection and scroll position.
    if (!model_->TakeChronology(model_->ReadChronology(core)))
        return;
    const auto& entries = model_->GetChronology();
    chronology_->DeleteAllItems();
    // Follows the entries and not the rows, because an empty history still shows one row saying
    // there is no error.
    if (clearButton_ != nullptr)
        clearButton_->Enable(!entries.empty());
    if (entries.empty())
        AddRow(chronology_, model_->ChronologyNoErrorRow());
    for (const diagnostics::ErrorHistoryEntry& entry : entries)
        AddRow(chronology_, model_->ChronologyRow(core, entry));
}

void ErrorStatePanel::UpdateCounters()
{
    if (counters_ == nullptr || document_ == nullptr)
        return;
    const zkx::InverterDocumentCore& core = document_->Core();
    // As with the history, a reading that is not taken leaves the list as it is.
    if (!model_->TakeCounters(diagnostics::ErrorStateModel::ReadCounters(core)))
        return;
    const auto& entries = model_->GetCounters();
    counters_->DeleteAllItems();
    if (entries.empty()) {
        AddRow(counters_, diagnostics::ErrorStateModel::CounterNoErrorRow());
        return;
    }
    // The counters are the Dravik family's; its documents hold its texts.
    std::unique_ptr<dravik::DravikParameterTemplates> dravikTexts;
    // Handed to CounterRow to look up a text by error number. The family's own texts come from its
    // device; otherwise the templates are used.
    auto errorText = [&](uint32_t number) {
        if (core.Family().Capabilities().hasOwnErrorTexts)
            return core.Device().GetDeviceErrorText(number);
        // Created on first use and kept for the rest of this update: three counters need one set
        // of templates, and a family with its own texts needs none.
        if (!dravikTexts)
            dravikTexts = std::make_unique<dravik::DravikParameterTemplates>(this);
        return dravikTexts->GetErrorText(number);
    };
    for (const diagnostics::ErrorCounterEntry& entry : entries)
        AddRow(counters_, diagnostics::ErrorStateModel::CounterRow(entry, errorText));
}

void ErrorStatePanel::OnCycleEnd(wxCommandEvent&)
{
    if (document_ == nullptr)
        return;
    // Runs at the end of every cycle, whether or not anything changed; each update decides for
    // itself if its list must be rebuilt.
    UpdateChronology();
    UpdateCounters();
}

void ErrorStatePanel::OnClearHistory(wxCommandEvent&)
{
    // Tested before the question, so nobody is asked to confirm a deletion that has no drive to go
    // to. The rows are not removed here either: they change only when UpdateChronology takes a new
    // reading. A failed deletion is reported by OnDeleteHistoryReply.
    if (document_ == nullptr)
        return;
    // The history goes for good: the person confirms first.
    if (CurrentFrameDialogs().ConfirmIrreversible(this, diagnostics::texts::DeleteHistoryWarning.GetText(),
                                                  zk::CurrentAppServices().GetDisplayName()))
        document_->Core().Drive().DeleteErrorHistory(replies_.GetToken(), 0);
}

void ErrorStatePanel::OnAcknowledgeReply(zkx::DriveResultNotice& event)
{
    // Only a failure is shown; the lists are left for the next cycle end to update.
    ReportFailedReply(this, event, zkx::texts::application::E260);
}

void ErrorStatePanel::OnDeleteHistoryReply(zkx::DriveResultNotice& event)
{
    ReportFailedReply(this, event, zkx::texts::application::E261);
}
