#pragma once

#include "app/bar_dock.h"
#include "app/batch_jobs.h"
#include "app/model/document_facts.h"
#include "app/model/main_menu_model.h"
#include "app/model/tool_list.h"
#include "app/side_bar_controller.h"
#include "app/task_bar_controller.h"
#include "documents/ui/window_makers.h"
#include "model/native_id.h"
#include "zkx/docview/doc_frame.h"

#include <wx/aui/framemanager.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class InverterDocument;
class MainPanel;
class wxCheckBox;
class wxMenu;
class wxMouseEvent;
class wxTextCtrl;
class wxUpdateUIEvent;
class zkxCommandEvent;
namespace zkx {
class InverterDocumentCore;
enum class PortFamily : int;
}
namespace app {
enum class CommandPane;
}

// The program's main window: one document at a time, shown in one pane in
// the centre of the docking manager, with the welcome layout while there
// is none. Menus and bars grow with the document's subsystems.
class MainFrame : public zkx::DocFrame {
public:
    static constexpr int kTimerId = 8183;
    static constexpr int kTimerMilliseconds = 1000;
    static constexpr long kAuiFlags = 201;
    static constexpr int kRecentFilesId = 8052;
    static constexpr int kSideBarMenuId = 8075;
    static constexpr int kTaskBarMenuId = 8076;

    // Members only, no window (creation by class name).
    MainFrame();
    // The title is replaced by the display name and the file version.
    MainFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title);
    ~MainFrame() override;

    void OnInternalIdle() override;

    // Each replaces the current pane, leaving exactly one in the centre.
    void CreateEmptySchematicPane();
    void CreateCockpitPane();
    void CreateConnectPane();
    void CreateLogPane();
    void CreateParameterPane(int group);
    void CreateActualValuesPane();
    void CreateErrorStatePane();
    void CreateControlPane();
    void CreateDeveloperPane();
    void CreateSimulationPane();
    void CreateDeviceUtilizationPane();
    void CreateMultiPumpPane();
    // The current pane leaves its document and goes; the caller updates
    // the docking manager.
    void RemovePane();
    void ShowWelcome();

    MainPanel* GetCurrentPane() const { return currentPane_; }
    wxMenu* GetRecentFilesMenu() const { return recentFilesMenu_; }
    wxAuiManager& GetAuiManager() { return auiManager_; }
    const wxTimer& GetTimer() const { return timer_; }
    bool IsFirstIdle() const { return firstIdle_; }

