// Start to the first idle of the main window: the program's start-up in
// process (settings store, brand and text tables, document templates, the
// main window showing the welcome layout) against a bare wxFrame shown to its
// first idle. Needs a display (xvfb-run); reads the data folders copied
// beside the benchmark.
#include "app/main_frame.h"
#include "app/panes/schematic_main_panel.h"
#include "app/program_templates.h"
#include "zk/app/app_services.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/language_ui/language_loading.h"
#include "zkx/settings/settings_file.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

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

void ProgramStartToFirstIdle(benchmark::State& state)
{
    UseScratchHome();
    for (auto _ : state) {
        zkx::LoadBrandTexts();
        delete wxConfigBase::Set(zkx::OpenSettingsFile(L"Inverter").release());
        zkx::SelectStartupLanguage(nullptr);
        auto* manager = new zkx::DocManager;
        auto templates = std::make_unique<ProgramTemplates>(*manager, zk::kStartAccessLevel);
        if (!MainWindowToFirstIdle(state, *manager)) {
            state.SkipWithError("the first idle showed no welcome layout");
            break;
        }
        state.PauseTiming();
        templates.reset();
        delete manager;
        state.ResumeTiming();
    }
}

// The window's share of the start: settings, texts and templates made once.
void MainWindowOnlyToFirstIdle(benchmark::State& state)
{
    UseScratchHome();
    zkx::LoadBrandTexts();
    delete wxConfigBase::Set(zkx::OpenSettingsFile(L"Inverter").release());
    zkx::SelectStartupLanguage(nullptr);
    zkx::DocManager manager;
    ProgramTemplates templates(manager, zk::kStartAccessLevel);
    for (auto _ : state) {
        if (!MainWindowToFirstIdle(state, manager)) {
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

BENCHMARK(ProgramStartToFirstIdle)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(MainWindowOnlyToFirstIdle)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BareFrameToFirstIdle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
