// A schematic page of 200 control items over a 1920 x 1080 picture, each
// figure a ratio against the toolkit doing the same work plainly in the same
// run: loading the page (its layout, its items and its picture at the scale
// that fits) against parsing the same file, decoding and scaling the
// picture alike and creating the same items as plain toolkit controls (a
// transparent panel for each "Rect", a panel holding a static text in a box
// sizer, in the font of the page's scale, for each "Text"); and one rescale
// against scaling the picture and moving those controls, the texts taking
// the new font. A third side creates the items the page holds through their
// factories on a plain panel, with the same file parsed and the same
// picture work: the floor the items themselves set, which the page is
// measured against as well. Both sides do the same picture work, so the
// ratio is what the page adds. Under GTK 3 Update paints nothing before the
// event loop runs, so neither side paints: the page, which decodes and
// scales its picture only when painted, is asked for a pixel of its
// background, and the baseline draws a pixel of its bitmap, each making its
// picture ready to draw. Needs a display (run under xvfb-run).
#include "app/panes/schematic_main_panel.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/items/control_item_types.h"
#include "ratio_rounds.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/xml/xml_file.h"

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kItems = 200;
constexpr int kPictureWidth = 1920;
constexpr int kPictureHeight = 1080;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool IsRect(int item)
{
    return item % 2 == 0;
}

wxPoint ItemPosition(int item, double scale)
{
    return wxPoint(static_cast<int>((20 + (item % 20) * 90) * scale), static_cast<int>((20 + (item / 20) * 100) * scale));
}

// The same items as plain toolkit controls on a host of their own.
class PlainItems {
public:
    explicit PlainItems(wxWindow* parent) : host_(new wxPanel(parent)) {}
    ~PlainItems() { host_->Destroy(); }

    wxPanel* Host() { return host_; }

    void Create(double scale)
    {
        for (int i = 0; i < kItems; ++i) {
            if (IsRect(i)) {
                items_.push_back(new wxPanel(host_, wxID_ANY, ItemPosition(i, scale),
                                             wxSize(static_cast<int>(80 * scale), static_cast<int>(40 * scale)),
                                             wxTAB_TRAVERSAL | wxWANTS_CHARS | wxTRANSPARENT_WINDOW));
                continue;
            }
            auto* item = new wxPanel(host_, wxID_ANY, ItemPosition(i, scale));
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            auto* text = new wxStaticText(item, wxID_ANY, "Value " + std::to_string(i), wxDefaultPosition,
                                          wxDefaultSize, 0, "staticText");
            text->SetFont(FontAt(scale));
            sizer->Add(text);
            item->SetSizerAndFit(sizer);
            items_.push_back(item);
        }
    }

    void Rescale(double scale)
    {
        const wxFont font = FontAt(scale);
        for (int i = 0; i < kItems; ++i) {
            wxWindow* item = items_[static_cast<std::size_t>(i)];
            if (IsRect(i)) {
                item->SetSize(wxRect(ItemPosition(i, scale),
                                     wxSize(static_cast<int>(80 * scale), static_cast<int>(40 * scale))));
                continue;
            }
            item->GetChildren().front()->SetFont(font);
            item->Fit();
            item->Layout();
            item->Move(ItemPosition(i, scale));
        }
    }

private:
    // The text items' rule: the scaled size, but no less than 0.7 of it.
    wxFont FontAt(double scale) const
    {
        wxFont font = host_->GetFont();
        const int base = font.GetPointSize();
        font.SetPointSize(std::max(static_cast<int>(base * 0.7), static_cast<int>(base * scale + 0.5)));
        return font;
    }

    wxPanel* host_;
    std::vector<wxWindow*> items_;
};

