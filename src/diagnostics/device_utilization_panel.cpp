/*
 * Shows a drive's utilisation times as tables on one notebook page and as charts on the other. The
 * panel listens to the records in its document; each report goes to the model, which says which
 * table to refill, and a temperature or load report also posts a choice event to itself that
 * renews the pie. The pie's data object is shared with its control, so new slices replace the old
 * ones in place. Listeners, model and handlers are set up before the controls, and the records are
 * requested after the tables exist.
 */
#include "diagnostics/device_utilization_panel.h"

#include "charts/controls/bar_chart_ctrl.h"
#include "charts/controls/pie_chart_ctrl.h"
#include "diagnostics/model/utilisation_texts.h"
#include "shell/inverter_document.h"
#include "model/drive_numbers.h"
#include "zkx/widgets/grid_column_widths.h"

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <limits>

// Abstract for the class table only: the panel has no default constructor, so it cannot be made by
// class name.
wxIMPLEMENT_ABSTRACT_CLASS(DeviceUtilizationPanel, wxPanel);

namespace {

using diagnostics::UtilisationModel;
using diagnostics::UtilisationReference;
using diagnostics::UtilisationUpdate;

constexpr int kUtilisationBorder = 10;
constexpr int kUtilisationSpace = 20;
constexpr int kTableScrollStep = 10;
// The frame's height is the pie page's, not that of every table.
constexpr int kTablePageMinimumHeight = 150;
// The cell's border and the gap the grid leaves inside it, both sides.
constexpr int kCellMargins = 8;

// Makes a read-only grid owned by the page. If there are fewer labels than rows, the remaining
// rows keep the grid's own labels; surplus labels are ignored.
wxGrid* MakeTable(wxWindow* page, wxWindowID id, int rows, int columns, const std::vector<std::wstring>& rowLabels)
{
    auto* grid = new wxGrid(page, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grid");
    grid->CreateGrid(rows, columns, wxGrid::wxGridSelectCells);
    grid->EnableEditing(false);
    for (int row = 0; row < rows && static_cast<size_t>(row) < rowLabels.size(); ++row)
        grid->SetRowLabelValue(row, rowLabels[static_cast<size_t>(row)]);
    // Measures the labels, so it has to come after they are set.
    grid->SetRowLabelSize(wxGRID_AUTOSIZE);
    return grid;
}

// Every cell holds a time as h:m:s: each column is wide enough for the
// longest the drive's counters can hold.
void FitColumnsToLongestTime(wxGrid* grid)
{
    // The longest time is that of 4294967295 seconds, 1193046:28:15. Columns are only ever widened
    // here, so one already fitted to a longer heading keeps its width.
    wxClientDC dc(grid->GetGridWindow());
    dc.SetFont(grid->GetDefaultCellFont());
    const int width = dc.GetTextExtent(zkx::FormatSecondsHMS(std::numeric_limits<uint32_t>::max())).x + kCellMargins;
    for (int column = 0; column < grid->GetNumberCols(); ++column) {
        if (grid->GetColSize(column) < width)
            grid->SetColSize(column, width);
    }
    // The page lays the grid out at its best size: the widened columns'
    // width, so the grid shows no scroll bar of its own.
    grid->InvalidateBestSize();
    grid->SetInitialSize();
}

// Copies as many cells as both sides have; rows beyond the given cells keep their text.
void FillColumn(wxGrid* grid, int column, const std::vector<std::wstring>& cells)
{
    for (int row = 0; row < grid->GetNumberRows() && static_cast<size_t>(row) < cells.size(); ++row)
        grid->SetCellValue(row, column, cells[static_cast<size_t>(row)]);
}

// The order is part of the behaviour: the position in this list is what ReferenceOfSelection turns
// into a reference. The first entry must stay the motor current, whose slices the pie starts with.
wxArrayString ReferenceTexts()
{
    namespace t = diagnostics::texts;
    wxArrayString texts;
    for (const zkx::ResText* text : {&t::MotorCurrentReference, &t::InverterCurrentReference, &t::MotorPowerReference,
                                     &t::MotorFrequencyReference, &t::InternalTemperatureReference,
                                     &t::IgbtTemperatureReference})
        texts.Add(text->GetText());
    return texts;
}

} // namespace

// Needs a document, since its core is used at once; the callers create no panel without one.
DeviceUtilizationPanel::DeviceUtilizationPanel(InverterDocument* document, wxWindow* parent, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name)
    , document_(document)
{
    zkx::InverterDocumentCore& core = document_->Core();
    // Listening starts before the records are requested below, so no answer can arrive unheard.
    for (zkx::NativeID id : UtilisationModel::GetListenedIds())
        core.Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kRecordEvent, id);
    SetBackgroundColour(parent->GetBackgroundColour());
    // The model must exist before CreateControls, which asks it whether there is an extended table
    // and for the first slices.
    model_ = std::make_unique<UtilisationModel>(core);
    Bind(wxEVT_COMMAND_ENTER, &DeviceUtilizationPanel::OnRecord, this, kRecordEvent);
    Bind(wxEVT_CHOICE, &DeviceUtilizationPanel::OnReferenceChoice, this, kReferenceChoiceId);
    Bind(wxEVT_RADIOBOX, &DeviceUtilizationPanel::OnChartType, this, kChartTypeId);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &DeviceUtilizationPanel::OnPageChanged, this, kNotebookId);
    CreateControls();
    FillTemperatureTable();
    FillLoadTable();
    FillExtendedTable();
    // Once for the temperature slices and once for the load slices.
    PostReferenceChoice();
    PostReferenceChoice();
    // The tables and handlers are ready by now, so a report can be shown as soon as it comes.
    // Until then the tables show what the document already holds.
    model_->RequestRecords(core);
    UpdateChartVisibility();
}

