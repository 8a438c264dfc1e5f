/*
 * Runs a frame that shows one document's parameters in a grid, where the type number selects the
 * titles, commands, group table and grid view. The constructor makes the menus and an empty grid;
 * the first idle pass adds the toolbar, restores the group and fills the grid. groupValue_ links
 * the group box, the grid and the stored window setting. After a transfer or a notification the
 * group choices are renewed before the grid, because renewing them can change groupValue_, which
 * the grid is then given.
 */
#include "parameters/parameter_frame.h"

#include "documents/program_folders.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "model/document_notification_ids.h"
#include "feature_base/pictures/tool_bitmaps.h"
#include "parameters/model/config_import.h"
#include "parameters/model/parameter_frame_texts.h"
#include "parameters/parameter_grid.h"
#include "shell/transfer/transfer_runners.h"
#include "zk/app/app_services.h"
#include "zk/app/software_errors.h"
#include "zk/message/message_style.h"
#include "zk/platform/program_file.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/wildcard_builder.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/controls/status_bar.h"
#include "zkx/widgets/combo_box.h"
#include "zkx/widgets/menu_helpers.h"

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

namespace app_texts = zkx::texts::application;
namespace frame_texts = zkx::texts::parameter_frame;
namespace notices = zkx::document_notification;
using parameter_frame::EntryKind;
using parameter_frame::FrameType;
using parameter_frame::TransferKind;
using WhatToWrite = zkx::ParameterEditing::WhatToWrite;

// Written by the destructor and read back in RestoreGroupSelection; under another key the stored
// groups would no longer be found.
constexpr char kComboSelectedKey[] = "ComboSelected";
// Holds the folder of the last chosen import file, not the file's own path.
constexpr char kImportPathKey[] = "ImportPath";
constexpr int kSaveId = wxID_SAVE;
constexpr int kSaveAsId = wxID_SAVEAS;
constexpr int kExitId = wxID_EXIT;

bool IsType(int32_t type, FrameType wanted)
{
    // Compared as plain numbers, so a type outside the enum simply matches nothing.
    return type == static_cast<int32_t>(wanted);
}

wxString FileMenuTitleOf(int32_t type)
{
    if (IsType(type, FrameType::kAdministration))
        return frame_texts::FileAdmin.GetText();
    if (IsType(type, FrameType::kMmiAdministration))
        return frame_texts::FileMmiAdmin.GetText();
    // Serves every type other than the two administrations.
    return frame_texts::FileNormal.GetText();
}

wxString TitleOf(int32_t type)
{
    if (IsType(type, FrameType::kAdministration))
        return frame_texts::NameAdmin.GetText();
    if (IsType(type, FrameType::kMmiAdministration))
        return frame_texts::NameMmiAdmin.GetText();
    return frame_texts::NameNormal.GetText();
}

void AddTool(wxToolBar* toolBar, const char* name, const std::filesystem::path& programFile)
{
    AddToToolBar(panels::ToolTableEntry(wxString(name).ToStdWstring()), toolBar, wxITEM_NORMAL, programFile);
}

} // namespace

