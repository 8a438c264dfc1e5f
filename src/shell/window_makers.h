#pragma once

// The one place every window of a document is made from: a maker per key,
// set by each window library's adder, so the program and the layers below
// it never name a window's class. Replacing a window sets its key anew.
// GUI thread only.

#include "model/native_id.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

class InverterDocViewFrame;
class InverterDocument;
class MainPanel;
class wxMenu;
class wxView;
class wxWindow;
namespace zkx {
class ScopeData;
}

// One key per window, named after the class that makes it.
enum class WindowKey : int {
    // Tool frames.
    ControlFrame,
    ActualValuesFrame,
    OscilloscopeFrameOnline,
    OscilloscopeFrameOffline,
    InternalOscilloscopeFrameOnline,
    InternalOscilloscopeFrameOffline,
    DeviceInfoFrame,
    ErrorStateFrame,
    DeviceUtilizationFrame,
    MultiPumpFrame,
    DeveloperFrame,
    ParameterFrame,
    // Panes of the main window.
    ParameterMainPanel,
    ErrorStateMainPanel,
    DeviceUtilizationMainPanel,
    MultiPumpMainPanel,
    DeveloperMainPanel,
    OscilloscopeDiagramPanel,
    InternalOscilloscopeDiagramPanel,
    ActualValuesMainPanel,
    ControlMainPanel,
    SimulationMainPanel,
    // Control panels a scope pane docks into the task bar.
    OscilloscopeControlPanelOnline,
    OscilloscopeControlPanelOffline,
    InternalOscilloscopeControlPanelOnline,
    InternalOscilloscopeControlPanelOffline,
    // Menus of panes.
    ParameterMenu,
    OscilloscopeMenu,
    InternalOscilloscopeMenu,
    // Modal dialogs.
    DifferentParameterValuesDialog,
    ParameterDialog,
    SchematicDialog,
    ATBAmortisationDialog,
    SelfCommissioning,
    ProfinetNameDialog,
    BluetoothNameDialog,
    DeleteErrorHistoryDialog,
    EthernetipParameterResetDialog,
    TFTPFirmwareUpdateDialog,
    FirmwareUpdateDialog,
};
inline constexpr std::size_t kWindowKeyCount = static_cast<std::size_t>(WindowKey::FirmwareUpdateDialog) + 1;

// Which table a key's maker belongs to.
enum class WindowKind { kToolFrame, kPane, kTaskBarPanel, kMenu, kDialog };
WindowKind KindOf(WindowKey key);

// Everything a window is made with; each maker reads what its window takes.
struct WindowRequest {
    InverterDocument* document = nullptr;
    wxWindow* parent = nullptr;
    wxView* view = nullptr;
    wxString title;
    wxString name;
    // A parameter frame's mode and the value passed on with it.
    int32_t mode = 0;
    int32_t secondValue = -1;
    // The filter group of a parameter pane or dialog.
    int group = 0;
    // A schematic layout or a firmware file.
    std::wstring path;
    // A firmware file's line count and device kind, as its check found them.
    uint32_t lineCount = 0;
    std::optional<uint8_t> deviceKind;
    wxString portString;
    std::vector<zkx::NativeID> ids;
    // The document's oscilloscope data of a scope pane or control panel.
    zkx::ScopeData* scopeData = nullptr;
};

// A pane's menu. Its command handlers are bound to the owner's top-level
// window while the handler lives; the owner keeps it while its pane shows.
class PaneMenuHandler {
public:
    virtual ~PaneMenuHandler() = default;
    // Fills the menu given, else a new one; the caller owns the menu.
    virtual wxMenu* CreateMenu(wxMenu* menu) = 0;
};

class WindowMakers {
public:
    using FrameMaker = std::function<InverterDocViewFrame*(const WindowRequest&)>;
    using PaneMaker = std::function<MainPanel*(const WindowRequest&)>;
    using TaskBarPanelMaker = std::function<wxWindow*(const WindowRequest&)>;
    using MenuMaker = std::function<std::unique_ptr<PaneMenuHandler>(const WindowRequest&)>;
    // Runs the dialog modally and answers its end code.
    using DialogMaker = std::function<int(const WindowRequest&)>;

    // Replaces the key's maker; the maker's result says its table, which
    // must be the key's (else an internal error, and nothing is set).
    template <class Maker>
    void Set(WindowKey key, Maker maker);
    bool Has(WindowKey key) const;

    // What the key's maker made; nothing (a dialog: wxID_CANCEL) for an unset
    // key, reported as E99998 the first time per key.
    InverterDocViewFrame* MakeFrame(WindowKey key, const WindowRequest& request);
    MainPanel* MakePane(WindowKey key, const WindowRequest& request);
    wxWindow* MakeTaskBarPanel(WindowKey key, const WindowRequest& request);
    std::unique_ptr<PaneMenuHandler> MakeMenu(WindowKey key, const WindowRequest& request);
    int RunDialog(WindowKey key, const WindowRequest& request);

private:
    bool Accepts(WindowKey key, WindowKind kind) const;
    // False for an unset key, which is reported the first time.
    template <class Table>
    bool Found(const Table& table, WindowKey key);

    std::map<WindowKey, FrameMaker> frames_;
    std::map<WindowKey, PaneMaker> panes_;
    std::map<WindowKey, TaskBarPanelMaker> taskBarPanels_;
    std::map<WindowKey, MenuMaker> menus_;
    std::map<WindowKey, DialogMaker> dialogs_;
    std::set<WindowKey> reported_;
};

template <class Maker>
void WindowMakers::Set(WindowKey key, Maker maker)
{
    using Made = std::invoke_result_t<Maker&, const WindowRequest&>;
    if constexpr (std::is_convertible_v<Made, int>) {
        if (Accepts(key, WindowKind::kDialog))
            dialogs_[key] = std::move(maker);
    } else if constexpr (std::is_convertible_v<Made, std::unique_ptr<PaneMenuHandler>>) {
        if (Accepts(key, WindowKind::kMenu))
            menus_[key] = std::move(maker);
    } else if constexpr (std::is_convertible_v<Made, InverterDocViewFrame*>) {
        if (Accepts(key, WindowKind::kToolFrame))
            frames_[key] = std::move(maker);
    } else if constexpr (std::is_convertible_v<Made, MainPanel*>) {
        if (Accepts(key, WindowKind::kPane))
            panes_[key] = std::move(maker);
    } else {
        static_assert(std::is_convertible_v<Made, wxWindow*>, "a maker makes a window or runs a dialog");
        if (Accepts(key, WindowKind::kTaskBarPanel))
            taskBarPanels_[key] = std::move(maker);
    }
}

// The installed makers, else an empty table.
WindowMakers& CurrentWindowMakers();

// Installs makers for its lifetime; the previous ones come back after.
class WindowMakersInstallation {
public:
    explicit WindowMakersInstallation(WindowMakers& makers);
    WindowMakersInstallation(const WindowMakersInstallation&) = delete;
    WindowMakersInstallation& operator=(const WindowMakersInstallation&) = delete;
    ~WindowMakersInstallation();

private:
    WindowMakers* previous_;
};
