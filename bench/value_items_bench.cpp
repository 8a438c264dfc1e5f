// 1,000 value notifications over 50 gauge and 50 bar graph items, each
// delivered through the document's listener events, against the same
// 1,000 values handed to the drawing controls directly, and against the
// notifications alone reaching handlers that do nothing. Needs a display
// (xvfb-run).
#include "documents/ui/inverter_document.h"
#include "panels/control_item_registry.h"
#include "panels/control_item_types.h"
#include "panels/model/bar_graph_item_rules.h"
#include "zkx/controls/bar_graph_control.h"
#include "zkx/controls/circular_meter.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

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
    zkx::ParameterError WriteParameterValue(zkx::NativeID, std::wstring_view, zkx::ListenerHandle, int32_t) override
    {
        return 0;
    }
    void UpdateDependentParameters(zkx::NativeID) override {}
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

double ValueOf(int step)
{
    return static_cast<double>(step % 100);
}

void ItemsFollowNotifications(benchmark::State& state)
{
    RegisterControlItemTypes();
    auto document = MakeDocument();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    for (int n = 0; n < kItemsOfEachKind; ++n) {
        for (const auto& [type, id] : {std::pair{"Gauge", kFirstGauge + n}, std::pair{"BarGraph", kFirstBar + n}}) {
            zk::PropertyMap attributes;
            attributes.SetULong(L"paramobjid", id);
            CreateControlItem(type, attributes, document.get(), frame, wxID_ANY, wxDefaultPosition, wxSize(80, 80), 0,
                              "item");
        }
    }
    zkx::InverterDocumentCore& core = document->Core();
    int step = 0;
    for (auto _ : state) {
        for (int n = 0; n < kNotifications; ++n, ++step) {
            const int item = step % (2 * kItemsOfEachKind);
            const zkx::NativeID id = item < kItemsOfEachKind ? kFirstGauge + item : kFirstBar + item - kItemsOfEachKind;
            core.GetParameters()->CreateAndSet(id, L"value", zk::VariantValue(ValueOf(step)),
                                               zk::PropertySetMode::kCreateOrStore, nullptr);
            core.NotifyValueListeners(id);
        }
        wxTheApp->ProcessPendingEvents();
    }
    delete frame;
}

void ControlsDirectly(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    std::vector<zkx::CircularMeter*> meters;
    std::vector<zkx::BarGraphControl*> bars;
    zk::PropertyMap scale;
    scale.SetDouble(L"limit_hi", 100.0);
    for (int n = 0; n < kItemsOfEachKind; ++n) {
        meters.push_back(new zkx::CircularMeter(scale, frame, wxID_ANY, wxDefaultPosition, wxSize(80, 80)));
        bars.push_back(new zkx::BarGraphControl(frame, wxID_ANY, "", wxDefaultPosition, wxSize(80, 80)));
        bars.back()->SetMaximum(panels::kBarGraphScale, false);
    }
    int step = 0;
    for (auto _ : state) {
        for (int n = 0; n < kNotifications; ++n, ++step) {
            const int item = step % (2 * kItemsOfEachKind);
            const double value = ValueOf(step);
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
    delete frame;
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
            document->Core().AddValueListener(handlers.back().get(), 6001, id);
        }
    }
    zkx::InverterDocumentCore& core = document->Core();
    int step = 0;
    for (auto _ : state) {
        for (int n = 0; n < kNotifications; ++n, ++step) {
            const int item = step % (2 * kItemsOfEachKind);
            const zkx::NativeID id = item < kItemsOfEachKind ? kFirstGauge + item : kFirstBar + item - kItemsOfEachKind;
            core.GetParameters()->CreateAndSet(id, L"value", zk::VariantValue(ValueOf(step)),
                                               zk::PropertySetMode::kCreateOrStore, nullptr);
            core.NotifyValueListeners(id);
        }
        wxTheApp->ProcessPendingEvents();
    }
    for (const auto& handler : handlers)
        core.RemoveListener(handler.get());
}

BENCHMARK(ItemsFollowNotifications)->Unit(benchmark::kMillisecond);
BENCHMARK(NotificationsAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(ControlsDirectly)->Unit(benchmark::kMillisecond);

} // namespace
