// Start to the first idle of the main window: the program's start-up in
// process (settings store, brand and text tables, document templates, the
// main window showing the welcome layout) against a bare wxFrame shown to its
// first idle. Between them, toolkit frames built from plain toolkit calls
// with what the main window has at its first idle (docking manager with the
// same flags, menu bar, status bar with lamp, and the centre pane; the
// welcome layout shows no tool bar and no docked bars, and the rows stop
// with an error should the main window ever show one there) tell the
// toolkit's cost of that window from ours; the row
// MainWindowAgainstToolkitFrame times the two in turn and reports "ratio",
// the main window's time over the toolkit frame's (goal: at most 1.3).
// Needs a display (xvfb-run); reads the data folders copied beside the
// benchmark. A start varies by tens of milliseconds: take figures with
// --benchmark_min_time=2. The rows set no time of their own, which would
// override the test command's short run.
#include "app/main_frame.h"
#include "app/panes/schematic_main_panel.h"
#include "app/program_templates.h"
#include "zk/app/app_services.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/language_ui/language_loading.h"
#include "zkx/settings/settings_file.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/confbase.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Settings of the runs go to a folder of their own, never the user's.
void UseScratchHome()
{
    static const std::filesystem::path home = [] {
        char pattern[] = "/tmp/zkbench-home-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::filesystem::path(made ? made : "/tmp");
    }();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
}

// Runs the toolkit's events, idle time included, until done() holds.
void PumpUntil(const std::function<bool()>& done)
{
    while (!done())
        wxTheApp->Yield(true);
}

void DestroyAndWait(wxFrame* frame)
{
    wxWeakRef<wxFrame> gone(frame);
    frame->Destroy();
    PumpUntil([&] { return !gone; });
}

// The program's start before its templates: brand texts, settings store,
// the language's text tables and the picture decoders, without which the
// welcome layout would show no picture.
void LoadTextsAndSettings()
{
    zkx::LoadBrandTexts();
    delete wxConfigBase::Set(zkx::OpenSettingsFile(L"Inverter").release());
    zkx::SelectStartupLanguage(nullptr);
    // Once a process, as the program does.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxInitAllImageHandlers();
}

// The main window shown up to its first idle; the caller destroys it.
MainFrame* ShowMainWindowToFirstIdle(zkx::DocManager& manager)
{
    auto* frame = new MainFrame(&manager, nullptr, wxID_ANY, "Inverter");
    frame->Show();
    PumpUntil([&] { return !frame->IsFirstIdle(); });
    return frame;
}

bool ShowsWelcome(const MainFrame& frame)
{
    return dynamic_cast<SchematicMainPanel*>(frame.GetCurrentPane()) != nullptr;
}

// The main window with the welcome layout, up to its first idle; false when
// the first idle showed no welcome layout.
bool MainWindowToFirstIdle(benchmark::State& state, zkx::DocManager& manager)
{
    MainFrame* frame = ShowMainWindowToFirstIdle(manager);
    const bool welcome = ShowsWelcome(*frame);
    state.PauseTiming();
    DestroyAndWait(frame);
    state.ResumeTiming();
    return welcome;
}

// A document manager with the program's templates. The Download template,
// off the manager's list at the start level, goes back to it at the end, so
// deleting the manager deletes every template, as at the program's exit.
struct ProgramDocuments {
    zkx::DocManager manager;
    ProgramTemplates templates{manager, zk::kStartAccessLevel};
    ~ProgramDocuments() { templates.HandDownloadToManager(); }
};

void ProgramStartToFirstIdle(benchmark::State& state)
{
    UseScratchHome();
    for (auto _ : state) {
        LoadTextsAndSettings();
        auto documents = std::make_unique<ProgramDocuments>();
        if (!MainWindowToFirstIdle(state, documents->manager)) {
            state.SkipWithError("the first idle showed no welcome layout");
            break;
        }
        state.PauseTiming();
        documents.reset();
        state.ResumeTiming();
    }
}

// The window's share of the start: settings, texts and templates made once.
void MainWindowOnlyToFirstIdle(benchmark::State& state)
{
    UseScratchHome();
    LoadTextsAndSettings();
    ProgramDocuments documents;
    for (auto _ : state) {
        if (!MainWindowToFirstIdle(state, documents.manager)) {
            state.SkipWithError("the first idle showed no welcome layout");
            break;
        }
    }
}

