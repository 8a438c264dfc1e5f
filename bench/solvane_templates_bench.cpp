// Building the catalogues of both Solvane variants from the shipped
// description tables, against reading the same files' records with the CSV
// reader alone: the ratio is what the loader and the numbering passes cost
// (goal: at most twice the plain read).
#include "csv_table_fields.h"
#include "drives/solvane/solvane_parameter_templates.h"
#include "interleave.h"
#include "model/description_sources.h"
#include "zk/app/headless_app_services.h"

#include <benchmark/benchmark.h>

namespace {

const std::wstring kSolvaneResources = ZK_SOURCE_RESOURCES;
const std::wstring kSolvaneTables[] = {L"solvane.devicetexts2.csv", L"solvane.devicetexts3.csv"};

class QuietServices : public zk::HeadlessAppServices {
public:
    void LogError(std::wstring_view) override {}
};

void BuildSolvaneCatalogues(benchmark::State& state)
{
    QuietServices services;
    const zk::AppServicesInstallation installation(services);
    zkx::SetDescriptionSources({kSolvaneResources, kSolvaneResources, L"en_US"});
    Solvane::SolvaneParameterTemplates standard;
    Solvane::SolvaneEParameterTemplates e;
    for (auto _ : state) {
        standard.Rebuild(nullptr);
        e.Rebuild(nullptr);
        benchmark::DoNotOptimize(standard.GetTemplateVector().GetCount() + e.GetTemplateVector().GetCount());
    }
}
BENCHMARK(BuildSolvaneCatalogues)->Unit(benchmark::kMillisecond);

void ReadSolvaneTablesOnly(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zkbench::ReadCsvTableFields(kSolvaneResources, kSolvaneTables));
}
BENCHMARK(ReadSolvaneTablesOnly)->Unit(benchmark::kMillisecond);

// Both sides in every iteration, so that a loaded machine slows them alike:
// the row's "ratio" is the figure the goal is about. A catalogue of the
// control values alone means the tables were not read.
void BuildAgainstReadingSolvaneTables(benchmark::State& state)
{
    QuietServices services;
    const zk::AppServicesInstallation installation(services);
    zkx::SetDescriptionSources({kSolvaneResources, kSolvaneResources, L"en_US"});
    Solvane::SolvaneParameterTemplates standard;
    Solvane::SolvaneEParameterTemplates e;
    bench::Interleave(
        state,
        [&] {
            standard.Rebuild(nullptr);
            e.Rebuild(nullptr);
            return standard.GetTemplateVector().GetCount() > 3 && e.GetTemplateVector().GetCount() > 3;
        },
        [&] { return zkbench::ReadCsvTableFields(kSolvaneResources, kSolvaneTables) > 0; });
}
BENCHMARK(BuildAgainstReadingSolvaneTables)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
