/*
 * Gives tests a temporary pair of table folders, points the shared description sources at them and
 * records message boxes instead of showing them. A test writes or copies tables into the folders,
 * runs a reader and then looks at MessageLines. TestTemplates supplies the vector for a reader to
 * fill and notes which file names it was asked to check.
 */
#pragma once

#include "model/description_sources.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_object_vector.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zktest {

// Temporary "resources" and "developer" folders that the description-table
// readers use while the object lives, with recorded messages.
class DescriptionTableFolders {
public:
    // services is declared before installation_, so it is constructed first and destroyed last,
    // and the installation does not outlive the recorder it refers to.
    DescriptionTableFolders() : installation_(services)
    {
        std::filesystem::create_directories(Resources());
        std::filesystem::create_directories(Developer());
        // The sources are shared state, so the earlier ones are kept for the destructor to put
        // back.
        previous_ = zkx::GetDescriptionSources();
        zkx::SetDescriptionSources({Resources().wstring(), Developer().wstring(), L""});
    }
    // The body runs before the members are destroyed, so the sources stop naming the folders while
    // folder_ still exists.
    ~DescriptionTableFolders() { zkx::SetDescriptionSources(previous_); }

    std::filesystem::path Resources() const { return folder_.Path() / "resources"; }
    std::filesystem::path Developer() const { return folder_.Path() / "developer"; }

    static void Write(const std::filesystem::path& path, const std::string& text)
    {
        // Binary mode writes line ends just as the test gives them. The unnamed stream closes at
        // the end of this statement, so a reader can open the file straight away.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::wstring WriteResource(const std::string& name, const std::string& text) const
    {
        Write(Resources() / name, text);
        return (Resources() / name).wstring();
    }
    // Copies a table, leaving out the lines that start with dropPrefix.
    static void CopyWithout(const std::filesystem::path& from, const std::filesystem::path& to,
                            const std::string& dropPrefix)
    {
        std::ifstream in(from, std::ios::binary);
        std::ofstream out(to, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            // Every line starts with an empty prefix, so without the first test an empty
            // dropPrefix would drop the whole table. The last line gets a line end even if the
            // source had none.
            if (dropPrefix.empty() || !line.starts_with(dropPrefix))
                out << line << '\n';
        }
    }
    void SetLanguage(const std::wstring& language)
    {
        // previous_ is left alone, so the destructor still restores the sources from before the
        // object was made.
        zkx::SetDescriptionSources({Resources().wstring(), Developer().wstring(), language});
    }
    // Every message box so far, each message followed by its details.
    std::vector<std::wstring> MessageLines() const
    {
        std::vector<std::wstring> lines;
        for (const auto& box : services.messageBoxes) {
            lines.push_back(box.message);
            lines.insert(lines.end(), box.details.begin(), box.details.end());
        }
        return lines;
    }

    RecordingAppServices services;

private:
    TempFolder folder_{"zkdesc"};
    zk::AppServicesInstallation installation_;
    zkx::DescriptionSources previous_;
};

// Templates whose vector the test fills; the check records the files it saw.
class TestTemplates : public zkx::InverterParameterTemplates {
public:
    std::wstring GetFilterGroupName(int32_t index) const override { return L"templates " + std::to_wstring(index); }
    void CheckTemplates(zk::WindowHandle, const std::wstring& fileName, zkx::ParameterObjectVector&) override
    {
        // Only the name is recorded; the vector passed in is neither read nor changed.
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
