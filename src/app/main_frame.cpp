#include "app/main_frame.h"

#include "app/panes/main_panel_connect.h"
#include "app/panes/main_panel_console.h"
#include "app/panes/schematic_main_panel.h"
#include "app/panes/task_bar_panel.h"
#include "documents/ui/inverter_document.h"
#include "zk/app/app_services.h"
#include "zk/app/version_text.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/about_dialog.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/controls/status_bar.h"
#include "zkx/widgets/command_event.h"
#include "zkx/widgets/refresh_timer_ctrl.h"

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

void AppendItem(wxMenu* menu, int id, const zkx::ResText& text, const zkx::ResText& help)
{
    menu->Append(id, wxString(text.GetText()), wxString(help.GetText()));
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(MainFrame, zkx::DocFrame);

using CommandEventFunction = void (wxEvtHandler::*)(zkxCommandEvent&);

wxBEGIN_EVENT_TABLE(MainFrame, zkx::DocFrame)
    EVT_MENU(wxID_ABOUT, MainFrame::OnAbout)
    EVT_MENU(app::menu_id::kConnect, MainFrame::OnConnect)
    EVT_MENU(app::menu_id::kDisconnectTool, MainFrame::OnDisconnectTool)
    EVT_MENU(app::menu_id::kDisconnect, MainFrame::OnDisconnect)
    EVT_MENU(app::menu_id::kActualValues, MainFrame::OnActualValues)
    EVT_MENU(app::menu_id::kControl, MainFrame::OnControl)
    EVT_MENU(app::menu_id::kParameter, MainFrame::OnParameter)
    EVT_MENU(app::menu_id::kDeviceInfo, MainFrame::OnDeviceInfo)
    EVT_MENU(app::menu_id::kErrorState, MainFrame::OnErrorState)
    EVT_MENU(app::menu_id::kOscilloscope, MainFrame::OnOscilloscope)
    EVT_MENU(app::menu_id::kInternalOscilloscope, MainFrame::OnInternalOscilloscope)
    EVT_MENU(app::menu_id::kDeveloper, MainFrame::OnDeveloper)
    EVT_MENU(app::menu_id::kDeviceUtilization, MainFrame::OnDeviceUtilization)
    EVT_MENU(app::menu_id::kMultiPump, MainFrame::OnMultiPump)
    EVT_MENU(app::menu_id::kParaAdmin, MainFrame::OnParameterAdministration)
    EVT_MENU(app::menu_id::kMmiAdmin, MainFrame::OnMmiAdministration)
    EVT_MENU(app::menu_id::kCheckDeviceTexts, MainFrame::OnCheckDeviceTexts)
    EVT_MENU(app::menu_id::kFirmwareUpdate, MainFrame::OnFirmwareUpdate)
    EVT_MENU(app::menu_id::kTftpFirmwareUpdate, MainFrame::OnTftpFirmwareUpdate)
    EVT_MENU(app::menu_id::kLanguageDownload, MainFrame::OnLanguageDownload)
    EVT_MENU(app::menu_id::kReset, MainFrame::OnReset)
    EVT_MENU(app::menu_id::kAccessLevel, MainFrame::OnAccessLevel)
    EVT_MENU(app::menu_id::kProfinetName, MainFrame::OnProfinetName)
    EVT_MENU(app::menu_id::kBluetoothName, MainFrame::OnBluetoothName)
    EVT_MENU(app::menu_id::kDeleteErrorHistory, MainFrame::OnDeleteErrorHistory)
    EVT_MENU(app::menu_id::kResetEthernetIp, MainFrame::OnResetEthernetIp)
    EVT_MENU(app::menu_id::kFactorySettings, MainFrame::OnFactorySettings)
    EVT_UPDATE_UI(app::menu_id::kFactorySettings, MainFrame::OnUpdateFactorySettings)
    EVT_UPDATE_UI(app::menu_id::kReset, MainFrame::OnUpdateReset)
    EVT_UPDATE_UI(MainFrame::kSaveParameterXmlAllId, MainFrame::OnUpdateNeedsDocument)
    EVT_UPDATE_UI(MainFrame::kSaveParameterXmlId, MainFrame::OnUpdateNeedsDocument)
    EVT_UPDATE_UI(app::menu_id::kCheckDeviceTexts, MainFrame::OnUpdateNeedsDocument)
    EVT_TIMER(MainFrame::kTimerId, MainFrame::OnTimer)
    EVT_MENU(MainFrame::kReadCommandId, MainFrame::OnRead)
    EVT_MENU(app::menu_id::kLanguage, MainFrame::OnLanguage)
    EVT_MENU(app::menu_id::kCloseAll, MainFrame::OnCloseAll)
    EVT_MENU(MainFrame::kPaybackId, MainFrame::OnPayback)
    EVT_MENU_RANGE(MainFrame::kFirstIgnoredId, MainFrame::kLastIgnoredId, MainFrame::OnIgnoredCommand)
    EVT_MENU_RANGE(MainFrame::kFirstIgnoredToolId, MainFrame::kLastIgnoredToolId, MainFrame::OnIgnoredCommand)
    EVT_MENU(app::menu_id::kCommissioning, MainFrame::OnSelfCommissioning)
    EVT_MENU(app::menu_id::kCloseDevice, MainFrame::OnCloseDocument)
    EVT_MENU(app::menu_id::kDownload, MainFrame::OnDownload)
    EVT_MENU(app::menu_id::kWrite, MainFrame::OnWrite)
    EVT_MENU(app::menu_id::kAutoWrite, MainFrame::OnAutoWriteMenu)
    EVT_MENU(app::menu_id::kSaveMotorData, MainFrame::OnSaveMotorFile)
    EVT_MENU(app::menu_id::kSaveParaUpdate, MainFrame::OnSaveDownloadFile)
    EVT_MENU(app::menu_id::kFileDownload, MainFrame::OnDownloadFromFile)
    EVT_MENU(app::menu_id::kSaveEthercatFile, MainFrame::OnSaveEtherCatFile)
    EVT_MENU(MainFrame::kSaveParameterXmlId, MainFrame::OnSaveParameterXml)
    EVT_MENU(MainFrame::kSaveParameterXmlAllId, MainFrame::OnSaveParameterXmlAll)
    EVT_MENU(MainFrame::kDecodeFileId, MainFrame::OnDecodeFile)
    EVT_MENU(app::menu_id::kImportParameter, MainFrame::OnImportParameters)
    EVT_COMMAND(MainFrame::kRefreshTimerId, zkxEVT_REFRESH_TIMER, MainFrame::OnRefreshTimer)
    EVT_CHECKBOX(MainFrame::kAutoWriteCheckBoxId, MainFrame::OnAutoWriteCheckbox)
    EVT_COMMAND(MainFrame::kDocumentEventId, wxEVT_COMMAND_ENTER, MainFrame::OnDocumentEvent)
    EVT_SIZE(MainFrame::OnSize)
    wx__DECLARE_EVT1(zkxEVT_COMMAND, wxID_ANY, wxEVENT_HANDLER_CAST(CommandEventFunction, MainFrame::OnCommandEvent))
wxEND_EVENT_TABLE()

MainFrame::MainFrame() : auiManager_(nullptr, kAuiFlags), timer_(this, kTimerId) {}

MainFrame::MainFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title)
    : DocFrame(manager, parent, id, title, wxDefaultPosition, wxSize(kWidth, kHeight), wxDEFAULT_FRAME_STYLE,
               "frame"),
      auiManager_(this, kAuiFlags), timer_(this, kTimerId)
{
    programWidth_ = kWidth;
    SetTitle(WindowTitle());
    zkx::SetAppIcon(this);
    CreateMenuBar();
    UpdateMenus();
    RestoreMainFrameState(*this);
    timer_.Start(kTimerMilliseconds);
    SetMinSize(wxSize(kMinimumWidth, kMinimumHeight));
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
}

