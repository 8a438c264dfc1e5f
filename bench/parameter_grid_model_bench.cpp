// The parameter grid's model beside plain baselines in the same run, each
// reported as a ratio: the texts and styles of 60,000 cells (10,000 rows of
// a value list with two data sets and compare values) against
// zk::FormatDoubleValue of the same values alone, and the listener
// registrations of 10,000 attached rows against 10,000 push_backs of the
// same entries. Duplicates are dropped when the list is next read: that
// first read is timed apart and reported beside the ratio.
#include "ratio_rounds.h"
#include "model/detached_document_shell.h"
#include "model/inverter_document_core.h"
#include "parameters/model/parameter_grid_model.h"
#include "zk/app/headless_app_services.h"
#include "zk/format/value_format.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kAttachLists = 20;

class GridBenchDocument : public zkx::InverterDocumentCore {
public:
    explicit GridBenchDocument(zkx::DetachedDocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
};

// Parameters past the table range, each a number with unit, precision and
// limits in both data sets, and compare values, most within the limits.
void FillSyntheticDocument(GridBenchDocument& document, int rows)
{
    std::mt19937 random(59);
    std::uniform_real_distribution<double> values(-1000.0, 1000.0);
    auto& vector = *document.GetParameters();
    const auto put = [&](zkx::NativeID id, std::wstring_view key, const zk::VariantValue& value) {
        vector.CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
    };
    put(0x2008A, L"value", 1);
    put(0x2008A, L"group", 31);
    for (int i = 0; i < rows; ++i) {
        const zkx::NativeID id = zkx::MakeNativeId(2, static_cast<uint32_t>(0x200 + i));
        put(id, L"label", L"Parameter " + std::to_wstring(i));
        put(id, L"dravik_id", std::to_wstring(i));
        put(id, L"filter_group", static_cast<int32_t>(i % 40));
        put(id, L"group_index", i);
        put(id, L"unit", L"Hz");
        put(id, L"prec", static_cast<int32_t>(i % 3));
        put(id, L"limit_lo", -900.0);
        put(id, L"limit_hi", 900.0);
        for (const wchar_t* key : {L"value", L"value_2", L"compare_value", L"compare_value_2"})
            put(id, key, values(random));
    }
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_GridTextsAndStylesAgainstFormatDoubleValue(benchmark::State& state)
{
    zk::HeadlessAppServices services;
    const zk::AppServicesInstallation installation(services);
    services.SetAccessLevel(3);
    zkx::DetachedDocumentShell shell;
    GridBenchDocument document(shell);
    FillSyntheticDocument(document, kRows);
    int listener = 0;
    zkx::ParameterGridModel model(&listener);
    // Number, Name, Value 1, Value 2, Compare 1, Compare 2.
    model.Show(&document, zkx::ParameterGridRequest::Values(-1));
    std::vector<double> numbers;
    for (int r = 0; r < model.GetRowCount(); ++r) {
        for (const wchar_t* key : {L"value", L"value_2", L"compare_value", L"compare_value_2", L"limit_lo", L"limit_hi"})
            numbers.push_back(document.Values().GetDouble(model.GetRowId(r), key, 0.0));
    }
    const int cells = model.GetRowCount() * model.GetColumnCount();
    if (model.GetColumnCount() != 6 || model.GetRowCount() != kRows) {
        state.SkipWithError("the synthetic value list is not 10,000 rows of six columns");
        return;
    }
    auto grid = [&](double& seconds) {
        const Clock::time_point start = Clock::now();
        size_t length = 0;
        for (int r = 0; r < model.GetRowCount(); ++r) {
            for (int c = 0; c < model.GetColumnCount(); ++c) {
                length += model.GetCellText(r, c).size();
                benchmark::DoNotOptimize(model.GetCellStyle(r, c));
            }
        }
        benchmark::DoNotOptimize(length);
        seconds = SecondsSince(start);
        return true;
    };
    auto plain = [&](double& seconds) {
        const Clock::time_point start = Clock::now();
        size_t length = 0;
        for (size_t i = 0; i < numbers.size(); ++i)
            length += zk::FormatDoubleValue(numbers[i], static_cast<int32_t>(i % 3), -1, L"Hz", zk::kValueUnitSeparator,
                                            zk::kValueUnitSeparator, L"")
                          .size();
        benchmark::DoNotOptimize(length);
        seconds = SecondsSince(start);
        return true;
    };
    auto round = [&](int number, zkbench::RoundTimes& times) {
        if (number % 2 == 0)
            return grid(times.measured) && plain(times.baseline);
        return plain(times.baseline) && grid(times.measured);
    };
    for (auto _ : state)
        zkbench::ReportRatioRounds(state, zkbench::RunRatioRounds(round), cells);
    state.counters["cells"] = cells;
}
BENCHMARK(BM_GridTextsAndStylesAgainstFormatDoubleValue)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AttachListenersAgainstPushBack(benchmark::State& state)
{
    zkx::DetachedDocumentShell shell;
    std::vector<zkx::NativeID> ids;
    for (int i = 0; i < kRows; ++i)
        ids.push_back(zkx::MakeNativeId(2, static_cast<uint32_t>(0x200 + i)));
    int listener = 0;
    // Each side fills its list several times per round, so that a round
    // lasts long enough for the scheduler's slices to even out. Emptying the
    // list is not timed, and both sides refill memory they have had before,
    // as a grid does when it chooses its rows again: page faults would
    // otherwise outweigh the registrations.
    double firstReads = 0.0;
    auto attach = [&](double& seconds) {
        seconds = 0.0;
        GridBenchDocument document(shell);
        for (int list = 0; list < kAttachLists; ++list) {
            document.Listeners().RemoveListener(&listener);
            const Clock::time_point start = Clock::now();
            // As a grid attaches its rows.
            document.Listeners().ReserveValueListeners(ids.size());
            for (const zkx::NativeID id : ids)
                document.Listeners().AddValueListener(&listener, zkx::ParameterGridModel::kNotificationEventId, id);
            seconds += SecondsSince(start);
            const Clock::time_point read = Clock::now();
            const size_t listeners = document.Listeners().GetValueListeners().size();
            firstReads += SecondsSince(read);
            if (listeners != ids.size())
                return false;
        }
        return true;
    };
    auto pushBacks = [&](double& seconds) {
        seconds = 0.0;
        std::vector<zkx::ValueListenerEntry> entries;
        for (int list = 0; list < kAttachLists; ++list) {
            entries.clear();
            const Clock::time_point start = Clock::now();
            for (const zkx::NativeID id : ids)
                entries.push_back({&listener, zkx::ParameterGridModel::kNotificationEventId, id});
            seconds += SecondsSince(start);
            benchmark::DoNotOptimize(entries.data());
        }
        return true;
    };
    auto round = [&](int number, zkbench::RoundTimes& times) {
        if (number % 2 == 0)
            return attach(times.measured) && pushBacks(times.baseline);
        return pushBacks(times.baseline) && attach(times.measured);
    };
    for (auto _ : state) {
        const zkbench::RatioRounds result = zkbench::RunRatioRounds(round);
        if (result.rounds == 0) {
            state.SkipWithError("a registration was lost");
            break;
        }
        zkbench::ReportRatioRounds(state, result, static_cast<double>(kRows) * kAttachLists);
        state.counters["first_read_s"] = firstReads / (static_cast<double>(result.rounds) * kRows * kAttachLists);
    }
}
BENCHMARK(BM_AttachListenersAgainstPushBack)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
