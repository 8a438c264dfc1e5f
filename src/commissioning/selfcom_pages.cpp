/*
 * Lays out the wizard's pages and connects them to the model that their parent wizard holds. A
 * page builds its windows once in its constructor, and parts that depend on later results start
 * hidden. The wizard then calls methods such as UpdateGroups or ShowResults, which read the
 * model's current view and switch sizer parts on or off. In the other direction the base class
 * turns page changes, cancelling and value events into model calls, and two pages pass on the
 * drive's replies. Windows belong to their page and sizers to the enclosing sizer, so the stored
 * pointers only refer to them.
 */
#include "commissioning/selfcom_pages.h"

#include "commissioning/model/selfcom_texts.h"
#include "commissioning/selfcom_wizard.h"
#include "shell/inverter_document.h"
#include "model/drive_reply_notices.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/items/control_item_value_row.h"
#include "parameters/parameter_grid.h"
#include "zk/input/choice_entries.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/widgets/choice_ctrl.h"
#include "zkx/widgets/text_sizer.h"

#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

namespace texts = commissioning::texts;
using commissioning::SelfComPage;

// The event id of the pages' value listeners.
constexpr int kSelfComValueEvent = 7233;
constexpr int kSelfComStatusBorder = 20;
constexpr int kSelfComWarningBorder = 10;
// The room a choice field needs beside its text.
constexpr int kSelfComChoiceInset = 16;

wxString Brand(const zkx::ResText& text)
{
    return texts::WithBrand(text);
}

