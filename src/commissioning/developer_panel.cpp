/*
 * Shows the lookup table, its header and the pulse map of an inverter document and lets the user
 * edit them. An accepted edit goes into the document's parameters at once; the drive gets it only
 * when the write button builds blocks from those parameters and sends them. A read only places
 * requests, and the values come back as events that refill the controls and stop the activity
 * indicator. document_ can become null through SetDocument, so the timer, value and list handlers
 * check it first.
 */
#include "commissioning/developer_panel.h"

#include "commissioning/model/developer_panel_model.h"
#include "commissioning/model/developer_texts.h"
#include "shell/inverter_document.h"
#include "drives/dravik/link/dravik_ids.h"
#include "model/drive_reply_notices.h"
#include "zk/message/message_style.h"
#include "zkx/message/message_box.h"
#include "zkx/widgets/grid_column_widths.h"

#include <wx/activityindicator.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

wxIMPLEMENT_ABSTRACT_CLASS(DeveloperPanel, wxPanel);

namespace {

using commissioning::CellEdit;
using commissioning::DeveloperList;
using zkx::NativeID;

constexpr int kBorder = 10;
constexpr int kIntervalMs = 200;
// Rows 0 to 4 hold numbers under the ids kLutId + row, and row 5 holds the name.
constexpr int kHeaderRows = 6;
constexpr int kNameRow = 5;
constexpr int kUniversalCountRow = 1;
constexpr int kUnifluxCountRow = 2;
constexpr int kListTextLines = 4;
// Sixteen characters, as many as the name editor accepts, to measure the column with.
constexpr const char* kNameSample = "0123456789abcdef";
// What the number reader takes: digits, blanks, commas and hexadecimal.
constexpr const char* kListCharacters = " ,0123456789xXabcdefABCDEF";
// Yellow marks a count that follows from a list just entered, white one that was typed or filled
// in from the document.
const wxColour kEnteredCount(255, 255, 0);
const wxColour kPlainCount(255, 255, 255);

wxTextValidator ListValidator()
{
    // The filter looks at single characters only: a text such as "1,,x" passes it, and whether the
    // list makes sense is decided when it is applied.
    wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST);
    validator.SetCharIncludes(kListCharacters);
    return validator;
}

wxGrid* MakeGrid(wxWindow* parent, wxWindowID id, int rows, int columns)
{
    auto* grid = new wxGrid(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grid");
    grid->CreateGrid(rows, columns, wxGrid::wxGridSelectCells);
    // Rows and columns cannot be dragged, so the sizes the callers fit to labels and values stay.
    grid->EnableDragRowSize(false);
    grid->EnableDragColSize(false);
    return grid;
}

wxSizer* InOwnSizer(wxWindow* window)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(window, 1, wxEXPAND, 0);
    return sizer;
}

wxString CaptionOf(DeveloperList list)
{
    // There is no default case, so a compiler can warn when a new list is missing here; the return
    // below serves the pulse map.
    switch (list) {
    case DeveloperList::kUniversal: return "UNIVERSAL Data";
    case DeveloperList::kUniflux: return "UNIFLUX Data";
    case DeveloperList::kPulseMap: break;
    }
    return "Puls Map Data";
}

void WarnInvalidCell(wxWindow* parent, const wxString& text)
{
    zkx::ShowMessageDialog(parent, wxString::Format("Invalid value '%s'", text), zkx::GetErrorCaption(),
                           zk::message_style::kIconWarning | zk::message_style::kOk);
}

} // namespace