class BareFrame : public wxFrame {
public:
    BareFrame() : wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1000, 700)) {}
    void OnInternalIdle() override
    {
        wxFrame::OnInternalIdle();
        idled_ = true;
    }
    bool idled_ = false;
};

// The baseline: the least a program's window can do before its first idle.
void BareFrameToFirstIdle(benchmark::State& state)
{
    for (auto _ : state) {
        auto* frame = new BareFrame;
        frame->Show();
        PumpUntil([&] { return frame->idled_; });

        state.PauseTiming();
        DestroyAndWait(frame);
        state.ResumeTiming();
    }
}

// What a toolkit frame needs to build the main window again: the menus'
// items as they stand, the status bar's fields and lamp and the centre
// pane's size; and what the toolkit frame does not build.
struct MenuShape {
    struct Item {
        int id = wxID_ANY;
        wxString text;
        wxItemKind kind = wxITEM_NORMAL;
        std::vector<Item> submenu;
        bool hasSubmenu = false;
    };
    wxString title;
    std::vector<Item> items;
};

struct WindowShape {
    std::vector<MenuShape> menus;
    std::vector<int> fieldWidths;
    wxSize lampSize;
    wxSize centreSize;
    // A tool bar or docked bar at the first idle: no fair comparison.
    wxString unmirrored;
};

std::vector<MenuShape::Item> ItemsOf(const wxMenu& menu)
{
    std::vector<MenuShape::Item> items;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        MenuShape::Item shape{item->GetId(), item->GetItemLabel(), item->GetKind(), {}, item->IsSubMenu()};
        if (item->IsSubMenu())
            shape.submenu = ItemsOf(*item->GetSubMenu());
        items.push_back(std::move(shape));
    }
    return items;
}

void AppendItems(wxMenu* menu, const std::vector<MenuShape::Item>& items)
{
    for (const MenuShape::Item& item : items) {
        if (item.kind == wxITEM_SEPARATOR) {
            menu->AppendSeparator();
        } else if (item.hasSubmenu) {
            auto* submenu = new wxMenu;
            AppendItems(submenu, item.submenu);
            menu->AppendSubMenu(submenu, item.text);
        } else {
            menu->Append(item.id, item.text, wxString(), item.kind);
        }
    }
}

// The bars of a main window at its first idle, read once outside the timing.
WindowShape ReadMainWindowShape()
{
    UseScratchHome();
    LoadTextsAndSettings();
    ProgramDocuments documents;
    auto* frame = new MainFrame(&documents.manager, nullptr, wxID_ANY, "Inverter");
    frame->Show();
    PumpUntil([&] { return !frame->IsFirstIdle(); });

    WindowShape shape;
    const wxMenuBar* menuBar = frame->GetMenuBar();
    for (size_t i = 0; menuBar && i < menuBar->GetMenuCount(); ++i)
        shape.menus.push_back({menuBar->GetMenuLabel(i), ItemsOf(*menuBar->GetMenu(i))});
    if (const wxStatusBar* statusBar = frame->GetStatusBar()) {
        for (int i = 0; i < statusBar->GetFieldsCount(); ++i)
            shape.fieldWidths.push_back(statusBar->GetStatusWidth(i));
        for (const wxWindow* child : statusBar->GetChildren()) {
            if (dynamic_cast<const wxStaticBitmap*>(child))
                shape.lampSize = child->GetSize();
        }
    }
    if (frame->GetToolBar())
        shape.unmirrored += " tool bar";
    const wxAuiPaneInfoArray& panes = frame->GetAuiManager().GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        if (panes.Item(i).IsShown() && panes.Item(i).dock_direction != wxAUI_DOCK_CENTER)
            shape.unmirrored += " docked bar " + panes.Item(i).name;
    }
    if (frame->GetCurrentPane())
        shape.centreSize = frame->GetCurrentPane()->GetSize();
    DestroyAndWait(frame);
    return shape;
}

