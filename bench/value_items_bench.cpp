// 1,000 value notifications over 50 gauge and 50 bar graph items, each
// delivered through the document's listener events, against the same
// 1,000 values handed to the drawing controls directly, and against the
// notifications alone reaching handlers that do nothing. Each row runs
// twice: with the values a polling drive mostly sends (each item's value
// repeats) and with every value new. ItemsAgainstControls interleaves the
// items and the controls in rounds for their ratio. Needs a display
// (xvfb-run).
#include "shell/inverter_document.h"
#include "ratio_rounds.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/items/control_item_types.h"
#include "panels/model/value_items/bar_graph_item_rules.h"
#include "zkx/controls/bar_graph_control.h"
#include "zkx/controls/circular_meter.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kItemsOfEachKind = 50;
constexpr int kNotifications = 1000;
constexpr zkx::NativeID kFirstGauge = 0x60000;
constexpr zkx::NativeID kFirstBar = 0x60100;

class StillCore : public zkx::InverterDocumentCore {
public:
    explicit StillCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
};

std::unique_ptr<InverterDocument> MakeDocument()
{
    auto document =
        std::make_unique<InverterDocument>([](zkx::DocumentShell& shell) { return std::make_unique<StillCore>(shell); });
    zkx::InverterParameterObjectVector& vector = *document->Core().GetParameters();
    constexpr auto kStore = zk::PropertySetMode::kCreateOrStore;
    for (int n = 0; n < kItemsOfEachKind; ++n) {
        for (zkx::NativeID id : {kFirstGauge + n, kFirstBar + n}) {
            vector.CreateAndSet(id, L"label", zk::VariantValue(L"Value " + std::to_wstring(n)), kStore, nullptr);
            vector.CreateAndSet(id, L"value", zk::VariantValue(1.0), kStore, nullptr);
            vector.CreateAndSet(id, L"prec", zk::VariantValue(int32_t{1}), kStore, nullptr);
            vector.CreateAndSet(id, L"unit", zk::VariantValue(std::wstring(L"Hz")), kStore, nullptr);
            vector.CreateAndSet(id, L"scale_hi", zk::VariantValue(100.0), kStore, nullptr);
        }
    }
    return document;
}

enum Values : int64_t { kRepeated = 0, kChanging = 1 };

// Item step % 100 gets the step's value: with repeated values always the
// same one, with changing values a new one each time round.
double ValueOf(int step, int64_t values)
{
    return values == kChanging ? static_cast<double>((step / 100 * 7 + step) % 100) : static_cast<double>(step % 100);
}

zkx::NativeID IdOf(int step)
{
    const int item = step % (2 * kItemsOfEachKind);
    return item < kItemsOfEachKind ? kFirstGauge + item : kFirstBar + item - kItemsOfEachKind;
}

// Stores the values and notifies, then lets the event loop deliver.
void Notify(InverterDocument& document, int& step, int64_t values)
{
    zkx::InverterDocumentCore& core = document.Core();
    for (int n = 0; n < kNotifications; ++n, ++step) {
        const zkx::NativeID id = IdOf(step);
        core.GetParameters()->CreateAndSet(id, L"value", zk::VariantValue(ValueOf(step, values)),
                                           zk::PropertySetMode::kCreateOrStore, nullptr);
        core.Listeners().NotifyValueListeners(id);
    }
    wxTheApp->ProcessPendingEvents();
}

struct Items {
    Items()
    {
        RegisterControlItemTypes();
        for (int n = 0; n < kItemsOfEachKind; ++n) {
            for (const auto& [type, id] :
                 {std::pair{"Gauge", kFirstGauge + n}, std::pair{"BarGraph", kFirstBar + n}}) {
                zk::PropertyMap attributes;
                attributes.SetULong(L"paramobjid", id);
                CreateControlItem(type, attributes, document.get(), frame, wxID_ANY, wxDefaultPosition,
                                  wxSize(80, 80), 0, "item");
            }
        }
    }
    ~Items() { delete frame; }
    void Run(int& step, int64_t values) { Notify(*document, step, values); }

