// One refresh tick of the side bar with 10, 50 and 100 items on the GUI
// thread, each answer delivered to its item, against the same number of
// value requests alone. A request here takes a lock and appends to a list,
// as a drive thread's request list does. Needs a display (xvfb-run).
#include "app/panes/side_bar_panel.h"
#include "shell/inverter_document.h"
#include "drives/dravik/document/dravik_family.h"
#include "interleave.h"
#include "feature_base/items/control_item_types.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/frame.h>

#include <mutex>
#include <vector>

namespace {

class QueueingCore : public zkx::InverterDocumentCore, public zkx::DriveOperations {
public:
    explicit QueueingCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
        UseDriveOperations(*this);
    }
    const zkx::DriveFamily& Family() const override { return dravik::DravikFamily::Instance(); }
    bool RequestValue(zkx::NativeID id) override
    {
        const std::lock_guard lock(guard_);
        requests_.push_back(id);
        if (requests_.size() > 4096)
            requests_.clear();
        return true;
    }

private:
    std::mutex guard_;
    std::vector<zkx::NativeID> requests_;
};

std::unique_ptr<InverterDocument> MakeDocument(long items)
{
    auto document =
        std::make_unique<InverterDocument>([](zkx::DocumentShell& shell) { return std::make_unique<QueueingCore>(shell); });
    zkx::InverterParameterObjectVector& vector = *document->Core().GetParameters();
    constexpr auto kStore = zk::PropertySetMode::kCreateOrStore;
    for (long n = 0; n < items; ++n) {
        const zkx::NativeID id = 0x60000 + static_cast<zkx::NativeID>(n);
        vector.CreateAndSet(id, L"label", zk::VariantValue(L"Value " + std::to_wstring(n)), kStore, nullptr);
        vector.CreateAndSet(id, L"value", zk::VariantValue(1.5 * static_cast<double>(n)), kStore, nullptr);
        vector.CreateAndSet(id, L"prec", zk::VariantValue(int32_t{2}), kStore, nullptr);
        vector.CreateAndSet(id, L"unit", zk::VariantValue(std::wstring(L"Hz")), kStore, nullptr);
    }
    return document;
}

void SideBarRefreshTickAgainstRequestsAlone(benchmark::State& state)
{
    // Without the item types every id would get a placeholder that asks
    // for nothing.
    RegisterControlItemTypes();
    wxConfigBase::Get(true)->Write("/LastRun/Wnd/SideBar/NumberOfParameterControls", 0L);
    auto document = MakeDocument(state.range(0));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* sideBar = new SideBarPanel(document.get(), frame);
    for (long n = 0; n < state.range(0); ++n)
        sideBar->AddParameterControl(0x60000 + static_cast<zkx::NativeID>(n));
    auto requestsDocument = MakeDocument(0);
    zkx::InverterDocumentCore& core = requestsDocument->Core();
    bench::Interleave(
        state,
        [&] {
            sideBar->RefreshValues();
            wxTheApp->ProcessPendingEvents();
            return true;
        },
        [&] {
            for (long n = 0; n <= state.range(0); ++n)
                core.Drive().RequestValue(0x60000 + static_cast<zkx::NativeID>(n));
            return true;
        });
    sideBar->ReleaseDocument();
    delete frame;
}

BENCHMARK(SideBarRefreshTickAgainstRequestsAlone)->Arg(10)->Arg(50)->Arg(100)->UseManualTime();

} // namespace
