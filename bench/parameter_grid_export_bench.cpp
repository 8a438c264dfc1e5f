// The parameter grid's export beside writing the same texts with the CSV
// writer alone, in the same run, reported as a ratio: 10,000 rows of a value
// list with two data sets and compare values, each number with its unit
// field; 6,000 rows and ten times as many show how the cost grows with the
// rows (a list holds fewer than 65,536).
// Both sides write the header and every line through the same writer, into
// files of the same folder; the export makes each cell's text as it goes,
// the baseline is handed the texts made beforehand, and the row fails unless
// both files hold the same bytes.
// Files go to /dev/shm when it is there, so the figure is the export's work,
// not the disk's. Each side is timed by its thread's processor time.
#include "ratio_rounds.h"
#include "thread_seconds.h"
#include "model/detached_document_shell.h"
#include "model/inverter_document_core.h"
#include "parameters/model/parameter_grid_export.h"
#include "parameters/model/parameter_grid_model.h"
#include "parameters/model/parameter_grid_texts.h"
#include "zk/app/headless_app_services.h"
#include "zk/csv/csv_file_sequential.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

class ExportBenchDocument : public zkx::InverterDocumentCore {
public:
    explicit ExportBenchDocument(zkx::DetachedDocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
};

void FillExportDocument(ExportBenchDocument& document, int rows)
{
    std::mt19937 random(62);
    std::uniform_real_distribution<double> values(-1000.0, 1000.0);
    auto& vector = *document.GetParameters();
    const auto put = [&](zkx::NativeID id, std::wstring_view key, const zk::VariantValue& value) {
        vector.CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
    };
    put(0x2008A, L"value", 1);
    for (int i = 0; i < rows; ++i) {
        const zkx::NativeID id = zkx::MakeNativeId(2, static_cast<uint32_t>(0x200 + i));
        put(id, L"label", L"Parameter " + std::to_wstring(i));
        put(id, L"dravik_id", std::to_wstring(i));
        put(id, L"filter_group", static_cast<int32_t>(i % 40));
        put(id, L"group_index", i);
        put(id, L"unit", i % 2 ? L"Hz" : L"V");
        put(id, L"prec", static_cast<int32_t>(i % 3));
        for (const wchar_t* key : {L"value", L"value_2", L"compare_value", L"compare_value_2"})
            put(id, key, values(random));
    }
}

// The fields the export writes, line by line, header first, for the
// baseline to write alone.
std::vector<std::vector<std::wstring>> ExportedFields(const zkx::ParameterGridModel& model)
{
    std::vector<std::vector<std::wstring>> lines;
    std::vector<std::wstring>& header = lines.emplace_back();
    for (int c = 0; c < model.GetColumnCount(); ++c) {
        header.push_back(model.GetColumn(c).label);
        if (model.GetColumn(c).kind.numeric)
            header.push_back(zkx::texts::parameter_grid::LabelUnit.GetText());
    }
    zk::PropertyMap properties;
    for (int r = 0; r < model.GetRowCount(); ++r) {
        std::vector<std::wstring>& line = lines.emplace_back();
        for (int c = 0; c < model.GetColumnCount(); ++c) {
            properties.Clear();
            model.GetCellTextProperties(r, c, properties);
            line.push_back(zkx::ParameterGridModel::FormatCellText(properties, true));
            if (model.GetColumn(c).kind.numeric)
                line.push_back(properties.GetString(L"unit", L""));
        }
    }
    return lines;
}

using zkbench::ThreadSeconds;

std::string FileBytes(const std::wstring& path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void BM_GridExportAgainstCsvWriter(benchmark::State& state)
{
    zk::HeadlessAppServices services;
    const zk::AppServicesInstallation installation(services);
    zkx::DetachedDocumentShell shell;
    ExportBenchDocument document(shell);
    const int rows = static_cast<int>(state.range(0));
    FillExportDocument(document, rows);
    int listener = 0;
    zkx::ParameterGridModel model(&listener);
    model.Show(&document, zkx::ParameterGridRequest::Values(-1));
    // The data-set selection is a parameter too.
    if (model.GetRowCount() != rows + 1) {
        state.SkipWithError("the synthetic value list lacks rows");
        return;
    }
    const std::vector<std::vector<std::wstring>> fields = ExportedFields(model);
    const std::filesystem::path memory("/dev/shm");
    std::error_code noMemory;
    const std::filesystem::path base =
        std::filesystem::is_directory(memory, noMemory) ? memory : std::filesystem::temp_directory_path();
    std::string pattern = (base / "grid-export-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no private folder for the files");
        return;
    }
    const std::filesystem::path folder(pattern);
    const std::wstring exported = (folder / "export.csv").wstring();
    const std::wstring plain = (folder / "plain.csv").wstring();

    auto grid = [&](double& seconds) {
        const double start = ThreadSeconds();
        const bool written = zkx::ExportParameterGrid(model, exported, L"\t").written;
        seconds = ThreadSeconds() - start;
        return written;
    };
    auto writer = [&](double& seconds) {
        const double start = ThreadSeconds();
        zkx::CsvFileSequential file;
        file.SetSeparator(L"\t");
        bool ok = file.Create(plain);
        for (const std::vector<std::wstring>& line : fields) {
            for (const std::wstring& field : line)
                ok = file.WriteField(field) && ok;
            ok = file.EndLine() && ok;
        }
        ok = file.Close() && ok;
        seconds = ThreadSeconds() - start;
        return ok;
    };
    auto round = [&](int number, zkbench::RoundTimes& times) {
        if (number % 2 == 0)
            return grid(times.measured) && writer(times.baseline);
        return writer(times.baseline) && grid(times.measured);
    };
    for (auto _ : state) {
        const zkbench::RatioRounds result = zkbench::RunRatioRounds(round);
        if (result.rounds == 0) {
            state.SkipWithError("a file could not be written");
            break;
        }
        if (FileBytes(exported) != FileBytes(plain)) {
            state.SkipWithError("the export and the baseline wrote different bytes");
            break;
        }
        zkbench::ReportRatioRounds(state, result, rows);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_GridExportAgainstCsvWriter)->Arg(10000)->Arg(6000)->Arg(60000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
