#pragma once

#include "model/description_folders.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_object_vector.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace zktest {

// Temporary "resources" and "developer" folders that the description-table
// readers use while the object lives, with recorded messages.
class DescriptionTableFolders {
public:
    DescriptionTableFolders() : installation_(services)
    {
        std::filesystem::create_directories(Resources());
        std::filesystem::create_directories(Developer());
        previous_ = zkx::GetDescriptionFolders();
        zkx::SetDescriptionFolders({Resources().wstring(), Developer().wstring()});
    }
    ~DescriptionTableFolders() { zkx::SetDescriptionFolders(previous_); }

    std::filesystem::path Resources() const { return folder_.Path() / "resources"; }
    std::filesystem::path Developer() const { return folder_.Path() / "developer"; }

    static void Write(const std::filesystem::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::wstring WriteResource(const std::string& name, const std::string& text) const
    {
        Write(Resources() / name, text);
        return (Resources() / name).wstring();
    }

    RecordingAppServices services;

private:
    TempFolder folder_{"zkdesc"};
    zk::AppServicesInstallation installation_;
    zkx::DescriptionFolders previous_;
};

// Templates whose vector the test fills; the check records the files it saw.
class TestTemplates : public zkx::InverterParameterTemplates {
public:
    std::wstring GetFilterGroupName(int32_t index) const override { return L"templates " + std::to_wstring(index); }
    void CheckTemplates(zk::WindowHandle, const std::wstring& fileName, zkx::ParameterObjectVector&) override
    {
        checkedFiles.push_back(fileName);
    }
    bool Rebuild(zk::WindowHandle) override { return true; }
    zkx::ParameterObjectVector& GetTemplateVector() override { return vector; }
    std::wstring GetStateText(uint32_t) override { return {}; }
    void AppendActualValueIds(std::vector<zkx::NativeID>&, uint32_t) override {}
    void AppendSimulationValueIds(std::vector<zkx::NativeID>&, uint32_t) override {}
    std::wstring GetErrorText(uint32_t) override { return {}; }

    zkx::ParameterObjectVector vector;
    std::vector<std::wstring> checkedFiles;
};

} // namespace zktest
