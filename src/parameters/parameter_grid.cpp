/*
 * Shows a document's parameters in a wxGrid whose rows, columns, sorting and writes are decided by
 * the model it holds. A public call that changes the mode builds a request and goes through
 * ApplyMode, which saves the old layout, starts the new mode, restores its settings and then
 * chooses the rows. Document notifications and write results reach the grid as queued events, and
 * the model's answer tells how much has to be redrawn. The last column fills spare window width,
 * so its own width is kept apart in lastColumnWidth_ and must be updated whenever that column is
 * sized.
 */
#include "parameters/parameter_grid.h"

#include "shell/document_presentation.h"
#include "shell/inverter_document.h"
#include "model/drive_reply_notices.h"
#include "model/inverter_document_core.h"
#include "parameters/change_parameter_receipt_event.h"
#include "parameters/parameter_grid_table.h"
#include "zk/app/app_services.h"
#include "zk/language/resources_folder.h"
#include "zk/message/message_style.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/widgets/grid_column_widths.h"
#include "zkx/settings/int_setting.h"

#include <wx/confbase.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/settings.h>

#include <algorithm>
#include <climits>

// Lets wxWidgets create the grid by its class name, which requires the constructor without
// arguments below.
wxIMPLEMENT_DYNAMIC_CLASS(ParameterGrid, wxGrid);

namespace {

constexpr zk::MessageStyle kWriteErrorStyle = zk::message_style::kError;
constexpr wchar_t kSortCriteriaKey[] = L"SortCriteria";

zkx::InverterDocumentCore* CoreOf(InverterDocument* document)
{
    return document ? &document->Core() : nullptr;
}

wxString LabelPicturePath(zkx::ParameterGridLabelPicture picture)
{
    switch (picture) {
    case zkx::ParameterGridLabelPicture::kSortDown:
        return zk::MakeResourcePath(L"sortDown.png");
    case zkx::ParameterGridLabelPicture::kDataSet1Active:
        return GetDataSet1ImagePath(true);
    case zkx::ParameterGridLabelPicture::kDataSet1Inactive:
        return GetDataSet1ImagePath(false);
    case zkx::ParameterGridLabelPicture::kDataSet2Active:
        return GetDataSet2ImagePath(true);
    case zkx::ParameterGridLabelPicture::kDataSet2Inactive:
        return GetDataSet2ImagePath(false);
    case zkx::ParameterGridLabelPicture::kNone:
        break;
    }
    return wxString();
}

// Loaded anew each time: the picture follows the active data set.
wxBitmap LoadLabelPicture(zkx::ParameterGridLabelPicture kind)
{
    wxBitmap picture;
    const wxString path = LabelPicturePath(kind);
    // Checked first because loading a missing file makes wxWidgets log an error. An invalid bitmap
    // then simply means a label without a picture.
    if (!path.empty() && wxFileName::FileExists(path))
        picture.LoadFile(path, wxBITMAP_TYPE_PNG);
    return picture;
}

// The gap between a label's text and its picture.
int LabelPictureSpacing(wxDC& dc)
{
    // One and a half blanks in whole pixels: a blank 5 pixels wide gives 15 / 2 = 7.
    return dc.GetTextExtent(" ").x * 3 / 2;
}

} // namespace

// Does not call Build, so a grid made this way has neither table nor bound handlers at this point.
ParameterGrid::ParameterGrid()
    : model_(static_cast<wxEvtHandler*>(this))
{
}

ParameterGrid::ParameterGrid(wxWindow* parent, const wxString& name)
    : wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_SUNKEN, name)
    , model_(static_cast<wxEvtHandler*>(this))
{
    Build();
}

// The settings are saved here because the columns and the model still exist; in the base class
// destructor the model would be gone.
ParameterGrid::~ParameterGrid()
{
    UnbindTransfers();
    SaveSettings();
}

