/*
 * Reads a schematic layout file into plain data and does the arithmetic for showing it. ReadLayout
 * checks the file step by step, resolves the background picture and copies the controls'
 * attributes with bounded coordinates. FitScale then gives the scale at which the picture fits a
 * window, and LeastReadableScale the smallest one at which items do not grow into each other. The
 * functions keep no state, and failures come back as a result code, an empty optional or a scale
 * of 0.0 rather than as exceptions of their own.
 */
#include "app/panes/schematic_layout.h"

#include "zk/restext/error_texts.h"
#include "zk/text_encoding/utf8.h"
#include "zk/value/number_scan.h"
#include "zk/xml/xml_file.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace schematic {
namespace {

namespace fs = std::filesystem;

// In the "C" locale whatever the user's: layouts are files. A scale beyond
// the bounds is no scale at all.
std::optional<double> ParseScale(std::optional<std::wstring_view> text)
{
    // A missing text, one that is no number and one out of bounds all give no value, so the caller
    // can fall back with value_or.
    const std::optional<double> scale = text ? zk::ScanPlainDecimal(*text) : std::nullopt;
    if (!scale || !std::isfinite(*scale) || *scale < kSmallestScale || *scale > kLargestScale)
        return std::nullopt;
    return scale;
}

// Paths stay wide text here: a layout may name any characters, and a wide
// path that the locale cannot convert would make the library throw.
bool Exists(const std::wstring& path)
{
    // With the error code the call reports a path it cannot examine as no file instead of
    // throwing.
    std::error_code error;
    return fs::is_regular_file(fs::path(zk::WideToUtf8(path)), error);
}

// The folder part with its final "/", or "" for a bare name.
std::wstring FolderOf(const std::wstring& path)
{
    const size_t slash = path.rfind(L'/');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// Where the extension's "." is, or npos for a name without one.
size_t ExtensionStart(const std::wstring& path)
{
    const size_t nameStart = FolderOf(path).size();
    const size_t dot = path.rfind(L'.');
    // A dot in the folder part does not count: in "a.b/pump" it is at 1 and the name starts at 4.
    // Neither does a dot that begins the name, so ".xml" has no extension.
    return dot == std::wstring::npos || dot <= nameStart ? std::wstring::npos : dot;
}

// A source that starts with "/" is taken as it is, others are relative to the layout's folder.
// Without an extension "pump" is tried as pump.png, then as pump.jpg; if neither exists the bare
// path is returned, and it is left to the user of the path to find the file missing.
std::wstring ResolvePicture(const std::wstring& folder, std::wstring_view source)
{
    const std::wstring picture =
        !source.empty() && source.front() == L'/' ? std::wstring(source) : folder + std::wstring(source);
    if (ExtensionStart(picture) != std::wstring::npos)
        return picture;
    for (const wchar_t* extension : {L".png", L".jpg"}) {
        if (Exists(picture + extension))
            return picture + extension;
    }
    return picture;
}

// A number of place or size beyond the bound is written back cut to it;
// other texts stay as they are for the item to read.
void ClampCoordinate(zk::PropertyMap& attributes, std::wstring_view key)
{
    // Integers in C notation first, as the items read them, then decimals.
    const zk::VariantValue& text = attributes.GetValueRef(key);
    zk::VariantError status = zk::VariantError::Ok;
    const int64_t integer = text.ToInt64Status(status, true);
    const double value = status == zk::VariantError::Ok ? static_cast<double>(integer) : text.ToDouble(0.0);
    // A text that is no number reads as 0.0, lies within the bound and so stays as written.
    if (!std::isfinite(value) || std::fabs(value) <= kLargestCoordinate)
        return;
    // Only the sign is still needed here. The reference above belongs to the map's entry and must
    // not be used once that entry is removed.
    const int bound = value < 0 ? -kLargestCoordinate : kLargestCoordinate;
    attributes.Remove(key);
    attributes.SetString(key, std::to_wstring(bound));
}

zk::PropertyMap ReadControl(const zk::XmlTreeNode& element)
{
    zk::PropertyMap attributes;
    for (int i = 0; i < element.GetAttributeCount(); ++i) {
        const auto name = element.GetAttributeName(i);
        // A name written twice keeps its first value, as the root's and
        // the other elements' attributes are looked up.
        if (name && !attributes.Contains(*name))
            attributes.SetString(*name, std::wstring(element.GetAttributeValue(i).value_or(L"")));
    }
    // Done after the copying, so the kept first value of a repeated name is the one that gets
    // bounded.
    for (const std::wstring_view key : {L"x", L"y", L"width", L"height"})
        ClampCoordinate(attributes, key);
    return attributes;
}

} // namespace

// For "pump.xml" and language "de" this looks for "pump.de.xml", and for "pump" it looks for
// "pump.de". Without such a file the path comes back unchanged, so the result need not exist.
std::wstring ChooseLanguageVariant(const std::wstring& path, std::wstring_view language)
{
    if (language.empty())
        return path;
    const size_t dot = ExtensionStart(path);
    const std::wstring stem = dot == std::wstring::npos ? path : path.substr(0, dot);
    const std::wstring extension = dot == std::wstring::npos ? std::wstring() : path.substr(dot);
    const std::wstring variant = stem + L"." + std::wstring(language) + extension;
    return Exists(variant) ? variant : path;
}

// The first check that fails decides the result, and what was filled in until then stays. The path
// and the caller's scales are set even for a missing file, and the name is already there when the
// background is lacking.
Reading ReadLayout(const std::wstring& path, double minScale, double maxScale)
{
    Reading reading;
    reading.layout.path = path;
    reading.layout.minScale = minScale;
    reading.layout.maxScale = maxScale;
    if (!Exists(path)) {
        reading.result = ReadResult::kMissing;
        return reading;
    }
    const zk::XmlTreeNode root = zk::ParseXmlFile(path, L"schematic", reading.parse);
    if (reading.parse.code != zk::XmlError::kNone || root.IsEmpty()) {
        reading.result = ReadResult::kBroken;
        return reading;
    }
    Layout& layout = reading.layout;
    const zk::XmlTreeNode description = root.GetChildAt(L"description", 0);
    if (description.IsEmpty()) {
        reading.result = ReadResult::kNoDescription;
        return reading;
    }
    layout.name = std::wstring(description.GetAttribute(L"name").value_or(L""));
    const zk::XmlTreeNode background = root.GetChildAt(L"background", 0);
    if (background.IsEmpty()) {
        reading.result = ReadResult::kNoBackground;
        return reading;
    }
    layout.autoScaling = root.GetAttribute(L"scaling").value_or(L"") == L"auto";
    // A missing or unusable limit in the file leaves the caller's limit in force, separately for
    // the two.
    layout.minScale = ParseScale(root.GetAttribute(L"minscale")).value_or(minScale);
    layout.maxScale = ParseScale(root.GetAttribute(L"maxscale")).value_or(maxScale);
    layout.background =
        ResolvePicture(FolderOf(path), background.GetAttribute(L"src").value_or(L""));
    // Controls keep the order they have in the file; other elements are passed over.
    for (int i = 0; i < root.GetChildCount(); ++i) {
        const zk::XmlTreeNode child = root.GetChildByIndex(i);
        if (zk::XmlNamesEqual(child.GetName(), L"control"))
            layout.controls.push_back(ReadControl(child));
    }
    reading.result = ReadResult::kRead;
    return reading;
}

double FitScale(int hostWidth, int hostHeight, int pictureWidth, int pictureHeight, double minScale,
                double maxScale)
{
    // 0.0 means that there is no scale to show. It is returned before the limits are applied, so
    // minScale cannot turn it into a usable one.
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return 0.0;
    // Twenty pixels of the host are kept free in both directions. A host of 20 or less leaves
    // nothing and gives 0.0 below.
    const double sx = (hostWidth - 20) / static_cast<double>(pictureWidth);
    const double sy = (hostHeight - 20) / static_cast<double>(pictureHeight);
    if (sx <= 0.0 || sy <= 0.0)
        return 0.0;
    // Cut down to tenths, never up, so the picture still fits. A host of 890 x 620 and a picture
    // of 1000 x 500 give 0.87 and 1.2; the smaller, 0.87, becomes 0.8.
    const double fitted = std::trunc(std::min(sx, sy) * 10.0) / 10.0;
    // A minScale above the fitted value wins over fitting, and the picture is then larger than the
    // host. The upper limit is applied last and wins if the two cross.
    return std::min(std::max(fitted, minScale), maxScale);
}

namespace {

struct Box {
    double left, top, right, bottom;
};

// The comparisons are strict, so boxes that only share an edge do not overlap. Items placed edge
// to edge depend on this.
bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Box LayoutBox(const ItemNeed& item)
{
    return {static_cast<double>(item.x), static_cast<double>(item.y), static_cast<double>(item.x + item.width),
            static_cast<double>(item.y + item.height)};
}

// The position follows the scale, but the size stops shrinking at the item's least size: 100 wide
// with a least width of 80 is still 80 at scale 0.5, not 50. This is how neighbours come to
// overlap at small scales.
Box ShownBox(const ItemNeed& item, double scale)
{
    const double left = item.x * scale;
    const double top = item.y * scale;
    return {left, top, left + std::max(item.width * scale, static_cast<double>(item.leastWidth)),
            top + std::max(item.height * scale, static_cast<double>(item.leastHeight))};
}

// Pairs that already overlap in the layout do not count, since they were placed that way and could
// rule out scales for no reason.
bool AnyGrownOverlap(const std::vector<ItemNeed>& items, double scale)
{
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            if (!Overlap(LayoutBox(items[i]), LayoutBox(items[j])) &&
                Overlap(ShownBox(items[i], scale), ShownBox(items[j], scale)))
                return true;
    return false;
}

} // namespace

double LeastReadableScale(const std::vector<ItemNeed>& items, double minScale, double maxScale)
{
    // An item without a width or a height has no box to compare and is left out.
    std::vector<ItemNeed> boxed;
    for (const ItemNeed& item : items)
        if (item.width > 0 && item.height > 0)
            boxed.push_back(item);
    constexpr int kSteps = 100;
    // Counts in whole hundredths, so rounding errors do not add up from step to step. Two items
    // 100 wide at x 0 and 100 on the same row, with a least width of 80, collide at 0.79, where
    // the second starts at 79, and only touch at 0.80, which is returned.
    for (int step = static_cast<int>(std::ceil(minScale * kSteps)); step <= std::floor(maxScale * kSteps); ++step) {
        const double scale = std::max(minScale, static_cast<double>(step) / kSteps);
        if (!AnyGrownOverlap(boxed, scale))
            return scale;
    }
    // Also reached when items still collide at every step tried, so the result does not prove that
    // they are clear of each other.
    return maxScale;
}

// A missing coordinate reads as -1. The clamp also bounds maps that did not come through
// ReadControl.
ControlPoint ControlPosition(const zk::PropertyMap& control)
{
    const auto read = [&control](std::wstring_view key) {
        return std::clamp(control.GetLong(key, -1), -kLargestCoordinate, kLargestCoordinate);
    };
    return {read(L"x"), read(L"y")};
}

// The message names only the first fault, while the details list them all, the first included. A
// fault at position 3 of type Lamp is written as "3 Lamp" and its reason. Without faults both stay
// empty.
ControlFaultReport ReportControlFaults(const std::wstring& layoutPath, const std::vector<ControlFault>& faults)
{
    ControlFaultReport report;
    if (faults.empty())
        return report;
    const auto name = [](const ControlFault& fault) { return std::to_wstring(fault.position) + L" " + fault.type; };
    report.message = zkx::texts::application::E1002.Format3(layoutPath, name(faults.front()), faults.front().reason);
    for (const ControlFault& fault : faults)
        report.details.push_back(name(fault) + L": " + fault.reason);
    return report;
}

namespace {

// Signature, then the first chunk, which must be IHDR: its length, its
// name, then width and height as big-endian words.
constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// 8 bytes of signature, 4 of length, 4 of name and 4 each for width and height make 24. The name
// is therefore at 12, the width at 16 and the height at 20.
constexpr size_t kPngSizeEnd = 24;

// The bytes are widened to unsigned 32 bits before the shift; as plain int a first byte of 0x80 or
// more would be shifted into the sign. The bytes 00 00 01 90 give 400.
uint32_t BigEndianWord(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

} // namespace

// Reads the size from the first 24 bytes without decoding the picture, so a size does not mean
// that the rest of the file can be loaded.
std::optional<PictureSize> ReadPngSize(const std::wstring& path)
{
    std::array<uint8_t, kPngSizeEnd> header{};
    std::ifstream file(fs::path(zk::WideToUtf8(path)), std::ios::binary);
    // A file that cannot be opened and one shorter than the header both fail here.
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size()))
        return std::nullopt;
    if (!std::equal(kPngSignature.begin(), kPngSignature.end(), header.begin()) ||
        std::memcmp(header.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const uint32_t width = BigEndianWord(header.data() + 16);
    const uint32_t height = BigEndianWord(header.data() + 20);
    // Zero is refused because the size serves as a divisor when a scale is worked out, and values
    // above INT_MAX because they would not survive the conversion to int.
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX)
        return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

} // namespace schematic
