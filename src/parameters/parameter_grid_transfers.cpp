// The parameter grid's transfers: copying values between its columns, the
// context menu, drags out of cells and column labels, the two drop targets'
// work, Ctrl+C and the export. What is decided lives in parameters_model.

#include "parameters/parameter_grid.h"

#include "shell/frame_dialogs.h"
#include "model/inverter_document_core.h"
#include "feature_base/data_objects/data_object_column.h"
#include "feature_base/data_objects/data_object_value.h"
#include "feature_base/data_objects/data_object_ziv_native_id.h"
#include "parameters/model/parameter_grid_export.h"
#include "parameters/model/parameter_grid_texts.h"
#include "parameters/model/parameter_grid_transfers.h"
#include "model/parameter_object.h"
#include "parameters/parameter_grid_drop_targets.h"
#include "parameters/parameter_grid_table.h"
#include "zk/message/message_style.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/app_ui/wildcard_builder.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/widgets/command_posts.h"
#include "zkx/widgets/menu_helpers.h"
#include "zkx/widgets/popup_menu.h"

#include <wx/clipbrd.h>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <algorithm>
#include <string_view>

namespace {

namespace commands = zkx::parameter_grid_commands;
namespace grid_texts = zkx::texts::parameter_grid;
namespace app_texts = zkx::texts::application;

// Bound on the top-level window, where BindTransfers and UnbindTransfers walk this same list, so
// an id added here is bound and unbound alike. AppendGridMenuItem knows only four of the six;
// kCopyAllCompareTo2 and kCopyAllCompare2To1 have no case there and never show up in the cell
// menu.
constexpr int kCopyAllCommands[] = {commands::kCopyAllValueTo2, commands::kCopyAllCompareTo2,
                                    commands::kCopyAllCompare2To2, commands::kCopyAllValue2To1,
                                    commands::kCopyAllCompareTo1, commands::kCopyAllCompare2To1};
// These act on menuRow_, which a right click on a cell sets, so they are bound on the grid alone
// and not on the top-level window.
constexpr int kCopyCellCommands[] = {commands::kCopyValueTo2, commands::kCopyValue2To1, commands::kCopyCompareTo1,
                                     commands::kCopyCompare2To2};

// The label and the help text take the same two column names in the order from, to. A caller that
// swaps them gets a menu item that tells the opposite of what the command copies.
void AppendCopyAllItem(wxMenu* menu, int command, const zkx::ResText& from, const zkx::ResText& to)
{
    menu->Append(command, app_texts::ParaCopyAllDisplValues1To2.Format2(from.GetText(), to.GetText()),
                 app_texts::HelpParaCopyAllDisplValues1To2.Format2(from.GetText(), to.GetText()));
}

void AppendCopyCellItem(wxMenu* menu, int command, const zkx::ResText& from, const zkx::ResText& to)
{
    menu->Append(command, app_texts::ParaCopyValue1To2.Format2(from.GetText(), to.GetText()),
                 app_texts::HelpParaCopyValue1To2.Format2(from.GetText(), to.GetText()));
}

// Adds the item for one entry of a menu plan. An id without a case adds nothing, so a new command
// needs its case here besides its place in the plan.
void AppendGridMenuItem(wxMenu* menu, int command)
{
    switch (command) {
    // A separator travels in the plan as an entry of its own. Entries after it may add nothing, so
    // both callers run RemoveSurplusSeparators once the menu is filled.
    case zkx::kMenuSeparator:
        menu->AppendSeparator();
        break;
    case commands::kAddValueToSideBar:
        menu->Append(command, grid_texts::Add2Sidebar.Format1(grid_texts::LabelValue.GetText()),
                     grid_texts::Add2SidebarHelp.GetText());
        break;
    case commands::kAddValue2ToSideBar:
        menu->Append(command, grid_texts::Add2Sidebar2.Format1(grid_texts::LabelValue2.GetText()),
                     grid_texts::Add2SidebarHelp.GetText());
        break;
    case commands::kCopyValueTo2:
        AppendCopyCellItem(menu, command, grid_texts::LabelValue, grid_texts::LabelValue2);
        break;
    case commands::kCopyValue2To1:
        AppendCopyCellItem(menu, command, grid_texts::LabelValue2, grid_texts::LabelValue);
        break;
    case commands::kCopyCompareTo1:
        AppendCopyCellItem(menu, command, grid_texts::LabelCompareValue, grid_texts::LabelValue);
        break;
    case commands::kCopyCompare2To2:
        AppendCopyCellItem(menu, command, grid_texts::LabelCompareValue2, grid_texts::LabelValue2);
        break;
    // The four copy-all items go through the class's static functions, so the cell menu shows the
    // same texts as any other menu that is filled with them.
    case commands::kCopyAllValueTo2:
        ParameterGrid::AppendCopyAllValue1To2Item(menu);
        break;
    case commands::kCopyAllValue2To1:
        ParameterGrid::AppendCopyAllValue2To1Item(menu);
        break;
    case commands::kCopyAllCompareTo1:
        ParameterGrid::AppendCopyAllCompare1Item(menu);
        break;
    case commands::kCopyAllCompare2To2:
        ParameterGrid::AppendCopyAllCompare2Item(menu);
        break;
    default:
        break;
    }
}

} // namespace