// The base class receives the document first, since CreateMenuBar already asks GetInverterDocument
// for it; type_ is likewise set before the body runs, because Commands reads it.
ParameterFrame::ParameterFrame(int32_t type, int32_t groupValue, InverterDocument* document, wxView* view,
                               wxWindow* parent, const wxString& title, const wxString& name)
    : InverterDocViewFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_FRAME_STYLE, name),
      menu_(std::make_unique<ParameterMenu>(this, document)), type_(type), groupValue_(groupValue)
{
    CreateMenuBar();
    CreateGrid();
    // Only a default size: RestoreWindowState comes later, so a stored size can replace it.
    SetSize(450, 600);
    if (parameter_frame::IsKnownFrameType(type)) {
        // "frame" is the toolkit's default name; a name the caller chose is kept.
        if (GetName() == "frame")
            SetName(parameter_frame::WindowNameOf(type));
        SetFrameTitle(TitleOf(type));
    }
    zkx::RestoreWindowState(this);

    Bind(wxEVT_MENU, &ParameterFrame::OnExit, this, kExitId);
    Bind(wxEVT_MENU, &ParameterFrame::OnRead, this, kReadId);
    Bind(wxEVT_MENU, &ParameterFrame::OnWrite, this, kWriteId);
    Bind(wxEVT_MENU, &ParameterFrame::OnAutoWriteMenu, this, kAutoWriteItemId);
    Bind(wxEVT_MENU, &ParameterFrame::OnNewEntry, this, kNewEntryId);
    Bind(wxEVT_MENU, &ParameterFrame::OnImport, this, kImportId);
    Bind(wxEVT_COMBOBOX, &ParameterFrame::OnGroupSelected, this, kGroupComboId);
    Bind(wxEVT_CHECKBOX, &ParameterFrame::OnAutoWriteCheckBox, this, kAutoWriteBoxId);
    // Listener messages arrive as this event type under kListenerEventId, with the changed value's
    // id in the event's integer.
    Bind(wxEVT_COMMAND_ENTER, &ParameterFrame::OnDocumentNotification, this, kListenerEventId);
    if (document) {
        // Each id registered here needs its branch in OnDocumentNotification, which ignores ids it
        // doesn't know.
        for (const zkx::NativeID id : {notices::kPanelRecordsRead, notices::kCompareValuesOrDataSet,
                                       notices::kNamesOrParameterSet})
            document->Core().Listeners().AddValueListener(GetListenerHandle(), kListenerEventId, id);
    }
}

// The window settings are written first, while the frame and its children are still whole. The
// grid is then destroyed by hand, ahead of menu_ and the base class, instead of being left to the
// later removal of child windows.
ParameterFrame::~ParameterFrame()
{
    zkx::SaveWindowState(this);
    zkx::WriteWindowLong(this, kComboSelectedKey, groupValue_);
    if (grid_) {
        grid_->Destroy();
        // From here on GetDriveTypeFlagsTarget answers that there is no reply target.
        grid_ = nullptr;
    }
    menu_.reset();
}

zkx::ReplyToken ParameterFrame::GetDriveTypeFlagsTarget() const
{
    return grid_ ? grid_->GetReplyToken() : zkx::kNoReplyTarget;
}

// A port is not yet a link: a document can have a device port while Link().IsConnected() is false.
// Without a document the answer is false.
bool ParameterFrame::HasDevicePort() const
{
    const InverterDocument* document = GetInverterDocument();
    return document && document->Core().Connection().HasDevicePort();
}

// Gathers the type, access level, port and drive family anew at each call. Menus and toolbar keep
// the answer from when they were built, so a later change of access level doesn't alter them by
// itself. Without a document the context keeps its defaults apart from the type.
parameter_frame::FrameCommandSet ParameterFrame::Commands() const
{
    parameter_frame::FrameContext context;
    context.type = static_cast<FrameType>(type_);
    if (const InverterDocument* document = GetInverterDocument()) {
        const zkx::InverterDocumentCore& core = document->Core();
        context.writeLevel = core.Values().GetWriteAccessLevel();
        context.hasDevicePort = core.Connection().HasDevicePort();
        context.family = core.Family().Capabilities();
    }
    return parameter_frame::CommandSetOf(context);
}

