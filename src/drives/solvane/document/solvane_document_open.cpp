// How a Solvane document opens and saves: a drive-support port string
// connects, a Solvane parameter file is read for editing with the variant
// its extension names.

#include "drives/solvane/document/solvane_document_core.h"

#include "drives/common/parameter_file_steps.h"
#include "drives/solvane/document/solvane_file_kind.h"
#include "drives/solvane/document/solvane_parameter_templates.h"
#include "model/document_port_open.h"
#include "model/file_kind_magics.h"
#include "zk/restext/brand_and_menu_texts.h"

#include <filesystem>

namespace Solvane {

namespace {

// Without the dot; empty for none.
std::wstring ExtensionOf(const std::wstring& path)
{
    const std::wstring extension = std::filesystem::path(path).extension().wstring();
    return extension.empty() ? extension : extension.substr(1);
}

} // namespace

zkx::EncodedFileHeader MakeSolvaneFileHeader()
{
    return {zkx::kSolvaneParameterFileMagic, "Solvane", 0x6D};
}

SolvaneDocumentCore::TemplatesMaker SolvaneDocumentCore::DefaultTemplatesMaker() const
{
    return [&shell = GetShell()](bool eVariant) -> std::unique_ptr<zkx::InverterParameterTemplates> {
        if (eVariant)
            return std::make_unique<SolvaneEParameterTemplates>(shell.GetParentWindow());
        return std::make_unique<SolvaneParameterTemplates>(shell.GetParentWindow());
    };
}

bool SolvaneDocumentCore::OpenDevicePath(const std::wstring& path)
{
    if (zkx::DevicePort(path).IsDriveSupport()) {
        if (!OpenPort(path))
            return false;
    } else if (!OpenParameterFile(path)) {
        return false;
    }
    GetShell().UpdateAllViews();
    return true;
}

bool SolvaneDocumentCore::OpenPort(const std::wstring& portString)
{
    return zkx::OpenDocumentPort(*this, portString);
}

bool SolvaneDocumentCore::OpenParameterFile(const std::wstring& path)
{
    drives::BeginParameterFileOpen(*this, path);
    const bool eVariant = IsSolvaneEExtension(ExtensionOf(path), zkx::texts::brand::FileExtension3.GetText());
    Templates().SetTemplates(templatesMaker_(eVariant));
    SetEVariant(eVariant);
    return Files().ReadFile(path, MakeSolvaneFileHeader());
}

bool SolvaneDocumentCore::SaveParameterFile(const std::wstring& path)
{
    return drives::SaveParameterFileAs(*this, path, MakeSolvaneFileHeader());
}

} // namespace Solvane