// A plain wxFrame with the main window's docking manager (same flags),
// status bar with lamp and menu bar; with a centre pane, a scrolled host
// holding a panel of the welcome layout's size joins at the first idle, as
// the main window's welcome pane does.
class ToolkitFrame : public wxFrame {
public:
    ToolkitFrame(const WindowShape& shape, bool centrePane)
        : wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1000, 700)),
          manager_(this, MainFrame::kAuiFlags), shape_(shape), centrePane_(centrePane)
    {
        auto* statusBar = new wxStatusBar(this);
        statusBar->SetFieldsCount(static_cast<int>(shape.fieldWidths.size()), shape.fieldWidths.data());
        SetStatusBar(statusBar);
        if (shape.lampSize.x > 0)
            new wxStaticBitmap(statusBar, wxID_ANY, wxBitmap(shape.lampSize.x, shape.lampSize.y));
        auto* menuBar = new wxMenuBar;
        for (const MenuShape& menu : shape.menus) {
            auto* made = new wxMenu;
            AppendItems(made, menu.items);
            menuBar->Append(made, menu.title);
        }
        SetMenuBar(menuBar);
        SetMinSize(wxSize(700, 500));
    }
    ~ToolkitFrame() override { manager_.UnInit(); }

    void OnInternalIdle() override
    {
        wxFrame::OnInternalIdle();
        if (idled_)
            return;
        idled_ = true;
        if (centrePane_)
            AddCentrePane();
    }
    bool idled_ = false;

private:
    void AddCentrePane()
    {
        auto* host = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxVSCROLL | wxHSCROLL | wxFULL_REPAINT_ON_RESIZE);
        host->SetScrollRate(20, 20);
        auto* panel = new wxPanel(host);
        panel->SetMinSize(shape_.centreSize);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->AddStretchSpacer(1);
        sizer->Add(panel, 0, wxALIGN_CENTER);
        sizer->AddStretchSpacer(1);
        host->SetSizer(sizer);
        manager_.AddPane(host, wxAuiPaneInfo().Name("Schematic").CenterPane());
        manager_.Update();
    }

    wxAuiManager manager_;
    const WindowShape& shape_;
    bool centrePane_;
};

const WindowShape& MainWindowShape()
{
    static const WindowShape shape = ReadMainWindowShape();
    return shape;
}

// False, with the row stopped, when the toolkit frame would lack a bar.
bool IsMirrored(benchmark::State& state, const WindowShape& shape)
{
    if (!shape.unmirrored.empty())
        state.SkipWithError(("the main window shows what the toolkit frame lacks:" + shape.unmirrored).c_str());
    return shape.unmirrored.empty();
}

// The toolkit's share of the main window without its centre pane.
void ToolkitFrameToFirstIdle(benchmark::State& state)
{
    const WindowShape& shape = MainWindowShape();
    if (!IsMirrored(state, shape))
        return;
    state.SetLabel("bars");
    for (auto _ : state) {
        auto* frame = new ToolkitFrame(shape, false);
        frame->Show();
        PumpUntil([&] { return frame->idled_; });

        state.PauseTiming();
        DestroyAndWait(frame);
        state.ResumeTiming();
    }
}

// The main window and the toolkit frame with its centre pane, each shown to
// its first idle in turn; settings, texts and templates made once.
void MainWindowAgainstToolkitFrame(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const WindowShape& shape = MainWindowShape();
    if (!IsMirrored(state, shape))
        return;
    UseScratchHome();
    LoadTextsAndSettings();
    ProgramDocuments documents;
    Clock::duration mainTime{};
    Clock::duration toolkitTime{};
    for (auto _ : state) {
        auto start = Clock::now();
        MainFrame* main = ShowMainWindowToFirstIdle(documents.manager);
        mainTime += Clock::now() - start;
        const bool welcome = ShowsWelcome(*main);
        DestroyAndWait(main);
        if (!welcome) {
            state.SkipWithError("the first idle showed no welcome layout");
            return;
        }
        start = Clock::now();
        auto* toolkit = new ToolkitFrame(shape, true);
        toolkit->Show();
        PumpUntil([&] { return toolkit->idled_; });
        toolkitTime += Clock::now() - start;
        DestroyAndWait(toolkit);
    }
    const auto perRound = [&state](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["main_ms"] = perRound(mainTime);
    state.counters["toolkit_ms"] = perRound(toolkitTime);
    state.counters["ratio"] = perRound(mainTime) / perRound(toolkitTime);
}

BENCHMARK(ProgramStartToFirstIdle)->Unit(benchmark::kMillisecond);
BENCHMARK(MainWindowOnlyToFirstIdle)->Unit(benchmark::kMillisecond);
BENCHMARK(ToolkitFrameToFirstIdle)->Unit(benchmark::kMillisecond);
BENCHMARK(MainWindowAgainstToolkitFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BareFrameToFirstIdle)->Unit(benchmark::kMillisecond);

} // namespace
