/*
 * Sets a document's compare values from a file: detect the kind, pick the header that fits the
 * document's family, read the list into a separate vector, then pass that to the comparison. A
 * step that fails returns its message before the comparison is touched. Factory settings skip the
 * detection and enter at the loading step with a header chosen by family alone.
 */
#include "parameters/model/parameter_compare_file.h"

#include "drives/dravik/document/dravik_file_kinds.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/solvane/document/solvane_file_kind.h"
#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "model/file_kind_magics.h"
#include "model/inverter_document_core.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/container/encoded_file.h"
#include "zkx/container/encoded_file_errors.h"
#include "zkx/container/encoded_xml_file.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace zkx {

namespace texts::parameter_frame {
ResText TitleCompareDialog(L"ParameterFrame", L"title.comparedlg", L"Select compare file");
} // namespace texts::parameter_frame

namespace {

// Positions in the list CompareFileKindMagics builds; detection answers such an index, so a kind
// added or moved there must change here too.
enum CompareKindIndex { kCompareMotor = 0, kCompareDravik = 1, kCompareDownload = 2, kCompareSolvane = 3 };

std::wstring WrongCompareKindText(const std::wstring& path)
{
    return texts::application::ErrorFileType.Format1(path);
}

} // namespace

wxArrayString CompareFileKindMagics()
{
    wxArrayString magics;
    magics.Add(kMotorParameterFileMagic);
    magics.Add(kDeviceParameterFileMagic);
    magics.Add(kParameterUpdateFileMagic);
    magics.Add(kSolvaneParameterFileMagic);
    return magics;
}

// An index that fits no case ends in nullopt: a Solvane document refuses 0 to 2, a Dravik one
// refuses 3, and both refuse -1.
std::optional<EncodedFileHeader> ChooseCompareFileHeader(int kindIndex, const InverterDocumentCore& document)
{
    // Each family compares with its own files only.
    if (document.Family().IsSolvane()) {
        if (kindIndex == kCompareSolvane)
            return Solvane::MakeSolvaneFileHeader();
        return std::nullopt;
    }
    if (!document.Family().IsDravikFamily())
        return std::nullopt;
    switch (kindIndex) {
    case kCompareMotor:
        return dravik::MakeDravikMotorParameterFileHeader();
    case kCompareDravik:
        return dravik::MakeDravikFileHeader();
    case kCompareDownload:
        return dravik::MakeDravikParameterUpdateFileHeader();
    default:
        break;
    }
    return std::nullopt;
}

std::wstring LoadCompareFile(InverterDocumentCore& document, const std::wstring& path,
                             const EncodedFileHeader& header)
{
    // An empty path answers the same empty text as a success, with no compare values set.
    if (path.empty())
        return {};
    EncodedXMLFile file(header);
    if (const EncodedFileResult result = file.Read(path); !result.Ok())
        return FormatEncodedXMLFileError(path, static_cast<uint32_t>(result.code), result.detail).ToStdWstring();
    // Only files of the document's own family are read: its templates,
    // built already, serve the file too.
    std::unique_ptr<InverterParameterObjectVector> compared;
    if (document.Family().IsSolvane()) {
        auto solvane = std::make_unique<Solvane::SolvaneParameterObjectVector>();
        solvane->SetVariant(document.Family().IsSolvaneVariant3() ? 1 : 0);
        compared = std::move(solvane);
    } else {
        compared = std::make_unique<dravik::DravikParameterObjectVector>();
    }
    compared->Texts().SetTemplates(document.Templates().GetTemplates());
    // A list that can't be read ends here; only the local vector has been filled, so the document
    // keeps its earlier compare values.
    if (!compared->Lists().ReadParameterList(file.GetRoot()))
        return texts::application::E1401.GetText();
    document.Comparison().SetCompareValues(*compared);
    return {};
}

std::wstring CompareWithFile(InverterDocumentCore& document, const std::wstring& path)
{
    // Stays -1 unless detection finds a kind, and -1 leads to the wrong-kind message below.
    int kind = -1;
    if (const EncodedFileResult result = DetectEncodedFileKind(path, CompareFileKindMagics(), kind); !result.Ok())
        return FormatEncodedFileError(path, result).ToStdWstring();
    const std::optional<EncodedFileHeader> header = ChooseCompareFileHeader(kind, document);
    if (!header)
        return WrongCompareKindText(path);
    return LoadCompareFile(document, path, *header);
}

std::wstring CompareWithFactorySettings(InverterDocumentCore& document)
{
    // Any family other than Solvane takes the Dravik header here, without the family check
    // ChooseCompareFileHeader makes.
    const EncodedFileHeader header =
        document.Family().IsSolvane() ? Solvane::MakeSolvaneFileHeader() : dravik::MakeDravikFileHeader();
    return LoadCompareFile(document, document.Files().GetFactorySettingsPath(), header);
}

bool HasFactorySettingsFile(const InverterDocumentCore& document)
{
    const std::wstring& path = document.Files().GetFactorySettingsPath();
    std::error_code error;
    // The overload with an error code answers false instead of throwing when the path can't be
    // examined, so a missing file or a directory simply counts as no file.
    return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

} // namespace zkx
