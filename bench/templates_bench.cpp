// Building the Dravik templates from the shipped description tables, against
// reading the same files' records with the CSV reader alone: the ratio is
// what the readers, the check and the PC-side entries cost. And the stable
// parameter-list order of 600 ids against std::stable_sort on the same keys.
#include "csv_table_fields.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "interleave.h"
#include "model/description_sources.h"
#include "model/inverter_parameter_object_vector.h"
#include "zk/app/headless_app_services.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

const std::wstring kResources = ZK_SOURCE_RESOURCES;
const std::wstring kTables[] = {L"dravik.devicetexts.csv", L"valueinfo.csv", L"EtherCatDataTypes.csv"};

class SilentServices : public zk::HeadlessAppServices {
public:
    void LogError(std::wstring_view) override {}
};

void BuildTemplates(benchmark::State& state)
{
    SilentServices services;
    const zk::AppServicesInstallation installation(services);
    zkx::SetDescriptionSources({kResources, kResources, L"en_US"});
    dravik::DravikParameterTemplates templates;
    for (auto _ : state) {
        templates.Rebuild(nullptr);
        benchmark::DoNotOptimize(templates.GetTemplateVector().GetCount());
    }
}
BENCHMARK(BuildTemplates)->Unit(benchmark::kMillisecond);

void ReadTablesOnly(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zkbench::ReadCsvTableFields(kResources, kTables));
}
BENCHMARK(ReadTablesOnly)->Unit(benchmark::kMillisecond);

// Both sides in every iteration, so that a loaded machine slows them alike.
void BuildAgainstReadingTables(benchmark::State& state)
{
    SilentServices services;
    const zk::AppServicesInstallation installation(services);
    zkx::SetDescriptionSources({kResources, kResources, L"en_US"});
    dravik::DravikParameterTemplates templates;
    bench::Interleave(
        state,
        [&] {
            templates.Rebuild(nullptr);
            return templates.GetTemplateVector().GetCount() > 0;
        },
        [&] { return zkbench::ReadCsvTableFields(kResources, kTables) > 0; });
}
BENCHMARK(BuildAgainstReadingTables)->Unit(benchmark::kMillisecond)->UseManualTime();

// 600 parameters in 30 filter groups, in an order that is not the sorted one.
struct SortInput {
    SortInput()
    {
        std::mt19937 random(7);
        for (zkx::NativeID index = 0; index < 600; ++index) {
            const zkx::NativeID id = 0x20000 + index;
            vector.Create(id, nullptr);
            vector.SetProperty(id, L"filter_group", static_cast<int32_t>(random() % 30),
                               zk::PropertySetMode::kCreateOrStore, nullptr);
            vector.SetProperty(id, L"group_index", static_cast<int32_t>(random() % 40),
                               zk::PropertySetMode::kCreateOrStore, nullptr);
            ids.push_back(id);
        }
    }
    zkx::InverterParameterObjectVector vector;
    std::vector<zkx::NativeID> ids;
};

void SortIds(benchmark::State& state)
{
    const SortInput input;
    std::vector<zkx::NativeID> sorted;
    for (auto _ : state) {
        input.vector.Groups().SortIds(input.ids, sorted);
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(SortIds);

void StableSortBaseline(benchmark::State& state)
{
    const SortInput input;
    std::vector<std::pair<uint32_t, zkx::NativeID>> keyed;
    std::vector<zkx::NativeID> sorted;
    for (auto _ : state) {
        keyed.clear();
        for (zkx::NativeID id : input.ids)
            keyed.emplace_back(input.vector.Groups().GetSortKey(id), id);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        sorted.clear();
        for (const auto& entry : keyed)
            sorted.push_back(entry.second);
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(StableSortBaseline);

} // namespace