// Reads the number as 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0. Handing the number
// straight to wxColour would swap red and blue, because its integer form keeps red in the lowest
// byte.
wxColour ColourOf(uint32_t colour)
{
    return wxColour((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// A row's choice field is as wide as its longest entry: the motor types
// are longer than a row's usual value.
void WidenChoiceField(wxWindow* item)
{
    // Both casts may fail: an item that is no value row, or a row whose value window is no choice
    // field, keeps the width it has.
    auto* row = dynamic_cast<ControlItemValueRow*>(item);
    auto* choice = row ? dynamic_cast<zkx::ChoiceCtrl*>(row->GetValueWindow()) : nullptr;
    if (!choice || !row->GetSizer())
        return;
    // Starts from the present minimum, so the field can grow but not shrink. With a minimum of 80
    // and a longest text of 120 pixels the width becomes 136, the text plus the inset of 16.
    int width = choice->GetMinSize().x;
    for (const std::wstring& text : zk::MakeChoiceEntries(choice->GetProperties()).texts)
        width = std::max(width, choice->GetTextExtent(text).x + kSelfComChoiceInset);
    // The order matters: the row's own minimum is taken from its sizer, so the sizer has to know
    // the wider field first. Without the row's new minimum the page's sizer would still allot the
    // old width.
    row->GetSizer()->SetItemMinSize(choice, width, choice->GetMinSize().y);
    row->SetMinSize(row->GetSizer()->GetMinSize());
    row->Layout();
}

} // namespace

// One table serves all the pages. wxWidgets offers a wizard event to the page before the wizard,
// so these handlers run ahead of the wizard's own.
wxBEGIN_EVENT_TABLE(SelfComPageBase, wxWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, SelfComPageBase::OnPageChanged)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, SelfComPageBase::OnPageChanging)
    EVT_WIZARD_CANCEL(wxID_ANY, SelfComPageBase::OnCancel)
    EVT_COMMAND(kSelfComValueEvent, wxEVT_COMMAND_ENTER, SelfComPageBase::OnValue)
wxEND_EVENT_TABLE()

SelfComPageBase::SelfComPageBase(SelfCommissioning* wizard, InverterDocument* document, SelfComPage page)
    : wxWizardPageSimple(wizard), document_(document), page_(page),
      replyTarget_(std::make_unique<zkx::ReplyTarget>(*this))
{
}

SelfComPageBase::~SelfComPageBase()
{
    // Dropped by hand so that it goes before the listener is removed; as a member it would
    // otherwise outlive this body.
    replyTarget_.reset();
    // The intro page is built without a document and has nothing to remove. The cast gives the
    // same pointer type that the wizard uses when it registers the page as a listener.
    if (document_)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
}

SelfCommissioning* SelfComPageBase::Wizard() const
{
    // The cast holds because the constructor accepts only a SelfCommissioning as the parent.
    return static_cast<SelfCommissioning*>(GetParent());
}

void SelfComPageBase::AddText(wxSizer* sizer, const wxString& text, int proportion)
{
    sizer->Add(zkx::CreateTextSizer(this, text), proportion);
}

void SelfComPageBase::AddStatus(wxSizer* sizer)
{
    status_ = new wxStaticText(this, wxID_ANY, wxString());
    sizer->Add(status_, 0, wxEXPAND | wxTOP | wxBOTTOM, kSelfComStatusBorder);
}

void SelfComPageBase::ShowStatus(const wxString& text, uint32_t colour)
{
    // A status sent to a page that never called AddStatus ends here without effect.
    if (!status_)
        return;
    status_->SetLabel(text);
    // kPageBackground acts as a marker and is not drawn as a colour: it gives the line the page's
    // own background, so that it blends in. Any other value goes through ColourOf.
    status_->SetBackgroundColour(colour == commissioning::kPageBackground ? GetBackgroundColour()
                                                                            : ColourOf(colour));
    // A changed background shows only after a repaint, and the new text may need a different size,
    // hence the layout as well.
    status_->Refresh();
    Layout();
}

void SelfComPageBase::OnPageChanged(wxWizardEvent&)
{
    // The forward button reads Next or Finish depending on whether this page has a successor, so
    // the labels are set again each time a page comes up.
    UpdateWizardButtonLabels(this);
    Wizard()->Model().PageChanged(page_);
}

void SelfComPageBase::OnPageChanging(wxWizardEvent& event)
{
    // The model is told of the change but gets no veto here; Skip lets the event travel on to
    // further handlers.
    Wizard()->Model().PageChanging(page_);
    event.Skip();
}

void SelfComPageBase::OnCancel(wxWizardEvent&)
{
    // The event is neither vetoed nor skipped, so the wizard closes once this returns.
    // CancelCurrentPage can hold it here until the stop is answered or the wait runs out.
    Wizard()->CancelCurrentPage();
}

void SelfComPageBase::OnValue(wxCommandEvent& event)
{
    // One event id serves all subscribed values; the event's integer carries the id of the value
    // that changed, and the model tells them apart by page and id.
    Wizard()->Model().Value(page_, static_cast<zkx::NativeID>(event.GetInt()));
}

SelfComPageIntro::SelfComPageIntro(SelfCommissioning* wizard) : SelfComPageBase(wizard, nullptr, SelfComPage::kIntro)
{
    // This page passes null as its document, so Document() must not be used in it.
    SetSizer(zkx::CreateTextSizer(this, Brand(texts::SelfComIntro)));
}

SelfComPageRelease::SelfComPageRelease(InverterDocument* document, SelfCommissioning* wizard)
    : SelfComPageBase(wizard, document, SelfComPage::kRelease)
{
    wxString readyText = "???";
    // The families number their device states differently: the same sentence takes the text of
    // state 3 for one and of state 0 for the other. For any other family the placeholder stays in
    // the sentence.
    switch (commissioning::SelfComFamilyOf(document->Core())) {
    case commissioning::SelfComFamily::kDravik:
        readyText = document->Core().Device().GetDeviceStateText(3);
        break;
    case commissioning::SelfComFamily::kSolvane:
        readyText = document->Core().Device().GetDeviceStateText(0);
        break;
    case commissioning::SelfComFamily::kOther:
        break;
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    AddText(sizer, texts::SelfComRelease.Format1(readyText.ToStdWstring()));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, document->Core().Values().GetLabel(commissioning::selfcom_ids::kDriveStateId)), 0,
             wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, kSelfComStatusBorder);
    // Stays empty until ShowDeviceState lets the document fill it, which the wizard does when the
    // model asks.
    state_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    row->Add(state_, 0, wxALIGN_CENTER_VERTICAL | wxALL, kSelfComStatusBorder);
    sizer->Add(row);
    AddStatus(sizer);
    SetSizer(sizer);
}

void SelfComPageRelease::ShowDeviceState()
{
    Document()->ShowDeviceState(state_);
}