// Without a document the frame gets neither a status bar nor a menu bar, which is why other
// methods test both before using them.
void ParameterFrame::CreateMenuBar()
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    auto* statusBar = new zkx::StatusBar(this);
    SetStatusBar(statusBar);
    // The states are 0 for no device port, 1 for a port without a link and 2 for a live link;
    // UpdateFromDocument later switches between 1 and 2.
    if (document->Core().Connection().HasDevicePort())
        statusBar->SetConnectionState(document->Core().Link().IsConnected() ? 2 : 1);
    else
        statusBar->SetConnectionState(0);

    const parameter_frame::FrameCommandSet commands = Commands();
    auto* menuBar = new wxMenuBar;
    if (commands.fileMenu) {
        auto* file = new wxMenu;
        file->Append(kSaveId, app_texts::FileSave.GetText(), app_texts::HelpFileSave.GetText());
        file->Append(kSaveAsId, app_texts::FileSaveAs.GetText(), app_texts::HelpFileSaveAs.GetText());
        file->AppendSeparator();
        if (commands.newAndImport == EntryKind::kParameter) {
            file->Append(kNewEntryId, frame_texts::FileNew.GetText(), frame_texts::HelpFileNew.GetText());
            file->Append(kImportId, frame_texts::FileImportPara.GetText(),
                         frame_texts::HelpFileImportPara.GetText());
        } else if (commands.newAndImport == EntryKind::kMmiEntry) {
            file->Append(kNewEntryId, frame_texts::FileNewMmi.GetText(), frame_texts::HelpFileNewMmi.GetText());
            file->Append(kImportId, frame_texts::FileImportMmi.GetText(), frame_texts::HelpFileImportMmi.GetText());
        }
        // Separators are added whether or not items stand between them. With no new, import or
        // parameter items, three follow each other between Save As and Exit, and
        // RemoveSurplusSeparators tidies them up once the menu is complete.
        file->AppendSeparator();
        if (commands.parameterMenuItems)
            ParameterMenu::AppendItems(file, commands.compare, commands.dataSets);
        file->AppendSeparator();
        file->Append(kExitId, app_texts::FileExitWindow.GetText(), app_texts::HelpFileExitWindow.GetText());
        zkx::RemoveSurplusSeparators(file);
        menuBar->Append(file, FileMenuTitleOf(type_));
    }

    switch (commands.transfer) {
    case TransferKind::kNone:
        break;
    case TransferKind::kMmiData:
    // Both kinds share the ids and the order of the items and differ only in their texts; OnRead
    // and OnWrite tell them apart by the frame type.
    case TransferKind::kDefinitions: {
        const bool mmi = commands.transfer == TransferKind::kMmiData;
        auto* device = new wxMenu;
        device->Append(kWriteId, app_texts::DeviceWrite.GetText(),
                       mmi ? app_texts::HelpDeviceWriteMMI.GetText() : app_texts::HelpDeviceWriteParameter.GetText());
        device->Append(kReadId, mmi ? app_texts::DeviceReadMMI.GetText() : app_texts::DeviceReadParaeter.GetText(),
                       mmi ? app_texts::HelpDeviceReadMMI.GetText() : app_texts::HelpDeviceReadParameter.GetText());
        menuBar->Append(device, app_texts::Device.GetText());
        break;
    }
    case TransferKind::kValues: {
        auto* device = new wxMenu;
        device->Append(kWriteId, app_texts::DeviceWriteValues.GetText(), app_texts::HelpDeviceWrite.GetText());
        device->Append(kReadId, app_texts::DeviceRead.GetText(), app_texts::HelpDeviceRead.GetText());
        // Only this kind of device menu has the check item, so ShowAutoWriteState must look for it
        // before setting it.
        device->AppendCheckItem(kAutoWriteItemId, app_texts::DeviceAutowrite.GetText(),
                                app_texts::HelpDeviceAutowrite.GetText());
        menuBar->Append(device, app_texts::Device.GetText());
        break;
    }
    }

    SetMenuBar(menuBar);
    wxArrayString manuals;
    ListManuals(manuals);
    SetManuals(manuals);
}

// Builds the grid without a document; it gets one later through RefreshGrid or SetDocument. The
// panel is the grid's parent window, and the two sizers let the grid follow the frame's size.
void ParameterFrame::CreateGrid()
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                              "panel");
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    SetSizer(frameSizer);
    grid_ = new ParameterGrid(panel, "panel");
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(grid_, 1, wxEXPAND);
    panel->SetSizer(panelSizer);
}