// The document must not be null here, since it is used at once. matrixValues_ has to be collected
// before CreateControls, because FillMatrixGrid reads it while the grid is being made.
DeveloperPanel::DeveloperPanel(InverterDocument* document, wxWindow* parent, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name)
    , document_(document)
    , timer_(this, kTimerId)
{
    auto* handle = static_cast<wxEvtHandler*>(this);
    // The changes of all three ids arrive as one event type, kValueEvent, with the id in the
    // event's integer; OnDocumentValue tells them apart.
    for (const NativeID id : {dravik::kLutHeaderId, dravik::kLutId, dravik::kLutHeaderWordIds[1]})
        document_->Core().Listeners().AddValueListener(handle, kValueEvent, id);
    SetBackgroundColour(parent->GetBackgroundColour());
    matrixValues_ = ZIV::CollectMatrixValues(*document_->Core().GetParameters());
    CreateControls();
    const bool linked = document_->Core().Link().HasComThread();
    // Reading and writing need a communication thread. OnTimer repeats this check, so the buttons
    // follow a link that comes or goes later.
    readButton_->Enable(linked);
    writeButton_->Enable(linked);

    Bind(wxEVT_COMMAND_ENTER, &DeveloperPanel::OnDocumentValue, this, kValueEvent);
    Bind(wxEVT_GRID_CELL_CHANGING, &DeveloperPanel::OnHeaderGridChanging, this, kHeaderGridId);
    Bind(wxEVT_GRID_CELL_CHANGING, &DeveloperPanel::OnValueGridChanging, this, kValueGridId);
    Bind(wxEVT_GRID_CELL_CHANGING, &DeveloperPanel::OnMatrixGridChanging, this, kMatrixGridId);
    Bind(wxEVT_BUTTON, &DeveloperPanel::OnReadButton, this, kReadButtonId);
    Bind(wxEVT_BUTTON, &DeveloperPanel::OnWriteButton, this, kWriteButtonId);
    Bind(wxEVT_BUTTON, &DeveloperPanel::OnWriteLutBinFileButton, this, kWriteLutBinId);
    Bind(wxEVT_BUTTON, &DeveloperPanel::OnReadLutBinFileButton, this, kReadLutBinId);
    Bind(wxEVT_BUTTON, &DeveloperPanel::OnWriteParameterBinFileButton, this, kWriteParameterBinId);
    Bind(wxEVT_BUTTON, &DeveloperPanel::OnWriteMotorParameterBinFileButton, this, kWriteMotorParameterBinId);
    Bind(wxEVT_BUTTON, &DeveloperPanel::OnMergeBinFileButton, this, kMergeBinFilesId);
    // This binds a range of ids, so the id of the UNIFLUX text has to lie between these two for
    // its Enter to arrive.
    Bind(wxEVT_TEXT_ENTER, &DeveloperPanel::OnListEnter, this, kUniversalTextId, kPulseMapTextId);
    Bind(wxEVT_TIMER, &DeveloperPanel::OnTimer, this, kTimerId);
    Bind(zkx::zkxEVT_SEND_LUT_REPLY, &DeveloperPanel::OnSendLutReply, this);
    Bind(zkx::zkxEVT_SEND_PULSE_MAP_REPLY, &DeveloperPanel::OnSendPulseMapReply, this);
    timer_.Start(kIntervalMs);
}

DeveloperPanel::~DeveloperPanel()
{
    // Neither the timer nor the document may reach the panel once it is gone. A null document_
    // means that SetDocument has already removed the listener.
    timer_.Stop();
    if (document_ != nullptr)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
}

void DeveloperPanel::SetDocument(InverterDocument* document)
{
    // The listener is removed through the old pointer, so this has to be called while the old
    // document still exists.
    if (document_ != nullptr)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    document_ = document;
}

void DeveloperPanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    const int gridFlags = wxLEFT | wxRIGHT | wxTOP;
    column->Add(CreateHeaderGrid(), 0, gridFlags, kBorder);
    column->Add(CreateValueGrid(), 0, gridFlags, kBorder);
    column->Add(CreateMatrixGrid(), 0, gridFlags, kBorder);
    column->Add(CreateListText("UNIVERSAL", kUniversalTextId, universalText_), 0, wxEXPAND | gridFlags, kBorder);
    column->Add(CreateListText("UNIFLUX", kUnifluxTextId, unifluxText_), 0, wxEXPAND | gridFlags, kBorder);
    // The pulse map text is made only for a document with that group, which is why FillLists and
    // OnListEnter test for a null text.
    if (document_->Core().Values().HasGroup(zkx::kPulseMapGroup))
        column->Add(CreateListText("Puls Map", kPulseMapTextId, pulseMapText_), 0, wxEXPAND | gridFlags, kBorder);
    // Filling and labelling come after the grids and texts are made, since both write into them.
    FillLists();
    UpdateRowLabels();
    column->Add(CreateButtons(), 0, wxLEFT | wxTOP, kBorder);
    SetSizer(column);
    column->SetSizeHints(this);
    Layout();
}