    std::unique_ptr<InverterDocument> document = MakeDocument();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
};

struct Controls {
    Controls()
    {
        zk::PropertyMap scale;
        scale.SetDouble(L"limit_hi", 100.0);
        for (int n = 0; n < kItemsOfEachKind; ++n) {
            meters.push_back(new zkx::CircularMeter(scale, frame, wxID_ANY, wxDefaultPosition, wxSize(80, 80)));
            bars.push_back(new zkx::BarGraphControl(frame, wxID_ANY, "", wxDefaultPosition, wxSize(80, 80)));
            bars.back()->SetMaximum(panels::kBarGraphScale, false);
        }
    }
    ~Controls() { delete frame; }
    void Run(int& step, int64_t values)
    {
        for (int n = 0; n < kNotifications; ++n, ++step) {
            const int item = step % (2 * kItemsOfEachKind);
            const double value = ValueOf(step, values);
            if (item < kItemsOfEachKind) {
                meters[item]->SetValue(value);
            } else {
                zkx::BarGraphControl* bar = bars[item - kItemsOfEachKind];
                bar->SetValue(static_cast<int32_t>(panels::BarGraphFill(value, 100.0)), false);
                bar->SetText(panels::BarGraphText(value, 1, -1, L"Hz"), true);
            }
        }
        wxTheApp->ProcessPendingEvents();
    }

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    std::vector<zkx::CircularMeter*> meters;
    std::vector<zkx::BarGraphControl*> bars;
};

void ItemsFollowNotifications(benchmark::State& state)
{
    Items items;
    int step = 0;
    for (auto _ : state)
        items.Run(step, state.range(0));
}

void ControlsDirectly(benchmark::State& state)
{
    Controls controls;
    int step = 0;
    for (auto _ : state)
        controls.Run(step, state.range(0));
}

// The floor the items stand on: the same values stored and their listener
// events delivered to handlers that do nothing.
void NotificationsAlone(benchmark::State& state)
{
    auto document = MakeDocument();
    std::vector<std::unique_ptr<wxEvtHandler>> handlers;
    for (int n = 0; n < kItemsOfEachKind; ++n) {
        for (zkx::NativeID id : {kFirstGauge + n, kFirstBar + n}) {
            handlers.push_back(std::make_unique<wxEvtHandler>());
            handlers.back()->Bind(wxEVT_COMMAND_ENTER, [](wxCommandEvent&) {});
            document->Core().Listeners().AddValueListener(handlers.back().get(), 6001, id);
        }
    }
    int step = 0;
    for (auto _ : state)
        Notify(*document, step, state.range(0));
    for (const auto& handler : handlers)
        document->Core().Listeners().RemoveListener(handler.get());
}

// The goal's figure: the items' time over the controls', both sides given
// the same values, in alternating rounds of 50 batches each.
void ItemsAgainstControls(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kBatchesPerRound = 50;
    Items items;
    Controls controls;
    int itemStep = 0;
    int controlStep = 0;
    const auto timed = [&](auto& side, int& step) {
        const auto start = Clock::now();
        for (int batch = 0; batch < kBatchesPerRound; ++batch)
            side.Run(step, state.range(0));
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        const auto result = zkbench::RunRatioRounds([&](int, zkbench::RoundTimes& times) {
            times.measured = timed(items, itemStep);
            times.baseline = timed(controls, controlStep);
            return true;
        });
        zkbench::ReportRatioRounds(state, result, kBatchesPerRound);
    }
}

BENCHMARK(ItemsFollowNotifications)->ArgName("changing")->Arg(kRepeated)->Arg(kChanging)->Unit(benchmark::kMillisecond);
BENCHMARK(NotificationsAlone)->ArgName("changing")->Arg(kRepeated)->Arg(kChanging)->Unit(benchmark::kMillisecond);
BENCHMARK(ControlsDirectly)->ArgName("changing")->Arg(kRepeated)->Arg(kChanging)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemsAgainstControls)
    ->ArgName("changing")
    ->Arg(kRepeated)
    ->Arg(kChanging)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
