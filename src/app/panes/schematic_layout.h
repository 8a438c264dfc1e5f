#pragma once

// Reading a schematic layout: an XML file with the root "schematic" naming
// a background picture, how the picture scales, and the control items laid
// over it. Toolkit-free, so the probe and the fuzzer read layouts exactly
// as the pane does.

#include "zk/property/property_map.h"
#include "zk/xml/xml_error.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace schematic {

inline constexpr double kDefaultMinScale = 0.5;
inline constexpr double kDefaultMaxScale = 2.0;

struct Layout {
    std::wstring path;         // the file read
    std::wstring name;         // "description" "name"
    std::wstring background;   // the picture's full path; may not exist
    bool autoScaling = false;  // "scaling" exactly "auto"
    double minScale = kDefaultMinScale;
    double maxScale = kDefaultMaxScale;
    // Each "control" element's attributes as written, "type" included.
    std::vector<zk::PropertyMap> controls;
};

enum class ReadResult {
    kRead,
    kMissing,        // no such file: nothing to show, nothing to report
    kBroken,         // not XML with the root "schematic": reported as E1001
    kNoDescription,  // shown empty without a message
    kNoBackground,
};

struct Reading {
    ReadResult result = ReadResult::kMissing;
    zk::XmlParseResult parse;
    Layout layout;
};

// The variant "<name>.<language><extension>" beside the file when it
// exists, else the file itself.
std::wstring ChooseLanguageVariant(const std::wstring& path, std::wstring_view language);

// Scales keep their given values where the layout has no number for them.
Reading ReadLayout(const std::wstring& path, double minScale = kDefaultMinScale,
                   double maxScale = kDefaultMaxScale);

// The scale that fits the picture into the host with 10 pixels each side,
// cut to one decimal and limited to [min, max] (max wins); 0 when the host
// leaves no room, which keeps the current scale.
double FitScale(int hostWidth, int hostHeight, int pictureWidth, int pictureHeight, double minScale,
                double maxScale);

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a PNG file's header states, read without decoding the picture:
// the pane takes its room at once and decodes when first painted. Nothing
// for a file that is not PNG, ends inside the header or states a size of
// 0 or beyond an int.
std::optional<PictureSize> ReadPngSize(const std::wstring& path);

} // namespace schematic
