// The main window's refresh of its menus and device commands, as the
// document tracking and the one-second timer run it, against as many plain
// EnableCommand calls on the same window as the refresh makes steps. Needs a
// display (xvfb-run).
#include "app/frame_test_documents.h"
#include "app/main_frame.h"
#include "app/panes/document_facts_of.h"
#include "interleave.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/widgets/menu_helpers.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A connected drive with parameters, actual values and control values: the
// Device, Extra and Window menus all have items to show and enable.
struct ShownDocument {
    ShownDocument()
    {
        frame = new MainFrame(&manager, nullptr, wxID_ANY, "bench");
        auto& core = frame_test::Fake(*document);
        for (uint16_t group : {2, 5, 6, 13})
            core.GetParameters()->CreateAndSet((zkx::NativeID{group} << 16) | 1, L"value", zk::VariantValue(1.0),
                                               zk::PropertySetMode::kCreateOrStore, nullptr);
        core.SetReady();
        core.connected = true;
        frame->SetDocument(document.get());
        frame->GetMainToolBar().Create();
        frame->GetMenus().UpdateMenus();
    }
    ~ShownDocument()
    {
        frame->GetMainToolBar().Destroy();
        frame->SetDocument(nullptr);
        delete frame;
    }

    zkx::DocManager manager;
    std::unique_ptr<InverterDocument> document = frame_test::MakeFake(L"serial.ziv:COM3");
    MainFrame* frame = nullptr;
};

void UpdateMenusAgainstPlainEnableCommands(benchmark::State& state)
{
    ShownDocument shown;
    const app::DocumentFacts facts = MakeDocumentFacts(shown.document.get());
    const app::WindowFacts window = shown.frame->GetMenus().GetWindowFacts();
    std::vector<int> ids;
    for (const auto& actions : {app::MainMenuModel::UpdateMenus(facts, window),
                                app::MainMenuModel::UpdateDeviceCommands(facts, window)})
        for (const app::MenuAction& action : actions)
            ids.push_back(action.id_ != 0 ? action.id_ : app::menu_id::kConnect);
    state.counters["steps"] = static_cast<double>(ids.size());
    bench::Interleave(
        state,
        [&] {
            shown.frame->GetMenus().UpdateMenus();
            shown.frame->GetMenus().UpdateDeviceCommands();
            return true;
        },
        [&] {
            for (int id : ids)
                zkx::EnableCommand(shown.frame, id, true);
            return true;
        });
}

BENCHMARK(UpdateMenusAgainstPlainEnableCommands)->UseManualTime();

} // namespace
