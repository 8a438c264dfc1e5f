/*
 * Converts between text and the fixed 200-byte unit field, and copies values and words to and from
 * raw payload buffers. A sender passes its text through EncodeUnit and then WriteValuePayload; a
 * receiver calls ReadValuePayload and then DecodeUnit. The writers take no length, so the caller
 * must provide room for the whole payload. The readers check pointer and length before they touch
 * a byte.
 */
#include "panels/model/data_objects/drag_payloads.h"

#include "zk/text_encoding/utf16.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace panels {

namespace {

bool IsHighSurrogate(unsigned char low, unsigned char high)
{
    const unsigned unit = low | (static_cast<unsigned>(high) << 8);
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace

UnitUnits EncodeUnit(std::wstring_view text)
{
    const std::string bytes = zk::EncodeUtf16Le(text);
    // Room for 99 units, 198 bytes; the zero-filled array below then supplies the closing zero
    // unit.
    size_t kept = std::min(bytes.size(), 2 * (kUnitUnits - 1));
    // Only a cut text can end in half a pair. With 98 letters and a pair, 200 bytes are cut to
    // 198, the last unit is a high surrogate, and 196 remain.
    if (kept >= 2 && kept < bytes.size() &&
        IsHighSurrogate(static_cast<unsigned char>(bytes[kept - 2]), static_cast<unsigned char>(bytes[kept - 1])))
        kept -= 2;
    UnitUnits units{};
    std::memcpy(units.data(), bytes.data(), kept);
    return units;
}

std::wstring DecodeUnit(const UnitUnits& units)
{
    size_t count = 0;
    // Both bytes must be zero to end the text, as a letter such as 'A' has a zero high byte. The
    // count is tested first to stay inside the array.
    while (count < kUnitUnits && (units[2 * count] != 0 || units[2 * count + 1] != 0))
        ++count;
    return zk::DecodeUtf16Le(std::string_view(reinterpret_cast<const char*>(units.data()), 2 * count));
}

void WriteValuePayload(double value, const UnitUnits& unit, void* buffer)
{
    auto* out = static_cast<unsigned char*>(buffer);
    std::memcpy(out, &value, sizeof value);
    std::memcpy(out + sizeof value, unit.data(), unit.size());
}

bool ReadValuePayload(const void* buffer, size_t length, double& value, UnitUnits& unit)
{
    if (buffer == nullptr || length < kValuePayloadSize)
        return false;
    const auto* in = static_cast<const unsigned char*>(buffer);
    // Read into a local, so that a refused number leaves the caller's value alone; memcpy also
    // copes with an unaligned buffer.
    double read = 0.0;
    std::memcpy(&read, in, sizeof read);
    if (!std::isfinite(read))
        return false;
    value = read;
    std::memcpy(unit.data(), in + sizeof read, unit.size());
    unit[unit.size() - 2] = 0;
    unit[unit.size() - 1] = 0;
    return true;
}

void WriteWordPayload(uint32_t word, void* buffer)
{
    std::memcpy(buffer, &word, sizeof word);
}

bool ReadWordPayload(const void* buffer, size_t length, uint32_t& word)
{
    if (buffer == nullptr || length < sizeof word)
        return false;
    std::memcpy(&word, buffer, sizeof word);
    return true;
}

} // namespace panels