// Needs no grid object: it only puts the text and the id into the menu. The command finds its grid
// later, through the bindings made in BindTransfers.
void ParameterGrid::AppendCopyAllValue1To2Item(wxMenu* menu)
{
    AppendCopyAllItem(menu, commands::kCopyAllValueTo2, grid_texts::LabelValue, grid_texts::LabelValue2);
}

void ParameterGrid::AppendCopyAllValue2To1Item(wxMenu* menu)
{
    AppendCopyAllItem(menu, commands::kCopyAllValue2To1, grid_texts::LabelValue2, grid_texts::LabelValue);
}

void ParameterGrid::AppendCopyAllCompare1Item(wxMenu* menu)
{
    AppendCopyAllItem(menu, commands::kCopyAllCompareTo1, grid_texts::LabelCompareValue, grid_texts::LabelValue);
}

void ParameterGrid::AppendCopyAllCompare2Item(wxMenu* menu)
{
    AppendCopyAllItem(menu, commands::kCopyAllCompare2To2, grid_texts::LabelCompareValue2, grid_texts::LabelValue2);
}

// Binds in two places: what belongs to the grid alone is bound on the grid and its windows, and
// what the application's menus can send is bound on the top-level window. Only the second part has
// to be undone by UnbindTransfers.
void ParameterGrid::BindTransfers()
{
    for (const int command : kCopyCellCommands)
        Bind(wxEVT_MENU, &ParameterGrid::OnCopyCommand, this, command);
    // Catches the items of the grid's own popup and the commands DropColumn queues.
    // OnCopyAllCommand does not skip the event, so one handled here does not climb on to the
    // top-level window and copy a second time. An id not bound here climbs up and meets the full
    // list there.
    for (const int command : {commands::kCopyAllValueTo2, commands::kCopyAllValue2To1, commands::kCopyAllCompareTo1,
                              commands::kCopyAllCompare2To2})
        Bind(wxEVT_MENU, &ParameterGrid::OnCopyAllCommand, this, command);
    Bind(wxEVT_MENU, &ParameterGrid::OnAddToSideBar, this, commands::kAddValueToSideBar);
    Bind(wxEVT_MENU, &ParameterGrid::OnAddToSideBar, this, commands::kAddValue2ToSideBar);
    Bind(wxEVT_KEY_DOWN, &ParameterGrid::OnKeyDown, this);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &ParameterGrid::OnCellRightClick, this);
    Bind(wxEVT_GRID_CELL_BEGIN_DRAG, &ParameterGrid::OnCellBeginDrag, this);
    // Mouse events do not climb to the parent window, so this one is bound on the window that
    // holds the cells. A handler bound this way runs before wxGrid's own mouse handling, which
    // sees the click only if the handler skips it.
    GetGridWindow()->Bind(wxEVT_RIGHT_DOWN, &ParameterGrid::OnGridRightDown, this);
    // Each window takes over its drop target and deletes it, so no pointer is kept here. The label
    // window takes columns, the cell window takes values.
    GetGridColLabelWindow()->SetDropTarget(new GridDropTarget(this));
    GetGridWindow()->SetDropTarget(new GridCellDropTarget(this));

    wxWindow* topLevel = zkx::FindTopLevelParent(this);
    if (!topLevel)
        return;
    // Remembered so that UnbindTransfers takes the handlers off this very window, whatever the
    // grid's parent is by then.
    boundTopLevel_ = topLevel;
    topLevel->Bind(wxEVT_MENU, &ParameterGrid::OnExport, this, commands::kExport);
    for (const int command : kCopyAllCommands)
        topLevel->Bind(wxEVT_MENU, &ParameterGrid::OnCopyAllCommand, this, command);
    topLevel->Bind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateCopyCompare1, this, commands::kCopyAllCompareTo1);
    topLevel->Bind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateCopyCompare2, this, commands::kCopyAllCompare2To2);
    topLevel->Bind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateDataSets, this, commands::kDataSets);
}