void ParameterFrame::OnInternalIdle()
{
    // The toolkit's own idle work keeps the update-UI states of the menu
    // items right.
    InverterDocViewFrame::OnInternalIdle();
    if (!firstIdle_)
        return;
    // Cleared before the set-up, so that an idle pass entered from within it can't start it a
    // second time.
    firstIdle_ = false;
    SetUpView();
    // Comes after SetUpView, because the AutoWrite box it sets exists only once the toolbar is
    // built.
    UpdateFromDocument();
}

void ParameterFrame::BuildToolBar()
{
    // The toolbar is taken off the frame before it is destroyed, since CreateToolBar expects a
    // frame without one. The AutoWrite box and the group box are its children and go with it, so
    // both pointers are cleared.
    if (wxToolBar* old = GetToolBar()) {
        SetToolBar(nullptr);
        old->Destroy();
        autoWriteBox_ = nullptr;
        groupCombo_ = nullptr;
    }
    wxToolBar* toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT, wxID_ANY, "toolbar");
    toolBar->SetMargins(5, 0);
    // A program file set in toolImageProgramFile_ takes precedence over the running program as the
    // source of the tool pictures.
    const std::filesystem::path programFile =
        toolImageProgramFile_.empty() ? zk::platform::ProgramFile() : toolImageProgramFile_;
    AddTool(toolBar, "save", programFile);
    toolBar->AddSeparator();
    AddTool(toolBar, "export", programFile);
    toolBar->AddSeparator();
    const parameter_frame::FrameCommandSet commands = Commands();
    // Without a transfer there are no read and write tools, and their separator is left out too.
    if (commands.transfer != TransferKind::kNone) {
        const parameter_frame::TransferToolNames names = parameter_frame::TransferToolNamesOf(commands.transfer);
        AddTool(toolBar, names.write, programFile);
        AddTool(toolBar, names.read, programFile);
        toolBar->AddSeparator();
    }
    groupCombo_ = new zkx::ComboBox();
    groupCombo_->Create(toolBar, kGroupComboId, wxString(), wxString());
    // Fills the box before it is measured below, and sets groupValue_ to -1 if the group isn't
    // among the choices.
    UpdateGroupChoices();
    // Created empty, the box would keep a width too narrow for the group names.
    groupCombo_->SetSize(groupCombo_->GetBestSize());
    toolBar->AddControl(groupCombo_);
    // Without this command autoWriteBox_ stays null, which ShowAutoWriteState allows for.
    if (commands.autoWrite) {
        toolBar->AddSeparator();
        autoWriteBox_ = new wxCheckBox(toolBar, kAutoWriteBoxId, app_texts::ToolAutowrite.GetText() + " ",
                                       wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
        autoWriteBox_->SetToolTip(app_texts::HelpToolAutowrite.GetText());
        toolBar->AddControl(autoWriteBox_);
    }
    // The toolkit lays out added tools only in Realize, so the width is measured after it.
    toolBar->Realize();
    WidenToFit(toolBar);
}

void ParameterFrame::WidenToFit(wxToolBar* toolBar)
{
    // With text labels the tools outgrow the default width on GTK, which hides
    // the group choice and the AutoWrite box past the frame's edge.
    const int needed = std::min(toolBar->GetBestSize().x, wxGetClientDisplayRect().width);
    const wxSize client = GetClientSize();
    // Only ever widens and keeps the height: a toolbar of 700 in a client area of 440 gives 700,
    // or 640 on a display 640 wide, while a client area of 800 stays as it is.
    if (needed > client.x)
        SetClientSize(needed, client.y);
}

// Runs once, from the first idle pass. An unknown type is only shown, with no toolbar and an
// unfilled grid.
void ParameterFrame::SetUpView()
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    if (!parameter_frame::IsKnownFrameType(type_)) {
        Show();
        return;
    }
    if (IsType(type_, FrameType::kSelection)) {
        // The stored group is read, but the selection keeps the one it was given.
        int32_t stored = 0;
        zkx::ReadWindowLong(this, kComboSelectedKey, stored);
    } else {
        // The toolbar comes first, because RestoreGroupSelection selects the stored group in the
        // box made there.
        BuildToolBar();
        RestoreGroupSelection();
    }
    Show();
    // Paints the frame at once, before the grid is filled.
    Update();
    RefreshGrid();
    ShowAutoWriteState();
}

