/*
 * Turns a 44-byte reply area into one of four records by reading consecutive little-endian words
 * from its start; bytes past a record's last word are ignored.
 */
#include "drives/solvane/link/solvane_records.h"

#include "drives/common/byte_order.h"

namespace Solvane {
namespace {

template <size_t N>
void LoadSignedWords(SolvaneArea area, int32_t (&words)[N])
{
    // Eleven 32-bit words fill the area exactly; a longer record fails to compile instead of
    // reading past the end.
    static_assert(N * 4 <= kSolvaneAreaSize);
    for (size_t k = 0; k < N; ++k)
        words[k] = static_cast<int32_t>(drives::LoadDword(area.data() + 4 * k));
}

} // namespace

SolvaneValueRecord DecodeSolvaneValueRecord(SolvaneArea area)
{
    SolvaneValueRecord record;
    LoadSignedWords(area, record.w);
    return record;
}

SolvaneInfoRecord DecodeSolvaneInfoRecord(SolvaneArea area)
{
    SolvaneInfoRecord record;
    // These words are 16 bits wide, so the eleven take 22 bytes.
    for (size_t k = 0; k < std::size(record.i); ++k)
        record.i[k] = drives::LoadWord(area.data() + 2 * k);
    return record;
}

SolvaneStatusRecord DecodeSolvaneStatusRecord(SolvaneArea area)
{
    SolvaneStatusRecord record;
    LoadSignedWords(area, record.s);
    return record;
}

SolvaneVariablesRecord DecodeSolvaneVariablesRecord(SolvaneArea area)
{
    SolvaneVariablesRecord record;
    LoadSignedWords(area, record.d);
    return record;
}

} // namespace Solvane