// Mirrors the top-level part of BindTransfers. wxWidgets removes a binding only when event type,
// method, object and id all agree, so each Bind on that window needs its exact counterpart here. A
// second call finds boundTopLevel_ null and does nothing, as does a call after a BindTransfers
// that found no top-level window.
void ParameterGrid::UnbindTransfers()
{
    wxWindow* topLevel = boundTopLevel_.get();
    if (!topLevel)
        return;
    topLevel->Unbind(wxEVT_MENU, &ParameterGrid::OnExport, this, commands::kExport);
    for (const int command : kCopyAllCommands)
        topLevel->Unbind(wxEVT_MENU, &ParameterGrid::OnCopyAllCommand, this, command);
    topLevel->Unbind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateCopyCompare1, this, commands::kCopyAllCompareTo1);
    topLevel->Unbind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateCopyCompare2, this, commands::kCopyAllCompare2To2);
    topLevel->Unbind(wxEVT_UPDATE_UI, &ParameterGrid::OnUpdateDataSets, this, commands::kDataSets);
    boundTopLevel_ = nullptr;
}

// The qualified name is needed: inside the class the plain name means this member, which hides the
// model's function. The returned text is the error to show, and ShowCopyError takes an empty one
// as success.
std::wstring ParameterGrid::CopyCellValue(int row, const std::wstring& source, const std::wstring& target)
{
    return zkx::CopyCellValue(model_, row, source, target);
}

// Gathers the errors of the whole column and shows them as the list of one message box, instead of
// stopping the user with a box for each row.
void ParameterGrid::CopyColumnValues(const std::wstring& source, const std::wstring& target)
{
    const std::vector<std::wstring> errors = zkx::CopyColumnValues(model_, source, target);
    if (!errors.empty())
        zk::ShowMessageBox(static_cast<wxWindow*>(this), grid_texts::CopyErrors.GetText(), &errors,
                           zk::message_style::kError);
}

// Empty text means that nothing went wrong, so callers pass on a result without testing it first.
// DropValue and OnExport report through here too.
void ParameterGrid::ShowCopyError(const std::wstring& text)
{
    if (!text.empty())
        zk::ShowMessageBox(static_cast<wxWindow*>(this), text, nullptr, zk::message_style::kError);
}

// The row is the one of the last right click on a cell, not the grid cursor's. The id alone
// decides source and target; an id without a pair copies nothing.
void ParameterGrid::OnCopyCommand(wxCommandEvent& event)
{
    if (const auto pair = zkx::CopyPairOfCommand(event.GetId()))
        ShowCopyError(CopyCellValue(menuRow_, std::wstring(pair->source), std::wstring(pair->target)));
}

// Takes the whole column and needs no row, so it works the same for the popup menu, the top-level
// window's menus and a dropped column label.
void ParameterGrid::OnCopyAllCommand(wxCommandEvent& event)
{
    if (const auto pair = zkx::CopyPairOfCommand(event.GetId()))
        CopyColumnValues(std::wstring(pair->source), std::wstring(pair->target));
}

