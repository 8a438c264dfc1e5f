// Importing a definition file of 10,000 rows beside reading the same file
// with the CSV reader alone, one after the other in every iteration: the
// row's time is the import's, "ratio" the import over the reader (the goal
// is 1.5 at most). Every row creates an object and sets its 13 properties.
#include "interleave.h"

#include "model/detached_document_shell.h"
#include "model/inverter_document_core.h"
#include "model/native_id.h"
#include "parameters/model/config_import.h"
#include "zk/app/headless_app_services.h"
#include "zk/csv/csv_text_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kImportRows = 10000;

// The keys of a panel record, made once as a family's record code makes
// its fixed keys.
struct PanelRecordKeys {
    std::array<zk::PropertyKey, 9> texts{zk::PropertyKey(L"group"),       zk::PropertyKey(L"pwl_rd"),
                                         zk::PropertyKey(L"pwl_wr"),      zk::PropertyKey(L"ucsel"),
                                         zk::PropertyKey(L"status"),      zk::PropertyKey(L"group_index"),
                                         zk::PropertyKey(L"def_name"),    zk::PropertyKey(L"usr_name"),
                                         zk::PropertyKey(L"unit")};
    std::array<zk::PropertyKey, 4> numbers{zk::PropertyKey(L"mmi_limit_lo"), zk::PropertyKey(L"mmi_limit_hi"),
                                           zk::PropertyKey(L"mmi_value_def"), zk::PropertyKey(L"mmi_value")};
};

// Takes every index, as a table of that many panel records would, each
// with the properties a record holds.
class ImportBenchRecords : public zkx::ParameterListRules {
public:
    explicit ImportBenchRecords(zkx::InverterParameterObjectVector& vector) : vector_(vector) {}

    zkx::NativeID TableRecordId(uint16_t group, uint32_t index) const override
    {
        return zkx::MakeNativeId(group, index);
    }
    bool CreateFromTable(uint16_t group, uint32_t index, bool) override
    {
        static const PanelRecordKeys keys;
        const zkx::NativeID id = zkx::MakeNativeId(group, index);
        vector_.Create(id, nullptr);
        for (const zk::PropertyKey& key : keys.texts)
            vector_.SetProperty(id, key, std::wstring(), zk::PropertySetMode::kCreateOrStore, nullptr);
        for (const zk::PropertyKey& key : keys.numbers)
            vector_.SetProperty(id, key, int32_t{0}, zk::PropertySetMode::kCreateOrStore, nullptr);
        return true;
    }

private:
    zkx::InverterParameterObjectVector& vector_;
};

class ImportBenchVector : public zkx::InverterParameterObjectVector {
public:
    ImportBenchVector() : InverterParameterObjectVector({.lists = &records_}) {}

private:
    ImportBenchRecords records_{*this};
};

class ImportBenchDocument : public zkx::InverterDocumentCore {
public:
    explicit ImportBenchDocument(zkx::DetachedDocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<ImportBenchVector>(), nullptr)
    {
    }
};

std::string WriteImportFile()
{
    char name[] = "/tmp/config-import-bench-XXXXXX";
    const int handle = mkstemp(name);
    if (handle >= 0)
        close(handle);
    std::ofstream file(name, std::ios::binary);
    file << "PLK 2.1;group;pwl_rd;pwl_wr;ucsel;status;group_index;def_name;usr_name;unit;lo;hi;def;value\r\n";
    for (int i = 0; i < kImportRows; ++i) {
        file << i << ";" << i % 40 << ";2;3;0;1;" << i << ";Parameter " << i << ";\"User; " << i
             << "\";Hz;0;0x" << std::hex << 100 + i << std::dec << ";" << i % 7 << ";#" << std::hex << i % 255
             << std::dec << "\r\n";
    }
    return name;
}

bool ImportAll(const std::wstring& path)
{
    zkx::DetachedDocumentShell shell;
    ImportBenchDocument document(shell);
    const zkx::ConfigImportResult result = zkx::ImportConfigFile(document, 14, path);
    return result.status == zkx::ConfigImportStatus::kImported && result.created.size() == kImportRows &&
           result.report.empty();
}