DeviceUtilizationPanel::~DeviceUtilizationPanel()
{
    // The document would otherwise keep a pointer to a destroyed listener. After
    // SetDocument(nullptr) there is nothing left to unregister.
    if (document_ != nullptr)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
}

void DeviceUtilizationPanel::CreateControls()
{
    notebook_ = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    notebook_->AddPage(CreateTablePage(notebook_), diagnostics::texts::TabularPage.GetText());
    notebook_->AddPage(CreateChartPage(notebook_), diagnostics::texts::GraphicallyPage.GetText());
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(notebook_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kUtilisationBorder);
    SetSizer(outer);
    // Takes the size the sizer needs now as the smallest size of the panel, so whatever should not
    // count has to be hidden before this point.
    outer->Fit(this);
    outer->SetSizeHints(this);
    Layout();
}

wxWindow* DeviceUtilizationPanel::CreateTablePage(wxNotebook* notebook)
{
    const zkx::InverterDocumentCore& core = document_->Core();
    // Scrolled: with the extended table the tables are taller than the frame.
    auto* page = new wxScrolledWindow(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxTAB_TRAVERSAL | wxBORDER_NONE | wxVSCROLL, "panel");
    // A horizontal rate of 0 turns sideways scrolling off; the page moves only up and down.
    page->SetScrollRate(0, kTableScrollStep);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Call this after the headings are set and fitted, because it fixes the grid's size from its
    // final column widths.
    const auto addTable = [column](wxGrid* table) {
        FitColumnsToLongestTime(table);
        column->AddSpacer(kUtilisationSpace);
        column->Add(table, 0, wxLEFT | wxRIGHT, kUtilisationBorder);
    };

    temperatureTable_ = MakeTable(page, kTemperatureTableId, diagnostics::kTemperatureRows, 1,
                                  UtilisationModel::TemperatureRowLabels(core));
    // Height 0 hides the heading row, which a table with a single column of times does not need.
    temperatureTable_->SetColLabelSize(0);
    addTable(temperatureTable_);

    const UtilisationModel::LoadRow headings = UtilisationModel::LoadColumnHeadings();
    loadTable_ = MakeTable(page, kLoadTableId, diagnostics::kLoadClasses, static_cast<int>(headings.size()),
                           UtilisationModel::LoadRowLabels(core));
    for (size_t c = 0; c < headings.size(); ++c) {
        loadTable_->SetColLabelValue(static_cast<int>(c), headings[c]);
        loadTable_->AutoSizeColLabelSize(static_cast<int>(c));
        zkx::FitGridColumnToLabel(loadTable_, static_cast<int>(c));
    }
    addTable(loadTable_);

    // For a drive without the extended record extendedTable_ stays null, which FillExtendedTable
    // checks.
    if (model_->HasExtendedTable()) {
        extendedTable_ = MakeTable(page, kExtendedTableId, diagnostics::kExtendedRows, 1,
                                   UtilisationModel::ExtendedRowLabels(core));
        extendedTable_->SetColLabelSize(0);
        addTable(extendedTable_);
    }
    page->SetSizer(column);
    page->SetMinSize(wxSize(-1, kTablePageMinimumHeight));
    return page;
}