// Lets a stored group replace the given one and then checks it against the choices. If 33 was
// stored but the table no longer has it, SelectValue fails, -1 is selected and groupValue_ becomes
// -1. With nothing stored, the present group goes through the same check.
void ParameterFrame::RestoreGroupSelection()
{
    int32_t stored = 0;
    if (zkx::ReadWindowLong(this, kComboSelectedKey, stored))
        groupValue_ = stored;
    if (!groupCombo_)
        return;
    if (!groupCombo_->SelectValue(groupValue_))
        groupCombo_->SelectValue(-1);
    // Read back from the box, so that the filter and the visible choice agree.
    groupValue_ = groupCombo_->GetSelectedValue();
}

// Loads the table of groups that fits the type and selects the current group again. It leaves the
// grid alone, so a caller that wants a changed group to show must call RefreshGrid afterwards. A
// selection frame has no group box and returns early, which keeps the group it was given.
void ParameterFrame::UpdateGroupChoices()
{
    InverterDocument* document = GetInverterDocument();
    if (!document || !groupCombo_)
        return;
    groupCombo_->SetNoSelectionValue(-1);
    const zkx::InverterDocumentCore& core = document->Core();
    // MMI entries have a group table of their own; the other types share the filter groups, with a
    // flag that is set for administration only.
    if (IsType(type_, FrameType::kMmiAdministration))
        groupCombo_->SetValueTable(core.Ids().GetMmiGroupTable());
    else
        groupCombo_->SetValueTable(core.Ids().GetFilterGroupTable(IsType(type_, FrameType::kAdministration), false));
    // The new table may lack the group shown so far; then the choice falls back to -1.
    if (!groupCombo_->SelectValue(groupValue_))
        groupCombo_->SelectValue(-1);
    groupValue_ = groupCombo_->GetSelectedValue();
}

// Has the grid show the view of the frame's type, filtered by groupValue_. An unknown type can
// still get here through a notification, although SetUpView returns early for it.
void ParameterFrame::RefreshGrid()
{
    InverterDocument* document = GetInverterDocument();
    if (!document || !grid_)
        return;
    switch (type_) {
    case static_cast<int32_t>(FrameType::kValues):
        grid_->ShowValues(document, groupValue_);
        break;
    case static_cast<int32_t>(FrameType::kAdministration):
        grid_->ShowAdministration(document, groupValue_);
        break;
    case static_cast<int32_t>(FrameType::kSelection):
        grid_->ShowSelection(document, groupValue_);
        break;
    case static_cast<int32_t>(FrameType::kMmiAdministration):
        grid_->ShowMmiAdministration(document, groupValue_);
        break;
    default:
        // Refreshes come often; one report per type is enough.
        zk::ReportUnexpectedCase(type_, "parameterframe", __LINE__, zk::ReportRepeat::kOncePerCause);
        break;
    }
}

// Copies the document's AutoWrite state to the box and the menu item, of which a frame may have
// both, one or neither.
void ParameterFrame::ShowAutoWriteState()
{
    InverterDocument* document = GetInverterDocument();
    if (!document || !document->Core().Connection().HasDevicePort())
        return;
    const bool on = document->Core().IsAutoWrite();
    // SetValue sends no check box event, so showing the state doesn't run SetAutoWrite and start a
    // write.
    if (autoWriteBox_)
        autoWriteBox_->SetValue(on);
    // The toolkit's Check expects an existing item, hence the search first.
    if (wxMenuBar* menuBar = GetMenuBar(); menuBar && menuBar->FindItem(kAutoWriteItemId))
        menuBar->Check(kAutoWriteItemId, on);
}

