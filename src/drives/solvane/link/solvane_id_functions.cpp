/*
 * Takes the index in the low sixteen bits of a native id apart by its decimal digits and derives
 * from the parts the number shown to the user, the id to request from the drive and the three
 * integers that address a value. The group of the id decides which parts count, and for parameters
 * the display and the addressing also depend on the variant. Nothing is kept between calls.
 */
#include "drives/solvane/link/solvane_id_functions.h"

#include <algorithm>
#include <string_view>

namespace Solvane {
namespace {

// printf's "%0<width>d": the sign counts towards the width, zeros go after
// it. Written by hand because the catalogues number every id with it.
wchar_t* WritePaddedNumber(wchar_t* out, int value, size_t width)
{
    wchar_t digits[12];
    size_t count = 0;
    // Negating as unsigned also holds for the smallest int, whose positive value does not fit an
    // int.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // Runs at least once, so that 0 still gives a digit.
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const size_t length = count + (value < 0 ? 1 : 0);
    if (value < 0)
        *out++ = L'-';
    for (size_t pad = length; pad < width; ++pad)
        *out++ = L'0';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

wchar_t* WriteText(wchar_t* out, std::wstring_view text)
{
    return std::copy(text.begin(), text.end(), out);
}

} // namespace

SolvaneIndexParts SplitSolvaneIndex(NativeID id)
{
    // Indexes from 0x8000 up turn negative, and so do their parts. For 3216 the number is 16, the
    // menu 2 and the field 3.
    const auto s = static_cast<int16_t>(id & 0xFFFF);
    return {s, s % 100, s / 1000, s / 100 - 10 * (s / 1000)};
}

bool IsSolvaneInstanceValueNumber(int number)
{
    return std::find(kSolvaneInstanceValueNumbers.begin(), kSolvaneInstanceValueNumbers.end(), number) !=
           kSolvaneInstanceValueNumbers.end();
}

SolvaneDisplayNumber FormatSolvaneDisplayNumber(NativeID id, bool eVariant)
{
    // With the E variant, parameter index 3216 becomes P2-16[3]; the standard variant leaves the
    // menu out and gives P-16[3]. Field 0 gets no brackets.
    const SolvaneIndexParts parts = SplitSolvaneIndex(id);
    SolvaneDisplayNumber number;
    wchar_t* out = number.text;
    switch (zkx::NativeIdGroup(id)) {
    case zkx::kParameterGroup:
        *out++ = L'P';
        if (eVariant)
            out = WritePaddedNumber(out, parts.menu, 1);
        *out++ = L'-';
        break;
    case zkx::kActualValueGroup:
        out = WriteText(out, eVariant ? L"P0-" : L"P00-");
        break;
    default:
        return number;
    }
    out = WritePaddedNumber(out, parts.number, 2);
    if (parts.field > 0) {
        *out++ = L'[';
        out = WritePaddedNumber(out, parts.field, 1);
        *out++ = L']';
    }
    *out = L'\0';
    return number;
}

std::wstring GetSolvaneDisplayNumber(NativeID id, bool eVariant)
{
    return FormatSolvaneDisplayNumber(id, eVariant).text;
}

NativeID GetSolvaneRequestId(NativeID id)
{
    const uint16_t group = zkx::NativeIdGroup(id);
    const SolvaneIndexParts parts = SplitSolvaneIndex(id);
    switch (group) {
    case zkx::kParameterGroup:
        // Every field of a packed parameter comes with the whole parameter.
        return zkx::MakeNativeId(group, static_cast<uint16_t>(parts.signedIndex % 1000));
    case zkx::kInputGroup:
    case zkx::kOutputGroup:
        return kDriveStateId;
    case zkx::kIdentificationGroup:
        return kSolvaneInformationId;
    case zkx::kActualValueGroup:
        // These numbers keep their field, as each instance is requested by itself; for the others
        // 3216 is cut to 216.
        if (IsSolvaneInstanceValueNumber(parts.number))
            return id;
        return zkx::MakeNativeId(group, static_cast<uint16_t>(parts.signedIndex % 1000));
    case zkx::kIntegerValueGroup:
        return id == kSolvaneStateVariableId ? kSolvaneVariablesId : kDriveStateId;
    default:
        // Groups 4 and those outside 2 to 8 are read as they are.
        return id;
    }
}

void SplitSolvaneStandardId(NativeID id, int32_t& first, int32_t& second, int32_t& third)
{
    const SolvaneIndexParts parts = SplitSolvaneIndex(id);
    switch (zkx::NativeIdGroup(id)) {
    case zkx::kParameterGroup:
        first = parts.number;
        second = 0;
        third = 0;
        break;
    case zkx::kActualValueGroup:
        first = 0;
        second = parts.number;
        third = parts.field;
        break;
    // Other groups leave all three integers untouched, so the caller must have set them.
    default:
        break;
    }
}

void SplitSolvaneEId(NativeID id, int32_t& first, int32_t& second, int32_t& third)
{
    if (zkx::NativeIdGroup(id) != zkx::kParameterGroup) {
        SplitSolvaneStandardId(id, first, second, third);
        return;
    }
    // Index 216 gives 2, 16, 0 here but 16, 0, 0 for the standard variant.
    const SolvaneIndexParts parts = SplitSolvaneIndex(id);
    first = parts.menu;
    second = parts.number;
    third = 0;
}

void AppendSolvaneFixedReadIds(std::vector<NativeID>& ids)
{
    ids.insert(ids.end(), kSolvaneFixedReadIds.begin(), kSolvaneFixedReadIds.end());
}

} // namespace Solvane