void ParameterGrid::Build()
{
    table_ = new ParameterGridTable(model_);
    // With true the grid owns the table and deletes it; table_ is only a pointer for calling it.
    SetTable(table_, true, wxGridSelectCells);
    EnableDragRowSize(false);
    SetRowLabelSize(0);
    // Notifications and write results share one event type and are told apart by the event id
    // alone.
    Bind(wxEVT_COMMAND_ENTER, &ParameterGrid::OnDocumentNotification, this,
         zkx::ParameterGridModel::kNotificationEventId);
    Bind(wxEVT_COMMAND_ENTER, &ParameterGrid::OnWriteResult, this, zkx::ParameterGridModel::kWriteResultEventId);
    Bind(zkEVT_CHANGE_PARAMETER_RECEIPT, &ParameterGrid::OnChangeReceipt, this);
    Bind(wxEVT_GRID_EDITOR_SHOWN, &ParameterGrid::OnEditorShown, this);
    Bind(wxEVT_GRID_EDITOR_HIDDEN, &ParameterGrid::OnEditorHidden, this);
    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &ParameterGrid::OnLabelLeftClick, this);
    Bind(wxEVT_GRID_COL_SIZE, &ParameterGrid::OnColumnSized, this);
    Bind(wxEVT_SIZE, &ParameterGrid::OnSize, this);
    Bind(zkx::zkxEVT_DRIVE_TYPE_FLAGS_REPLY, &ParameterGrid::OnDriveTypeFlags, this);
    BindTransfers();
}

void ParameterGrid::ShowValues(InverterDocument* document, int32_t groupFilter)
{
    ApplyMode(CoreOf(document), zkx::ParameterGridRequest::Values(groupFilter));
}

void ParameterGrid::ShowSelection(InverterDocument* document, int32_t groupFilter)
{
    ApplyMode(CoreOf(document), zkx::ParameterGridRequest::Selection(groupFilter));
}

void ParameterGrid::ShowAdministration(InverterDocument* document, int32_t groupFilter)
{
    ApplyMode(CoreOf(document), zkx::ParameterGridRequest::Administration(groupFilter));
}

void ParameterGrid::ShowMmiAdministration(InverterDocument* document, int32_t mmiGroup)
{
    ApplyMode(CoreOf(document), zkx::ParameterGridRequest::MmiAdministration(mmiGroup));
}

void ParameterGrid::ShowDifferentValues(InverterDocument* document, std::vector<zkx::NativeID> ids)
{
    ApplyMode(CoreOf(document), zkx::ParameterGridRequest::DifferentValues(std::move(ids)));
}

// Unlike AttachDocument, this starts a mode of its own, commissioning, with the given parameters.
void ParameterGrid::SetDocument(InverterDocument* document, std::vector<zkx::NativeID> ids, bool identified)
{
    ApplyMode(CoreOf(document), zkx::ParameterGridRequest::Commissioning(std::move(ids), identified));
}

void ParameterGrid::Show(zkx::InverterDocumentCore* document, const zkx::ParameterGridRequest& request)
{
    ApplyMode(document, request);
}

// Switches to another mode or document. The order matters: the shape is synchronised once so that
// the columns exist before they are sized, the stored sort criterion is restored before the rows
// are chosen, and the shape is synchronised again so that the texts of the new rows can be
// measured. Without a document the grid stays as it is.
void ParameterGrid::ApplyMode(zkx::InverterDocumentCore* document, const zkx::ParameterGridRequest& request)
{
    if (!document)
        return;
    // The widths go under the name of the mode that is ending.
    if (GetNumberCols() > 0)
        SaveSettings();
    // When the model refuses the mode, the grid keeps its name, columns and rows.
    if (!model_.BeginMode(document, request))
        return;
    if (request.mode != zkx::ParameterGridMode::kMmiAdministration)
        EnableDragCell(true);
    // Has to come before RestoreSettings, which looks up the widths and the sort criterion under
    // the window's name.
    SetName(model_.GetWindowName());
    BeginBatch();
    table_->SyncShape();
    ApplyColumns();
    RestoreSettings();
    FitColumnsToLabels();
    model_.ChooseRows();
    table_->SyncShape();
    FitColumnsToTexts();
    // Taken before the column is stretched, so it is the width the column needs and not the one
    // the window happens to allow. The value -1 means there is no column to fill.
    lastColumnWidth_ = GetNumberCols() > 0 ? GetColSize(GetNumberCols() - 1) : -1;
    FillWidthWithLastColumn();
    EndBatch();
    ForceRefresh();
}

