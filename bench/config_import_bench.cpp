// Importing a definition file into a Dravik document, the family whose
// administration frames import, beside reading the same file with the CSV
// reader alone, in rounds that alternate which side goes first. A file holds
// 100 rows (1,000 in the "/10x" row, near the 1,024 indexes a group holds),
// of parameter definitions or of panel entries. The import side times
// ImportConfigFile into empty documents without description tables (made
// before and freed after, untimed, as an import leaves its objects in the
// document; so the row renaming the drive rebuilds no tables), the reader side
// opens the file and reads every record, each side kImportsPerRound times a
// round. "ratio" is the median over the rounds of the import over the
// reader, "ratio_min" and "ratio_max" the lowest and the highest (the goal
// is 2 at most, and the /10x ratio at most the 1x one + 0.1). Every row
// creates an object and sets its 13 properties.
// ConfigImportFloor builds the objects an import leaves straight from the
// file, with no edit rules, against the CSV read: the floor that the
// document's objects alone set. ConfigImportOverFloor gives the import
// against that bare build: what the rules cost beyond it.
// ConfigImportTenfold imports both panel files in turn and gives the
// larger's time and peak memory over the smaller's (linear is 10).
#include "allocation_counter.h"
#include "interleave.h"
#include "ratio_rounds.h"

#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "model/detached_document_shell.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"
#include "model/parameter_object.h"
#include "parameters/model/config_import.h"
#include "zk/app/headless_app_services.h"
#include "zk/csv/csv_text_file.h"
#include "zk/format/number_parsing.h"
#include "zk/value/value_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kImportRows = 100;
constexpr int kImportsPerRound = 40;
constexpr uint16_t kParameterGroup = 2;
constexpr uint16_t kPanelGroup = 14;
// The rows the document share alone sets, near the most a group holds.
constexpr int kApplyRows = 1000;

// A panel row's numbers in all three spellings; a parameter row's values
// inside its limits, every 32nd row naming a filter group.
std::string WriteImportFile(uint16_t group, int rows)
{
    char name[] = "/tmp/config-import-bench-XXXXXX";
    const int handle = mkstemp(name);
    if (handle >= 0)
        close(handle);
    std::ofstream file(name, std::ios::binary);
    file << "PLK 2.1;group;pwl_rd;pwl_wr;ucsel;status;group_index;def_name;usr_name;unit;lo;hi;def;value\r\n";
    for (int i = 0; i < rows; ++i) {
        file << i << ";" << i % 32 << ";2;3;0;1;" << i << ";Parameter " << i << ";\"User; " << i << "\";Hz;";
        if (group == kPanelGroup)
            file << "0;0x" << std::hex << 100 + i << std::dec << ";" << i % 7 << ";#" << std::hex << i % 255 << std::dec;
        else
            file << "-10;" << 1000 + i << ";" << i % 7 << ";" << i % 500 << ".5";
        file << "\r\n";
    }
    return name;
}

// A written file, removed with its benchmark.
class ImportFile {
public:
    ImportFile(uint16_t group, int rows) : group_(group), rows_(rows), path_(WriteImportFile(group, rows)) {}
    ~ImportFile() { std::remove(path_.c_str()); }
    ImportFile(const ImportFile&) = delete;
    ImportFile& operator=(const ImportFile&) = delete;

    uint16_t Group() const { return group_; }
    int Rows() const { return rows_; }
    std::wstring Path() const { return std::wstring(path_.begin(), path_.end()); }

private:
    uint16_t group_;
    int rows_;
    std::string path_;
};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The seconds of kImportsPerRound fills of new documents, each made before
// and freed after its timing, or -1 when one fill failed.
double SecondsOfFills(const std::function<bool(dravik::DravikDocumentCore&)>& fill)
{
    double seconds = 0.0;
    for (int i = 0; i < kImportsPerRound; ++i) {
        zkx::DetachedDocumentShell shell;
        dravik::DravikDocumentCore document(shell, nullptr);
        const Clock::time_point start = Clock::now();
        const bool filled = fill(document);
        seconds += SecondsSince(start);
        if (!filled)
            return -1.0;
    }
    return seconds;
}

