/*
 * Builds a substitute feature block from a table of bit ranges, each with one version rule per
 * group of device kinds. DefaultFeatureFlags picks the rule column from the kind, then walks the
 * table and sets a row's bits when Passes accepts the version. Rows only set bits and do not
 * depend on each other, so their order has no effect. The table has no row for bit 40, so that bit
 * is not set for any kind or version.
 */
#include "drives/dravik/link/ziv_default_features.h"

namespace ZIV {
namespace {

// The major number fills the upper 16 bits, so plain integer comparison orders versions: V(3, 67)
// is 0x30043 and lies below V(3, 70), 0x30046. A minor number above 65535 would spill into the
// major.
constexpr uint32_t V(uint32_t major, uint32_t minor)
{
    return major << 16 | minor;
}

enum class Test { Never, Always, AtLeast, AtMost, Equal, AtLeastEvenMinor };

struct Rule {
    Test test = Test::Never;
    uint32_t version = 0;
};

constexpr Rule kNever{Test::Never, 0};
constexpr Rule kAlways{Test::Always, 0};
constexpr Rule AtLeast(uint32_t v) { return {Test::AtLeast, v}; }
constexpr Rule AtMost(uint32_t v) { return {Test::AtMost, v}; }
constexpr Rule Equal(uint32_t v) { return {Test::Equal, v}; }
constexpr Rule AtLeastEvenMinor(uint32_t v) { return {Test::AtLeastEvenMinor, v}; }

// The drives that give no block count their features by firmware version:
// "M" drives on the 3.xx line, the multi-pump kinds on the 1.xx line.
struct Row {
    // Both ends are inclusive: {13, 15} covers bits 13, 14 and 15.
    unsigned firstBit;
    unsigned lastBit;
    Rule m;       // kinds 1 and 255
    Rule mp;      // kind 2
    Rule mpmMpp;  // kinds 3 and 4
};

constexpr Row kRows[] = {
    {2, 2, AtLeast(V(3, 5)), kAlways, kAlways},
    {3, 3, AtLeast(V(3, 67)), kAlways, kAlways},
    {4, 4, AtLeast(V(3, 67)), kNever, kNever},
    {5, 5, AtLeast(V(3, 70)), kAlways, kAlways},
    {6, 6, AtLeastEvenMinor(V(3, 86)), kAlways, kAlways},
    {7, 7, AtLeast(V(3, 86)), kAlways, kAlways},
    {8, 8, AtLeast(V(3, 88)), kAlways, kAlways},
    {9, 10, AtLeast(V(3, 90)), kAlways, kAlways},
    {11, 11, kNever, AtLeast(V(1, 10)), AtLeast(V(1, 10))},
    {12, 12, kNever, AtLeast(V(1, 20)), AtLeast(V(1, 20))},
    {13, 15, kNever, AtLeast(V(1, 30)), AtLeast(V(1, 30))},
    {16, 16, kNever, AtLeast(V(1, 10)), kNever},
    {17, 17, kNever, AtLeast(V(1, 30)), AtLeast(V(1, 40))},
    {18, 21, kNever, kAlways, kAlways},
    {22, 22, kNever, AtLeast(V(1, 30)), AtLeast(V(1, 30))},
    {23, 23, kNever, AtLeast(V(1, 20)), AtLeast(V(1, 20))},
    {24, 24, kNever, kAlways, kNever},
    {25, 25, kNever, AtLeast(V(1, 30)), AtLeast(V(1, 30))},
    {26, 26, kNever, AtLeast(V(1, 10)), AtLeast(V(1, 10))},
    {27, 27, kNever, AtLeast(V(1, 30)), AtLeast(V(1, 30))},
    {28, 29, kAlways, kAlways, kAlways},
    {30, 30, kNever, AtLeast(V(1, 30)), kNever},
    {31, 31, kNever, kAlways, kAlways},
    {32, 32, kNever, AtLeast(V(1, 10)), AtLeast(V(1, 10))},
    {33, 33, kNever, AtMost(V(1, 20)), AtMost(V(1, 20))},
    {34, 34, kNever, AtLeast(V(1, 10)), AtLeast(V(1, 10))},
    {35, 36, kNever, AtLeast(V(1, 20)), AtLeast(V(1, 20))},
    {37, 37, kNever, Equal(V(1, 31)), Equal(V(1, 31))},
    {38, 39, kNever, AtLeast(V(1, 40)), AtLeast(V(1, 40))},
    {41, 41, kNever, AtLeast(V(1, 50)), AtLeast(V(1, 50))},
    {42, 42, kNever, AtLeast(V(1, 40)), AtLeast(V(1, 40))},
    {43, 43, kNever, AtLeast(V(1, 20)), AtLeast(V(1, 20))},
    {44, 45, AtLeast(V(3, 70)), kAlways, kAlways},
    {46, 46, kNever, kAlways, kAlways},
    {47, 47, kNever, AtLeast(V(1, 23)), kNever},
    {48, 48, kNever, AtLeast(V(1, 20)), AtLeast(V(1, 20))},
};

// Any other kind gets only the bits every drive has.
constexpr unsigned kCommonFirstBit = 28;
constexpr unsigned kCommonLastBit = 29;

bool Passes(const Rule& rule, uint32_t version)
{
    // The undecodable version is the newest, but no exact version and no
    // even minor number.
    const bool decoded = version != kZivNewestVersion;
    switch (rule.test) {
    case Test::Never: return false;
    case Test::Always: return true;
    case Test::AtLeast: return version >= rule.version;
    // The newest version is larger than any limit in the table, so it fails here without a look at
    // decoded.
    case Test::AtMost: return version <= rule.version;
    case Test::Equal: return decoded && version == rule.version;
    // The low bit of the packed version is the low bit of the minor number: with a limit of 3.86,
    // versions 3.86 and 3.88 pass and 3.87 fails.
    case Test::AtLeastEvenMinor: return decoded && version >= rule.version && (version & 1u) == 0;
    }
    return false;
}

} // namespace

ZivFeatureBlock DefaultFeatureFlags(uint8_t deviceKind, uint32_t version)
{
    ZivFeatureBlock block;
    const auto setBits = [&block](unsigned first, unsigned last) {
        for (unsigned bit = first; bit <= last; ++bit)
            block.Set(bit);
    };
    // The pointer to member fixes the column once, so a single loop serves all three kind groups.
    // The default case returns early, so the pointer is set whenever the loop runs.
    Rule Row::*column = nullptr;
    switch (deviceKind) {
    case 1:
    case 255: column = &Row::m; break;
    case 2: column = &Row::mp; break;
    case 3:
    case 4: column = &Row::mpmMpp; break;
    default:
        // These two bits match the one row that is kAlways in all three columns; a change to that
        // row has to be made in the two constants as well.
        setBits(kCommonFirstBit, kCommonLastBit);
        return block;
    }
    // For kind 2 at 1.20, bit 12 passes AtLeast(1.20) and bit 33 passes AtMost(1.20), as both
    // limits are inclusive, while bit 37 fails because it wants exactly 1.31.
    for (const Row& row : kRows) {
        if (Passes(row.*column, version))
            setBits(row.firstBit, row.lastBit);
    }
    return block;
}

} // namespace ZIV