wxSizer* DeveloperPanel::CreateHeaderGrid()
{
    headerGrid_ = MakeGrid(this, kHeaderGridId, kHeaderRows, 1);
    headerGrid_->BeginBatch();
    headerGrid_->SetColLabelSize(0);
    const zkx::InverterDocumentCore& core = document_->Core();
    for (int row = 0; row < kHeaderRows; ++row) {
        headerGrid_->SetRowLabelValue(row, core.Values().GetString(dravik::kLutId + row, zkx::kLabelKey, std::wstring()));
        const bool name = row == kNameRow;
        // A limit of 0 means none: only the name is cut off at 16 characters, while the numbers
        // get the character filter instead.
        auto* editor = new wxGridCellTextEditor(name ? 16 : 0);
        if (!name)
            editor->SetValidator(ListValidator());
        headerGrid_->SetCellEditor(row, 0, editor);
    }
    // The sample is there only while the column is sized; FillHeaderGrid overwrites it right
    // after.
    headerGrid_->SetCellValue(kNameRow, 0, kNameSample);
    headerGrid_->SetRowLabelSize(wxGRID_AUTOSIZE);
    headerGrid_->AutoSizeColumns(true);
    headerGrid_->EndBatch();
    FillHeaderGrid();
    return InOwnSizer(headerGrid_);
}

wxSizer* DeveloperPanel::CreateValueGrid()
{
    valueGrid_ = MakeGrid(this, kValueGridId, 2, 1);
    valueGrid_->BeginBatch();
    valueGrid_->SetColLabelSize(0);
    const zkx::InverterDocumentCore& core = document_->Core();
    for (int row = 0; row < 2; ++row)
        valueGrid_->SetRowLabelValue(row,
                                     core.Values().GetString(dravik::kLutSingleIds[row], zkx::kLabelKey, std::wstring()));
    valueGrid_->SetColFormatFloat(0);
    valueGrid_->SetRowLabelSize(wxGRID_AUTOSIZE);
    valueGrid_->EndBatch();
    FillValueGrid();
    return InOwnSizer(valueGrid_);
}

wxSizer* DeveloperPanel::CreateMatrixGrid()
{
    const int side = static_cast<int>(commissioning::kMatrixSide);
    matrixGrid_ = MakeGrid(this, kMatrixGridId, side, side);
    matrixGrid_->BeginBatch();
    for (int column = 0; column < side; ++column) {
        matrixGrid_->SetColLabelValue(column, commissioning::texts::MatrixColumnLabels[column].GetText());
        matrixGrid_->SetColFormatFloat(column);
    }
    // The widths are fitted to the labels while the cells are still empty, so values do not
    // influence them.
    zkx::FitGridColumnsToLabels(matrixGrid_);
    matrixGrid_->EndBatch();
    FillMatrixGrid();
    return InOwnSizer(matrixGrid_);
}

wxSizer* DeveloperPanel::CreateListText(const wxString& title, wxWindowID id, wxTextCtrl*& text)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
    // The text is a child of the static box, as wxWidgets wants it for controls inside one. With
    // wxTE_PROCESS_ENTER the Enter key arrives as a command event, which travels up to the panel's
    // OnListEnter.
    text = new wxTextCtrl(box->GetStaticBox(), id, wxString(), wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_PROCESS_ENTER, ListValidator(), "text");
    // A field of the toolkit's default height is lower than its scroll bar
    // needs (GTK complains each time it is laid out): room for a few lines.
    text->SetMinSize(wxSize(-1, kListTextLines * text->GetCharHeight()));
    // Focus events do not travel up to parent windows, so the handler is bound to the text itself.
    text->Bind(wxEVT_KILL_FOCUS, &DeveloperPanel::OnListKillFocus, this);
    box->Add(text, 1, wxEXPAND);
    return box;
}

wxSizer* DeveloperPanel::CreateButtons()
{
    namespace t = commissioning::texts;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<int, const zkx::ResText*> buttons[] = {
        {kReadButtonId, &t::ReadButton},           {kWriteButtonId, &t::WriteButton},
        {kWriteLutBinId, &t::WriteLutBin},         {kReadLutBinId, &t::ReadLutBin},
        {kWriteParameterBinId, &t::WriteParameterBin}, {kWriteMotorParameterBinId, &t::WriteMotorParameterBin},
        {kMergeBinFilesId, &t::MergeBinFiles},
    };
    for (const auto& [id, text] : buttons) {
        auto* button = new wxButton(this, id, text->GetText(), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "button");
        // The first button has no left border of its own, so it lines up with the grids above; the
        // border of the row already indents it.
        row->Add(button, 0, id == kReadButtonId ? wxBOTTOM : wxLEFT | wxBOTTOM, kBorder);
        // Only these two buttons are kept, because only they are switched on and off with the
        // link.
        if (id == kReadButtonId)
            readButton_ = button;
        else if (id == kWriteButtonId)
            writeButton_ = button;
    }
    activity_ = new wxActivityIndicator(this, kActivityId, wxDefaultPosition, wxDefaultSize, 0, "activityindicator");
    // Hidden until StartActivity shows it.
    activity_->Hide();
    row->Add(activity_, 0, wxLEFT, kBorder);
    return row;
}