void ParameterGrid::OnAddToSideBar(wxCommandEvent& event)
{
    // The row was noted when the menu opened, and the list may have become shorter since. With 5
    // rows left, only 0 to 4 pass.
    if (menuRow_ < 0 || menuRow_ >= model_.GetRowCount())
        return;
    zkx::NativeID id = model_.GetRowId(menuRow_);
    // The second value has no row id of its own. It is posted under the row's id with the group
    // replaced by 16, which sets it apart from the first value. A row whose id lies outside the
    // parameter group has nothing to replace, so nothing is posted.
    if (event.GetId() == commands::kAddValue2ToSideBar) {
        if (zkx::NativeIdGroup(id) != zkx::kParameterGroup)
            return;
        id = zkx::ReplaceNativeIdGroup(id, zkx::kParameterGroup, 16);
    }
    PostAddToSideBarCommand(zkx::FindOutermostTopLevel(this), static_cast<int32_t>(id));
}

void ParameterGrid::OnUpdateCopyCompare1(wxUpdateUIEvent& event)
{
    const zkx::InverterDocumentCore* document = model_.GetDocument();
    event.Enable(document && document->Comparison().HasCompareValues());
}

// Asks for a data-set selection on top of the compare values, because this command copies from the
// second compare column to the second value column. Without a document the item is disabled.
void ParameterGrid::OnUpdateCopyCompare2(wxUpdateUIEvent& event)
{
    const zkx::InverterDocumentCore* document = model_.GetDocument();
    event.Enable(document && document->Comparison().HasCompareValues() && document->Values().HasDataSetSelection());
}

// Administration mode enables the command even without a data-set selection, but not without a
// document.
void ParameterGrid::OnUpdateDataSets(wxUpdateUIEvent& event)
{
    const zkx::InverterDocumentCore* document = model_.GetDocument();
    event.Enable(document &&
                 (document->Values().HasDataSetSelection() || model_.GetMode() == zkx::ParameterGridMode::kAdministration));
}

// Builds the menu from the same plan as OnCellRightClick, but neither opens it nor frames the cell
// nor sets menuRow_. The caller owns the result and gets null where the plan keeps the menu
// closed.
std::unique_ptr<wxMenu> ParameterGrid::MakeCellMenu(int row, int column)
{
    const zkx::ParameterGridMenuPlan plan = zkx::PlanCellMenu(model_, row, column);
    if (!plan.open)
        return nullptr;
    auto menu = std::make_unique<wxMenu>();
    for (const int command : plan.items)
        AppendGridMenuItem(menu.get(), command);
    zkx::RemoveSurplusSeparators(menu.get());
    return menu;
}

void ParameterGrid::OnCellRightClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int column = event.GetCol();
    const zkx::ParameterGridMenuPlan plan = zkx::PlanCellMenu(model_, row, column);
    if (!plan.open)
        return;
    // Noted before the menu opens, since OnCopyCommand and OnAddToSideBar read the row when an
    // item is chosen.
    menuRow_ = row;
    menuColumn_ = column;
    // A row frame runs from column 0 to the label column. With the label in column 2 it covers 0
    // to 2; where FindColumn answers -1, max turns that into 0 and only the first column is
    // framed.
    if (plan.frameRow)
        FrameCells(row, 0, row, std::max(0, model_.FindColumn(zkx::kLabelKey)));
    else
        FrameCells(row, column, row, column);
    zkx::PopupMenu menu(this);
    for (const int command : plan.items)
        AppendGridMenuItem(&menu, command);
    zkx::RemoveSurplusSeparators(&menu);
    menu.Popup();
    FrameCells(0, 0, -1, -1);
}

// Both corners belong to the frame. The callers clear it with 0, 0, -1, -1, a range whose end lies
// before its start. Update paints at once, so that the frame is on the screen before a menu or a
// drag takes over the event loop.
void ParameterGrid::FrameCells(int top, int left, int bottom, int right)
{
    table_->SetFramedCells(top, left, bottom, right);
    GetGridWindow()->Refresh();
    GetGridWindow()->Update();
}

