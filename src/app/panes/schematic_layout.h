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
// A layout is outside input: a "minscale" or "maxscale" beyond these keeps
// its default, so no scale is ever 0 or huge.
inline constexpr double kSmallestScale = 0.1;
inline constexpr double kLargestScale = 10.0;
// "x", "y", "width" and "height" of a control beyond this are cut to it.
inline constexpr int kLargestCoordinate = 100000;

struct Layout {
    std::wstring path;         // the file read
    std::wstring name;         // "description" "name"
    std::wstring background;   // the picture's full path; may not exist
    bool autoScaling = false;  // "scaling" exactly "auto"
    double minScale = kDefaultMinScale;
    double maxScale = kDefaultMaxScale;
    // Each "control" element's attributes as written, "type" included;
    // numbers of its place and size cut to kLargestCoordinate.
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

// An item's box in the layout's units and the least size, in pixels, that
// shows its texts: below it the item grows to the right and down.
struct ItemNeed {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int leastWidth = 0;
    int leastHeight = 0;
};

// The smallest scale from minScale on, in hundredths, at which no item grown
// to show its texts reaches into the box of another that its own box keeps
// clear of; maxScale when there is none. Items without a box are left out.
double LeastReadableScale(const std::vector<ItemNeed>& items, double minScale, double maxScale);

struct ControlPoint {
    int x = -1;
    int y = -1;
};

// Where a control element asks to be, (-1, -1) where it names no number:
// the point that chooses the window it is laid over.
ControlPoint ControlPosition(const zk::PropertyMap& control);

// One "control" element that made no item, by its place among the layout's
// "control" elements (from 1).
struct ControlFault {
    int position = 0;
    std::wstring type;
    std::wstring reason;
};

// The one box of a load whose elements made no item: E1002 of the first,
// and a detail line for each ("5 Image: reason"), in file order.
struct ControlFaultReport {
    std::wstring message;
    std::vector<std::wstring> details;
};
ControlFaultReport ReportControlFaults(const std::wstring& layoutPath, const std::vector<ControlFault>& faults);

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
