// Building the catalogues of both Solvane variants from the shipped
// description tables, against reading the same files' records with the CSV
// reader alone: the ratio is what the loader and the numbering passes cost
// (goal: at most twice the plain read).
#include "csv_table_fields.h"
#include "drives/solvane/document/solvane_parameter_templates.h"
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

// The shipped tables in English, set before the first catalogue is built.
struct ShippedEnglishTables {
    ShippedEnglishTables() { zkx::SetDescriptionSources({kSolvaneResources, kSolvaneResources, L"en_US"}); }
};

// Both catalogues over the shipped tables.
class SolvaneCatalogues {
public:
    // False when a catalogue holds the control values alone: its table was not read.
    bool Build()
    {
        standard_.Rebuild(nullptr);
        e_.Rebuild(nullptr);
        return standard_.GetTemplateVector().GetCount() > 3 && e_.GetTemplateVector().GetCount() > 3;
    }

private:
    QuietServices services_;
    const zk::AppServicesInstallation installation_{services_};
    const ShippedEnglishTables tables_;
    Solvane::SolvaneParameterTemplates standard_;
    Solvane::SolvaneEParameterTemplates e_;
};

void BuildSolvaneCatalogues(benchmark::State& state)
{
    SolvaneCatalogues catalogues;
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogues.Build());
}
BENCHMARK(BuildSolvaneCatalogues)->Unit(benchmark::kMillisecond);

void ReadSolvaneTablesOnly(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zkbench::ReadCsvTableFields(kSolvaneResources, kSolvaneTables));
}
BENCHMARK(ReadSolvaneTablesOnly)->Unit(benchmark::kMillisecond);

// Both sides in every iteration, so that a loaded machine slows them alike:
// the row's "ratio" is the figure the goal is about.
void BuildAgainstReadingSolvaneTables(benchmark::State& state)
{
    SolvaneCatalogues catalogues;
    bench::Interleave(state, [&] { return catalogues.Build(); },
                      [&] { return zkbench::ReadCsvTableFields(kSolvaneResources, kSolvaneTables) > 0; });
}
BENCHMARK(BuildAgainstReadingSolvaneTables)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