SelfComPageConfig::SelfComPageConfig(InverterDocument* document, SelfCommissioning* wizard)
    : SelfComPageBase(wizard, document, SelfComPage::kConfig)
{
    // Makes the control for one parameter and records it under its id, but only if one was made.
    // GetItem therefore answers null for an id without a control, and callers need no second list
    // of what exists.
    auto make = [&](zkx::NativeID id) -> wxWindow* {
        wxWindow* item = CreateControlItemForParameter(id, document, zk::PropertyMap(), this, wxID_ANY,
                                                       wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
        if (item)
            items_[id] = item;
        return item;
    };
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // A type M device is configured by its motor type, any other by its drive type, so just one of
    // the two selectors is created.
    const bool typeM = document->Core().Family().IsTypeM(document->Core());
    if (wxWindow* selector =
            make(typeM ? commissioning::selfcom_ids::kMotorTypeId : commissioning::selfcom_ids::kDriveTypeId)) {
        WidenChoiceField(selector);
        sizer->Add(selector);
        // The motor type selector starts hidden. It is already recorded in items_, so
        // UpdateVisibility can show it once the model lists its id as shown.
        if (typeM)
            selector->Hide();
    }
    box_ = new wxStaticBoxSizer(wxVERTICAL, this, texts::SelfComConfigBasic.GetText());
    for (const zkx::NativeID id : commissioning::selfcom_ids::kBasicItems) {
        // An id without a control is passed over and leaves no gap in the box.
        if (wxWindow* item = make(id))
            box_->Add(item, 0, wxEXPAND);
    }
    sizer->Add(box_);
    SetSizer(sizer);
}

wxWindow* SelfComPageConfig::GetItem(zkx::NativeID id) const
{
    const auto found = items_.find(id);
    return found == items_.end() ? nullptr : found->second;
}

void SelfComPageConfig::UpdateVisibility()
{
    // The model may list ids for which no control was made, and those are skipped. A control whose
    // id is not listed keeps its present state.
    for (const auto& [id, shown] : Wizard()->Model().GetConfigShown()) {
        if (wxWindow* item = GetItem(id))
            item->Show(shown);
    }
    // Hiding a window does not move its neighbours; the layout closes the gaps.
    Layout();
}

SelfComPageStandstill::SelfComPageStandstill(InverterDocument* document, SelfCommissioning* wizard)
    : SelfComPageBase(wizard, document, SelfComPage::kStandstill)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    AddText(sizer, Brand(texts::SelfComStandstill));
    AddStatus(sizer);
    SetSizer(sizer);
}

SelfComPageStart::SelfComPageStart(InverterDocument* document, SelfCommissioning* wizard)
    : SelfComPageBase(wizard, document, SelfComPage::kStart)
{
    // The second argument is the text that UpdateWizardButtonLabels puts on the forward button, so
    // the instruction names the button as the user sees it.
    SetSizer(zkx::CreateTextSizer(this, texts::SelfComStart.Format2(zkx::texts::brand::Name.GetText(),
                                                                    zkx::texts::application::Next.GetText())));
}

SelfComPageProcessActivate::SelfComPageProcessActivate(InverterDocument* document, SelfCommissioning* wizard)
    : SelfComPageBase(wizard, document, SelfComPage::kProcessActivate)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    AddText(sizer, texts::SelfComActivating.GetText());
    SetSizer(sizer);
    // The start request carries the reply token of the page its effect names, so the answer comes
    // to that page as an event and is handed to the model from here.
    Bind(zkx::zkxEVT_START_SELF_COM_REPLY,
         [this](zkx::DriveResultNotice& event) { Wizard()->Model().StartReply(event.GetResult()); });
}

SelfComPageProcessActive::SelfComPageProcessActive(InverterDocument* document, SelfCommissioning* wizard)
    : SelfComPageBase(wizard, document, SelfComPage::kProcessActive)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The text and the gauge share the height in the ratio 64 to 65: 258 pixels would be split
    // into 128 and 130. While the gauge is hidden the sizer leaves it out and the text has all the
    // room.
    AddText(sizer, texts::SelfComActive.GetText(), 64);
    gauge_ = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(300, 20), wxGA_HORIZONTAL,
                         wxDefaultValidator, "gauge");
    gauge_->Hide();
    sizer->Add(gauge_, 65);
    SetSizer(sizer);
}