void DeveloperPanel::RefreshAll()
{
    // FillMatrixGrid shows this cached copy, not the document, so the copy has to be renewed
    // first.
    matrixValues_ = ZIV::CollectMatrixValues(*document_->Core().GetParameters());
    FillHeaderGrid();
    FillValueGrid();
    FillMatrixGrid();
    FillLists();
}

void DeveloperPanel::FillHeaderGrid()
{
    const zkx::InverterDocumentCore& core = document_->Core();
    headerGrid_->BeginBatch();
    for (int row = 0; row < kNameRow; ++row)
        headerGrid_->SetCellValue(row, 0,
                                  wxString::Format("%u", core.Values().GetULong(dravik::kLutId + row, zkx::kValueKey, 0)));
    headerGrid_->SetCellValue(kNameRow, 0, core.Values().GetString(dravik::kLutNameId, zkx::kValueKey, std::wstring()));
    // The counts now show what the document holds, so both marks go. OnListEnter relies on this
    // order and sets its mark after calling this method.
    MarkCount(kUniversalCountRow, false);
    MarkCount(kUnifluxCountRow, false);
    headerGrid_->EndBatch();
}

void DeveloperPanel::FillValueGrid()
{
    const zkx::InverterDocumentCore& core = document_->Core();
    for (int row = 0; row < 2; ++row)
        valueGrid_->SetCellValue(
            row, 0, wxString::Format("%f", core.Values().GetDouble(dravik::kLutSingleIds[row], zkx::kValueKey, 0.0)));
}

void DeveloperPanel::FillMatrixGrid()
{
    const int side = static_cast<int>(commissioning::kMatrixSide);
    matrixGrid_->BeginBatch();
    // Cells are counted row by row. With a side of 4, for example, cell 6 would be row 6 / 4 = 1
    // and column 6 % 4 = 2.
    for (int cell = 0; cell < side * side; ++cell) {
        const std::optional<float>& value = matrixValues_[cell];
        const int row = cell / side;
        const int column = cell % side;
        matrixGrid_->SetCellValue(row, column, value ? wxString::Format("%f", *value) : wxString());
        // A cell without its id has nothing to edit.
        matrixGrid_->SetReadOnly(row, column, !value.has_value());
    }
    matrixGrid_->EndBatch();
}

void DeveloperPanel::FillLists()
{
    const std::pair<wxTextCtrl*, DeveloperList> lists[] = {{universalText_, DeveloperList::kUniversal},
                                                           {unifluxText_, DeveloperList::kUniflux},
                                                           {pulseMapText_, DeveloperList::kPulseMap}};
    for (const auto& [text, list] : lists) {
        if (text == nullptr)
            continue;
        // The new text replaces whatever was typed but not yet entered. DiscardEdits clears the
        // modified flag, so that leaving the field later does not apply a list nobody has touched.
        text->ChangeValue(commissioning::FormatDeveloperList(document_->Core(), list));
        text->DiscardEdits();
    }
}

void DeveloperPanel::MarkCount(int row, bool entered)
{
    headerGrid_->SetCellBackgroundColour(row, 0, entered ? kEnteredCount : kPlainCount);
    headerGrid_->RefreshBlock(row, 0, row, 0);
}

