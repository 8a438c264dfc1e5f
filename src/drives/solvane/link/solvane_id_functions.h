#pragma once

// How a Solvane id names a drive's value: the two numbers its group-2 and
// group-6 indexes carry, the id a value is read under, and the three address
// numbers the drive-support library takes for one parameter or value.

#include "drives/solvane/link/solvane_ids.h"
#include "model/native_id.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Solvane {

using zkx::NativeID;

// The drive variables' group; the groups both families number alike are in
// model/native_id.h.
inline constexpr uint16_t kSolvaneVariablesGroup = 23;

// The actual values whose sub-field number is an instance the drive selects
// itself, in this order.
inline constexpr std::array<int16_t, 6> kSolvaneInstanceValueNumbers = {13, 15, 16, 17, 18, 47};

// An index of groups 2 and 6 as its numbers: 1000 * field + 100 * menu +
// number, each part with the sign of the index taken as signed 16-bit.
struct SolvaneIndexParts {
    int16_t signedIndex; // the index as signed 16-bit
    int number;          // 0 to 99: the drive's own number
    int field;           // 0: the whole parameter or value; 1 to 4 a sub-field or instance
    int menu;            // E parameters only: the menu, 0 to 9
};

SolvaneIndexParts SplitSolvaneIndex(NativeID id);

bool IsSolvaneInstanceValueNumber(int number);

// The number the drive's panel shows for a parameter or actual value
// ("P-30[1]", "P00-21[2]"; E "P3-14", "P0-51[2]"); empty for other groups.
std::wstring GetSolvaneDisplayNumber(NativeID id, bool eVariant);

// The same number null-terminated in a buffer of its own, so that the
// catalogues number thousands of ids without a text on the heap each: the
// longest ("P-32-99[9]" of a negative index, sign and all) fits.
struct SolvaneDisplayNumber {
    wchar_t text[16] = {};
};
SolvaneDisplayNumber FormatSolvaneDisplayNumber(NativeID id, bool eVariant);

// The id under which the drive answers the value of id.
NativeID GetSolvaneRequestId(NativeID id);

// The three drive numbers of a group-2 or group-6 id; other groups leave the
// outputs as they were.
void SplitSolvaneStandardId(NativeID id, int32_t& first, int32_t& second, int32_t& third);
void SplitSolvaneEId(NativeID id, int32_t& first, int32_t& second, int32_t& third);

// The ids every connected drive has read: the information, the drive state,
// the variables, the error history and its four time stamps. Appended in
// that order, duplicates included.
void AppendSolvaneFixedReadIds(std::vector<NativeID>& ids);

} // namespace Solvane