// The layout and its picture in a folder of the run's own, and the window
// the pages show in.
struct SchematicBench {
    SchematicBench()
    {
        RegisterControlItemTypes();
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        wxImage picture(kPictureWidth, kPictureHeight);
        for (int y = 0; y < kPictureHeight; y += 60)
            picture.SetRGB(wxRect(0, y, kPictureWidth, 30), 40, 80, static_cast<unsigned char>(y % 256));
        picture.SaveFile((folder.Path() / "page.png").string(), wxBITMAP_TYPE_PNG);
        std::string text = "<schematic scaling=\"auto\" minscale=\"0.1\" maxscale=\"2\">\n"
                           "<description name=\"Bench\"/><background src=\"page\"/>\n";
        for (int i = 0; i < kItems; ++i) {
            const std::string x = std::to_string(20 + (i % 20) * 90);
            const std::string y = std::to_string(20 + (i / 20) * 100);
            if (i % 2 == 0)
                text += "<control type=\"Rect\" x=\"" + x + "\" y=\"" + y + "\" width=\"80\" height=\"40\" "
                        "command=\"parameter(2)\"/>\n";
            else
                text += "<control type=\"Text\" x=\"" + x + "\" y=\"" + y + "\" label=\"Value " + std::to_string(i) +
                        "\"/>\n";
        }
        text += "</schematic>\n";
        layout = (folder.Path() / "page.xml").wstring();
        std::ofstream(folder.Path() / "page.xml", std::ios::binary) << text;
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1280, 800));
        frame->Show();
    }
    ~SchematicBench() { frame->Destroy(); }

    // The page, built and its picture ready to paint.
    double LoadPage(SchematicMainPanel*& pane)
    {
        const auto start = Clock::now();
        pane = new SchematicMainPanel(layout, nullptr, frame);
        pane->GetHostWindow()->SetSize(frame->GetClientSize());
        pane->GetHostWindow()->Update();
        MakePictureReady(*pane);
        return SecondsSince(start);
    }

    // The picture at the page's scale, as its first paint makes it.
    void MakePictureReady(SchematicMainPanel& pane) { pane.PaintChildBackground(pieceDc, wxRect(0, 0, 1, 1)); }

    // The baseline's picture drawn as far: a pixel of it, so that it too is
    // made ready for drawing.
    void DrawPixelOf(const wxBitmap& shown)
    {
        wxMemoryDC source;
        source.SelectObjectAsSource(shown);
        pieceDc.Blit(0, 0, 1, 1, &source, 0, 0);
    }

    // The same file parsed, the picture decoded and made ready to draw at
    // the page's scale as the page makes it.
    void ParseAndScalePicture(double scale)
    {
        zk::XmlParseResult result;
        const zk::XmlTreeNode root = zk::ParseXmlFile(layout, L"schematic", result);
        benchmark::DoNotOptimize(root.GetChildCount());
        const wxImage picture((folder.Path() / "page.png").string(), wxBITMAP_TYPE_PNG);
        DrawPixelOf(wxBitmap(picture.Scale(static_cast<int>(kPictureWidth * scale),
                                           static_cast<int>(kPictureHeight * scale), wxIMAGE_QUALITY_NEAREST)));
    }

    // The baseline: the picture work and the items as plain controls.
    double LoadPlainly(double scale)
    {
        const auto start = Clock::now();
        ParseAndScalePicture(scale);
        auto items = std::make_unique<PlainItems>(frame);
        items->Host()->SetSize(frame->GetClientSize());
        items->Create(scale);
        items->Host()->Update();
        return SecondsSince(start);
    }

    // The floor: the picture work and the page's items made by their
    // factories and laid out at the page's scale, on a plain panel; -1 when
    // an item fails.
    double LoadItemsAlone(double scale)
    {
        const auto start = Clock::now();
        ParseAndScalePicture(scale);
        auto* host = new wxPanel(frame);
        host->SetSize(frame->GetClientSize());
        for (int i = 0; i < kItems; ++i) {
            zk::PropertyMap attributes;
            attributes.SetString(L"background", L"transparent");
            attributes.SetLong(L"x", 20 + (i % 20) * 90);
            attributes.SetLong(L"y", 20 + (i / 20) * 100);
            if (IsRect(i)) {
                attributes.SetLong(L"width", 80);
                attributes.SetLong(L"height", 40);
                attributes.SetString(L"command", L"parameter(2)");
            } else {
                attributes.SetString(L"label", L"Value " + std::to_wstring(i));
            }
            ControlItem* item = CreateControlItem(IsRect(i) ? "Rect" : "Text", attributes, nullptr, host, wxID_ANY,
                                                  wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
            if (item == nullptr || !item->IsOk()) {
                host->Destroy();
                return -1.0;
            }
            item->SetPlacementPanel(host);
            item->ApplyLayout(scale, 0, 0);
        }
        host->Update();
        const double seconds = SecondsSince(start);
        host->Destroy();
        return seconds;
    }

    zktest::TempFolder folder;
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    std::wstring layout;
    wxFrame* frame = nullptr;
    // Made once: a paint has its device context already.
    wxBitmap piece{1, 1};
    wxMemoryDC pieceDc{piece};
};