void SelfComPageProcessActive::ShowGauge()
{
    // The hidden gauge was left out of earlier layouts, so it needs a new one to get its place.
    gauge_->Show();
    Layout();
}

void SelfComPageProcessActive::SetGaugeValue(int value)
{
    // The value must lie between 0 and 100, the range the gauge was created with.
    gauge_->SetValue(value);
}

SelfComPageProcessPaused::SelfComPageProcessPaused(InverterDocument* document, SelfCommissioning* wizard)
    : SelfComPageBase(wizard, document, SelfComPage::kPaused)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Adds a block to the column and hands back the same pointer, so that it can be stored under
    // its PausedGroup value in one statement.
    auto group = [&](wxSizer* content) {
        sizer->Add(content);
        return content;
    };
    using commissioning::PausedGroup;
    groups_[static_cast<size_t>(PausedGroup::kPause)] = group(zkx::CreateTextSizer(this, texts::SelfComPause.GetText()));
    groups_[static_cast<size_t>(PausedGroup::kStandstill)] = group(zkx::CreateTextSizer(
        this, Brand(texts::SelfComStandstill) + "\n" + texts::SelfComStandstillOk.GetText()));
    groups_[static_cast<size_t>(PausedGroup::kReluctance)] =
        group(zkx::CreateTextSizer(this, texts::SelfComPausePmaSynRm.GetText()));
    auto* warning = new wxBoxSizer(wxHORIZONTAL);
    const wxBitmap picture = LoadResourceBitmap("warning.png");
    // If the picture cannot be loaded, the bitmap is invalid and the warning consists of its text
    // alone.
    if (picture.IsOk()) {
        warning->Add(new wxStaticBitmap(this, wxID_ANY, picture, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"),
                     0, wxALIGN_CENTER_VERTICAL | wxLEFT, kSelfComWarningBorder);
    }
    warning->Add(zkx::CreateTextSizer(this, texts::SelfComPausePmaSynRmWarning.GetText()), 0,
                 wxALIGN_CENTER_VERTICAL | wxLEFT, kSelfComWarningBorder);
    groups_[static_cast<size_t>(PausedGroup::kWarning)] = group(warning);
    groups_[static_cast<size_t>(PausedGroup::kAccelerationTest)] =
        group(zkx::CreateTextSizer(this, texts::SelfComPauseAccTests.GetText()));
    SetSizer(sizer);
    // The pause and standstill texts are visible from the start; these three wait for
    // UpdateGroups.
    for (const PausedGroup hidden : {PausedGroup::kReluctance, PausedGroup::kWarning, PausedGroup::kAccelerationTest})
        sizer->Show(groups_[static_cast<size_t>(hidden)], false, true);
    // The answer to a continue request sent with this page's reply token arrives here.
    Bind(zkx::zkxEVT_CONTINUE_SELF_COM_REPLY, [this](zkx::DriveResultNotice& event) {
        Wizard()->Model().ContinueReply(event.GetResult());
    });
}

void SelfComPageProcessPaused::UpdateGroups()
{
    // The model's flags are read by the same index as the blocks, so both must follow the order of
    // PausedGroup. The constructor has filled all five places, so Show is not given a null sizer.
    const commissioning::PausedGroups& shown = Wizard()->Model().GetPausedGroups();
    for (size_t i = 0; i < groups_.size(); ++i)
        GetSizer()->Show(groups_[i], shown[i], true);
    Layout();
}

bool SelfComPageProcessPaused::IsGroupShown(commissioning::PausedGroup group) const
{
    // wxWidgets counts a nested sizer as shown as soon as one of its items is, so the warning
    // group counts as shown even if it has only its text.
    return GetSizer()->IsShown(groups_[static_cast<size_t>(group)]);
}

SelfComPageProcessReset::SelfComPageProcessReset(InverterDocument* document, SelfCommissioning* wizard)
    : SelfComPageBase(wizard, document, SelfComPage::kProcessReset)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    AddText(sizer, texts::SelfComInit.GetText());
    SetSizer(sizer);
}