void ParameterGrid::ApplyColumns()
{
    // A run of wide letters stands for a long name, so the width follows the font instead of a
    // fixed number of pixels.
    const int nameWidth = zkx::GetTextSize(this, "MMMMMMMMMMMMMMMMM").x;
    for (int c = 0; c < model_.GetColumnCount(); ++c)
        SetColSize(c, model_.GetColumn(c).nameWidth ? nameWidth : GetDefaultColSize());
}

void ParameterGrid::FitColumnsToLabels()
{
    wxClientDC dc(GetGridColLabelWindow());
    dc.SetFont(GetLabelFont());
    for (int c = 0; c < GetNumberCols(); ++c) {
        const wxBitmap picture = LoadLabelPicture(model_.GetLabelPicture(c));
        // The picture's room is added to the label's: a picture of 16 pixels with a blank of 4
        // asks for 16 + 6 = 22 more.
        zkx::FitGridColumnToLabel(this, c, picture.IsOk() ? picture.GetWidth() + LabelPictureSpacing(dc) : 0);
    }
}

// Widens the numeric and group name columns to their longest text and never narrows them, so a
// wider column set by the user stays. A widest text of 72 pixels needs 80: a column of 60 grows to
// 80, one of 100 is left alone. Hidden columns are skipped, because giving them a width would show
// them again.
void ParameterGrid::FitColumnsToTexts()
{
    // The renderer's margins and the cell's border.
    constexpr int kCellMargins = 8;
    wxClientDC dc(GetGridWindow());
    dc.SetFont(GetDefaultCellFont());
    for (int c = 0; c < GetNumberCols(); ++c) {
        const zkx::ParameterGridColumnKind& kind = model_.GetColumn(c).kind;
        if (!(kind.numeric || kind.groupNames) || !IsColShown(c))
            continue;
        int widest = 0;
        for (int row = 0; row < model_.GetRowCount(); ++row)
            for (const std::wstring& text : model_.GetCellTexts(row, c))
                widest = std::max(widest, dc.GetTextExtent(text).x);
        if (GetColSize(c) < widest + kCellMargins)
            SetColSize(c, widest + kCellMargins);
        // The last column may be stretched and so look wide enough. Its own width is raised all
        // the same, so the text still fits once the window shrinks.
        if (c == GetNumberCols() - 1)
            lastColumnWidth_ = std::max(lastColumnWidth_, widest + kCellMargins);
    }
}

// Gives the last column the room the others leave, but never less than its own width. With 500
// pixels in the window and an own width of 80, others of 350 leave it 150; others of 450 would
// leave 50, so it stays at 80 and the grid scrolls.
void ParameterGrid::FillWidthWithLastColumn()
{
    const int last = GetNumberCols() - 1;
    if (last < 0 || lastColumnWidth_ < 0)
        return;
    int others = 0;
    for (int c = 0; c < last; ++c)
        others += GetColSize(c);
    const int width = std::max(lastColumnWidth_, GetGridWindow()->GetClientSize().x - others);
    if (width != GetColSize(last))
        SetColSize(last, width);
}

void ParameterGrid::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // The grid window takes its new size after this event.
    CallAfter(&ParameterGrid::FillWidthWithLastColumn);
}

