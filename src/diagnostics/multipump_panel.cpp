/*
 * Shows either a line of text or a grid of pumps, driven by value reports from the document. A
 * report arrives as a command event, refills the grid through the model, updates the button and,
 * for an id that bears on the mode, switches between line and grid. The switch also starts or
 * stops the timer. A tick merely sends requests, and their answers come back as further reports,
 * which closes the loop. The document pointer may be null, so the handlers test it before they use
 * it.
 */
#include "diagnostics/multipump_panel.h"

#include "diagnostics/model/multipump_texts.h"
#include "shell/inverter_document.h"
#include "model/drive_reply_notices.h"
#include "zk/app/app_services.h"
#include "zk/restext/error_texts.h"
#include "zkx/widgets/display_fit.h"
#include "zkx/widgets/grid_column_widths.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_ABSTRACT_CLASS(MultiPumpPanel, wxPanel);

namespace {

using diagnostics::MultiPumpModel;

constexpr int kPumpPanelBorder = 10;
constexpr wchar_t kPumpColumnWidthText[] = L"MMMMMMMMMMMMMMMMMMMM";

wxColour ToWx(const zk::Colour& colour)
{
    return wxColour(colour.red, colour.green, colour.blue, colour.alpha);
}

} // namespace

MultiPumpPanel::MultiPumpPanel(InverterDocument* document, wxWindow* parent, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name)
    , document_(document)
    , timer_(this, kTimerId)
{
    SetBackgroundColour(parent->GetBackgroundColour());
    CreateControls();
    // Has to follow CreateControls: the grid must exist, and stored widths replace the default
    // ones set there.
    zkx::RestoreGridColumnWidths(grid_);
    Bind(wxEVT_COMMAND_ENTER, &MultiPumpPanel::OnValueChanged, this, kValueEvent);
    Bind(wxEVT_TIMER, &MultiPumpPanel::OnTimer, this, kTimerId);
    Bind(wxEVT_BUTTON, &MultiPumpPanel::OnAcknowledge, this, kAcknowledgeId);
    Bind(zkx::zkxEVT_ACK_MULTIPUMP_ERRORS_REPLY, &MultiPumpPanel::OnAcknowledgeReply, this);
    if (document_ == nullptr)
        return;
    for (zkx::NativeID id : MultiPumpModel::ListenedIds())
        document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kValueEvent, id);
}

MultiPumpPanel::~MultiPumpPanel()
{
    // The listener entry holds a raw pointer to this panel and must go before the panel does. The
    // grid is still alive here, because child windows are destroyed later by the base class, so
    // its widths can be read for saving.
    timer_.Stop();
    if (document_ != nullptr)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    zkx::SaveGridColumnWidths(grid_);
}

void MultiPumpPanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    modeText_ = new wxStaticText(this, wxID_ANY, diagnostics::texts::NotInMultiPumpMode.GetText(), wxDefaultPosition,
                                 wxDefaultSize, 0, "staticText");
    column->Add(modeText_, 0, wxLEFT | wxRIGHT | wxTOP, kPumpPanelBorder);
    auto* gridSizer = new wxBoxSizer(wxVERTICAL);
    grid_ = CreateGrid();
    gridSizer->Add(grid_, 1, wxEXPAND, 0);
    column->Add(gridSizer, 0, wxLEFT | wxRIGHT | wxTOP, kPumpPanelBorder);
    acknowledge_ = new wxButton(this, kAcknowledgeId, diagnostics::texts::AcknowledgeSlaveErrors.GetText(),
                                wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    column->Add(acknowledge_, 0, wxALL, kPumpPanelBorder);
    // No report has come yet, so the first state is taken from the document directly. It also
    // comes before SetSizeHints because a sizer leaves hidden windows out of its minimum size: the
    // panel is measured for the line or for the grid, not for both.
    UpdateMode();
    UpdateAcknowledgeButton();
    SetSizer(column);
    column->SetSizeHints(this);
    Layout();
}