// The page against plain controls (argument 0) or against its items alone
// (argument 1).
void LoadAgainstPlainToolkit(benchmark::State& state)
{
    SchematicBench bench;
    const bool itemsAlone = state.range(0) == 1;
    for (auto _ : state) {
        const auto result = zkbench::RunRatioRounds([&](int, zkbench::RoundTimes& times) {
            SchematicMainPanel* pane = nullptr;
            times.measured = bench.LoadPage(pane);
            const double scale = pane->GetScale();
            // A page that lost items would look cheap.
            const bool whole = pane->GetControlItems().size() == kItems;
            pane->Destroy();
            times.baseline = itemsAlone ? bench.LoadItemsAlone(scale) : bench.LoadPlainly(scale);
            return whole && times.baseline > 0.0;
        });
        zkbench::ReportRatioRounds(state, result, 1);
    }
}

void RescaleAgainstScaleAndMoves(benchmark::State& state)
{
    SchematicBench bench;
    SchematicMainPanel* pane = nullptr;
    bench.LoadPage(pane);
    wxWindow* host = pane->GetHostWindow();
    wxImage picture((bench.folder.Path() / "page.png").string(), wxBITMAP_TYPE_PNG);
    PlainItems plain(bench.frame);
    plain.Host()->SetSize(bench.frame->GetClientSize());
    plain.Create(pane->GetScale());
    // One side's rescale to the room of a round; the seconds it took.
    const auto rescalePage = [&](int round) {
        // Two host sizes that fit the picture at 0.5 and at 0.6.
        const wxSize room = round % 2 == 0 ? wxSize(1200, 700) : wxSize(1000, 600);
        const auto start = Clock::now();
        host->SetSize(room);
        host->Update();
        bench.MakePictureReady(*pane);
        return SecondsSince(start);
    };
    const auto rescalePlainly = [&](double scale) {
        const auto start = Clock::now();
        const wxImage scaled = picture.Scale(static_cast<int>(kPictureWidth * scale),
                                             static_cast<int>(kPictureHeight * scale), wxIMAGE_QUALITY_NEAREST);
        bench.DrawPixelOf(wxBitmap(scaled));
        plain.Rescale(scale);
        return SecondsSince(start);
    };
    // Both sides once at each size untimed: the first use of a font size
    // costs the toolkit a load that later rescales do not pay.
    for (int round = 0; round < 2; ++round) {
        rescalePage(round);
        rescalePlainly(pane->GetScale());
    }
    for (auto _ : state) {
        const auto result = zkbench::RunRatioRounds([&](int round, zkbench::RoundTimes& times) {
            times.measured = rescalePage(round);
            times.baseline = rescalePlainly(pane->GetScale());
            return true;
        });
        zkbench::ReportRatioRounds(state, result, 1);
    }
    pane->Destroy();
}

BENCHMARK(LoadAgainstPlainToolkit)->ArgName("items_alone")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RescaleAgainstScaleAndMoves)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
