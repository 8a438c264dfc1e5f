// Description tables are files a user may edit or replace: the text-table,
// value-information and EtherCAT readers see them as they come, and the
// Solvane numbering passes number what they read.
#include "drives/dravik/document/dravik_ethercat_data_types.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "drives/solvane/document/solvane_parameter_templates.h"
#include "model/description_sources.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_object_vector.h"
#include "zk/app/headless_app_services.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class SilentServices : public zk::HeadlessAppServices {
public:
    void LogError(std::wstring_view) override {}
};

// The tables live in a folder of their own, removed when the run ends.
struct TableFolder {
    TableFolder()
    {
        std::filesystem::create_directories(path);
        zkx::SetDescriptionSources({path.wstring(), path.wstring(), L"en_US"});
    }
    ~TableFolder() { std::filesystem::remove_all(path); }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz_description_tables." + std::to_string(getpid()));
    SilentServices services;
    zk::AppServicesInstallation installation{services};
};

const std::filesystem::path& Folder()
{
    static const TableFolder folder;
    return folder.path;
}

void Write(const std::filesystem::path& file, const uint8_t* data, size_t size)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path& folder = Folder();
    for (const char* name : {"t.devicetexts.csv", "valueinfo.csv", "EtherCatDataTypes.csv"})
        Write(folder / name, data, size);

    zkx::ParameterObjectVector vector;
    for (const zkx::DescriptionTableScheme* scheme : {&dravik::kDravikTableScheme, &zkx::kSolvaneTableScheme}) {
        zkx::DescriptionTexts texts{std::vector<std::wstring>(81, L"?"), std::vector<std::wstring>(12, L"?"), {}};
        for (size_t column : {3u, 4u}) {
            zkx::InverterParameterTemplates::ReadTextFile(nullptr, (folder / "t.devicetexts.csv").wstring(), column,
                                                          vector, column == 4, *scheme, texts);
        }
        zkx::InverterParameterTemplates::ReadValueInfoFile(nullptr, *scheme, vector, L"valueinfo.csv");
    }
    // The Solvane numbering passes split whatever indexes the rows gave.
    Solvane::BuildSolvaneTemplateVector(vector);
    Solvane::BuildSolvaneETemplateVector(vector);
    zk::ValueTable input;
    zk::ValueTable output;
    dravik::ReadEtherCatDataTypes(nullptr, input, output);
    return 0;
}