// Brings the connection display and the commands in line with the link. A document without a
// device port keeps the state 0 that CreateMenuBar gave it.
void ParameterFrame::UpdateFromDocument()
{
    InverterDocument* document = GetInverterDocument();
    if (!document || !document->Core().Connection().HasDevicePort())
        return;
    const bool connected = document->Core().Link().IsConnected();
    if (auto* statusBar = dynamic_cast<zkx::StatusBar*>(GetStatusBar()))
        statusBar->SetConnectionState(connected ? 2 : 1);
    // Reading and writing need a live link, so both commands follow it.
    zkx::EnableCommand(this, kReadId, connected);
    zkx::EnableCommand(this, kWriteId, connected);
    ShowAutoWriteState();
}

void ParameterFrame::SetDocument(wxDocument* document)
{
    // The base class takes the document over first, since the lines below fetch it through
    // GetInverterDocument.
    InverterDocViewFrame::SetDocument(document);
    if (grid_)
        grid_->AttachDocument(GetInverterDocument());
    if (menu_)
        menu_->SetDocument(GetInverterDocument());
}

void ParameterFrame::OnExit(wxCommandEvent&)
{
    // Without force, so a close handler can still refuse.
    Close(false);
}

void ParameterFrame::OnRead(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    zkx::InverterDocumentCore* core = &document->Core();
    // The MMI type is tested before the drive family, whose capability only chooses between the
    // two parameter dialogs.
    if (IsType(type_, FrameType::kMmiAdministration))
        RunReadMMIDataDialog(this, core);
    else if (core->Family().Capabilities().readsParameterList)
        RunReadParameterListDialog(this, core);
    else
        RunReadParametersDialog(this, core);
    // Done however the dialog ended, as its result isn't looked at. The groups come before the
    // grid, which is filled with the group they leave selected.
    UpdateGroupChoices();
    RefreshGrid();
    UpdateFromDocument();
}

void ParameterFrame::OnWrite(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    // Holds for the types not named below, such as the values view; the two administrations
    // replace it with their own kind of data.
    WhatToWrite what = WhatToWrite::kModifiedDataSetsOrAll;
    if (IsType(type_, FrameType::kMmiAdministration))
        what = WhatToWrite::kModifiedMmiOrAll;
    else if (IsType(type_, FrameType::kAdministration))
        what = WhatToWrite::kModifiedParametersOrAll;
    document->Core().Editing().WriteParameters(static_cast<wxWindow*>(this), what, 0);
}

void ParameterFrame::OnAutoWriteMenu(wxCommandEvent& event)
{
    // Without a device port the menu command changes nothing.
    if (HasDevicePort())
        SetAutoWrite(event.IsChecked());
}

void ParameterFrame::OnAutoWriteCheckBox(wxCommandEvent& event)
{
    SetAutoWrite(event.IsChecked());
}

// Serves both the menu item and the check box. The flag is set before the write starts; switching
// on sends the data sets modified so far, while switching off sends nothing.
void ParameterFrame::SetAutoWrite(bool on)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    document->Core().SetAutoWrite(on);
    if (on)
        document->Core().Editing().WriteParameters(static_cast<wxWindow*>(this), WhatToWrite::kModifiedDataSets, 0);
}

void ParameterFrame::OnGroupSelected(wxCommandEvent&)
{
    if (!groupCombo_)
        return;
    groupValue_ = groupCombo_->GetSelectedValue();
    // Only the filter changes here, so the grid's view isn't set up again as in RefreshGrid. The
    // new group is stored when the frame is destroyed.
    if (grid_)
        grid_->SetGroupFilter(groupValue_);
}

void ParameterFrame::ShowError(const wxString& text)
{
    zk::ShowMessageBox(static_cast<wxWindow*>(this), text.ToStdWstring(), nullptr, zk::message_style::kError);
}