void ParameterGrid::OnGridRightDown(wxMouseEvent& event)
{
    // The toolkit's lookup of the click's window position, as the grid does it.
    if (XToCol(event.GetX()) != wxNOT_FOUND && YToRow(event.GetY()) != wxNOT_FOUND) {
        // On a cell the grid must see the click itself, since it turns it into the event that
        // OnCellRightClick handles.
        event.Skip();
        return;
    }
    // Beside the cells the parent is asked for its own menu; ParameterMainPanel answers in
    // OnContextMenu. The event is posted, so the menu opens only after this mouse event is done.
    if (wxWindow* parent = GetParent())
        wxPostEvent(parent, wxContextMenuEvent(wxEVT_CONTEXT_MENU, 0));
}

// Copies the text of the cursor's cell only, even if more cells are selected. Other keys are
// skipped, or the grid would lose its keyboard navigation. Key-down events report letters in upper
// case, so 'C' also matches without Shift.
void ParameterGrid::OnKeyDown(wxKeyEvent& event)
{
    if (!event.ControlDown() || event.GetKeyCode() != 'C') {
        event.Skip();
        return;
    }
    const wxString text = GetCellValue(GetGridCursorRow(), GetGridCursorCol());
    // Opening fails while another program holds the clipboard; the key then goes on to the grid's
    // own handling.
    if (!wxTheClipboard->Open()) {
        event.Skip();
        return;
    }
    // The clipboard takes over the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

void ParameterGrid::OnCellBeginDrag(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int column = event.GetCol();
    if (column < 0 && row < 0)
        return;
    const zkx::ParameterGridCellDrag drag = zkx::PlanCellDrag(model_, row, column);
    if (!drag.carriesId && !drag.carriesValue)
        return;
    // The composite owns the objects added to it and deletes them with itself. An id travels
    // together with its text, so that a target which knows only plain text can take the drop as
    // well.
    auto* composite = new wxDataObjectComposite;
    if (drag.carriesId) {
        composite->Add(new DataObjectZIVNativeID(drag.id));
        composite->Add(new wxTextDataObject(drag.text));
    }
    if (drag.carriesValue)
        composite->Add(new DataObjectValue(drag.unit, drag.value));
    FrameCells(row, column, row, column);
    {
        // The drop source only refers to the data, so this block ends its life before the
        // composite is deleted. DoDragDrop returns when the drag is over, and until then the frame
        // stays visible.
        wxDropSource source(*composite, GetGridWindow());
        source.DoDragDrop(wxDrag_CopyOnly);
    }
    delete composite;
    FrameCells(0, 0, -1, -1);
}

// Runs the whole drag inside this call. DragOverColumn and DropColumn are called back from within
// DoDragDrop and read dragColumn_, so it must be set before and may go back to -1 only afterwards.
// The window handle in the data tells which grid the column came from.
void ParameterGrid::StartColumnDrag(int column)
{
    auto* data = new DataObjectColumn(column, GetHandle());
    dragColumn_ = column;
    // With no rows the bottom becomes -1, which is the empty range, and nothing is framed.
    FrameCells(0, column, model_.GetRowCount() - 1, column);
    {
        wxDropSource source(*data, GetGridColLabelWindow());
        source.DoDragDrop(wxDrag_CopyOnly);
    }
    delete data;
    dragColumn_ = -1;
    FrameCells(0, 0, -1, -1);
}

// Turns a position in the label window into a column. With the grid scrolled by 200 pixels, an x
// of 50 becomes 250, and that is what XToCol expects. Beyond the last column it gives wxNOT_FOUND.
int ParameterGrid::ColumnAt(int x) const
{
    int unscrolledX = 0;
    CalcUnscrolledPosition(x, 0, &unscrolledX, nullptr);
    return XToCol(unscrolledX);
}

wxDragResult ParameterGrid::DragOverColumn(int x) const
{
    // A column number means something only within its own grid, so a label dragged over from
    // another grid is refused.
    if (DataObjectColumn::GetDragSource() != GetHandle())
        return wxDragNone;
    return zkx::CanDropColumnOn(model_, ColumnAt(x), dragColumn_) ? wxDragCopy : wxDragNone;
}

// A drop becomes the copy-all command that fits the two columns, so it ends in OnCopyAllCommand
// like the menu item. Command 0 means that this pair has no copy. The queue takes over the event
// and deletes it.
wxDragResult ParameterGrid::DropColumn(int x, int sourceColumn)
{
    const int command = zkx::ColumnDropCommand(model_, sourceColumn, ColumnAt(x), dragColumn_);
    if (command == 0)
        return wxDragNone;
    // Copied once the drag has ended.
    wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, command));
    return wxDragCopy;
}