// The seconds of kImportsPerRound imports, or -1 when one did not create every row.
double ImportSeconds(const ImportFile& file)
{
    return SecondsOfFills([&](dravik::DravikDocumentCore& document) {
        const zkx::ConfigImportResult result = zkx::ImportConfigFile(document, file.Group(), file.Path());
        return result.status == zkx::ConfigImportStatus::kImported &&
               result.created.size() == static_cast<size_t>(file.Rows()) && result.report.empty();
    });
}

// The seconds of kImportsPerRound reads, or -1 when one did not read every row.
double ReadSeconds(const ImportFile& file)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kImportsPerRound; ++i) {
        zkx::CsvTextFile reader(file.Path(), L";", L"\"");
        if (!reader.Open(zkx::TextConversion::kAuto))
            return -1.0;
        zkx::CsvFields fields;
        int rows = 0;
        while (!reader.Eof()) {
            if (reader.ReadRecord(fields) && fields.size() >= 14)
                ++rows;
        }
        if (rows != file.Rows() + 1)
            return -1.0;
    }
    return SecondsSince(start);
}

// Rounds of both sides, each round's ratio kept for the lowest and the highest.
void ReportRounds(benchmark::State& state, const std::function<double()>& measured,
                  const std::function<double()>& baseline, const char* failure)
{
    std::vector<double> ratios;
    const auto round = [&](int number, zkbench::RoundTimes& times) {
        if (number % 2 == 0) {
            times.measured = measured();
            times.baseline = baseline();
        } else {
            times.baseline = baseline();
            times.measured = measured();
        }
        if (times.measured < 0 || times.baseline <= 0)
            return false;
        ratios.push_back(times.measured / times.baseline);
        return true;
    };
    for (auto _ : state) {
        ratios.clear();
        const zkbench::RatioRounds result = zkbench::RunRatioRounds(round);
        if (result.rounds == 0) {
            state.SkipWithError(failure);
            break;
        }
        zkbench::ReportRatioRounds(state, result, 1.0);
        state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
        state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    }
}

bool SameObjects(const ImportFile& file);

using FileSide = double (*)(const ImportFile&);

// Both sides' rounds on a written file of the row's group and size; first,
// where a side is the bare build, the check that it leaves what the import
// leaves.
void RoundsOnRowFile(benchmark::State& state, FileSide measured, FileSide baseline, const char* failure,
                     bool bare = false)
{
    zk::HeadlessAppServices services;
    zk::AppServicesInstallation installation(services);
    const ImportFile file(static_cast<uint16_t>(state.range(0)), static_cast<int>(state.range(1)));
    if (bare && !SameObjects(file)) {
        state.SkipWithError("the bare build and the import leave different objects");
        return;
    }
    ReportRounds(state, [&] { return measured(file); }, [&] { return baseline(file); }, failure);
}

void ConfigImportRows(benchmark::State& state)
{
    RoundsOnRowFile(state, ImportSeconds, ReadSeconds, "the import or the read did not take every row");
}
// One run of the rounds is the measurement: its length is set by the
// ratios' agreement, not by a minimum time.
BENCHMARK(ConfigImportRows)->Name("ConfigImportRows/parameters/1x")->Args({kParameterGroup, kImportRows})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ConfigImportRows)->Name("ConfigImportRows/parameters/10x")->Args({kParameterGroup, 10 * kImportRows})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ConfigImportRows)->Name("ConfigImportRows/panel/1x")->Args({kPanelGroup, kImportRows})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ConfigImportRows)->Name("ConfigImportRows/panel/10x")->Args({kPanelGroup, 10 * kImportRows})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor the document's objects set: the objects an import leaves, built
// straight from the file's rows with none of the edit rules (no conversion
// into a stored kind, no limits, no notices). Each object takes the same
// entries in the same order as the import gives it: the numbers parsed once
// into their kinds, the texts copied, the derived texts written as the
// program writes them, every entry modified and the derived ones marked.
// SameObjects checks that both leave the same objects.
class BareRowBuilder {
public:
    explicit BareRowBuilder(bool panel) : panel_(panel) {}