private:
    void CreateMenuBar();
    InverterDocument* GetInverterDocument() const;
    // Common steps of every pane: the old one goes, the new one docks in
    // the centre under its pane name and is shown; the key tells a made
    // pane. No pane (none was made) leaves the centre empty.
    void InstallPane(MainPanel* pane, const wxString& paneName, std::optional<WindowKey> key = std::nullopt);
    // The key's pane of the document, in place of the current one.
    void CreateDocumentPane(WindowKey key, const wxString& paneName, int group = 0);
    void InstallMadePane(WindowKey key, const wxString& paneName, WindowRequest request);
    void OnClose(wxCloseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnAbout(wxCommandEvent& event);

    bool firstIdle_ = true;
    bool closingDocument_ = false;
    // A close that could not be vetoed arrived while the document was
    // asked to close: the frame goes once that question has returned.
    bool destroyAfterClose_ = false;
    wxMenu* recentFilesMenu_ = nullptr;
    MainPanel* currentPane_ = nullptr;
    std::optional<WindowKey> currentPaneKey_;
    wxAuiManager auiManager_;
    std::int32_t lastDocumentState_ = 0;
    wxTimer timer_;

    // Following the document: states, status bar, timers, rebuilds.
public:
    static constexpr int kRefreshTimerId = 8180;
    static constexpr int kAutoWriteCheckBoxId = 8181;
    static constexpr int kDocumentEventId = 8182;
    static constexpr int kReadCommandId = 6003;
    // Brings panes, status bar and AutoWrite in line with the document;
    // each state's reaction runs once per change.
    void UpdateFromDocument();
    // Without a document the frame may close itself (base behaviour).
    void SetDocument(zkx::Document* document) override;
    // The set-up of a ready document: listeners, status fields, bars, first pane.
    void ShowDocumentPanes();
    // A new main window takes this one's place, document and view; this one closes.
    void RecreateFrame(bool raise);
    void ShowAccessLevelField();
    std::int32_t GetLastDocumentState() const { return lastDocumentState_; }
    const wxString& GetTaskText() const { return taskText_; }
    // The program's title without a document: display name and version.
    static wxString WindowTitle();
private:
    InverterDocument* GetDeviceDocument() const;
    bool HasReadyDeviceDocument() const;
    // E122, then the document closes.
    void ReportUnloadableDocument();
    bool TryBefore(wxEvent& event) override;
    void BindDoubleClickOnce(wxTextCtrl* field, wxWeakRef<wxTextCtrl>& bound,
                             void (MainFrame::*handler)(wxMouseEvent&));
    void OnRefreshTimer(wxCommandEvent& event);
    void OnAutoWriteCheckbox(wxCommandEvent& event);
    void OnDocumentEvent(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnManualFieldDoubleClick(wxMouseEvent& event);
    void OnAccessLevelFieldDoubleClick(wxMouseEvent& event);
    void OnRead(wxCommandEvent& event);
    wxWeakRef<wxTextCtrl> boundManualField_;
    wxWeakRef<wxTextCtrl> boundAccessLevelField_;
    // The tests reach the members the bars and commands set.
    friend struct MainFrameTestAccess;
    friend struct TaskBarFrameTestAccess;

    // Menus: items and pane menus follow the document and the pane.
public:
    void UpdateMenus();
    // The connection-dependent commands only; also run every second.
    void UpdateDeviceCommands();
    void ShowSelectionMenu();
    void HideSelectionMenu();
    void ShowAdministrationMenu();
    void HideAdministrationMenu();
    void ShowOscilloscopeMenu();
    void HideOscilloscopeMenu();
    void ShowInternalOscilloscopeMenu();
    void HideInternalOscilloscopeMenu();
    void ShowParameterMenu();
    void HideParameterMenu();
    // What the menu and tool-bar rules ask of the window itself.
    app::WindowFacts GetWindowFacts() const;
    // The developer's tool list, read at level 5 when the menu bar is built.
    const std::vector<app::ToolLine>& GetToolList() const { return toolList_; }
    // Reads "tools.csv" of the developer folder; bad lines are shown and left out.
    std::vector<app::ToolLine> CreateToolsMenu();
    void RunTool(const wxString& command, bool wait);
private:
    // Device, Extra with the developer's tools, Window, and Help with the
    // manuals, after the File menu.
    void AppendFixedMenus(wxMenuBar* menuBar);
    void ApplyMenuActions(const std::vector<app::MenuAction>& actions);
    // The member keeps the menu only when it went into the menu bar.
    void InsertBarMenu(wxMenu*& member, wxMenu* menu, const zkx::ResText& anchorTitle, const zkx::ResText& title,
                       bool after);
    void RemoveBarMenu(wxMenu*& member, const zkx::ResText& title);
    // The key's menu into the bar, its handler kept in the holder.
    void InsertPaneMenu(WindowKey key, wxMenu*& member, std::unique_ptr<PaneMenuHandler>& handler,
                        const zkx::ResText& title);
    void OnRunTool(wxCommandEvent& event);
    void OnManual(wxCommandEvent& event);
    wxMenu* selectionMenu_ = nullptr;
    wxMenu* administrationMenu_ = nullptr;
    wxMenu* oscilloscopeMenu_ = nullptr;
    wxMenu* internalOscilloscopeMenu_ = nullptr;
    wxMenu* parameterMenu_ = nullptr;
    // Each pane menu's handler, kept while its menu shows.
    std::unique_ptr<PaneMenuHandler> oscilloscopeMenuHandler_;
    std::unique_ptr<PaneMenuHandler> internalOscilloscopeMenuHandler_;
    std::unique_ptr<PaneMenuHandler> parameterMenuHandler_;
    std::vector<app::ToolLine> toolList_;
    wxArrayString manuals_;

    // Tool bar: built for a ready document, with the AutoWrite box 8181.
public:
    void CreateToolBar();
    void DestroyToolBar();
    // Tool images come from beside this program file instead of the running one.
    void SetToolImageProgramFile(const std::filesystem::path& programFile) { toolImageProgramFile_ = programFile; }
private:
    // A window that still has the width the program gave it grows until its
    // whole tool bar shows, as far as its display allows; one the user has
    // sized keeps its width.
    void WidenToShowToolBar();
    wxCheckBox* autoWriteCheckBox_ = nullptr;
    std::filesystem::path toolImageProgramFile_;
    int programWidth_ = 0;

    // Oscilloscope panes: the first pane of an oscilloscope file, taking the
    // place of the document's oscilloscope tool window. Without a document
    // they leave the current pane.
public:
    void CreateScopePane();
    void CreateInternalScopePane();
    bool IsScopePane() const;
    bool IsInternalScopePane() const;
    // Asks the active document's tool window of that view name to close,
    // without forcing; false without such a window or when it stays.
    bool CloseToolWindow(const wxString& viewName);

    // The side bar and the task bar, each with its window-menu switch; an
    // oscilloscope file always has the task bar, with the scope pane's
    // control panel below the groups.
public:
    SideBarController& GetSideBarController() { return sideBar_; }
    TaskBarController& GetTaskBarController() { return taskBar_; }
    // The current scope pane's control panel into the task bar, when both exist.
    void AttachScopeControlPanel();
    void AttachInternalScopeControlPanel();
private:
    BarDock barDock_{*this, auiManager_};
    SideBarController sideBar_{*this, barDock_};
    TaskBarController taskBar_{*this, barDock_};

    // The batch run and the jobs on drives and files that it and the menus
    // start (batch_jobs.h).
public:
    BatchJobs& GetBatchJobs() { return batchJobs_; }
private:
    BatchJobs batchJobs_{*this};

    // Commands posted as command texts by panes, layouts and bars.
public:
    void OnCommandEvent(zkxCommandEvent& event);

    // Commands without a menu item of their own.
    static constexpr int kPaybackId = 6040;
    static constexpr int kFirstIgnoredId = app::menu_id::kHelpContents;
    static constexpr int kLastIgnoredId = app::menu_id::kHelpIndex;
    static constexpr int kFirstIgnoredToolId = 6041;
    static constexpr int kLastIgnoredToolId = 6043;
    static constexpr int kSaveParameterXmlAllId = 8072;
    static constexpr int kSaveParameterXmlId = 8073;
    static constexpr int kDecodeFileId = 8074;

    // Tool windows of the active document (main_frame_window_commands.cpp):
    // the view of that name comes to the front, restored when iconised; made
    // with a new frame of the type when the document has none. Nothing
    // without a document.
public:
    void OpenToolWindow(const wxString& viewName, int32_t frameType);
    void OpenParameterWindow(const wxString& viewName, int32_t frameType);
    // Closes the active document's windows but its main view, in order,
    // until one refuses.
    void CloseDocumentWindows();
private:
    void CreateCommandPane(app::CommandPane pane, int filterGroup);
    // A modal dialog of the active document over this window, named "frame".
    WindowRequest DialogRequest();
    // Window commands (main_frame_window_commands.cpp).
    void OnLanguage(wxCommandEvent& event);
    void OnCloseAll(wxCommandEvent& event);
    void OnPayback(wxCommandEvent& event);
    void OnIgnoredCommand(wxCommandEvent& event);
    void OnSelfCommissioning(wxCommandEvent& event);
    void OnCloseDocument(wxCommandEvent& event);
    // Writing and downloading values, and the file dialogs
    // (main_frame_file_commands.cpp).
    void OnDownload(wxCommandEvent& event);
    void OnWrite(wxCommandEvent& event);
    void OnAutoWriteMenu(wxCommandEvent& event);
    void OnSaveMotorFile(wxCommandEvent& event);
    void OnSaveDownloadFile(wxCommandEvent& event);
    // A file of one kind made from the document's values: the save dialog of
    // the kind, then the document writes the chosen file.
    void SaveValuesFile(const zkx::ResText& title, const std::wstring& files, const std::wstring& extension,
                        const char* folderKey, bool (zkx::InverterDocumentCore::*write)(const std::wstring&));
    void OnDownloadFromFile(wxCommandEvent& event);
    void OnSaveEtherCatFile(wxCommandEvent& event);
    void OnSaveParameterXml(wxCommandEvent& event);
    void OnSaveParameterXmlAll(wxCommandEvent& event);
    void OnDecodeFile(wxCommandEvent& event);
    void OnImportParameters(wxCommandEvent& event);
    // everything false: parameters and panel data only.
    void SaveParameterXml(bool everything);
    // The port chooser of the family, starting at the last port chosen.
    bool ChooseTargetPort(zkx::PortFamily family, wxString& portString);
    // The chosen path, its folder stored under the key; "" when cancelled.
    wxString ChooseCommandFile(bool save, const wxString& title, const wxString& wildcard, const wxString& folderKey,
                               const wxString& fileName = wxString());
    // The file document goes; a new device document of the chosen port,
    // holding the written values, takes its place in this window.
    void ReplaceByDeviceDocument(InverterDocument& file, const std::vector<zkx::NativeID>& written,
                                 const std::wstring& portString);
public:
private:
    // The last pane command carried out; a rebuilt window replays it.
    wxString taskText_;


    // Device commands: connecting, the task windows, firmware and texts,
    // reset, factory settings, access level and the drive's network dialogs
    // (main_frame_connect.cpp, main_frame_device_commands.cpp).
public:
    // Opens the port's device document; the port is remembered for the next
    // Connect and no port stays in the recent files.
    void OpenDevicePort(const wxString& portString);
    // The Dravik family writes the factory-settings file's values, the
    // others reset the drive's own default set and read it back.
    void ResetFactorySettingsFromFile();
    void ResetFactorySettingsOnDevice();
private:
    void OnConnect(wxCommandEvent& event);
    void OnDisconnect(wxCommandEvent& event);
    void OnDisconnectTool(wxCommandEvent& event);
    // Item 8063 and tool 6002 both show whether the document is offline.
    void SetOffline(bool offline);
    void OnActualValues(wxCommandEvent& event);
    void OnControl(wxCommandEvent& event);
    void OnParameter(wxCommandEvent& event);
    void OnDeviceInfo(wxCommandEvent& event);
    void OnErrorState(wxCommandEvent& event);
    void OnOscilloscope(wxCommandEvent& event);
    void OnInternalOscilloscope(wxCommandEvent& event);
    void OnDeveloper(wxCommandEvent& event);
    void OnDeviceUtilization(wxCommandEvent& event);
    void OnMultiPump(wxCommandEvent& event);
    void OnParameterAdministration(wxCommandEvent& event);
    void OnMmiAdministration(wxCommandEvent& event);
    void OnCheckDeviceTexts(wxCommandEvent& event);
    void OnFirmwareUpdate(wxCommandEvent& event);
    void OnTftpFirmwareUpdate(wxCommandEvent& event);
    void OnLanguageDownload(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnAccessLevel(wxCommandEvent& event);
    void OnProfinetName(wxCommandEvent& event);
    void OnBluetoothName(wxCommandEvent& event);
    void OnDeleteErrorHistory(wxCommandEvent& event);
    void OnResetEthernetIp(wxCommandEvent& event);
    void OnFactorySettings(wxCommandEvent& event);
    void OnUpdateFactorySettings(wxUpdateUIEvent& event);
    void OnUpdateReset(wxUpdateUIEvent& event);
    void OnUpdateNeedsDocument(wxUpdateUIEvent& event);
    // Every other main window first, then this one; with rebuildTemplates each
    // document's templates are made again first (new texts).
    void RecreateEveryMainFrame(bool rebuildTemplates = false);

private:
    wxDECLARE_DYNAMIC_CLASS(MainFrame);
    wxDECLARE_EVENT_TABLE();
};

// The first main window without a document, else a new MainFrame cascaded
// from the others. Never null.
zkx::DocFrame* CreateMainFrame(wxDocManager* manager);

// Geometry and the two bar switches ("WndSideBar", "WndTaskBar"; missing
// counts as shown) under the window's settings group.
void SaveMainFrameState(MainFrame& frame);
void RestoreMainFrameState(MainFrame& frame);
