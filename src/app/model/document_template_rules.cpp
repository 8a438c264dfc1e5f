/*
 * Decides which document template opens a given path. DescribeTemplates builds the descriptions
 * from the brand's texts, TemplateListOrder gives the order in which they are tried, and
 * FindTemplateForPath walks that order until TemplateAcceptsPath agrees. A path may also name a
 * device port, which is tested before the file extension.
 */
#include "app/model/document_template_rules.h"

#include "model/device_port.h"
#include "zk/app/app_services.h"
#include "zk/restext/brand_and_menu_texts.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <array>

namespace app {
namespace {

constexpr wchar_t kViewName[] = L"Inverter View";
constexpr wchar_t kMainViewClass[] = L"InverterViewMain";

// "*." is put only before the start of extension, so a text with several patterns must bring its
// own "*." from the second one on: "a;*.b" becomes "*.a;*.b".
TemplateDescription FileTemplate(TemplateKind kind, std::wstring description, const std::wstring& extension,
                                 std::wstring defaultExtension, std::wstring documentName,
                                 std::wstring documentClassName)
{
    return TemplateDescription{kind,
                               std::move(description),
                               L"*." + extension,
                               std::move(defaultExtension),
                               std::move(documentName),
                               kViewName,
                               std::move(documentClassName),
                               kMainViewClass};
}

// The extension as the toolkit compares it: after the last point of the
// file name, in lower case.
wxString ComparedExtension(const wxString& path)
{
    wxString extension;
    // A point in a folder name does not count, and the pattern "*.*" yields "*".
    wxFileName::SplitPath(path, nullptr, nullptr, &extension);
    return extension.Lower();
}

bool ListsDownloadTemplate(int accessLevel)
{
    // The user level itself is excluded. This governs only the order list; DescribeTemplates
    // returns the download template at every level.
    return accessLevel > zk::kAccessUser;
}

} // namespace

// The access level affects only the filter of the all-files entry. The sequence here is not the
// list order, as the download template stands before the products, so look entries up by kind_ and
// not by position.
std::vector<TemplateDescription> DescribeTemplates(const BrandFileTexts& brand, int accessLevel)
{
    std::vector<TemplateDescription> templates;
    TemplateDescription allFiles;
    allFiles.kind_ = TemplateKind::kAllFiles;
    allFiles.description_ = zkx::FillPlaceholders(zkx::texts::application::AllFiles.GetText(),
                                                  std::array<std::wstring_view, 1>{brand.name_});
    allFiles.filter_ = BuildAllFilesFilter(accessLevel, brand);
    templates.push_back(std::move(allFiles));

    templates.push_back(FileTemplate(TemplateKind::kDravik, brand.files_, brand.fileExtension_,
                                     brand.fileExtension_, L"Inverter", L"DravikDeviceDocument"));
    templates.push_back(FileTemplate(TemplateKind::kMotor, brand.motorFiles_, brand.motorFileExtension_,
                                     brand.motorFileExtension_, L"Motor", L"DravikMotorDocument"));
    templates.push_back(FileTemplate(TemplateKind::kOscilloscope, brand.scopeFiles_, GetScopeFileFilter(brand),
                                     brand.scopeFileExtension_, L"Oscilloscope", L"DravikOscilloscopeDocument"));
    templates.push_back(FileTemplate(TemplateKind::kDownload, brand.downloadFiles_, brand.downloadFileExtension_,
                                     brand.downloadFileExtension_, L"Download", L"dravikDownloadDocument"));
    // An empty description means that the brand has no such product. TemplateListOrder makes the
    // same test, and the two have to agree.
    if (!brand.files2_.empty()) {
        templates.push_back(FileTemplate(TemplateKind::kProduct2, brand.files2_, brand.fileExtension2_,
                                         brand.fileExtension2_, L"Product2", L"SolvaneDeviceDocument"));
    }
    if (!brand.files3_.empty()) {
        templates.push_back(FileTemplate(TemplateKind::kProduct3, brand.files3_, brand.fileExtension3_,
                                         brand.fileExtension3_, L"Product3", L"SolvaneDeviceDocument"));
    }
    return templates;
}

std::vector<TemplateKind> TemplateListOrder(const BrandFileTexts& brand, int accessLevel)
{
    std::vector<TemplateKind> order = {TemplateKind::kAllFiles, TemplateKind::kDravik, TemplateKind::kMotor,
                                       TemplateKind::kOscilloscope};
    if (!brand.files2_.empty())
        order.push_back(TemplateKind::kProduct2);
    if (!brand.files3_.empty())
        order.push_back(TemplateKind::kProduct3);
    if (ListsDownloadTemplate(accessLevel))
        order.push_back(TemplateKind::kDownload);
    return order;
}

bool FileMatchesFilter(std::wstring_view path, std::wstring_view filter, std::wstring_view defaultExtension)
{
    // A string view need not end in a null character, so the length is passed along.
    const wxString extension = ComparedExtension(wxString(path.data(), path.size()));
    wxStringTokenizer patterns(wxString(filter.data(), filter.size()), ";");
    while (patterns.HasMoreTokens()) {
        const wxString pattern = patterns.GetNextToken();
        const wxString patternExtension = ComparedExtension(pattern);
        // Only extensions are compared, so "Drive*.abc" accepts the same files as "*.abc". Both
        // sides are in lower case: "/d/Set.ABC" matches "*.abc".
        if (pattern == "*" || patternExtension == "*" || patternExtension == extension)
            return true;
    }
    // The default extension is compared as it stands, so it matches only if it is given in lower
    // case.
    return wxString(defaultExtension.data(), defaultExtension.size()) == extension;
}

bool TemplateAcceptsPath(const TemplateDescription& description, std::wstring_view path)
{
    const zkx::DevicePort port{path};
    switch (description.kind_) {
    case TemplateKind::kAllFiles:
        // The all-files entry never claims a path, so the search moves past it to a specific
        // template although it comes first in the order.
        return false;
    case TemplateKind::kDravik:
        // These port names are accepted whatever their extension; other paths leave the switch and
        // are judged by the filter.
        if (port.IsSerialAuto() || port.IsZiv())
            return true;
        break;
    case TemplateKind::kProduct2:
    case TemplateKind::kProduct3:
        if (port.IsDriveSupport())
            return true;
        break;
    case TemplateKind::kMotor:
    case TemplateKind::kOscilloscope:
    case TemplateKind::kDownload:
        break;
    }
    return FileMatchesFilter(path, description.filter_, description.defaultExtension_);
}

std::optional<TemplateKind> FindTemplateForPath(std::wstring_view path, const BrandFileTexts& brand,
                                                int accessLevel)
{
    const std::vector<TemplateDescription> templates = DescribeTemplates(brand, accessLevel);
    // The first match wins, so of two templates with the same extension the earlier in the order
    // gets the file. A kind left out of the order, such as the download template at user level, is
    // not tried at all.
    for (TemplateKind kind : TemplateListOrder(brand, accessLevel)) {
        const auto found = std::find_if(templates.begin(), templates.end(),
                                        [kind](const TemplateDescription& d) { return d.kind_ == kind; });
        if (found != templates.end() && TemplateAcceptsPath(*found, path))
            return kind;
    }
    return std::nullopt;
}

} // namespace app
