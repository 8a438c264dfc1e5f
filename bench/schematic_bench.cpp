// A schematic page of 200 control items over a 1920 x 1080 picture, each
// figure a ratio against the toolkit doing the same work plainly in the same
// run: loading the page (its layout, its items and its picture at the scale
// that fits) against parsing the same file, decoding and scaling the
// picture alike and creating 200 plain panels; and one rescale against
// scaling the picture and moving 200 plain windows. Both sides do the same
// picture work, so the ratio is what the page adds. Under GTK 3 Update
// paints nothing before the event loop runs, so neither side paints: the
// page, which decodes and scales its picture only when painted, is asked for
// a pixel of its background, and the baseline draws a pixel of its bitmap,
// each making its picture ready to draw. Needs a display (run under
// xvfb-run).
#include "app/panes/schematic_main_panel.h"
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

#include <chrono>
#include <fstream>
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

    // The baseline: the same file parsed, the picture decoded and made
    // ready to draw at the page's scale as the page makes it, 200 plain
    // panels.
    double LoadPlainly(double scale)
    {
        const auto start = Clock::now();
        zk::XmlParseResult result;
        const zk::XmlTreeNode root = zk::ParseXmlFile(layout, L"schematic", result);
        benchmark::DoNotOptimize(root.GetChildCount());
        const wxImage picture((folder.Path() / "page.png").string(), wxBITMAP_TYPE_PNG);
        DrawPixelOf(wxBitmap(picture.Scale(static_cast<int>(kPictureWidth * scale),
                                           static_cast<int>(kPictureHeight * scale), wxIMAGE_QUALITY_NEAREST)));
        auto* host = new wxPanel(frame);
        host->SetSize(frame->GetClientSize());
        for (int i = 0; i < kItems; ++i)
            new wxPanel(host, wxID_ANY, wxPoint(20 + (i % 20) * 90, 20 + (i / 20) * 100), wxSize(80, 40));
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

void LoadAgainstPlainToolkit(benchmark::State& state)
{
    SchematicBench bench;
    for (auto _ : state) {
        const auto result = zkbench::RunRatioRounds([&](int, zkbench::RoundTimes& times) {
            SchematicMainPanel* pane = nullptr;
            times.measured = bench.LoadPage(pane);
            const double scale = pane->GetScale();
            pane->Destroy();
            times.baseline = bench.LoadPlainly(scale);
            return true;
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
    auto* plainHost = new wxPanel(bench.frame);
    std::vector<wxWindow*> plain;
    for (int i = 0; i < kItems; ++i)
        plain.push_back(new wxPanel(plainHost, wxID_ANY, wxPoint(i, i), wxSize(80, 40)));
    for (auto _ : state) {
        const auto result = zkbench::RunRatioRounds([&](int round, zkbench::RoundTimes& times) {
            // Two host sizes that fit the picture at 0.5 and at 0.6.
            const bool larger = round % 2 == 0;
            const wxSize room = larger ? wxSize(1200, 700) : wxSize(1000, 600);
            auto start = Clock::now();
            host->SetSize(room);
            host->Update();
            bench.MakePictureReady(*pane);
            times.measured = SecondsSince(start);
            const double scale = pane->GetScale();
            start = Clock::now();
            const wxImage scaled = picture.Scale(static_cast<int>(kPictureWidth * scale),
                                                 static_cast<int>(kPictureHeight * scale), wxIMAGE_QUALITY_NEAREST);
            bench.DrawPixelOf(wxBitmap(scaled));
            for (int i = 0; i < kItems; ++i)
                plain[static_cast<size_t>(i)]->Move(static_cast<int>((20 + (i % 20) * 90) * scale),
                                                     static_cast<int>((20 + (i / 20) * 100) * scale));
            times.baseline = SecondsSince(start);
            return true;
        });
        zkbench::ReportRatioRounds(state, result, 1);
    }
    pane->Destroy();
}

BENCHMARK(LoadAgainstPlainToolkit)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RescaleAgainstScaleAndMoves)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
