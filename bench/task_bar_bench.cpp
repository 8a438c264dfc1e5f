// The Parameter group's entries for 101 filter groups. The first run reads
// every picture and adds the entries; it is set against decoding the same
// 101 PNG files with wxImage alone. A repeated run (the notifications of a
// changed data set) reads no picture again and changes nothing. The
// pictures are written beside the benchmark at start. Needs a display
// (xvfb-run).
#include "app/panes/task_bar_panel.h"
#include "shell/inverter_document.h"
#include "interleave.h"
#include "feature_base/pictures/picture_files.h"
#include "zk/language/resources_folder.h"
#include "zk/platform/program_file.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGroups = 100;  // with "all parameters", 101 entries

class BenchCore : public zkx::InverterDocumentCore {
public:
    explicit BenchCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
};

std::vector<std::wstring> PicturePaths()
{
    std::vector<std::wstring> paths{zk::MakeResourcePath(L"parameter.png")};
    for (int group = 1; group <= kGroups; ++group)
        paths.push_back(zk::MakeResourcePath(L"group" + std::to_wstring(group) + L".png"));
    return paths;
}

// 16 x 16 pictures of different colours, so no two files are alike.
void WritePictures()
{
    std::filesystem::create_directories(zk::GetResourcesDir());
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    int shade = 0;
    for (const std::wstring& path : PicturePaths()) {
        wxImage image(16, 16);
        image.SetRGB(wxRect(0, 0, 16, 16), static_cast<unsigned char>(shade), 90,
                     static_cast<unsigned char>(255 - shade));
        image.SetRGB(wxRect(4, 4, 8, 8), 255, 255, 255);
        image.SaveFile(path, wxBITMAP_TYPE_PNG);
        shade += 2;
    }
}

void AddGroups(InverterDocument& document)
{
    zkx::InverterParameterObjectVector& parameters = *document.Core().GetParameters();
    for (int group = 1; group <= kGroups; ++group)
        parameters.CreateAndSet(0x20000 + static_cast<zkx::NativeID>(group), L"filter_group", zk::VariantValue(group),
                                zk::PropertySetMode::kCreateOrStore, nullptr);
}

std::unique_ptr<InverterDocument> MakeDocument()
{
    auto document =
        std::make_unique<InverterDocument>([](zkx::DocumentShell& shell) { return std::make_unique<BenchCore>(shell); });
    AddGroups(*document);
    return document;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double DecodeWithWxImageAlone(const std::vector<std::wstring>& paths)
{
    const auto start = std::chrono::steady_clock::now();
    for (const std::wstring& path : paths) {
        wxImage image(path, wxBITMAP_TYPE_PNG);
        benchmark::DoNotOptimize(image.GetData());
    }
    return SecondsSince(start);
}

void RemoveGroups(InverterDocument& document)
{
    for (int group = 1; group <= kGroups; ++group)
        document.Core().GetParameters()->Remove(0x20000 + static_cast<zkx::NativeID>(group));
}

// The groups arrive with a new parameter set, as the document's notification
// brings them, and every picture is read for the first time. With the
// Parameter group open the entries' texts are measured and laid out too.
// Set against decoding the same pictures with wxImage alone.
void FirstRun(benchmark::State& state, bool parameterGroupOpen)
{
    WritePictures();
    const std::vector<std::wstring> paths = PicturePaths();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto document = MakeDocument();
    auto* panel = new TaskBarPanel(document.get(), frame);
    if (parameterGroupOpen)
        panel->ExpandParameterGroup();
    bench::InterleaveTimed(
        state,
        [&] {
            RemoveGroups(*document);
            panel->UpdateParameterEntries();
            AddGroups(*document);
            ForgetPictureFiles();
            const auto start = std::chrono::steady_clock::now();
            panel->UpdateParameterEntries();
            return SecondsSince(start);
        },
        [&] { return DecodeWithWxImageAlone(paths); });
    panel->ReleaseDocument();
    delete frame;
}

void UpdateParameterEntriesFirstRun(benchmark::State& state)
{
    FirstRun(state, false);
}

void UpdateParameterEntriesFirstRunGroupOpen(benchmark::State& state)
{
    FirstRun(state, true);
}

void UpdateParameterEntriesRepeated(benchmark::State& state)
{
    WritePictures();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto document = MakeDocument();
    auto* panel = new TaskBarPanel(document.get(), frame);
    for (auto _ : state)
        panel->UpdateParameterEntries();
    panel->ReleaseDocument();
    delete frame;
}

BENCHMARK(UpdateParameterEntriesFirstRun)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(UpdateParameterEntriesFirstRunGroupOpen)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(UpdateParameterEntriesRepeated)->Unit(benchmark::kMicrosecond);

} // namespace