void DeveloperPanel::UpdateRowLabels()
{
    namespace t = commissioning::texts;
    const zkx::InverterDocumentCore& core = document_->Core();
    const commissioning::LutTableType type = commissioning::LutTableTypeOf(core);
    // The labels come from the document, the plain texts or the ASM texts, depending on the table
    // type; they start out empty and the loop fills in the last two kinds.
    std::array<std::wstring, commissioning::kMatrixSide> labels;
    if (type == commissioning::LutTableType::kDocumentLabels)
        labels = commissioning::DocumentMatrixRowLabels(core);
    for (size_t row = 0; row < labels.size(); ++row) {
        if (type == commissioning::LutTableType::kPlain)
            labels[row] = t::MatrixRowLabels[row].GetText();
        else if (type == commissioning::LutTableType::kAsm)
            labels[row] = t::AsmMatrixRowLabels[row].GetText();
        matrixGrid_->SetRowLabelValue(static_cast<int>(row), labels[row]);
    }
    matrixGrid_->SetRowLabelSize(wxGRID_AUTOSIZE);
    // The second value row is named after the table type as well, while the first keeps the label
    // it got in CreateValueGrid.
    valueGrid_->SetRowLabelValue(1, type == commissioning::LutTableType::kAsm
                                        ? t::AsmSls.GetText()
                                        : core.Values().GetString(dravik::kLutSingleIds[1], zkx::kLabelKey, std::wstring()));
    valueGrid_->SetRowLabelSize(wxGRID_AUTOSIZE);
}

void DeveloperPanel::OnDocumentValue(wxCommandEvent& event)
{
    const auto id = static_cast<NativeID>(event.GetInt());
    if (document_ == nullptr)
        return;
    // The table or its header ends a running read and refills everything. The single header word
    // only renews the labels, so lists being typed are left alone.
    if (id == dravik::kLutHeaderId || id == dravik::kLutId) {
        StopActivity();
        RefreshAll();
        UpdateRowLabels();
    } else if (id == dravik::kLutHeaderWordIds[1]) {
        UpdateRowLabels();
    }
}

void DeveloperPanel::OnHeaderGridChanging(wxGridEvent& event)
{
    // The changing event comes before the grid stores the text. The value is offered to the
    // document first, and a veto makes the cell keep its old text when it was not applied.
    const CellEdit edit = commissioning::ApplyHeaderCell(document_->Core(), event.GetRow(),
                                                         event.GetString().ToStdWstring());
    if (edit != CellEdit::kApplied) {
        event.Veto();
        WarnInvalidCell(this, event.GetString());
        return;
    }
    // A count typed by hand no longer follows from an entered list, so it loses its mark.
    if (event.GetRow() == kUniversalCountRow || event.GetRow() == kUnifluxCountRow)
        MarkCount(event.GetRow(), false);
}

void DeveloperPanel::OnValueGridChanging(wxGridEvent& event)
{
    if (commissioning::ApplyValueCell(document_->Core(), event.GetRow(), event.GetString().ToStdWstring()) !=
        CellEdit::kApplied) {
        event.Veto();
        WarnInvalidCell(this, event.GetString());
    }
}

void DeveloperPanel::OnMatrixGridChanging(wxGridEvent& event)
{
    // Works as for the header cells: apply first, veto when that did not succeed.
    if (commissioning::ApplyMatrixCell(document_->Core(), event.GetRow(), event.GetCol(),
                                       event.GetString().ToStdWstring()) != CellEdit::kApplied) {
        event.Veto();
        WarnInvalidCell(this, event.GetString());
        return;
    }
    // Brings the cached matrix back in step with the parameters after an applied edit.
    matrixValues_ = ZIV::CollectMatrixValues(*document_->Core().GetParameters());
}

void DeveloperPanel::OnListKillFocus(wxFocusEvent& event)
{
    // Skip lets the text control do its own focus handling, which wxWidgets needs.
    event.Skip();
    // Leaving a field counts as Enter. The event carries the text's id, by which OnListEnter picks
    // the list, and it is queued rather than handled here, so a warning dialog cannot open in the
    // middle of a focus change.
    auto* enter = new wxCommandEvent(wxEVT_TEXT_ENTER, static_cast<wxWindow*>(event.GetEventObject())->GetId());
    wxQueueEvent(this, enter);
}

