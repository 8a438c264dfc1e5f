#pragma once

#include "app/bar_dock.h"
#include "app/batch_jobs.h"
#include "app/main_frame_menus.h"
#include "app/main_frame_status_fields.h"
#include "app/main_frame_ticks.h"
#include "app/main_frame_tool_bar.h"
#include "app/model/main_menu_model.h"
#include "app/model/panel_command.h"
#include "app/side_bar_controller.h"
#include "app/task_bar_controller.h"
#include "shell/window_makers.h"
#include "zkx/docview/doc_frame.h"

#include <wx/aui/framemanager.h>

#include <cstdint>
#include <optional>

class InverterDocument;
class MainPanel;
class wxMenu;
class zkxCommandEvent;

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

    // Each replaces the current pane, leaving exactly one in the centre;
    // group is the parameter pane's filter group. The scope panes are the
    // first pane of an oscilloscope file, taking the place of the document's
    // oscilloscope tool window; without a document they leave the current pane.
    void CreatePane(app::CommandPane pane, int group = 0);
    void CreateConnectPane();
    void CreateLogPane();
    // The current pane leaves its document and goes; the caller updates
    // the docking manager.
    void RemovePane();
    void ShowWelcome();

    MainPanel* GetCurrentPane() const { return currentPane_; }
    // The key of a pane the window makers made.
    std::optional<WindowKey> GetCurrentPaneKey() const { return currentPaneKey_; }
    wxMenu* GetRecentFilesMenu() const { return recentFilesMenu_; }
    wxAuiManager& GetAuiManager() { return auiManager_; }
    MainFrameTicks& GetTicks() { return ticks_; }
    bool IsFirstIdle() const { return firstIdle_; }
    InverterDocument* GetInverterDocument() const;
    // The document while it has a drive's port, else null.
    InverterDocument* GetDeviceDocument() const;
    // The key's pane of the document, made with the request, into the centre
    // the caller has cleared.
    void InstallMadePane(WindowKey key, const wxString& paneName, WindowRequest request);

private:
    void CreateMenuBar();
    // Common steps of every pane: the old one goes, the new one docks in
    // the centre under its pane name and is shown; the key tells a made
    // pane. No pane (none was made) leaves the centre empty.
    void InstallPane(MainPanel* pane, const wxString& paneName, std::optional<WindowKey> key = std::nullopt);
    void OnClose(wxCloseEvent& event);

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
    MainFrameTicks ticks_{*this};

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
    std::int32_t GetLastDocumentState() const { return lastDocumentState_; }
    // The program's title without a document: display name and version.
    static wxString WindowTitle();
private:
    bool TryBefore(wxEvent& event) override;
    void OnAutoWriteCheckbox(wxCommandEvent& event);
    void OnDocumentEvent(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    MainFrameStatusFields statusFields_{*this};
    // The tests reach the members the bars and commands set.
    friend struct MainFrameTestAccess;

    // Menus: items and pane menus follow the document and the pane.
public:
    MainFrameMenus& GetMenus() { return menus_; }
private:
    MainFrameMenus menus_{*this};

    // Tool bar: built for a ready document, with the AutoWrite box 8181.
public:
    MainFrameToolBar& GetMainToolBar() { return toolBar_; }
private:
    MainFrameToolBar toolBar_{*this};

    // The side bar and the task bar, each with its window-menu switch; an
    // oscilloscope file always has the task bar, with the scope pane's
    // control panel below the groups.
public:
    SideBarController& GetSideBarController() { return sideBar_; }
    TaskBarController& GetTaskBarController() { return taskBar_; }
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