MainFrame::~MainFrame()
{
    timer_.Stop();
    if (GetHandle())
        SaveMainFrameState(*this);
    if (wxDocManager* manager = GetDocumentManager(); manager && recentFilesMenu_)
        manager->FileHistoryRemoveMenu(recentFilesMenu_);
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
    file->AppendSubMenu(recentFilesMenu_, wxString(texts::FileFile.GetText()))->SetId(kRecentFilesId);
    if (wxDocManager* manager = GetDocumentManager()) {
        manager->FileHistoryUseMenu(recentFilesMenu_);
        manager->FileHistoryAddFilesToMenu(recentFilesMenu_);
    }
    file->AppendSeparator();
    AppendItem(file, wxID_EXIT, texts::FileExit, texts::HelpFileExit);
    menuBar->Append(file, wxString(texts::File.GetText()));

    AppendFixedMenus(menuBar);
    SetMenuBar(menuBar);
}

wxString MainFrame::WindowTitle()
{
    return wxString(zk::CurrentAppServices().GetDisplayName()) + " " + wxString(zk::FileVersionText());
}

InverterDocument* MainFrame::GetInverterDocument() const
{
    return dynamic_cast<InverterDocument*>(GetDocument());
}

void MainFrame::InstallPane(MainPanel* pane, const wxString& paneName, std::optional<WindowKey> key)
{
    currentPane_ = pane;
    currentPaneKey_ = pane ? key : std::nullopt;
    if (pane) {
        auiManager_.AddPane(pane->GetHostWindow(), wxAuiPaneInfo().Name(paneName).CenterPane());
        pane->Show();
    }
    auiManager_.Update();
    UpdateMenus();
    Refresh();
}

