// The actual-values pane with 1,200 values built, against creating the same
// items in plain column sizers; one refresh of its 1,200 items, against the
// 1,200 value requests alone; and a time graph's paint of 4 x 600 points
// with its mean lines, against the plain graph's drawing of the same
// points. Needs a display (xvfb-run).
#include "shell/inverter_document.h"
#include "interleave.h"
#include "panels/actual_values/actual_values_main_panel.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/items/control_item_types.h"
#include "feature_base/items/xy_graph_with_mean_value.h"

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

// Acts as its own drive: it hands itself to UseDriveOperations, and RequestValue answers at once
// without talking to a device, so a refresh is timed without any device traffic.
class SheetCore : public zkx::InverterDocumentCore, public zkx::DriveOperations {
public:
    explicit SheetCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
        UseDriveOperations(*this);
    }
    bool RequestValue(zkx::NativeID id) override
    {
        // Summing the ids gives each request an effect at almost no cost. One pass over the 1,200
        // ids adds 473,193,000, so a 32-bit sum would wrap in the tenth pass; the 64-bit one has
        // ample room.
        requested += id;
        return true;
    }
    uint64_t requested = 0;
};

std::unique_ptr<InverterDocument> MakeSheetDocument()
{
    auto document =
        std::make_unique<InverterDocument>([](zkx::DocumentShell& shell) { return std::make_unique<SheetCore>(shell); });
    document->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    zkx::InverterParameterObjectVector& vector = *document->Core().GetParameters();
    constexpr auto kStore = zk::PropertySetMode::kCreateOrStore;
    for (int n = 0; n < kActualValues; ++n) {
        // The ids are consecutive, from 0x60200 to 0x606AF.
        const zkx::NativeID id = kFirstActualValue + static_cast<zkx::NativeID>(n);
        vector.CreateAndSet(id, L"label", zk::VariantValue(L"Value " + std::to_wstring(n)), kStore, nullptr);
        // Multiplying by 1.0 makes the stored value a double; n alone would be an int.
        vector.CreateAndSet(id, L"value", zk::VariantValue(1.0 * n), kStore, nullptr);
        vector.CreateAndSet(id, L"prec", zk::VariantValue(int32_t{1}), kStore, nullptr);
        vector.CreateAndSet(id, L"unit", zk::VariantValue(std::wstring(L"Hz")), kStore, nullptr);
    }
    return document;
}

// One pass covers building and tearing down. The document outlives the pane, so the pane is
// detached from it before being destroyed, and pending events are worked off so that none pile up
// for the next pass.
bool BuildPane(InverterDocument& document, wxFrame* frame)
{
    auto* pane = new ActualValuesMainPanel(&document, frame);
    benchmark::DoNotOptimize(pane->GetControlItems().size());
    pane->SetDocument(nullptr);
    pane->Destroy();
    wxTheApp->ProcessPendingEvents();
    return true;
}

// The same items made one by one into columns of 500.
bool BuildItemsPlainly(InverterDocument& document, wxFrame* frame, const std::vector<zkx::NativeID>& ids)
{
    auto* panel = new wxPanel(frame);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* column = nullptr;
    for (size_t i = 0; i < ids.size(); ++i) {
        // True at i = 0, so column is set before the first item is added. 1,200 ids give columns
        // of 500, 500 and 200.
        if (i % 500 == 0) {
            column = new wxBoxSizer(wxVERTICAL);
            row->Add(column, 0, wxALL, 10);
        }
        // An id for which no item is created is skipped and leaves no gap in the column.
        if (ControlItem* item = CreateControlItemForParameter(ids[i], &document, zk::PropertyMap(), panel, wxID_ANY,
                                                              wxDefaultPosition, wxDefaultSize, 0, "ControlItem"))
            column->Add(item, 0, wxEXPAND);
    }
    // The panel takes ownership of row, and row owns its columns, so destroying the panel frees
    // all the sizers.
    panel->SetSizer(row);
    row->SetSizeHints(panel);
    panel->Layout();
    // Detaches the items from the document before the panel deletes them, as BuildPane does for
    // its pane; the cast passes over children of other types.
    for (wxWindow* child : panel->GetChildren())
        if (auto* item = dynamic_cast<ControlItem*>(child))
            item->SetDocument(nullptr);
    panel->Destroy();
    wxTheApp->ProcessPendingEvents();
    return true;
}