wxDragResult ParameterGrid::DragOverCell(int x, int y) const
{
    int unscrolledX = 0;
    int unscrolledY = 0;
    CalcUnscrolledPosition(x, y, &unscrolledX, &unscrolledY);
    const int row = YToRow(unscrolledY);
    const int column = XToCol(unscrolledX);
    if (!model_.GetDocument() || !zkx::IsDropTargetCell(model_, row, column))
        return wxDragNone;
    // Before the drop only a drag of this process tells its unit. A value from elsewhere is let
    // through here, and DropValue checks its unit once the data has arrived.
    if (!DataObjectValue::HasDraggedUnit())
        return wxDragCopy;
    return zkx::DroppedUnitFits(model_, model_.GetRowId(row), DataObjectValue::GetDraggedUnit(), false) ? wxDragCopy
                                                                                                      : wxDragNone;
}

wxDragResult ParameterGrid::DropValue(int x, int y, const DataObjectValue& data)
{
    int unscrolledX = 0;
    int unscrolledY = 0;
    CalcUnscrolledPosition(x, y, &unscrolledX, &unscrolledY);
    const int row = YToRow(unscrolledY);
    const int column = XToCol(unscrolledX);
    const zkx::InverterDocumentCore* document = model_.GetDocument();
    // Checked anew because the drop brings only a position. A cell outside the list or a row with
    // id 0 has no parameter to set.
    if (!document || !model_.IsValidCell(row, column) || model_.GetRowId(row) == 0)
        return wxDragNone;
    const zkx::NativeID id = model_.GetRowId(row);
    // A value of this process was checked during the drag already.
    if (!DataObjectValue::HasDraggedUnit() && !zkx::DroppedUnitFits(model_, id, data.GetUnit(), true)) {
        ShowCopyError(document->Values().FormatParameterError(1, id));
        return wxDragNone;
    }
    // The drop counts as a copy even when setting the value gives an error; the user has then seen
    // the message.
    ShowCopyError(zkx::SetValueFromNumber(model_, id, model_.GetColumn(column).key, data.GetValue()));
    return wxDragCopy;
}

void ParameterGrid::OnExport(wxCommandEvent&)
{
    // The order of these entries matters: the filter index counts them from 0, and index 0, the
    // tab-separated one, is what selects the tab as separator below. The others are written with a
    // comma.
    zkx::WildcardBuilder wildcard;
    wildcard.AddExcelTabCsv();
    wildcard.AddCsv();
    wildcard.AddTxt();
    wxString folder;
    int32_t filter = 0;
    zkx::ReadWindowString(this, "ExportPath", folder);
    zkx::ReadWindowLong(this, "ExportFilter", filter);
    FileChoice choice;
    choice.save = true;
    choice.title = grid_texts::ExportCsvFile.GetText();
    choice.folder = folder;
    choice.wildcard = wildcard.GetWildcard();
    // A remembered filter may no longer fit the list. With three entries 2 is kept, while 3 or -1
    // falls back to 0.
    int filterIndex = filter >= 0 && filter < wildcard.GetCount() ? filter : 0;
    const wxString path = CurrentFrameDialogs().ChooseFileAndFilter(this, choice, filterIndex);
    // An empty path means that the dialog was cancelled, so the remembered folder and filter stay
    // as they were.
    if (path.empty())
        return;
    // Remembered before the export runs, so the folder is kept even if the file cannot be written.
    zkx::WriteWindowString(this, "ExportPath", wxFileName(path).GetPath());
    zkx::WriteWindowLong(this, "ExportFilter", filterIndex);
    const zkx::ParameterGridExportResult result =
        zkx::ExportParameterGrid(model_, path.ToStdWstring(), filterIndex == 0 ? L"\t" : L",");
    if (!result.written)
        ShowCopyError(zkx::ExportErrorText(path.ToStdWstring(), result));
}
