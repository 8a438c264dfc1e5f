// The actual-values pane with 1,200 values built, against creating the same
// items in plain column sizers; one refresh of its 1,200 items, against the
// 1,200 value requests alone; and a time graph's paint of 4 x 600 points
// with its mean lines, against the plain graph's drawing of the same
// points. Needs a display (xvfb-run).
#include "documents/ui/inverter_document.h"
#include "panels/actual_values_main_panel.h"
#include "panels/control_item.h"
#include "panels/control_item_registry.h"
#include "panels/control_item_types.h"
#include "panels/xy_graph_with_mean_value.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

constexpr int kActualValues = 1200;
constexpr zkx::NativeID kFirstActualValue = 0x60200;
constexpr int kGraphPoints = 600;

class SheetCore : public zkx::InverterDocumentCore {
public:
    explicit SheetCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
    zkx::ParameterError WriteParameterValue(zkx::NativeID, std::wstring_view, zkx::ListenerHandle, int32_t) override
    {
        return 0;
    }
    void UpdateDependentParameters(zkx::NativeID) override {}
    bool RequestValue(zkx::NativeID id) override
    {
        requested += id;
        return true;
    }
    uint64_t requested = 0;
};

std::unique_ptr<InverterDocument> MakeSheetDocument()
{
    auto document =
        std::make_unique<InverterDocument>([](zkx::DocumentShell& shell) { return std::make_unique<SheetCore>(shell); });
    document->Core().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    zkx::InverterParameterObjectVector& vector = *document->Core().GetParameters();
    constexpr auto kStore = zk::PropertySetMode::kCreateOrStore;
    for (int n = 0; n < kActualValues; ++n) {
        const zkx::NativeID id = kFirstActualValue + static_cast<zkx::NativeID>(n);
        vector.CreateAndSet(id, L"label", zk::VariantValue(L"Value " + std::to_wstring(n)), kStore, nullptr);
        vector.CreateAndSet(id, L"value", zk::VariantValue(1.0 * n), kStore, nullptr);
        vector.CreateAndSet(id, L"prec", zk::VariantValue(int32_t{1}), kStore, nullptr);
        vector.CreateAndSet(id, L"unit", zk::VariantValue(std::wstring(L"Hz")), kStore, nullptr);
    }
    return document;
}

void PaneBuilt(benchmark::State& state)
{
    RegisterControlItemTypes();
    auto document = MakeSheetDocument();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    for (auto _ : state) {
        auto* pane = new ActualValuesMainPanel(document.get(), frame);
        benchmark::DoNotOptimize(pane->GetControlItems().size());
        pane->SetDocument(nullptr);
        pane->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    delete frame;
}

// The same items made one by one into columns of 500.
void SameItemsPlainly(benchmark::State& state)
{
    RegisterControlItemTypes();
    auto document = MakeSheetDocument();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    const std::vector<zkx::NativeID> ids = document->Core().GetActualValueIds();
    for (auto _ : state) {
        auto* panel = new wxPanel(frame);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        wxBoxSizer* column = nullptr;
        for (size_t i = 0; i < ids.size(); ++i) {
            if (i % 500 == 0) {
                column = new wxBoxSizer(wxVERTICAL);
                row->Add(column, 0, wxALL, 10);
            }
            if (ControlItem* item = CreateControlItemForParameter(ids[i], document.get(), zk::PropertyMap(), panel,
                                                                  wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                                                  "ControlItem"))
                column->Add(item, 0, wxEXPAND);
        }
        panel->SetSizer(row);
        row->SetSizeHints(panel);
        panel->Layout();
        for (wxWindow* child : panel->GetChildren())
            if (auto* item = dynamic_cast<ControlItem*>(child))
                item->SetDocument(nullptr);
        panel->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    delete frame;
}

void PaneRefresh(benchmark::State& state)
{
    RegisterControlItemTypes();
    auto document = MakeSheetDocument();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* pane = new ActualValuesMainPanel(document.get(), frame);
    for (auto _ : state)
        pane->RefreshValues();
    pane->SetDocument(nullptr);
    delete frame;
}

void RequestsAlone(benchmark::State& state)
{
    auto document = MakeSheetDocument();
    const std::vector<zkx::NativeID> ids = document->Core().GetActualValueIds();
    for (auto _ : state)
        for (zkx::NativeID id : ids)
            document->Core().RequestValue(id);
}

template <typename Graph>
void PaintGraph(benchmark::State& state, bool meanLines)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* graph = new Graph(frame, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(600, 400));
    graph->SetMaxPoints(kGraphPoints);
    for (int curve = 0; curve < zkx::XYGraphControl::kCurveCount; ++curve) {
        graph->SetCurveRange(curve, 0.0, -2.0, 1.0, 2.0);
        for (int i = 0; i < kGraphPoints; ++i)
            graph->AddPoint(curve, static_cast<double>(i) / kGraphPoints, std::sin(i * 0.05 + curve));
    }
    if constexpr (std::is_same_v<Graph, XYGraphWithMeanValue>) {
        for (int curve = 0; curve < zkx::XYGraphControl::kCurveCount && meanLines; ++curve)
            graph->EnableMeanLine(curve);
    }
    wxBitmap bitmap(600, 400);
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
        benchmark::DoNotOptimize(graph->Draw(dc));
    dc.SelectObject(wxNullBitmap);
    delete frame;
}

void TimeGraphPaint(benchmark::State& state)
{
    PaintGraph<XYGraphWithMeanValue>(state, true);
}

void PlainGraphPaint(benchmark::State& state)
{
    PaintGraph<zkx::XYGraphControl>(state, false);
}

BENCHMARK(PaneBuilt)->Unit(benchmark::kMillisecond);
BENCHMARK(SameItemsPlainly)->Unit(benchmark::kMillisecond);
BENCHMARK(PaneRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(RequestsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(TimeGraphPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainGraphPaint)->Unit(benchmark::kMicrosecond);

} // namespace