void ParameterFrame::OnNewEntry(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    wxTextEntryDialog dialog(this, zkx::texts::text_entry_dlg::Message.GetText(),
                             zkx::texts::text_entry_dlg::Title.GetText(), wxString());
    // A cancelled dialog leaves the document untouched.
    if (CurrentFrameDialogs().RunModal(dialog) != wxID_OK)
        return;
    zkx::InverterDocumentCore& core = document->Core();
    const bool mmi = IsType(type_, FrameType::kMmiAdministration);
    const EntryKind kind = mmi ? EntryKind::kMmiEntry : EntryKind::kParameter;
    // The permitted range depends on the kind of entry and the drive family. number.index is used
    // only after both checks below have passed.
    const parameter_frame::NewEntryNumber number =
        parameter_frame::ReadNewEntryNumber(dialog.GetValue().ToStdWstring(), kind, core.Family().Capabilities());
    if (number.check == parameter_frame::NewEntryCheck::kNotANumber) {
        ShowError(app_texts::E501.GetText());
        return;
    }
    if (number.check == parameter_frame::NewEntryCheck::kOutsideRange) {
        ShowError(app_texts::E503.GetText());
        return;
    }
    const zkx::NativeID id =
        core.Editing().CreateParameterFromTable(mmi ? zkx::kMmiGroup : zkx::kParameterGroup, number.index, false);
    // An id of 0 means that no entry was created.
    if (id == 0) {
        ShowError(app_texts::E502.GetText());
        return;
    }
    // Adds the one row and leaves the rest of the grid standing.
    if (grid_)
        grid_->AddParameterRow(id);
}

void ParameterFrame::OnImport(wxCommandEvent&)
{
    // Types other than administration get the MMI texts and filter; the objects actually imported
    // are decided in ImportConfigFile from the type.
    const bool parameters = IsType(type_, FrameType::kAdministration);
    zkx::WildcardBuilder wildcard;
    wildcard.Add(parameters ? frame_texts::ParaCsvFilter.GetText() : frame_texts::MmiCsvFilter.GetText(), "csv", 0);
    FileChoice choice;
    choice.title = parameters ? frame_texts::ImportParaTitle.GetText() : frame_texts::ImportMmiTitle.GetText();
    zkx::ReadWindowString(this, kImportPathKey, choice.folder);
    choice.wildcard = wildcard.GetWildcard();
    const wxString path = CurrentFrameDialogs().ChooseFile(this, choice);
    if (path.empty())
        return;
    // Stored before the import, so the folder is remembered even if the file can't be imported.
    zkx::WriteWindowString(this, kImportPathKey, wxFileName(path).GetPath());
    ImportConfigFile(path);
    // Follows the import whatever its outcome, since imported entries may bring new groups.
    UpdateGroupChoices();
}

void ParameterFrame::ImportConfigFile(const wxString& path)
{
    InverterDocument* document = GetInverterDocument();
    const uint16_t group = zkx::ImportObjectGroupOf(type_);
    // A group of 0 means that this frame type has nothing to import, and the call ends without a
    // message.
    if (!document || group == 0)
        return;
    const zkx::ConfigImportResult result = zkx::ImportConfigFile(document->Core(), group, path.ToStdWstring());
    // A failed import shows its reason and leaves the grid as it was.
    if (result.status != zkx::ConfigImportStatus::kImported) {
        ShowError(zkx::ConfigImportFailureText(result.status, path.ToStdWstring()));
        return;
    }
    // An import that succeeded can still have a report; it appears in the same error box, and the
    // grid is refreshed afterwards all the same.
    if (!result.report.empty())
        ShowError(result.report);
    RefreshGrid();
}

void ParameterFrame::OnDocumentNotification(wxCommandEvent& event)
{
    if (!GetInverterDocument())
        return;
    const zkx::NativeID id = static_cast<zkx::NativeID>(event.GetInt());
    // Panel records concern the MMI frame alone, while changed compare values or another data set
    // refresh every type. Changed names renew only the group choices and leave the grid's rows
    // alone.
    if ((id == notices::kPanelRecordsRead && IsType(type_, FrameType::kMmiAdministration)) ||
        id == notices::kCompareValuesOrDataSet) {
        UpdateGroupChoices();
        RefreshGrid();
    } else if (id == notices::kNamesOrParameterSet) {
        UpdateGroupChoices();
    }
}
