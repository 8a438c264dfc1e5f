/*
 * Builds the main window, swaps the one pane in its centre and closes the window together with its
 * document. A pane change takes two steps: RemovePane clears the centre, then InstallPane docks
 * the successor, records it in currentPane_ and currentPaneKey_ and brings docking manager and
 * menus up to date. The constructor makes the menu bar before it restores the saved state, because
 * the bar switches live as check marks on menu items. Closing runs through OnClose, which can be
 * entered again while the document is still asking, and the state is saved in the destructor.
 */
#include "app/main_frame.h"

#include "app/frame_commands.h"
#include "app/main_frame_scope_panes.h"
#include "app/panes/main_panel_connect.h"
#include "app/panes/main_panel_console.h"
#include "app/panes/schematic_main_panel.h"
#include "app/panes/task_bar_panel.h"
#include "shell/inverter_document.h"
#include "zk/app/app_services.h"
#include "zk/app/version_text.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/controls/status_bar.h"
#include "zkx/widgets/command_event.h"

#include <wx/menu.h>

namespace {

namespace texts = zkx::texts::application;

constexpr wchar_t kWelcomeLayout[] = L"schematics/welcome.xml";
constexpr char kSideBarKey[] = "WndSideBar";
constexpr char kTaskBarKey[] = "WndTaskBar";
constexpr int kWidth = 1000;
constexpr int kHeight = 700;
constexpr int kMinimumWidth = 700;
constexpr int kMinimumHeight = 500;
constexpr int kProgressGaugeId = 6044;

// The panes the window makers make for a document, with their pane names.
struct DocumentPane {
    app::CommandPane pane;
    WindowKey key;
    const char* name;
};

// The first row doubles as the fallback of DocumentPaneOf, so the parameter pane has to stay at
// the top.
constexpr DocumentPane kDocumentPanes[] = {
    {app::CommandPane::kParameter, WindowKey::ParameterMainPanel, "Parameter"},
    {app::CommandPane::kActualValues, WindowKey::ActualValuesMainPanel, "ActualValues"},
    {app::CommandPane::kErrorState, WindowKey::ErrorStateMainPanel, "ErrorState"},
    {app::CommandPane::kControl, WindowKey::ControlMainPanel, "Control"},
    {app::CommandPane::kDeveloper, WindowKey::DeveloperMainPanel, "Developer"},
    {app::CommandPane::kSimulation, WindowKey::SimulationMainPanel, "Simulation"},
    {app::CommandPane::kDeviceUtilization, WindowKey::DeviceUtilizationMainPanel, "DeviceUtilization"},
    {app::CommandPane::kMultiPump, WindowKey::MultiPumpMainPanel, "MultiPump"},
};

// A pane without a row gets the first one, so the reference is always valid. CreatePane returns
// for the schematic and scope kinds before it asks, so they never reach this fallback.
const DocumentPane& DocumentPaneOf(app::CommandPane pane)
{
    for (const DocumentPane& made : kDocumentPanes)
        if (made.pane == pane)
            return made;
    return kDocumentPanes[0];
}

void AppendItem(wxMenu* menu, int id, const zkx::ResText& text, const zkx::ResText& help)
{
    menu->Append(id, wxString(text.GetText()), wxString(help.GetText()));
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(MainFrame, zkx::DocFrame);

using CommandEventFunction = void (wxEvtHandler::*)(zkxCommandEvent&);

// The command texts are matched by event type with wxID_ANY, since OnCommandEvent decides by the
// string and not by an id.
wxBEGIN_EVENT_TABLE(MainFrame, zkx::DocFrame)
    EVT_CHECKBOX(MainFrame::kAutoWriteCheckBoxId, MainFrame::OnAutoWriteCheckbox)
    EVT_COMMAND(MainFrame::kDocumentEventId, wxEVT_COMMAND_ENTER, MainFrame::OnDocumentEvent)
    EVT_SIZE(MainFrame::OnSize)
    wx__DECLARE_EVT1(zkxEVT_COMMAND, wxID_ANY, wxEVENT_HANDLER_CAST(CommandEventFunction, MainFrame::OnCommandEvent))
wxEND_EVENT_TABLE()

MainFrame::MainFrame() : auiManager_(nullptr, kAuiFlags) {}

MainFrame::MainFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title)
    : DocFrame(manager, parent, id, title, wxDefaultPosition, wxSize(kWidth, kHeight), wxDEFAULT_FRAME_STYLE,
               "frame"),
      auiManager_(this, kAuiFlags)
{
    toolBar_.SetProgramWidth(kWidth);
    SetTitle(WindowTitle());
    zkx::SetAppIcon(this);
    CreateMenuBar();
    menus_.UpdateMenus();
    // Needs the menu bar: the stored switches are applied to items looked up in it, and an item
    // that is not found is passed over.
    RestoreMainFrameState(*this);
    ticks_.Start();
    SetMinSize(wxSize(kMinimumWidth, kMinimumHeight));
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
    // The device, file and window commands, one row each.
    BindFrameCommands(*this, MakeMainFrameCommands());
}

MainFrame::~MainFrame()
{
    ticks_.Stop();
    // A frame made by the default constructor has no native window, so nothing is stored for it.
    if (GetHandle())
        SaveMainFrameState(*this);
    // The manager keeps a pointer to each menu it was given and writes to it when the history
    // changes. The menu goes with this frame, so it has to be taken off that list first.
    if (wxDocManager* manager = GetDocumentManager(); manager && recentFilesMenu_)
        manager->FileHistoryRemoveMenu(recentFilesMenu_);
    // The docking manager must let go of the frame while the frame still exists.
    auiManager_.UnInit();
}

void MainFrame::CreateMenuBar()
{
    auto* statusBar = new zkx::StatusBar(this);
    SetStatusBar(statusBar);
    statusBar->SetConnectionState(0);

    auto* menuBar = new wxMenuBar;
    auto* file = new wxMenu;
    AppendItem(file, wxID_OPEN, texts::FileOpen, texts::HelpFileOpen);
    file->AppendSeparator();
    AppendItem(file, wxID_CLOSE, texts::FileClose, texts::HelpFileClose);
    AppendItem(file, wxID_SAVE, texts::FileSave, texts::HelpFileSave);
    AppendItem(file, wxID_SAVEAS, texts::FileSaveAs, texts::HelpFileSaveAs);
    file->AppendSeparator();
    recentFilesMenu_ = new wxMenu;
    // AppendSubMenu gives its item a generated id; the fixed one replaces it so that the item can
    // be looked up.
    file->AppendSubMenu(recentFilesMenu_, wxString(texts::FileFile.GetText()))->SetId(kRecentFilesId);
    if (wxDocManager* manager = GetDocumentManager()) {
        // The first call makes the manager update this menu on later changes, the second fills in
        // the files it already knows. With the first alone the menu would start empty.
        manager->FileHistoryUseMenu(recentFilesMenu_);
        manager->FileHistoryAddFilesToMenu(recentFilesMenu_);
    }
    file->AppendSeparator();
    AppendItem(file, wxID_EXIT, texts::FileExit, texts::HelpFileExit);
    menuBar->Append(file, wxString(texts::File.GetText()));

    menus_.AppendFixedMenus(menuBar);
    SetMenuBar(menuBar);
}

wxString MainFrame::WindowTitle()
{
    return wxString(zk::CurrentAppServices().GetDisplayName()) + " " + wxString(zk::FileVersionText());
}

// Null without a document and also for a document of another class, so one test covers both.
InverterDocument* MainFrame::GetInverterDocument() const
{
    return dynamic_cast<InverterDocument*>(GetDocument());
}

// The centre must be clear already: currentPane_ is overwritten here without releasing what it
// pointed to.
void MainFrame::InstallPane(MainPanel* pane, const wxString& paneName, std::optional<WindowKey> key)
{
    currentPane_ = pane;
    // A null pane drops the key as well, so a key is never recorded for an empty centre.
    currentPaneKey_ = pane ? key : std::nullopt;
    if (pane) {
        auiManager_.AddPane(pane->GetHostWindow(), wxAuiPaneInfo().Name(paneName).CenterPane());
        pane->Show();
    }
    // Commits the new pane and also the detaching that RemovePane left open.
    auiManager_.Update();
    menus_.UpdateMenus();
    Refresh();
}

// Sets document and parent itself, so a caller fills in only the rest of the request, such as the
// group. The request is a copy, and the caller's own stays as it was.
void MainFrame::InstallMadePane(WindowKey key, const wxString& paneName, WindowRequest request)
{
    request.document = GetInverterDocument();
    request.parent = this;
    InstallPane(CurrentWindowMakers().MakePane(key, request), paneName, key);
}

// A second call in a row finds no pane and only repeats the menu and task bar steps.
void MainFrame::RemovePane()
{
    menus_.HideOscilloscopeMenu();
    menus_.HideInternalOscilloscopeMenu();
    menus_.HideParameterMenu();
    if (currentPane_) {
        // Detached before it is destroyed, because the docking manager holds plain window pointers
        // and its next Update would otherwise touch a dead window.
        auiManager_.DetachPane(currentPane_->GetHostWindow());
        currentPane_->SetDocument(nullptr);
        currentPane_->Destroy();
        currentPane_ = nullptr;
        currentPaneKey_.reset();
    }
    if (TaskBarPanel* taskBar = taskBar_.GetPanel())
        taskBar->RemoveControlPanel(true);
}

void MainFrame::ShowWelcome()
{
    RemovePane();
    sideBar_.Hide();
    taskBar_.Hide();
    toolBar_.Destroy();
    menus_.HideSelectionMenu();
    menus_.HideAdministrationMenu();
    if (auto* statusBar = dynamic_cast<zkx::StatusBar*>(GetStatusBar())) {
        statusBar->RemoveFieldControl(kProgressGaugeId);
        statusBar->RemoveFieldControl(kManualFieldId);
    }
    // Comes last because it updates the docking manager, which RemovePane above did not do.
    InstallPane(new SchematicMainPanel(kWelcomeLayout, nullptr, this), "Schematic");
}

// The two schematic kinds are built here and get no key, the scope kinds have their own makers,
// and the rest go through the table. For example, kControl with group 3 asks the window makers for
// ControlMainPanel with request.group 3 and docks the result as "Control".
void MainFrame::CreatePane(app::CommandPane pane, int group)
{
    using app::CommandPane;
    switch (pane) {
    case CommandPane::kEmptySchematic:
        RemovePane();
        InstallPane(new SchematicMainPanel(std::wstring(), nullptr, this), "Schematic");
        return;
    case CommandPane::kCockpit: {
        RemovePane();
        InverterDocument* document = GetInverterDocument();
        // Without a document the name stays empty, which gives the same pane as kEmptySchematic.
        const std::wstring file = document ? document->Core().Files().GetSchematicFile() : std::wstring();
        InstallPane(new SchematicMainPanel(file, document, this), "Schematic");
        return;
    }
    case CommandPane::kScope: CreateScopePane(*this); return;
    case CommandPane::kInternalScope: CreateInternalScopePane(*this); return;
    // Listed one by one, without a default, so that compiler switch warnings can point out a new
    // kind. A new kind that ends up here also needs a row in kDocumentPanes, or it would show the
    // parameter pane.
    case CommandPane::kParameter:
    case CommandPane::kActualValues:
    case CommandPane::kErrorState:
    case CommandPane::kControl:
    case CommandPane::kDeveloper:
    case CommandPane::kSimulation:
    case CommandPane::kDeviceUtilization:
    case CommandPane::kMultiPump: break;
    }
    const DocumentPane& made = DocumentPaneOf(pane);
    RemovePane();
    WindowRequest request;
    request.group = group;
    InstallMadePane(made.key, made.name, request);
    if (pane != CommandPane::kParameter)
        return;
    if (TaskBarPanel* taskBar = taskBar_.GetPanel())
        taskBar->ExpandParameterGroup();
    // RemovePane hid this menu, so it can only be shown after the change of panes.
    menus_.ShowParameterMenu();
}

void MainFrame::CreateConnectPane()
{
    RemovePane();
    InstallPane(new MainPanelConnect(GetInverterDocument(), this), "Connect");
}

void MainFrame::CreateLogPane()
{
    RemovePane();
    InstallPane(new MainPanelConsole(nullptr, this), "Log");
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    if (closingDocument_) {
        // A dialog of the running close may close the frame again: the
        // frame must outlive the question that is still open.
        if (event.CanVeto())
            event.Veto();
        else
            destroyAfterClose_ = true;
        // The nested close does nothing further itself; the outer call decides once CloseDocument
        // has returned.
        return;
    }
    if (HasDocument()) {
        closingDocument_ = true;
        wxDocManager* manager = GetDocumentManager();
        // A close that cannot be vetoed is passed on as a forced one, which overrides a refusal by
        // the document. Without a manager the document counts as closed.
        const bool closed = !manager || manager->CloseDocument(GetDocument(), !event.CanVeto());
        closingDocument_ = false;
        // If the user cancels, closed is false and the frame stays. If a close that could not be
        // vetoed came in during the question, destroyAfterClose_ is true and the frame goes in
        // spite of the refusal.
        if (!closed && !destroyAfterClose_) {
            event.Veto();
            return;
        }
    }
    // The frame lives on until the next idle time, its document already
    // gone: no tick may reach for it.
    ticks_.Stop();
    Destroy();
}

// A frame that is reused keeps its position; only a new one is cascaded. wxWidgets disposes of the
// frame after Destroy, so the caller must not delete it.
zkx::DocFrame* CreateMainFrame(wxDocManager* manager)
{
    if (zkx::DocFrame* frame = zkx::DocFrame::FindFrameWithoutDocument())
        return frame;
    auto* frame = new MainFrame(manager, nullptr, wxID_ANY, zk::CurrentAppServices().GetDisplayName());
    frame->Cascade();
    return frame;
}

// The switches are read from the check marks and not from the bars, so this has to run while the
// menu bar still exists, as it does in the destructor.
void SaveMainFrameState(MainFrame& frame)
{
    // Nobody placed the window of an unattended run: what it had is no
    // geometry for the next start.
    const zk::AppServices& services = zk::CurrentAppServices();
    if (services.IsBatchMode() || services.IsQuiet())
        return;
    zkx::SaveWindowState(&frame);
    wxMenuBar* menuBar = frame.GetMenuBar();
    // Without its menu item a switch keeps the stored value.
    for (const auto& [key, id] : {std::pair{kSideBarKey, MainFrame::kSideBarMenuId},
                                  std::pair{kTaskBarKey, MainFrame::kTaskBarMenuId}}) {
        if (wxMenuItem* item = menuBar ? menuBar->FindItem(id) : nullptr; item && item->IsCheckable())
            zkx::WriteWindowBool(&frame, key, item->IsChecked());
    }
}

// Sets only the check marks and creates no bar. Unlike saving, it also runs in batch and quiet
// mode.
void RestoreMainFrameState(MainFrame& frame)
{
    zkx::RestoreWindowState(&frame);
    wxMenuBar* menuBar = frame.GetMenuBar();
    for (const auto& [key, id] : {std::pair{kSideBarKey, MainFrame::kSideBarMenuId},
                                  std::pair{kTaskBarKey, MainFrame::kTaskBarMenuId}}) {
        bool shown = true;
        zkx::ReadWindowBool(&frame, key, shown);
        // The test for a checkable item comes first because wxWidgets asserts when a plain item is
        // checked.
        if (wxMenuItem* item = menuBar ? menuBar->FindItem(id) : nullptr; item && item->IsCheckable())
            item->Check(shown);
    }
}
