// A schematic page of 200 control items over a 1920 x 1080 picture, each
// figure a ratio against the toolkit doing the same work plainly in the same
// run: loading the page (its layout, its items at the scale that fits, its
// picture ready to show) against parsing the same file, decoding the picture
// into a bitmap and creating 200 plain panels; and one rescale against
// scaling the picture into a bitmap and moving 200 plain windows. Under
// GTK 3 Update paints nothing before the event loop runs, so neither side
// paints: the page, which decodes and scales its picture only when painted,
// is asked for a piece of its background instead, so each side pays for its
// picture. Needs a display (run under xvfb-run).
#include "app/panes/schematic_main_panel.h"
#include "panels/control_item_types.h"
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
    void MakePictureReady(SchematicMainPanel& pane)
    {
        wxMemoryDC dc(piece);
        pane.PaintChildBackground(dc, wxRect(0, 0, 1, 1));
    }

    // The baseline: the same file parsed, the picture decoded and made a
    // bitmap, 200 plain panels.
    double LoadPlainly()
    {
        const auto start = Clock::now();
        zk::XmlParseResult result;
        const zk::XmlTreeNode root = zk::ParseXmlFile(layout, L"schematic", result);
        benchmark::DoNotOptimize(root.GetChildCount());
        wxImage picture((folder.Path() / "page.png").string(), wxBITMAP_TYPE_PNG);
        auto* host = new wxPanel(frame);
        host->SetSize(frame->GetClientSize());
        const wxBitmap shown(picture);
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
    wxBitmap piece{1, 1};
};

void LoadAgainstPlainToolkit(benchmark::State& state)
{
    SchematicBench bench;
    for (auto _ : state) {
        const auto result = zkbench::RunRatioRounds([&](int, zkbench::RoundTimes& times) {
            SchematicMainPanel* pane = nullptr;
            times.measured = bench.LoadPage(pane);
            pane->Destroy();
            times.baseline = bench.LoadPlainly();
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
            const wxBitmap shown(scaled);
            benchmark::DoNotOptimize(shown.GetWidth());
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