    bool Build(zkx::ParameterObjectVector& objects, const zkx::CsvFields& fields)
    {
        int64_t index = 0;
        if (zk::ParseInt64Status(zk::SizedText(fields[0]), index, true) != zk::VariantError::Ok)
            return false;
        const zkx::NativeID id = panel_ ? ZIV::MakeMmiId(static_cast<uint32_t>(index))
                                        : ZIV::MakeParameterId(static_cast<uint32_t>(index));
        if (!objects.Create(id, nullptr))
            return false;
        zk::PropertyMap& map = objects.Find(id)->GetProperties();
        const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
        const int32_t group = Whole(fields[1]);
        const int32_t ucsel = Whole(fields[4]);
        const int32_t groupIndex = Whole(fields[6]);
        map.Reserve(panel_ ? 15 : 18);
        map.AppendMissing(keys.unit, zk::VariantValue::FromText(fields[9]));
        map.AppendMissing(keys.group, group);
        map.AppendMissing(keys.index, static_cast<int32_t>(index));
        map.AppendMissing(keys.groupIndex, groupIndex);
        map.AppendMissing(keys.ucsel, ucsel);
        map.AppendMissing(keys.pwlRd, Whole(fields[2]));
        map.AppendMissing(keys.pwlWr, Whole(fields[3]));
        map.AppendMissing(keys.status, Whole(fields[5]));
        map.AppendMissing(keys.defName, zk::VariantValue::FromText(fields[7]));
        map.AppendMissing(keys.usrName, zk::VariantValue::FromText(fields[8]));
        if (panel_) {
            map.AppendMissing(keys.mmiLimitLo, PanelWord(fields[10]));
            map.AppendMissing(keys.mmiLimitHi, PanelWord(fields[11]));
            map.AppendMissing(keys.mmiValueDef, PanelWord(fields[12]));
            map.AppendMissing(keys.mmiValue, PanelWord(fields[13]));
        } else {
            // Without a second data set the value stands in both.
            const double value = Number(fields[13]);
            map.AppendMissing(keys.value, value);
            map.AppendMissing(keys.limitLo, Number(fields[10]));
            map.AppendMissing(keys.limitHi, Number(fields[11]));
            map.AppendMissing(keys.value2, value);
        }
        map.SetAllStates(zk::PropertyState::kModified);
        map.AppendMissing(keys.label, zk::VariantValue::FromText(fields[8]));
        map.Mark(keys.label);
        if (panel_)
            return true;
        // "%2lld.%03d", then the user's name after a space.
        const int32_t filterGroup = group | ucsel << 5;
        idText_.clear();
        AppendDecimal(idText_, filterGroup, 2, L' ');
        idText_ += L'.';
        AppendDecimal(idText_, groupIndex, 3, L'0');
        map.AppendMissing(filterGroupKey_, filterGroup);
        map.AppendMissing(keys.dravikId, zk::VariantValue::FromText(idText_));
        idText_.append(L" ").append(fields[8]);
        map.AppendMissing(helptextKey_, zk::VariantValue::FromText(idText_));
        map.Mark(filterGroupKey_);
        map.Mark(keys.dravikId);
        map.Mark(helptextKey_);
        return true;
    }

private:
    static void AppendDecimal(std::wstring& text, int32_t number, size_t width, wchar_t fill)
    {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        const size_t count = static_cast<size_t>(end - digits);
        text.append(count < width ? width - count : 0, fill);
        for (const char* digit = digits; digit != end; ++digit)
            text += static_cast<wchar_t>(*digit);
    }
    static int32_t Whole(const std::wstring& text)
    {
        int64_t number = 0;
        zk::ParseInt64Status(zk::SizedText(text), number, true);
        return static_cast<int32_t>(number);
    }
    static uint32_t PanelWord(const std::wstring& text)
    {
        bool error = false;
        return static_cast<uint32_t>(zk::ParseLongAuto(text, &error));
    }
    static double Number(const std::wstring& text)
    {
        double number = 0.0;
        zk::ParseDoubleStatus(zk::SizedText(text), number, true);
        return number;
    }