void ParameterGrid::OnColumnSized(wxGridSizeEvent& event)
{
    event.Skip();
    // A drag on the last column sets its own width anew. A drag on another column changes only the
    // room that is left, which the last column then takes up.
    if (event.GetRowOrCol() == GetNumberCols() - 1)
        lastColumnWidth_ = GetColSize(event.GetRowOrCol());
    else
        FillWidthWithLastColumn();
}

// For a changed set of rows in the same mode: the columns stay, and no settings are saved or
// restored.
void ParameterGrid::ShowRows()
{
    BeginBatch();
    table_->SyncShape();
    FitColumnsToTexts();
    FillWidthWithLastColumn();
    EndBatch();
    ForceRefresh();
}

// Also called with the unchanged filter, after a sort or a change of drive type, to have the rows
// chosen again.
void ParameterGrid::SetGroupFilter(int32_t groupFilter)
{
    model_.SetGroupFilter(groupFilter);
    ShowRows();
}

void ParameterGrid::AttachDocument(InverterDocument* document)
{
    AttachDocument(CoreOf(document));
}

// Only hands the document to the model; columns and rows on screen are not rebuilt here, as they
// are in ApplyMode.
void ParameterGrid::AttachDocument(zkx::InverterDocumentCore* document)
{
    model_.AttachDocument(document);
}

void ParameterGrid::AddParameterRow(zkx::NativeID id)
{
    const int row = model_.AddParameterRow(id);
    // A negative row means the model added none, so there is nothing to show.
    if (row < 0)
        return;
    // Comes first because RefreshRow ignores rows the grid does not count yet.
    table_->SyncShape();
    RefreshRow(row);
    MakeCellVisible(row, 0);
}

void ParameterGrid::UpdateRow(zkx::NativeID id)
{
    const int row = model_.FindRow(id);
    if (row >= 0)
        RefreshRow(row);
}

// The model can be ahead of the grid until the next SyncShape, so a row beyond the grid's own
// count is left out.
void ParameterGrid::RefreshRow(int row)
{
    if (row < GetNumberRows() && GetNumberCols() > 0)
        RefreshBlock(row, 0, row, GetNumberCols() - 1);
}

bool ParameterGrid::GetCellProperties(int row, int column, zk::PropertyMap& properties) const
{
    return model_.GetCellProperties(row, column, properties);
}

// Returns whether the model handled the cell, not whether the write succeeded: a failed write also
// returns true, and its error follows as a receipt event.
bool ParameterGrid::SetParameterValue(int row, int column, const zk::VariantValue& value)
{
    const zkx::ParameterGridWrite write = model_.SetParameterValue(row, column, value);
    if (!write.handled)
        return false;
    // Shown from the queue, once the toolkit has finished the edit.
    if (write.error != 0)
        QueueEvent(new ChangeParameterReceiptEvent(write.error, write.id, write.key));
    return true;
}

void ParameterGrid::OnDocumentNotification(wxCommandEvent& event)
{
    // The event's number is the id of the parameter that changed.
    const zkx::ParameterGridNotice notice = model_.OnDocumentNotification(static_cast<zkx::NativeID>(event.GetInt()));
    switch (notice.effect) {
    case zkx::ParameterGridNotice::Effect::kRowsChosenAgain:
        ShowRows();
        break;
    case zkx::ParameterGridNotice::Effect::kGroupTablesRebuilt:
        ForceRefresh();
        break;
    case zkx::ParameterGridNotice::Effect::kRowChanged:
        RefreshRow(notice.row);
        break;
    // The labels can carry other pictures now, so their room is measured again before they are
    // repainted.
    case zkx::ParameterGridNotice::Effect::kLabelsChanged:
        FitColumnsToLabels();
        GetGridColLabelWindow()->Refresh();
        break;
    case zkx::ParameterGridNotice::Effect::kNone:
    // Nothing to draw now. Ids that EndEdit returns after an edit come through this handler again.
    case zkx::ParameterGridNotice::Effect::kHeld:
        break;
    }
}

void ParameterGrid::OnEditorShown(wxGridEvent& event)
{
    event.Skip();
    model_.BeginEdit();
}

