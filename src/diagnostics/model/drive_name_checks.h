#pragma once

// The rules a PROFINET station name and a Bluetooth name must follow before
// the drive is asked to take them. Written out rather than as patterns: a
// pattern that fails to compile must not let a name through. Names are
// counted in characters; anything outside ASCII fails both checks.

#include <cstddef>
#include <string_view>

namespace diagnostics {

// Why a PROFINET name is refused; each fault is one message of the dialog.
enum class ProfinetNameFault {
    kNone,
    kTooLong,
    kInvalidChar,
    kInvalidFirstChar,
    kInvalidLastChar,
    kInvalidName,
    kInvalidSubstring,
    kSubstringTooLong,
};

struct ProfinetNameCheck {
    ProfinetNameFault fault = ProfinetNameFault::kNone;
    // The first offending character, counted from 1; with kInvalidChar only.
    size_t position = 0;

    bool Valid() const { return fault == ProfinetNameFault::kNone; }
    bool operator==(const ProfinetNameCheck&) const = default;
};

inline constexpr size_t kMaxProfinetNameLength = 127;
inline constexpr size_t kMaxProfinetLabelLength = 63;
inline constexpr size_t kMaxBluetoothNameLength = 10;

// The rules in order; the first that fails decides. emptyAllowed: the drive
// takes an empty name.
ProfinetNameCheck CheckProfinetName(std::wstring_view name, bool emptyAllowed);

// The position, counted from 1, of the first character outside a-z, 0-9,
// "-" and "."; 0 when there is none.
size_t FindInvalidProfinetNameChar(std::wstring_view name);

// "port-" and three digits, optionally followed by "-" and five digits:
// names reserved for ports.
bool IsProfinetPortName(std::wstring_view name);

// Four dot-separated groups of one to three digits: names that look like an
// address.
bool IsDottedQuadName(std::wstring_view name);

// The name cut at "." into at most four labels.
ProfinetNameFault CheckProfinetNameLabels(std::wstring_view name);

// The key of the fault's message in the dialog's text section; empty for kNone.
std::wstring_view ProfinetNameFaultKey(ProfinetNameFault fault);

// A Bluetooth name holds up to ten letters, digits, "-", blanks and "_".
bool IsInvalidBluetoothName(std::wstring_view name);

} // namespace diagnostics