void MainFrame::CreateDocumentPane(WindowKey key, const wxString& paneName, int group)
{
    RemovePane();
    WindowRequest request;
    request.group = group;
    InstallMadePane(key, paneName, request);
}

void MainFrame::InstallMadePane(WindowKey key, const wxString& paneName, WindowRequest request)
{
    request.document = GetInverterDocument();
    request.parent = this;
    InstallPane(CurrentWindowMakers().MakePane(key, request), paneName, key);
}

void MainFrame::RemovePane()
{
    HideOscilloscopeMenu();
    HideInternalOscilloscopeMenu();
    HideParameterMenu();
    if (currentPane_) {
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
    DestroyToolBar();
    HideSelectionMenu();
    HideAdministrationMenu();
    if (auto* statusBar = dynamic_cast<zkx::StatusBar*>(GetStatusBar())) {
        statusBar->RemoveFieldControl(kProgressGaugeId);
        statusBar->RemoveFieldControl(kManualFieldId);
    }
    InstallPane(new SchematicMainPanel(kWelcomeLayout, nullptr, this), "Schematic");
}

void MainFrame::CreateEmptySchematicPane()
{
    RemovePane();
    InstallPane(new SchematicMainPanel(std::wstring(), nullptr, this), "Schematic");
}

void MainFrame::CreateCockpitPane()
{
    RemovePane();
    InverterDocument* document = GetInverterDocument();
    const std::wstring file = document ? document->Core().GetSchematicFile() : std::wstring();
    InstallPane(new SchematicMainPanel(file, document, this), "Schematic");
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

void MainFrame::CreateParameterPane(int group)
{
    CreateDocumentPane(WindowKey::ParameterMainPanel, "Parameter", group);
    if (TaskBarPanel* taskBar = taskBar_.GetPanel())
        taskBar->ExpandParameterGroup();
    ShowParameterMenu();
}

void MainFrame::CreateActualValuesPane()
{
    CreateDocumentPane(WindowKey::ActualValuesMainPanel, "ActualValues");
}

void MainFrame::CreateErrorStatePane()
{
    CreateDocumentPane(WindowKey::ErrorStateMainPanel, "ErrorState");
}

void MainFrame::CreateControlPane()
{
    CreateDocumentPane(WindowKey::ControlMainPanel, "Control");
}

void MainFrame::CreateDeveloperPane()
{
    CreateDocumentPane(WindowKey::DeveloperMainPanel, "Developer");
}

void MainFrame::CreateSimulationPane()
{
    CreateDocumentPane(WindowKey::SimulationMainPanel, "Simulation");
}

void MainFrame::CreateDeviceUtilizationPane()
{
    CreateDocumentPane(WindowKey::DeviceUtilizationMainPanel, "DeviceUtilization");
}

void MainFrame::CreateMultiPumpPane()
{
    CreateDocumentPane(WindowKey::MultiPumpMainPanel, "MultiPump");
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
        return;
    }
    if (HasDocument()) {
        closingDocument_ = true;
        wxDocManager* manager = GetDocumentManager();
        const bool closed = !manager || manager->CloseDocument(GetDocument(), !event.CanVeto());
        closingDocument_ = false;
        if (!closed && !destroyAfterClose_) {
            event.Veto();
            return;
        }
    }
    // The frame lives on until the next idle time, its document already
    // gone: no tick may reach for it.
    timer_.Stop();
    Destroy();
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    zkx::AboutDialog dialog(this, wxString(), "frame");
    dialog.ShowModal();
}

zkx::DocFrame* CreateMainFrame(wxDocManager* manager)
{
    if (zkx::DocFrame* frame = zkx::DocFrame::FindFrameWithoutDocument())
        return frame;
    auto* frame = new MainFrame(manager, nullptr, wxID_ANY, zk::CurrentAppServices().GetDisplayName());
    frame->Cascade();
    return frame;
}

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

void RestoreMainFrameState(MainFrame& frame)
{
    zkx::RestoreWindowState(&frame);
    wxMenuBar* menuBar = frame.GetMenuBar();
    for (const auto& [key, id] : {std::pair{kSideBarKey, MainFrame::kSideBarMenuId},
                                  std::pair{kTaskBarKey, MainFrame::kTaskBarMenuId}}) {
        bool shown = true;
        zkx::ReadWindowBool(&frame, key, shown);
        if (wxMenuItem* item = menuBar ? menuBar->FindItem(id) : nullptr; item && item->IsCheckable())
            item->Check(shown);
    }
}