bool ReadAll(const std::wstring& path)
{
    zkx::CsvTextFile file(path, L";", L"\"");
    if (!file.Open(zkx::TextConversion::kAuto))
        return false;
    zkx::CsvFields fields;
    size_t rows = 0;
    while (!file.Eof()) {
        if (file.ReadRecord(fields) && fields.size() >= 14)
            ++rows;
    }
    return rows == kImportRows + 1;
}

void ConfigImportRows(benchmark::State& state)
{
    zk::HeadlessAppServices services;
    zk::AppServicesInstallation installation(services);
    const std::string path = WriteImportFile();
    const std::wstring widePath(path.begin(), path.end());
    bench::Interleave(state, [&] { return ImportAll(widePath); }, [&] { return ReadAll(widePath); });
    std::remove(path.c_str());
}
BENCHMARK(ConfigImportRows)->Unit(benchmark::kMillisecond)->UseManualTime();

// The document's share alone: the same 10,000 rows of panel values applied
// to new objects in one call per row against one call per column (the
// baseline), each side creating and freeing its objects.
constexpr const wchar_t* kPanelKeys[] = {L"group", L"pwl_rd", L"pwl_wr", L"ucsel", L"status",
                                         L"group_index", L"def_name", L"usr_name", L"unit", L"mmi_limit_lo",
                                         L"mmi_limit_hi", L"mmi_value_def", L"mmi_value"};
constexpr size_t kPanelColumns = std::size(kPanelKeys);

std::vector<zk::VariantValue> PanelRowValues(int row)
{
    std::vector<zk::VariantValue> values;
    for (const std::wstring& text : {std::to_wstring(row % 40), std::wstring(L"2"), std::wstring(L"3"),
                                     std::wstring(L"0"), std::wstring(L"1"), std::to_wstring(row),
                                     L"Parameter " + std::to_wstring(row), L"User; " + std::to_wstring(row),
                                     std::wstring(L"Hz")})
        values.emplace_back(text);
    for (const int32_t number : {0, 100 + row, row % 7, row % 255})
        values.emplace_back(number);
    return values;
}

bool ApplyRows(const std::vector<std::vector<zk::VariantValue>>& rows, bool together)
{
    zkx::DetachedDocumentShell shell;
    ImportBenchDocument document(shell);
    std::vector<zkx::ParameterEditing::ParameterValueEdit> edits;
    std::array<zkx::ParameterError, kPanelColumns> results{};
    std::array<zk::PropertyKey, kPanelColumns> keys;
    for (size_t column = 0; column < kPanelColumns; ++column)
        keys[column] = zk::PropertyKey(kPanelKeys[column]);
    for (uint32_t index = 0; index < rows.size(); ++index) {
        const zkx::NativeID id = document.Editing().CreateParameterFromTable(14, index, true);
        const std::vector<zk::VariantValue>& values = rows[index];
        if (together) {
            edits.clear();
            for (size_t column = 0; column < kPanelColumns; ++column)
                edits.push_back({keys[column], values[column]});
            document.Editing().SetParameterValues(id, edits, results);
        } else {
            for (size_t column = 0; column < kPanelColumns; ++column)
                results[column] = document.Editing().SetParameterValue(id, kPanelKeys[column], values[column], false, nullptr, -1);
        }
        if (std::any_of(results.begin(), results.end(), [](zkx::ParameterError error) { return error != 0; }))
            return false;
    }
    return document.Values().GetString(zkx::MakeNativeId(14, 7), L"def_name", L"") == L"Parameter 7";
}

void RowsInOneCallAgainstColumnByColumn(benchmark::State& state)
{
    zk::HeadlessAppServices services;
    zk::AppServicesInstallation installation(services);
    std::vector<std::vector<zk::VariantValue>> rows;
    for (int row = 0; row < kImportRows; ++row)
        rows.push_back(PanelRowValues(row));
    bench::Interleave(state, [&] { return ApplyRows(rows, true); }, [&] { return ApplyRows(rows, false); });
}
BENCHMARK(RowsInOneCallAgainstColumnByColumn)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
