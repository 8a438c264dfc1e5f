#pragma once

// The bytes the drag-and-drop data objects carry, read and written without
// the toolkit: a 32-bit word (an id or a column), and a value with its unit
// (the double, then 100 UTF-16 units ending in a zero unit). Payloads are in
// the machine's own order; a foreign one is trusted for nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace panels {

inline constexpr size_t kUnitUnits = 100;
using UnitUnits = std::array<unsigned char, 2 * kUnitUnits>;
inline constexpr size_t kValuePayloadSize = sizeof(double) + sizeof(UnitUnits);

// At most 99 UTF-16 units of the text, never half a character, the rest zero.
UnitUnits EncodeUnit(std::wstring_view text);
// The text before the first zero unit.
std::wstring DecodeUnit(const UnitUnits& units);

// Copies the value and the units as stored.
void WriteValuePayload(double value, const UnitUnits& unit, void* buffer);
// Takes the first 208 bytes: false for null, a shorter payload or a value
// that is no finite number; the unit ends at its 100th unit whatever the
// sender wrote. Nothing changes on false.
bool ReadValuePayload(const void* buffer, size_t length, double& value, UnitUnits& unit);

void WriteWordPayload(uint32_t word, void* buffer);
// The first 4 bytes; false for null or fewer.
bool ReadWordPayload(const void* buffer, size_t length, uint32_t& word);

} // namespace panels