wxWindow* DeviceUtilizationPanel::CreateChartPage(wxNotebook* notebook)
{
    namespace t = diagnostics::texts;
    auto* page = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                             "panel");
    auto* column = new wxBoxSizer(wxVERTICAL);
    referenceChoice_ = new wxChoice(page, kReferenceChoiceId, wxDefaultPosition, wxDefaultSize, ReferenceTexts(), 0,
                                    wxDefaultValidator, "choice");
    // Selection 0 matches the motor current slices that the pie is given below.
    referenceChoice_->SetSelection(0);
    column->AddSpacer(kUtilisationSpace);
    column->Add(referenceChoice_, 0, wxLEFT | wxRIGHT, kUtilisationBorder);

    // The order matters: UpdateChartVisibility takes selection 0 for the pie and anything else for
    // the bars.
    const wxString chartTypes[] = {t::PieChartType.GetText(), t::BarChartType.GetText()};
    chartType_ = new wxRadioBox(page, kChartTypeId, t::ChartTypeTitle.GetText(), wxDefaultPosition, wxDefaultSize,
                                WXSIZEOF(chartTypes), chartTypes, 1, wxRA_SPECIFY_ROWS, wxDefaultValidator, "radioBox");
    column->AddSpacer(kUtilisationSpace);
    column->Add(chartType_, 0, wxLEFT | wxRIGHT, kUtilisationBorder);
    chartType_->Hide();

    pieData_ = charts::PieChartData::CreateShared();
    pieData_->AddSlices(model_->GetSlices(UtilisationReference::kMotorCurrent));
    pie_ = new charts::PieChartCtrl(page, wxID_ANY, pieData_, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    // The classes are told apart by colour alone: the legend names them.
    pie_->ShowLegend(true);
    // The pie and the bar charts share this column with equal proportion, and hidden windows take
    // no room, so the visible chart gets all the space left.
    column->Add(pie_, 1, wxEXPAND, 0);

    // The charts must come in the order of the UtilisationReference values, because
    // UpdateChartVisibility uses the reference as an index into bars_.
    const std::vector<diagnostics::UtilisationBarChart> barCharts = UtilisationModel::BarCharts(document_->Core());
    for (size_t i = 0; i < bars_.size() && i < barCharts.size(); ++i) {
        auto data = charts::ChartsCategoricalData::CreateShared(barCharts[i].labels);
        data->AddDataset(std::make_shared<charts::ChartsDoubleDataset>(barCharts[i].datasetName, barCharts[i].values));
        bars_[i] = new charts::BarChartCtrl(page, wxID_ANY, data, wxDefaultPosition, wxDefaultSize, 0);
        column->Add(bars_[i], 1, wxEXPAND, 0);
        // Hidden from the start, so the panel's size counts the pie alone.
        bars_[i]->Hide();
    }
    page->SetSizer(column);
    return page;
}

void DeviceUtilizationPanel::FillTemperatureTable()
{
    FillColumn(temperatureTable_, 0, UtilisationModel::TemperatureCells(document_->Core()));
}

