#pragma once

// What the choice and edit items decide without a window: the editor a
// parameter gets, the properties handed to the value control, the data-set
// marker, the look of the shown value, the IPv4 entry and the point size of
// a scaled item.

#include "model/native_id.h"
#include "zk/property/property_map.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zkx {
class InverterDocumentCore;
}

namespace panels {

// Whether a number is the one already shown, so its display need not change.
// Bit for bit, so a repeated NaN counts as the same (it compares unequal to
// itself); a zero that changes its sign is merely formatted once more.
inline bool IsSameShownNumber(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

enum class ValueEditorKind { kText, kDouble, kInteger };

// A parameter with the unit "ipv4" is edited as text; otherwise the kind of
// the displayed property decides: double, long or unsigned long, else text.
ValueEditorKind ChooseValueEditor(const zkx::InverterDocumentCore& document, zkx::NativeID id,
                                  std::wstring_view displayedProperty);

// The properties the choice control gets on every refresh: the value table
// keys, the help text and the limits, each only when the parameter has it.
zk::PropertyMap ChoiceControlProperties(const zkx::InverterDocumentCore& document, zkx::NativeID id);
// The edit field's: help text, precision, the limits as "minvalue" and
// "maxvalue", the tolerable value and the hex display.
zk::PropertyMap EditControlProperties(const zkx::InverterDocumentCore& document, zkx::NativeID id);

// Which data set a value item marks: none, or the set its displayed
// property belongs to ("value" the first, "value_2" the second). Only
// parameters of group 2 of a drive with a data-set selection are marked.
enum class DataSetMark { kNone, kFirst, kSecond };
DataSetMark ChooseDataSetMark(const zkx::InverterDocumentCore& document, zkx::NativeID id,
                              std::wstring_view displayedProperty);
// The mark shows active while the drive uses its set: 0 (both) or its own.
bool IsDataSetMarkActive(DataSetMark mark, int32_t activeDataSet);

// How the shown value looks. A modified value is red on a drive's document
// and black on a file; an edit item greys every value of a file or of a
// drive whose link is down, and on a live drive a value not read for two
// seconds, looking again when a fresh value turns stale.
enum class ValueLook { kNormal, kModifiedDevice, kModifiedFile, kStale };
struct ValueLookChoice {
    ValueLook look = ValueLook::kNormal;
    std::optional<uint64_t> recheckInMs;
};
ValueLookChoice ChooseValueLook(const zkx::InverterDocumentCore& document, zkx::NativeID id,
                                std::wstring_view displayedProperty, bool judgeFreshness, uint64_t nowMs);

// An address typed into an "ipv4" field: exactly four dotted decimal numbers
// of 0 to 255, as the address value; none for anything else.
std::optional<double> ParseEnteredIPv4(std::wstring_view text);

// An item's point size at a layout scale: size x scale rounded, but never
// below 0.7 of the item's own point size.
int32_t ScaledItemPointSize(double size, double scale, int32_t basePointSize);

} // namespace panels