void ParameterGrid::OnEditorHidden(wxGridEvent& event)
{
    event.Skip();
    // Through the queue, in the order they came, after the edit has ended.
    for (const zkx::NativeID id : model_.EndEdit()) {
        auto* again = new wxCommandEvent(wxEVT_COMMAND_ENTER, zkx::ParameterGridModel::kNotificationEventId);
        // The id travels as an int and is cast back in OnDocumentNotification.
        again->SetInt(static_cast<int>(id));
        QueueEvent(again);
    }
}

// The error code is in the extra long and the parameter id in the int. Zero means success and
// shows nothing.
void ParameterGrid::OnWriteResult(wxCommandEvent& event)
{
    const auto error = static_cast<int32_t>(event.GetExtraLong());
    if (model_.GetDocument() && error != 0)
        ShowWriteError(model_.GetDocument()->Values().FormatParameterError(error, static_cast<zkx::NativeID>(event.GetInt())));
}

void ParameterGrid::OnChangeReceipt(ChangeParameterReceiptEvent& event)
{
    zkx::InverterDocumentCore* document = model_.GetDocument();
    if (!document || event.GetError() == 0)
        return;
    // The receipt waited in the queue, so the cell is looked up by id and key instead of by a row
    // number that may have changed meanwhile.
    const int row = model_.FindRow(event.GetParameterId());
    const int column = model_.FindColumn(event.GetKey());
    const bool found = row >= 0 && column >= 0;
    if (found) {
        table_->SetHighlightedCell(row, column);
        RefreshRow(row);
        // Paints at once, so the marked cell is visible before the message box stops this
        // function.
        Update();
    }
    ShowWriteError(document->Values().FormatParameterError(event.GetError(), event.GetParameterId()));
    if (found) {
        table_->SetHighlightedCell(-1, -1);
        // Looks the row up again by id, because events handled while the box was open may have
        // moved it.
        UpdateRow(event.GetParameterId());
    }
}

// Keeps to one box at a time. An open box still lets events through, so errors that arrive
// meanwhile are collected and shown together afterwards: if three come in during the first box,
// the second shows the first of them with the other two as its list. The loop goes on until no new
// ones have arrived.
void ParameterGrid::ShowWriteError(const wxString& message)
{
    if (boxOpen_) {
        waitingErrors_.push_back(message.ToStdWstring());
        return;
    }
    boxOpen_ = true;
    zk::ShowMessageBox(static_cast<wxWindow*>(this), message.ToStdWstring(), nullptr, kWriteErrorStyle);
    while (!waitingErrors_.empty()) {
        std::vector<std::wstring> waiting;
        // Empties the member before the next box opens, so errors that arrive during it start a
        // new list.
        waiting.swap(waitingErrors_);
        const std::wstring first = waiting.front();
        waiting.erase(waiting.begin());
        zk::ShowMessageBox(static_cast<wxWindow*>(this), first, waiting.empty() ? nullptr : &waiting, kWriteErrorStyle);
    }
    boxOpen_ = false;
}

void ParameterGrid::OnLabelLeftClick(wxGridEvent& event)
{
    // Never passed on: the toolkit would select the column.
    switch (model_.OnLabelClick(event.GetCol())) {
    case zkx::ParameterGridModel::LabelClick::kRowsSorted:
        // The sort arrow moves to the clicked label.
        FitColumnsToLabels();
        // The same filter again, which makes the model choose the rows in their new order and
        // shows them.
        SetGroupFilter(model_.GetGroupFilter());
        break;
    case zkx::ParameterGridModel::LabelClick::kColumnDrag:
        StartColumnDrag(event.GetCol());
        break;
    case zkx::ParameterGridModel::LabelClick::kNothing:
        break;
    }
}

void ParameterGrid::OnDriveTypeFlags(zkx::DriveResultNotice&)
{
    // The drive type decides which parameters the document lists.
    SetGroupFilter(model_.GetGroupFilter());
}