void DeveloperPanel::OnListEnter(wxCommandEvent& event)
{
    const int id = event.GetId();
    wxTextCtrl* text = id == kUniversalTextId ? universalText_ : id == kUnifluxTextId ? unifluxText_ : pulseMapText_;
    // Enter and the loss of focus both lead here. The first of them to succeed clears the modified
    // flag, so the second finds nothing to do.
    if (document_ == nullptr || text == nullptr || !text->IsModified())
        return;
    const DeveloperList list = id == kUniversalTextId ? DeveloperList::kUniversal
                               : id == kUnifluxTextId ? DeveloperList::kUniflux
                                                      : DeveloperList::kPulseMap;
    const commissioning::ValueListResult result =
        commissioning::ApplyDeveloperList(document_->Core(), list, text->GetValue().ToStdWstring());
    if (result.status != commissioning::ValueListResult::Status::kOk) {
        zkx::ShowMessageDialog(this, commissioning::DescribeListResult(result), CaptionOf(list),
                               zk::message_style::kIconWarning | zk::message_style::kOk);
        // The text stays as typed and still counts as modified, so the user can correct it;
        // leaving it as it is brings the warning again.
        return;
    }
    if (list != DeveloperList::kPulseMap) {
        // The header is refilled to show the new count, and the text is written anew in the
        // document's format, so "9,8,7,6" comes back as "9, 8, 7, 6, 0" and so on. MarkCount has
        // to come last, because FillHeaderGrid clears the marks.
        FillHeaderGrid();
        text->ChangeValue(commissioning::FormatDeveloperList(document_->Core(), list));
        MarkCount(list == DeveloperList::kUniversal ? kUniversalCountRow : kUnifluxCountRow, true);
    }
    text->DiscardEdits();
}

void DeveloperPanel::OnReadButton(wxCommandEvent&)
{
    // The indicator starts before the requests go out; OnDocumentValue stops it when the table or
    // its header has come in.
    StartActivity();
    zkx::InverterDocumentCore& core = document_->Core();
    // The pulse map group decides which ids are asked for.
    for (const NativeID id : commissioning::DeveloperReadIds(core.Values().HasGroup(zkx::kPulseMapGroup)))
        core.Drive().RequestValue(id);
}

void DeveloperPanel::OnWriteButton(wxCommandEvent&)
{
    zkx::InverterDocumentCore& core = document_->Core();
    // The table is built before anything is sent, so a value that does not fit a single float ends
    // the write with the drive's table untouched.
    const ZIV::LutData data = ZIV::BuildLutData(*core.GetParameters());
    if (data.result != ZIV::LutDataResult::kBuilt) {
        zkx::ShowMessageBox(this, wxString::Format("Lookup table value 0x%08X lies beyond a single float.", data.badId),
                            nullptr, zk::message_style::kError);
        return;
    }
    StartActivity();
    const ZIV::ZivLookupTableHeader header = ZIV::BuildLutHeader(*core.GetParameters());
    // The table and its header go in one call, the pulse map in a second one after it. Both pass
    // this panel's reply token, and the results are handled in OnSendLutReply and
    // OnSendPulseMapReply.
    core.Drive().SendLut(data.table.bytes, header.bytes, GetReplyToken());
    if (core.Values().HasGroup(zkx::kPulseMapGroup))
        core.Drive().SendPulseMap(ZIV::BuildPulseMap(*core.GetParameters()).bytes, GetReplyToken());
}

void DeveloperPanel::OnTimer(wxTimerEvent&)
{
    if (document_ == nullptr)
        return;
    // StopActivity only stops the indicator; it disappears here, at the next tick, at most about
    // 200 ms later.
    activity_->Show(activity_->IsRunning());
    const bool linked = document_->Core().Link().HasComThread();
    readButton_->Enable(linked);
    writeButton_->Enable(linked);
}

void DeveloperPanel::OnSendLutReply(zkx::DriveResultNotice& event)
{
    // A result of 0 means success and passes without a message.
    if (event.GetResult() != 0)
        zkx::ShowMessageBox(this, "Sending lookup table fail!", nullptr, zk::message_style::kError);
}

void DeveloperPanel::OnSendPulseMapReply(zkx::DriveResultNotice& event)
{
    // The pulse map is the later of the two sends, so its reply ends the activity, whatever its
    // result. The indicator stops before the message box opens and does not run on behind it.
    StopActivity();
    if (event.GetResult() != 0)
        zkx::ShowMessageBox(this, "Sending Puls Map fail!", nullptr, zk::message_style::kError);
}

void DeveloperPanel::StartActivity()
{
    activity_->Start();
    activity_->Show();
    // A sizer gives hidden windows no room, so the indicator gets its place only with a new layout
    // after Show.
    GetSizer()->Layout();
}

void DeveloperPanel::StopActivity()
{
    activity_->Stop();
}