    bool panel_;
    zk::PropertyKey filterGroupKey_{zkx::ParameterAttributeNames::kFilterGroup};
    zk::PropertyKey helptextKey_{zkx::ParameterAttributeNames::kHelptext};
    std::wstring idText_;
};

// The file's rows built bare into the document; false when one was not.
bool BuildBare(const ImportFile& file, dravik::DravikDocumentCore& document)
{
    BareRowBuilder builder(file.Group() == kPanelGroup);
    zkx::CsvTextFile reader(file.Path(), L";", L"\"");
    if (!reader.Open(zkx::TextConversion::kAuto))
        return false;
    zkx::CsvFields fields;
    int rows = 0;
    bool data = false;
    while (!reader.Eof()) {
        if (!reader.ReadRecord(fields) || fields.size() < 14)
            continue;
        data = data || fields[0] == L"0";
        if (data && builder.Build(*document.GetParameters(), fields))
            ++rows;
    }
    return rows == file.Rows();
}

// The seconds of kImportsPerRound bare builds, or -1 when one missed a row.
double BareBuildSeconds(const ImportFile& file)
{
    return SecondsOfFills([&](dravik::DravikDocumentCore& document) { return BuildBare(file, document); });
}

bool SameEntries(const zk::PropertyMap& a, const zk::PropertyMap& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (int i = 0; i < a.GetCount(); ++i) {
        const zk::PropertyMapEntry& x = *a.GetAt(i);
        const zk::PropertyMapEntry& y = *b.GetAt(i);
        if (x.key != y.key || x.state != y.state || x.value.GetKind() != y.value.GetKind() ||
            x.value.ToString(L"") != y.value.ToString(L""))
            return false;
    }
    return true;
}

// Whether the import and the bare build leave the same objects.
bool SameObjects(const ImportFile& file)
{
    zkx::DetachedDocumentShell importShell;
    dravik::DravikDocumentCore imported(importShell, nullptr);
    zkx::DetachedDocumentShell bareShell;
    dravik::DravikDocumentCore bare(bareShell, nullptr);
    if (zkx::ImportConfigFile(imported, file.Group(), file.Path()).status != zkx::ConfigImportStatus::kImported ||
        !BuildBare(file, bare))
        return false;
    std::vector<zkx::NativeID> ids;
    imported.GetParameters()->CollectIds(ids, nullptr);
    std::vector<zkx::NativeID> bareIds;
    bare.GetParameters()->CollectIds(bareIds, nullptr);
    return ids == bareIds && std::all_of(ids.begin(), ids.end(), [&](zkx::NativeID id) {
               return SameEntries(imported.GetParameters()->Find(id)->GetProperties(),
                                  bare.GetParameters()->Find(id)->GetProperties());
           });
}