// Both the grid's rows and the delivered rows limit the loop, so a shorter answer leaves the
// remaining rows as they were.
void DeviceUtilizationPanel::FillLoadTable()
{
    const std::vector<UtilisationModel::LoadRow> rows = UtilisationModel::LoadCells(document_->Core());
    for (int row = 0; row < loadTable_->GetNumberRows() && static_cast<size_t>(row) < rows.size(); ++row)
        for (size_t c = 0; c < rows[static_cast<size_t>(row)].size(); ++c)
            loadTable_->SetCellValue(row, static_cast<int>(c), rows[static_cast<size_t>(row)][c]);
}

void DeviceUtilizationPanel::FillExtendedTable()
{
    if (extendedTable_ != nullptr)
        FillColumn(extendedTable_, 0, UtilisationModel::ExtendedCells(document_->Core()));
}

// Posts the event rather than calling the handler, so the pie is renewed from the event loop after
// the current handler or the constructor has returned.
void DeviceUtilizationPanel::PostReferenceChoice()
{
    wxCommandEvent choice(wxEVT_CHOICE, kReferenceChoiceId);
    wxPostEvent(this, choice);
}

void DeviceUtilizationPanel::SetDocument(InverterDocument* document)
{
    // Unregisters from the old document while its pointer is still known. With null stored
    // afterwards, OnRecord and the destructor leave the document alone.
    if (document_ != nullptr)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    document_ = document;
}

void DeviceUtilizationPanel::OnRecord(wxCommandEvent& event)
{
    // A report already queued when the document was taken away can still arrive here.
    if (document_ == nullptr)
        return;
    // The event's integer is the id of the record that was reported; the model works out from it
    // which table is affected.
    switch (model_->OnRecord(document_->Core(), static_cast<zkx::NativeID>(event.GetInt()))) {
    case UtilisationUpdate::kTemperature:
        FillTemperatureTable();
        PostReferenceChoice();
        break;
    case UtilisationUpdate::kLoad:
        FillLoadTable();
        PostReferenceChoice();
        break;
    case UtilisationUpdate::kExtended:
        // None of the pie's references uses the extended record, so no choice event is posted
        // here.
        FillExtendedTable();
        break;
    case UtilisationUpdate::kNothing:
        break;
    }
}

void DeviceUtilizationPanel::OnReferenceChoice(wxCommandEvent&)
{
    // The handler is bound before the controls are made, so the choice may not exist yet.
    if (referenceChoice_ == nullptr)
        return;
    // The choice as it stands, not the event's: posted events carry none.
    if (const auto reference = UtilisationModel::ReferenceOfSelection(referenceChoice_->GetSelection()))
        pieData_->ReplaceSlices(model_->GetSlices(*reference));
    UpdateChartVisibility();
}

void DeviceUtilizationPanel::OnChartType(wxCommandEvent&)
{
    UpdateChartVisibility();
}

void DeviceUtilizationPanel::OnPageChanged(wxBookCtrlEvent& event)
{
    UpdateChartVisibility();
    // Skipping lets other handlers of the page change see the event too.
    event.Skip();
}

void DeviceUtilizationPanel::UpdateChartVisibility()
{
    // The page handler is bound before the notebook is filled, so a page event during construction
    // could come before the charts exist.
    if (pie_ == nullptr || bars_[0] == nullptr)
        return;
    // Shows one kind of chart and hides the other, so the two never share the column.
    if (chartType_->GetSelection() == 0) {
        pie_->Show();
        for (charts::BarChartCtrl* bar : bars_)
            bar->Hide();
        return;
    }
    pie_->Hide();
    const auto reference = UtilisationModel::ReferenceOfSelection(referenceChoice_->GetSelection());
    // With no valid reference selected there is no bar chart to pick, and the function leaves the
    // bars as they are.
    if (!reference)
        return;
    // Shows the one chart of the reference and hides the others: for a reference with value 2,
    // only bars_[2] is shown.
    for (size_t i = 0; i < bars_.size(); ++i)
        bars_[i]->Show(i == static_cast<size_t>(*reference));
}