namespace {

constexpr int kSelfComBlockBorder = 20;
constexpr int kSelfComRatingBorder = 10;

// The results box with its grid, attached to the document with no rows yet.
wxSizer* MakeResultsBox(wxWindow* page, InverterDocument* document, ParameterGrid** grid)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, texts::SelfComResults.GetText());
    *grid = new ParameterGrid(page, "panel");
    (*grid)->SetDocument(document, {}, false);
    box->Add(*grid, 1, wxEXPAND | wxALL, 0);
    return box;
}

// The identified parameters in the grid, each column at least as wide as its
// longest text: a value with its choice text is wider than the default.
void ShowIdentified(ParameterGrid& grid, InverterDocument* document, const commissioning::SelfComResultsView& view)
{
    // The rows come first, because the columns are then measured by their contents. The batch
    // holds back repainting until all widths are set.
    grid.SetDocument(document, view.ids, view.identifiedColumn);
    grid.BeginBatch();
    for (int col = 0; col < grid.GetNumberCols(); ++col) {
        // The width before measuring is the lower limit. A column of 100 that shrinks to 70 is set
        // back to 100, while one that grows to 140 stays at 140.
        const int width = grid.GetColSize(col);
        grid.AutoSizeColumn(col, false);
        if (grid.GetColSize(col) < width)
            grid.SetColSize(col, width);
    }
    grid.EndBatch();
}

// A hidden text block of the page's column.
wxSizer* AddBlock(wxWindow* page, wxSizer* sizer, const wxString& text, bool shown)
{
    wxSizer* block = zkx::CreateTextSizer(page, text);
    sizer->Add(block, 0, wxBOTTOM, kSelfComBlockBorder);
    // Show looks the block up among the sizer's items, so it has to be added before it can be
    // hidden.
    sizer->Show(block, shown, true);
    return block;
}

wxStaticText* AddFigure(wxWindow* page, wxSizer* row, const wxString& label)
{
    // Puts a label and its value side by side and returns the value's window, which ShowResults
    // fills later. Until then it reads as a dash.
    auto* pair = new wxBoxSizer(wxHORIZONTAL);
    pair->Add(new wxStaticText(page, wxID_ANY, label), 0, wxBOTTOM, kSelfComRatingBorder);
    pair->AddStretchSpacer(1);
    auto* value = new wxStaticText(page, wxID_ANY, "-");
    pair->Add(value, 0, wxBOTTOM, kSelfComRatingBorder);
    row->Add(pair);
    return value;
}

} // namespace

SelfComPageDone::SelfComPageDone(InverterDocument* document, SelfCommissioning* wizard)
    : SelfComPageBase(wizard, document, SelfComPage::kDone)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The only block visible at first: the page opens with the reading text, and ShowResults
    // decides what takes its place.
    read_ = AddBlock(this, sizer, texts::SelfComRead.GetText(), true);
    done_ = AddBlock(this, sizer, Brand(texts::SelfComDone), false);
    pmsm_ = AddBlock(this, sizer, texts::SelfComSelfStartPmsm.GetText(), false);
    rsm_ = AddBlock(this, sizer, texts::SelfComSelfStartRsm.GetText(), false);

    ratingBox_ = new wxStaticBoxSizer(wxVERTICAL, this, texts::SelfComRating.GetText());
    auto* ratingRow = new wxBoxSizer(wxHORIZONTAL);
    rating_ = new wxStaticText(this, wxID_ANY, "-");
    ratingRow->Add(rating_, 0, wxBOTTOM, kSelfComRatingBorder);
    ratingRow->AddStretchSpacer(1);
    ratingBox_->Add(ratingRow, 0, wxEXPAND);
    figures_ = new wxBoxSizer(wxHORIZONTAL);
    score_ = AddFigure(this, figures_, texts::SelfComScore.GetText());
    saliency_ = AddFigure(this, figures_, texts::SelfComSaliencyRatio.GetText());
    harmonics_ = AddFigure(this, figures_, texts::SelfComHarmonics.GetText());
    ratingBox_->Add(figures_, 0, wxEXPAND);
    sizer->Add(ratingBox_, 0, wxEXPAND);
    // The figures are hidden through their own parent, the rating box, and then the box as a whole
    // through the page's column.
    ratingBox_->Show(figures_, false, true);
    sizer->Show(ratingBox_, false, true);

    resultsBox_ = MakeResultsBox(this, document, &grid_);
    sizer->Add(resultsBox_, 1, wxEXPAND | wxLEFT | wxRIGHT, 0);
    sizer->Show(resultsBox_, false, true);
    sizer->SetSizeHints(this);
    SetSizer(sizer);
    Layout();
}