// The bare build over the CSV read: the floor the objects alone set.
void ConfigImportFloor(benchmark::State& state)
{
    RoundsOnRowFile(state, BareBuildSeconds, ReadSeconds, "the bare build or the read did not take every row", true);
}
// The import over the bare build: what the edit rules cost beyond the floor.
void ConfigImportOverFloor(benchmark::State& state)
{
    RoundsOnRowFile(state, ImportSeconds, BareBuildSeconds, "the import or the bare build did not take every row",
                    true);
}
BENCHMARK(ConfigImportFloor)->Name("ConfigImportFloor/parameters/1x")->Args({kParameterGroup, kImportRows})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ConfigImportFloor)->Name("ConfigImportFloor/panel/1x")->Args({kPanelGroup, kImportRows})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ConfigImportOverFloor)->Name("ConfigImportOverFloor/parameters/1x")->Args({kParameterGroup, kImportRows})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ConfigImportOverFloor)->Name("ConfigImportOverFloor/panel/1x")->Args({kPanelGroup, kImportRows})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void ConfigImportTenfold(benchmark::State& state)
{
    zk::HeadlessAppServices services;
    zk::AppServicesInstallation installation(services);
    const ImportFile small(kPanelGroup, kImportRows);
    const ImportFile large(kPanelGroup, 10 * kImportRows);
    ReportRounds(state, [&] { return ImportSeconds(large); }, [&] { return ImportSeconds(small); },
                 "an import did not take every row");
    if (!state.error_occurred()) {
        const double smallPeak = static_cast<double>(bench::PeakMemoryOf([&] { ImportSeconds(small); }));
        const double largePeak = static_cast<double>(bench::PeakMemoryOf([&] { ImportSeconds(large); }));
        state.counters["peak_ratio"] = largePeak / smallPeak;
    }
}
BENCHMARK(ConfigImportTenfold)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The document's share alone: the same 1,000 rows of parameter definitions,
// texts as a file gives them, applied to new objects of a Dravik document
// in one call per row against one call per column (the baseline), each side
// creating and freeing its objects.
constexpr const wchar_t* kParameterKeys[] = {L"group",    L"pwl_rd",   L"pwl_wr",   L"ucsel",   L"status",
                                             L"group_index", L"def_name", L"usr_name", L"unit", L"limit_lo",
                                             L"limit_hi", L"value_2",  L"value"};
constexpr size_t kParameterColumns = std::size(kParameterKeys);

std::vector<zk::VariantValue> ParameterRowValues(int row)
{
    std::vector<zk::VariantValue> values;
    for (const std::wstring& text :
         {std::to_wstring(row % 32), std::wstring(L"2"), std::wstring(L"3"), std::wstring(L"0"), std::wstring(L"1"),
          std::to_wstring(row), L"Parameter " + std::to_wstring(row), L"User; " + std::to_wstring(row),
          std::wstring(L"Hz"), std::wstring(L"-10"), std::to_wstring(1000 + row), std::to_wstring(row % 7),
          std::to_wstring(row % 500) + L".5"})
        values.emplace_back(text);
    return values;
}

bool ApplyRows(const std::vector<std::vector<zk::VariantValue>>& rows, bool together)
{
    zkx::DetachedDocumentShell shell;
    dravik::DravikDocumentCore document(shell, nullptr);
    std::vector<zkx::ParameterEditing::ParameterValueEdit> edits;
    std::array<zkx::ParameterError, kParameterColumns> results{};
    std::array<zk::PropertyKey, kParameterColumns> keys;
    for (size_t column = 0; column < kParameterColumns; ++column)
        keys[column] = zk::PropertyKey(kParameterKeys[column]);
    for (uint32_t index = 0; index < rows.size(); ++index) {
        const zkx::NativeID id = document.Editing().CreateParameterFromTable(kParameterGroup, index, true);
        const std::vector<zk::VariantValue>& values = rows[index];
        if (together) {
            edits.clear();
            for (size_t column = 0; column < kParameterColumns; ++column)
                edits.push_back({keys[column], values[column]});
            document.Editing().SetParameterValues(id, edits, results);
        } else {
            for (size_t column = 0; column < kParameterColumns; ++column)
                results[column] =
                    document.Editing().SetParameterValue(id, kParameterKeys[column], values[column], false, nullptr, -1);
        }
        if (std::any_of(results.begin(), results.end(), [](zkx::ParameterError error) { return error != 0; }))
            return false;
    }
    return document.Values().GetString(ZIV::MakeParameterId(7), L"def_name", L"") == L"Parameter 7";
}

void RowsInOneCallAgainstColumnByColumn(benchmark::State& state)
{
    zk::HeadlessAppServices services;
    zk::AppServicesInstallation installation(services);
    std::vector<std::vector<zk::VariantValue>> rows;
    for (int row = 0; row < kApplyRows; ++row)
        rows.push_back(ParameterRowValues(row));
    bench::Interleave(state, [&] { return ApplyRows(rows, true); }, [&] { return ApplyRows(rows, false); });
}
BENCHMARK(RowsInOneCallAgainstColumnByColumn)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