// Stores the widths under the current window name, and the sort criterion where the mode can be
// sorted.
void ParameterGrid::SaveSettings()
{
    if (GetNumberCols() == 0)
        return;
    // The room the last column fills is the window's, not a width to keep.
    const int last = GetNumberCols() - 1;
    const int shown = GetColSize(last);
    // The widths are read from the grid itself, so the last column briefly takes its own width:
    // shown at 150 with an own width of 80, it is saved as 80 and then set back to 150.
    if (lastColumnWidth_ >= 0)
        SetColSize(last, std::min(shown, lastColumnWidth_));
    zkx::SaveGridColumnWidths(this);
    SetColSize(last, shown);
    if (!model_.IsSortable())
        return;
    // With false no configuration is created when none is set; the criterion is then simply not
    // stored.
    if (wxConfigBase* settings = wxConfigBase::Get(false)) {
        settings->Write(zkx::GetGridConfigPath(this) + "/" + kSortCriteriaKey, model_.GetSortCriteria());
        settings->Flush();
    }
}

// Counterpart of SaveSettings and bound to the same key. Any int is accepted as a criterion, and
// without a stored one the model keeps what it has.
void ParameterGrid::RestoreSettings()
{
    zkx::RestoreGridColumnWidths(this);
    if (!model_.IsSortable())
        return;
    if (wxConfigBase* settings = wxConfigBase::Get(false))
        if (const auto criteria = zkx::ReadIntSetting(*settings, zkx::GetGridConfigPath(this) + "/" + kSortCriteriaKey,
                                                      INT_MIN, INT_MAX))
            model_.SetSortCriteria(*criteria);
}

// Paints the whole label itself, border, text and picture, because the picture has to stand right
// behind the text. A hidden column has no width and is skipped.
void ParameterGrid::DrawColLabel(wxDC& dc, int col)
{
    const int width = GetColWidth(col);
    const int height = GetColLabelSize();
    if (width <= 0 || height <= 0)
        return;
    const int left = GetColLeft(col);
    const int right = GetColRight(col) - 1;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), 1));
    dc.DrawLine(right, 0, right, height - 1);
    dc.DrawLine(left, 0, right, 0);
    // A line leaves out its end point, so it runs to right + 1 to close the corner.
    dc.DrawLine(left, height - 1, right + 1, height - 1);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(left, 1, left, height - 1);
    dc.DrawLine(left, 1, right, 1);

    const wxBitmap picture = LoadLabelPicture(model_.GetLabelPicture(col));

    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(GetLabelTextColour());
    dc.SetFont(GetLabelFont());
    const int spacing = LabelPictureSpacing(dc);
    // The text keeps 2 pixels free on its left and 3 on its right, plus the picture and its gap. A
    // column of 100 with a picture of 16 and a gap of 6 leaves 100 - 27 = 73 for the text.
    const int reserved = picture.IsOk() ? picture.GetWidth() + spacing + 5 : 5;
    const wxRect rect(left + 2, 2, width - reserved, height - 4);
    int hAlign = 0;
    int vAlign = 0;
    GetColLabelAlignment(&hAlign, &vAlign);
    const wxString label = GetColLabelValue(col);
    if (rect.width > 0 && rect.height > 0)
        DrawTextRectangle(dc, label, rect, hAlign, vAlign, GetColLabelTextOrientation());
    if (picture.IsOk()) {
        const int textWidth = dc.GetTextExtent(label).x;
        // Places the picture behind a centred text but never past the right border. In the column
        // of 100 starting at 0, a text of 30 puts it at 2 + 36 + 15 + 6 = 59; a text of 80 would
        // give 84 and is held at 99 - 16 = 83.
        const int x = std::min(right - picture.GetWidth(), rect.x + rect.width / 2 + textWidth / 2 + spacing);
        dc.DrawBitmap(picture, x, (height - picture.GetHeight()) / 2, true);
    }
}