void SelfComPageDone::ShowResults()
{
    const commissioning::SelfComResultsView& view = Wizard()->Model().GetResults(SelfComPage::kDone);
    // The labels are set even when the rating stays hidden, so texts from an earlier pass do not
    // linger in them.
    rating_->SetLabel(view.rating);
    score_->SetLabel(view.score);
    saliency_->SetLabel(view.saliency);
    harmonics_->SetLabel(view.harmonics);
    // The grid is filled before its box is shown, so the closing layout already works with the
    // final columns.
    ShowIdentified(*grid_, Document(), view);
    wxSizer* sizer = GetSizer();
    sizer->Show(read_, view.readShown, true);
    sizer->Show(done_, view.doneShown, true);
    sizer->Show(pmsm_, view.pmsmShown, true);
    sizer->Show(rsm_, view.rsmShown, true);
    sizer->Show(ratingBox_, view.ratingShown, true);
    // Has to follow the line for the box: showing a sizer shows everything in it, so in the
    // opposite order figures that were just hidden would reappear together with the rating.
    ratingBox_->Show(figures_, view.figuresShown, true);
    sizer->Show(resultsBox_, view.resultsShown, true);
    Layout();
}

bool SelfComPageDone::IsRatingShown() const
{
    return GetSizer()->IsShown(ratingBox_);
}

bool SelfComPageDone::IsFiguresShown() const
{
    // Both levels are asked, so the figures do not count as shown unless the rating box does.
    return IsRatingShown() && ratingBox_->IsShown(figures_);
}

bool SelfComPageDone::IsResultsShown() const
{
    return GetSizer()->IsShown(resultsBox_);
}

bool SelfComPageDone::IsDoneShown() const
{
    return GetSizer()->IsShown(done_);
}

bool SelfComPageDone::IsPmsmNoticeShown() const
{
    return GetSizer()->IsShown(pmsm_);
}

SelfComPageError::SelfComPageError(InverterDocument* document, SelfCommissioning* wizard)
    : SelfComPageBase(wizard, document, SelfComPage::kError)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The sizer of the heading is kept, because AddErrorBlock appends the further error texts
    // inside it.
    error_ = AddBlock(this, sizer, texts::SelfComFailed.GetText(), true);
    read_ = AddBlock(this, sizer, texts::SelfComRead.GetText(), false);
    resultsBox_ = MakeResultsBox(this, document, &grid_);
    sizer->Add(resultsBox_, 1, wxEXPAND | wxLEFT | wxRIGHT, 0);
    sizer->Show(resultsBox_, false, true);
    sizer->SetSizeHints(this);
    SetSizer(sizer);
    Layout();
}

void SelfComPageError::AddErrorBlock(const wxString& text)
{
    error_->Add(zkx::CreateTextSizer(this, text), 1, wxEXPAND | wxLEFT | wxRIGHT, 0);
    // Counts only the blocks added here and not the heading: after two calls it is 2, though the
    // sizer also holds the heading.
    ++blocks_;
    Layout();
}

void SelfComPageError::ShowResults()
{
    const commissioning::SelfComResultsView& view = Wizard()->Model().GetResults(SelfComPage::kError);
    // The grid is filled only when there are results to show; otherwise it keeps the rows it has.
    // The done page, by contrast, fills its grid on each call.
    if (view.resultsShown)
        ShowIdentified(*grid_, Document(), view);
    GetSizer()->Show(read_, view.readShown, true);
    GetSizer()->Show(resultsBox_, view.resultsShown, true);
    Layout();
}

bool SelfComPageError::IsResultsShown() const
{
    return GetSizer()->IsShown(resultsBox_);
}
