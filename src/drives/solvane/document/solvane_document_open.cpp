// How a Solvane document opens and saves: a drive-support port string
// connects, a Solvane parameter file is read for editing with the variant
// its extension names.

#include "drives/solvane/document/solvane_document_open.h"

#include "drives/common/parameter_file_steps.h"
#include "drives/solvane/document/solvane_document_core.h"
#include "drives/solvane/document/solvane_file_kind.h"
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
    // extension() keeps the dot, so "x.svpar" first gives ".svpar" and this returns "svpar". The
    // empty case is split off because substr(1) on an empty string throws.
    return extension.empty() ? extension : extension.substr(1);
}

} // namespace

// Reading and saving both take their header from here, so a saved file is written with the same
// magic that a later open passes to ReadFile.
zkx::EncodedFileHeader MakeSolvaneFileHeader()
{
    return {zkx::kSolvaneParameterFileMagic, "Solvane", 0x6D};
}

bool SolvaneDocumentOpening::OpenDevicePath(const std::wstring& path)
{
    if (zkx::DevicePort(path).IsDriveSupport()) {
        if (!OpenPort(path))
            return false;
    } else if (!OpenParameterFile(path)) {
        return false;
    }
    // Reached on success only. For a port that means the connect is queued, not yet answered.
    document_.GetShell().UpdateAllViews();
    return true;
}

bool SolvaneDocumentOpening::OpenPort(const std::wstring& portString)
{
    return zkx::OpenDocumentPort(document_, portString);
}

bool SolvaneDocumentOpening::OpenParameterFile(const std::wstring& path)
{
    drives::BeginParameterFileOpen(document_, path);
    // The variant comes from the extension, not from the file's content. The templates and the
    // variant flag are both set from it before ReadFile runs.
    const bool eVariant = IsSolvaneEExtension(ExtensionOf(path), zkx::texts::brand::FileExtension3.GetText());
    document_.Templates().SetTemplates(document_.Variant().MakeTemplates(eVariant));
    document_.Variant().SetEVariant(eVariant);
    return document_.Files().ReadFile(path, MakeSolvaneFileHeader());
}

bool SolvaneDocumentOpening::SaveParameterFile(const std::wstring& path)
{
    return drives::SaveParameterFileAs(document_, path, MakeSolvaneFileHeader());
}

} // namespace Solvane
