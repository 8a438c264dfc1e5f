/*
 * Shows the simulation values in columns beside a panel with the init and reset buttons. The main
 * panel takes the ids from the document, splits them into columns and adds one control item for
 * each. The button panel passes a press to the drive together with its reply token, and a timer
 * keeps its buttons in step with the link. Both hold a plain pointer to the document, and the main
 * panel hands each change of it on to the button panel.
 */
#include "diagnostics/simulation_panes.h"

#include "diagnostics/model/service_dialog_texts.h"
#include "diagnostics/model/simulation_columns.h"
#include "shell/inverter_document.h"
#include "zk/restext/brand_and_menu_texts.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(SimulationPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(SimulationMainPanel, MainPanelWithControlItems);

namespace {

constexpr int kSimulationMargin = 40;
constexpr int kSimulationColumnBorder = 10;
constexpr int kButtonBarBorder = 2;
constexpr int kButtonBorder = 10;

} // namespace

SimulationPanel::SimulationPanel(InverterDocument* document, wxWindow* parent, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name)
    , document_(document)
    , timer_(this, kTimerId)
{
    SetBackgroundColour(parent->GetBackgroundColour());
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    init_ = new wxButton(this, kInitId, diagnostics::texts::SimulationInit.GetText(), wxDefaultPosition, wxDefaultSize,
                         0, wxDefaultValidator, "button");
    reset_ = new wxButton(this, kResetId, diagnostics::texts::SimulationReset.GetText(), wxDefaultPosition,
                          wxDefaultSize, 0, wxDefaultValidator, "button");
    row->Add(init_, 0, wxLEFT | wxBOTTOM, kButtonBorder);
    row->Add(reset_, 0, wxLEFT | wxBOTTOM, kButtonBorder);
    column->Add(row, 0, wxTOP | wxLEFT, kButtonBorder);
    SetSizer(column);
    column->SetSizeHints(this);
    Layout();
    // Sets the buttons at once; otherwise they would stay enabled until the first timer tick,
    // whether or not there is a link.
    EnableButtons();
    Bind(wxEVT_BUTTON, &SimulationPanel::OnInit, this, kInitId);
    Bind(wxEVT_BUTTON, &SimulationPanel::OnReset, this, kResetId);
    Bind(wxEVT_TIMER, &SimulationPanel::OnTimer, this, kTimerId);
    timer_.Start(kTimerMs);
}

// Detaching goes through the document when one is still set, so the document must outlive the
// panel or be taken away with SetDocument(nullptr) first.
SimulationPanel::~SimulationPanel()
{
    timer_.Stop();
    SetDocument(nullptr);
}

void SimulationPanel::SetDocument(InverterDocument* document)
{
    // The old document is used here for the last time and must still exist. The buttons are not
    // refreshed in this call; they follow the new document at the next tick.
    if (document_ != nullptr)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    document_ = document;
}

void SimulationPanel::OnInit(wxCommandEvent&)
{
    // The call only hands the operation over; the token tells the drive side where the reply
    // belongs.
    if (document_ != nullptr)
        document_->Core().Drive().InitSimulation(replies_.GetToken());
}

void SimulationPanel::OnReset(wxCommandEvent&)
{
    if (document_ != nullptr)
        document_->Core().Drive().ResetSimulation(replies_.GetToken());
}

// The link is polled, so the buttons can lag behind it by up to one timer period. Without a
// document a tick changes nothing, and the button handlers check for that case themselves.
void SimulationPanel::OnTimer(wxTimerEvent&)
{
    if (document_ != nullptr)
        EnableButtons();
}

void SimulationPanel::EnableButtons()
{
    // The null test comes first and keeps the link from being asked without a document.
    const bool linked = document_ != nullptr && document_->Core().Link().HasComThread();
    init_->Enable(linked);
    reset_->Enable(linked);
}

SimulationMainPanel::SimulationMainPanel(InverterDocument* document, wxWindow* parent, const wxString& name)
    : MainPanelWithControlItems(document, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name)
{
    CreateControls();
}

void SimulationMainPanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxWindow* title = CreateTitleLabel(this, zkx::texts::application::ToolSimulation.GetText());
    // The height of one line in the title's own font serves as the gap below it, so the gap grows
    // with the font.
    const int lineHeight = title->GetTextExtent("M").y;
    column->AddSpacer(kSimulationMargin);
    column->Add(title, 0, wxLEFT | wxRIGHT, kSimulationMargin);
    column->AddSpacer(lineHeight);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Without a document there are no ids, and the row holds just the button panel.
    if (InverterDocument* document = GetDocument()) {
        for (const auto& ids : diagnostics::SplitSimulationColumns(document->Core().Ids().GetSimulationIds())) {
            auto* items = new wxBoxSizer(wxVERTICAL);
            for (zkx::NativeID id : ids)
                AddControlItem(items, id);
            row->Add(items, 0, wxALL, kSimulationColumnBorder);
        }
    }
    buttons_ = new SimulationPanel(GetDocument(), this, "panel");
    // The columns keep their natural width; the button panel, with proportion 1, takes what is
    // left.
    row->Add(buttons_, 1, wxEXPAND | wxALL, kButtonBarBorder);
    // The columns and the bar share one framed area over the gradient.
    contentSizer_ = row;
    column->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT, kSimulationMargin);
    column->SetSizeHints(this);
    SetSizer(column);
    Layout();
}

void SimulationMainPanel::SetDocument(InverterDocument* document)
{
    MainPanelWithControlItems::SetDocument(document);
    // buttons_ is null until CreateControls has made the panel, so a call before that reaches only
    // the base class.
    if (buttons_ != nullptr)
        buttons_->SetDocument(document);
}