// Each side has its own document and frame, so neither works on a document that the other's items
// are attached to. The frames are deleted by hand before the documents go at scope exit.
void PaneBuiltAgainstSameItemsPlainly(benchmark::State& state)
{
    RegisterControlItemTypes();
    auto document = MakeSheetDocument();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto plainDocument = MakeSheetDocument();
    auto* plainFrame = new wxFrame(nullptr, wxID_ANY, "bench");
    const std::vector<zkx::NativeID> ids = plainDocument->Core().Ids().GetActualValueIds();
    bench::Interleave(
        state, [&] { return BuildPane(*document, frame); },
        [&] { return BuildItemsPlainly(*plainDocument, plainFrame, ids); });
    delete plainFrame;
    delete frame;
}

void PaneRefreshAgainstRequestsAlone(benchmark::State& state)
{
    RegisterControlItemTypes();
    auto document = MakeSheetDocument();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* pane = new ActualValuesMainPanel(document.get(), frame);
    auto requestsDocument = MakeSheetDocument();
    const std::vector<zkx::NativeID> ids = requestsDocument->Core().Ids().GetActualValueIds();
    bench::Interleave(
        state,
        [&] {
            pane->RefreshValues();
            return true;
        },
        [&] {
            for (zkx::NativeID id : ids)
                requestsDocument->Core().Drive().RequestValue(id);
            return true;
        });
    // The pane is a child of the frame and is deleted with it, so it must let go of the document
    // first.
    pane->SetDocument(nullptr);
    delete frame;
}

// A graph of 4 x 600 points on a frame of its own, drawn into a bitmap.
template <typename Graph>
struct ShownGraph {
    explicit ShownGraph(bool meanLines)
    {
        graph->SetMaxPoints(kGraphPoints);
        for (int curve = 0; curve < zkx::XYGraphControl::kCurveCount; ++curve) {
            graph->SetCurveRange(curve, 0.0, -2.0, 1.0, 2.0);
            // x runs from 0 to 599/600 and y stays within -1 to 1, so every point fits the range
            // set above; adding the curve number shifts the phase so that the curves don't
            // coincide.
            for (int i = 0; i < kGraphPoints; ++i)
                graph->AddPoint(curve, static_cast<double>(i) / kGraphPoints, std::sin(i * 0.05 + curve));
        }
        // The branch is discarded for other graph types, which therefore need no EnableMeanLine;
        // for them meanLines has no effect.
        if constexpr (std::is_same_v<Graph, XYGraphWithMeanValue>) {
            for (int curve = 0; curve < zkx::XYGraphControl::kCurveCount && meanLines; ++curve)
                graph->EnableMeanLine(curve);
        }
    }
    ~ShownGraph()
    {
        // Releases the bitmap from dc before either is destroyed. Deleting the frame then deletes
        // graph, its child.
        dc.SelectObject(wxNullBitmap);
        delete frame;
    }
    bool Paint()
    {
        benchmark::DoNotOptimize(graph->Draw(dc));
        return true;
    }

    // The order of these members matters: graph needs frame, and dc needs bitmap, to be
    // initialized first.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    Graph* graph = new Graph(frame, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(600, 400));
    wxBitmap bitmap{600, 400};
    wxMemoryDC dc{bitmap};
};

void TimeGraphPaintAgainstPlainGraph(benchmark::State& state)
{
    ShownGraph<XYGraphWithMeanValue> timeGraph(true);
    ShownGraph<zkx::XYGraphControl> plainGraph(false);
    bench::Interleave(state, [&] { return timeGraph.Paint(); }, [&] { return plainGraph.Paint(); });
}

// With UseManualTime the reported time is what SetIterationTime is given; the functions here leave
// that to bench::Interleave.
BENCHMARK(PaneBuiltAgainstSameItemsPlainly)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(PaneRefreshAgainstRequestsAlone)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(TimeGraphPaintAgainstPlainGraph)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
