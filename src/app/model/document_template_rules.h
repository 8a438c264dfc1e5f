#pragma once

#include "app/model/brand_file_texts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The application's document templates, in the order start-up creates them.
enum class TemplateKind {
    kAllFiles,
    kDravik,
    kMotor,
    kOscilloscope,
    kDownload,
    kProduct2,
    kProduct3,
};

// What a template shows and creates, as the brand texts give it.
struct TemplateDescription {
    TemplateKind kind_ = TemplateKind::kAllFiles;
    std::wstring description_;
    std::wstring filter_;             // "*.inv"; the all-files one lists every kind
    std::wstring defaultExtension_;
    std::wstring documentName_;       // "Inverter", "Motor", ...; empty for all files
    std::wstring viewName_;           // "Inverter View"; empty for all files
    std::wstring documentClassName_;  // toolkit class information; empty for all files
    std::wstring viewClassName_;      // "InverterViewMain"; empty for all files
};

// The templates that exist under the brand, in creation order: Product2 and
// Product3 only for a non-empty Files2 or Files3. The all-files filter is the
// one of the given access level.
std::vector<TemplateDescription> DescribeTemplates(const BrandFileTexts& brand, int accessLevel);

// The document manager's list, in which the first template that accepts a
// path wins: all files, Dravik, Motor, Oscilloscope, Product2, Product3, and
// Download at the end above level 2.
std::vector<TemplateKind> TemplateListOrder(const BrandFileTexts& brand, int accessLevel);

// The toolkit's own test: the path's extension, in any case, against each
// pattern of the filter ("*" or "*.*" take everything), then against the
// default extension.
bool FileMatchesFilter(std::wstring_view path, std::wstring_view filter, std::wstring_view defaultExtension);

// Whether one template accepts a path: the Dravik template every kind-1 or
// kind-2 port string (serial, TCP), the Solvane ones every kind-3 port
// string, the all-files one nothing; otherwise the toolkit's test.
bool TemplateAcceptsPath(const TemplateDescription& description, std::wstring_view path);

// The template that opens a path or a port string: the first in list order
// that accepts it, none when no template does.
std::optional<TemplateKind> FindTemplateForPath(std::wstring_view path, const BrandFileTexts& brand,
                                                int accessLevel);

} // namespace app
