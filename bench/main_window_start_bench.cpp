// Start to the first idle of the main window: the program's start-up in
// process (settings store, brand and text tables, document templates, the
// main window showing the welcome layout) against a bare wxFrame shown to its
// first idle. Between them, toolkit frames with the main window's docking
// manager, status bar and menu bar (and its centre pane) built from plain
// toolkit calls tell the toolkit's cost of that window from ours. Needs a
// display (xvfb-run); reads the data folders copied beside the benchmark.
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
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statusbr.h>
#include <wx/weakref.h>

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

// The program's start before its templates: brand texts, settings store
// and the language's text tables.
void LoadTextsAndSettings()
{
    zkx::LoadBrandTexts();
    delete wxConfigBase::Set(zkx::OpenSettingsFile(L"Inverter").release());
    zkx::SelectStartupLanguage(nullptr);
}

// The main window with the welcome layout, up to its first idle; false when
// the first idle showed no welcome layout.
bool MainWindowToFirstIdle(benchmark::State& state, zkx::DocManager& manager)
{
    auto* frame = new MainFrame(&manager, nullptr, wxID_ANY, "Inverter");
    frame->Show();
    PumpUntil([&] { return !frame->IsFirstIdle(); });
    const bool welcome = dynamic_cast<SchematicMainPanel*>(frame->GetCurrentPane()) != nullptr;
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

// What a toolkit frame needs to build the main window's bars again: the
// menus' items as they stand and the status bar's fields and lamp.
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

// The toolkit's share of the main window: range 0 the bars only, 1 with the
// centre pane at the first idle.
void ToolkitFrameToFirstIdle(benchmark::State& state)
{
    const bool centrePane = state.range(0) != 0;
    static const WindowShape shape = ReadMainWindowShape();
    state.SetLabel(centrePane ? "bars and centre pane" : "bars");
    for (auto _ : state) {
        auto* frame = new ToolkitFrame(shape, centrePane);
        frame->Show();
        PumpUntil([&] { return frame->idled_; });

        state.PauseTiming();
        DestroyAndWait(frame);
        state.ResumeTiming();
    }
}

BENCHMARK(ProgramStartToFirstIdle)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(MainWindowOnlyToFirstIdle)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ToolkitFrameToFirstIdle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BareFrameToFirstIdle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