wxGrid* MultiPumpPanel::CreateGrid()
{
    auto* grid = new wxGrid(this, kGridId, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grid");
    grid->BeginBatch();
    grid->CreateGrid(MultiPumpModel::kRows, MultiPumpModel::kColumns, wxGrid::wxGridSelectCells);
    grid->SetColLabelSize(0);
    grid->EnableEditing(false);
    const std::vector<std::wstring> labels = MultiPumpModel::RowLabels();
    for (int row = 0; row < MultiPumpModel::kRows; ++row)
        grid->SetRowLabelValue(row, labels[row]);
    // Puts the model's fixed texts in place, so the grid is readable before the first fill.
    for (int row = 0; row < MultiPumpModel::kRows; ++row)
        for (int column = 0; column < MultiPumpModel::kColumns; ++column)
            grid->SetCellValue(row, column, model_.GetCell(row, column).text);
    // Autosizing measures the label texts, so they have to be set first.
    grid->SetRowLabelSize(wxGRID_AUTOSIZE);
    // Measured in the panel's font, so the columns grow with the user's font size.
    const int width = GetTextExtent(kPumpColumnWidthText).x;
    for (int column = 0; column < MultiPumpModel::kColumns; ++column)
        grid->SetColSize(column, width);
    grid->SetRowSize(MultiPumpModel::kStatusRow, kStatusRowHeight);
    grid->EndBatch();
    return grid;
}

void MultiPumpPanel::SetDocument(InverterDocument* document)
{
    // Must precede the assignment: the old pointer is the way to the old listener list.
    if (document_ != nullptr)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    document_ = document;
}

void MultiPumpPanel::UpdateMode()
{
    // Without a document there is no group to show.
    const diagnostics::MultiPumpMode mode =
        document_ != nullptr ? MultiPumpModel::DecideMode(document_->Core())
                             : diagnostics::MultiPumpMode{false, diagnostics::texts::NotInMultiPumpMode.GetText()};
    if (mode.grid) {
        modeText_->Hide();
        grid_->Show();
        acknowledge_->Show();
        // Starting a running wxTimer begins its interval anew, so mode reports coming faster than
        // one a second would keep putting off the next request.
        if (!timer_.IsRunning())
            timer_.Start(kRefreshMs);
    } else {
        modeText_->SetLabel(mode.message);
        modeText_->Show();
        grid_->Hide();
        acknowledge_->Hide();
        timer_.Stop();
    }
    Layout();
}

void MultiPumpPanel::UpdateGrid()
{
    // When the model reports no fill, the grid keeps what it showed before.
    if (document_ == nullptr || !model_.Fill(document_->Core()))
        return;
    grid_->BeginBatch();
    for (int row = 0; row < MultiPumpModel::kRows; ++row) {
        for (int column = 0; column < MultiPumpModel::kColumns; ++column) {
            const diagnostics::MultiPumpCell& cell = model_.GetCell(row, column);
            grid_->SetCellValue(row, column, cell.text);
            grid_->SetCellBackgroundColour(row, column, ToWx(cell.background));
        }
    }
    grid_->EndBatch();
}

void MultiPumpPanel::UpdateAcknowledgeButton()
{
    acknowledge_->Enable(document_ != nullptr && MultiPumpModel::CanAcknowledge(document_->Core()));
}

void MultiPumpPanel::OnValueChanged(wxCommandEvent& event)
{
    // Grid and button depend on many ids and are refreshed on any report; the event's integer
    // carries the reported id, which decides whether the mode is looked at too.
    UpdateGrid();
    UpdateAcknowledgeButton();
    if (MultiPumpModel::IsModeId(static_cast<zkx::NativeID>(event.GetInt()))) {
        UpdateMode();
        // The grid is far larger than the line it replaces: the window
        // around grows or scrolls to it.
        zkx::RefitUpToScrolled(this);
    }
}

void MultiPumpPanel::OnTimer(wxTimerEvent&)
{
    if (document_ != nullptr)
        MultiPumpModel::RequestValues(document_->Core());
}

void MultiPumpPanel::OnAcknowledge(wxCommandEvent&)
{
    // The token directs the drive's reply to OnAcknowledgeReply. The button is not changed here;
    // it follows the error words when they are next reported.
    if (document_ != nullptr)
        document_->Core().Drive().AcknowledgeMultipumpErrors(replies_.GetToken());
}

void MultiPumpPanel::OnAcknowledgeReply(zkx::DriveResultNotice& event)
{
    // Zero means success and needs no message.
    if (event.GetResult() != 0)
        zk::ReportError(this, zkx::texts::application::E262.GetText());
}
