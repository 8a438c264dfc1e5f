// Definition files come from whoever hands the administrator one. Whatever
// the bytes, the import must not crash, must create at most one object per
// record and report at most one line per column of a record.
#include "fuzz_fail.h"
#include "fuzz_scratch_folder.h"
#include "fuzz_silent_services.h"
#include "model/inverter_document_core.h"
#include "parameters/model/config_import.h"
#include "support/silent_document_shell.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

constexpr size_t kReportedColumns = 13;

// Takes every index with the properties a panel record holds.
class FuzzImportRecords : public zkx::ParameterListRules {
public:
    explicit FuzzImportRecords(zkx::InverterParameterObjectVector& vector) : vector_(vector) {}

    zkx::NativeID TableRecordId(uint16_t group, uint32_t index) const override
    {
        return index < 1024 ? zkx::MakeNativeId(group, index) : 0;
    }
    bool CreateFromTable(uint16_t group, uint32_t index, bool, zkx::TableTexts) override
    {
        const zkx::NativeID id = zkx::MakeNativeId(group, index);
        vector_.Create(id, nullptr);
        for (const wchar_t* key : {L"group", L"pwl_rd", L"def_name", L"unit"})
            vector_.SetProperty(id, key, std::wstring(), zk::PropertySetMode::kCreateOrStore, nullptr);
        for (const wchar_t* key : {L"mmi_limit_lo", L"mmi_limit_hi", L"mmi_value"})
            vector_.SetProperty(id, key, int32_t{0}, zk::PropertySetMode::kCreateOrStore, nullptr);
        return true;
    }

private:
    zkx::InverterParameterObjectVector& vector_;
};

class FuzzImportVector : public zkx::InverterParameterObjectVector {
public:
    FuzzImportVector() : InverterParameterObjectVector({.lists = &records_}) {}

private:
    FuzzImportRecords records_{*this};
};

class FuzzImportDocument : public zkx::InverterDocumentCore {
public:
    explicit FuzzImportDocument(zktest::SilentDocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<FuzzImportVector>(), nullptr)
    {
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzSilentServices services;
    static const zk::AppServicesInstallation installation(services);
    const FuzzScratchFolder folder("fuzz_config_import");
    const auto path = folder.Path() / "import.csv";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Each record ends at a line end at the latest: no more records than line ends and one.
    const size_t lineEnds = static_cast<size_t>(std::count_if(data, data + size, [](uint8_t byte) {
        return byte == '\n' || byte == '\r';
    }));
    const size_t records = lineEnds + 1;
    for (const uint16_t group : {uint16_t{2}, uint16_t{14}}) {
        zktest::SilentDocumentShell shell;
        FuzzImportDocument document(shell);
        const zkx::ConfigImportResult result = zkx::ImportConfigFile(document, group, path.wstring());
        FuzzCheck(result.created.size() <= records, "more objects than records");
        const size_t lines =
            result.report.empty() ? 0 : static_cast<size_t>(std::count(result.report.begin(), result.report.end(),
                                                                        L'\n')) + 1;
        // A quoted field may hold line ends of its own, never more report lines than its row has columns.
        FuzzCheck(lines <= records * kReportedColumns + lineEnds, "more report lines than columns");
        if (result.status != zkx::ConfigImportStatus::kImported)
            FuzzCheck(result.created.empty() || result.status == zkx::ConfigImportStatus::kNoDataStart,
                      "a failed import created objects");
        for (const zkx::ConfigImportCreated& created : result.created)
            FuzzCheck(document.Values().HasParameter(created.id), "a reported object is missing");
    }
    return 0;
}
