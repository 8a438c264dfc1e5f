/*
 * Checks the default features by comparing the complete set of bits in a block, so a stray bit
 * fails just as a missing one does. SetBits turns a block into a set, and Union joins the bits a
 * kind group has at any version with those that depend on the version. The expected sets are
 * written out by hand, not derived from the rule table, so a changed rule needs a matching change
 * here.
 */
#include "drives/dravik/link/ziv_default_features.h"

#include <gtest/gtest.h>

#include <set>

namespace ZIV {
namespace {

using Bits = std::set<unsigned>;

Bits Union(std::initializer_list<Bits> parts)
{
    Bits all;
    for (const Bits& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

Bits SetBits(const ZivFeatureBlock& block)
{
    Bits bits;
    // Runs over the whole block and not just up to bit 48, the last one in the table, so bits set
    // beyond it show up too.
    for (unsigned bit = 0; bit < ZivFeatureBlock::kSize * 8; ++bit) {
        if (block.Has(bit))
            bits.insert(bit);
    }
    return bits;
}

TEST(ZivDefaultFeatures, ByKindGroupAndVersion)
{
    // The minor number is in hex here: 0x30056 is 3.86 and 0x1001F is 1.31. The pair 3.04 and 3.05
    // straddles the limit of bit 2, and 3.86 and 3.87 the even-minor rule of bit 6.
    constexpr uint32_t v304 = 0x30004, v305 = 0x30005, v386 = 0x30056, v387 = 0x30057;
    constexpr uint32_t v120 = 0x10014, v131 = 0x1001F, newest = kZivNewestVersion;

    const Bits mpAlways{2, 3, 5, 6, 7, 8, 9, 10, 18, 19, 20, 21, 24, 28, 29, 31, 44, 45, 46};
    // Bits 33 and 37 are left out: they need at most 1.20 and exactly 1.31, which neither a 3.xx
    // version nor the newest one meets.
    const Bits mpFromVersion{11, 12, 13, 14, 15, 16, 17, 22, 23, 25, 26, 27,
                             30, 32, 34, 35, 36, 38, 39, 41, 42, 43, 47, 48};
    const Bits mpAt131 = Union({mpAlways, {11, 12, 13, 14, 15, 16, 17, 22, 23, 25, 26, 27, 30, 32, 34, 35, 36,
                                           37, 43, 47, 48}});
    const Bits mpAt120 = Union({mpAlways, {11, 12, 16, 23, 26, 32, 33, 34, 35, 36, 43, 48}});

    const Bits mppAlways{2, 3, 5, 6, 7, 8, 9, 10, 18, 19, 20, 21, 28, 29, 31, 44, 45, 46};
    const Bits mppFromVersion{11, 12, 13, 14, 15, 17, 22, 23, 25, 26, 27,
                              32, 34, 35, 36, 38, 39, 41, 42, 43, 48};
    // Bit 17 is missing here but present for kind 2, because kinds 3 and 4 get it from 1.40 and
    // kind 2 already from 1.30.
    const Bits mppAt131 = Union({mppAlways, {11, 12, 13, 14, 15, 22, 23, 25, 26, 27, 32, 34, 35, 36, 37, 43, 48}});

    const Bits common{28, 29};
    const Bits mAt386{2, 3, 4, 5, 6, 7, 28, 29, 44, 45};
    const Bits mAt387{2, 3, 4, 5, 7, 28, 29, 44, 45};
    // Bit 6 stays out because the newest version does not count as having an even minor number.
    const Bits mNewest{2, 3, 4, 5, 7, 8, 9, 10, 28, 29, 44, 45};

    struct Case {
        uint8_t kind;
        uint32_t version;
        Bits expected;
    };
    const Case cases[] = {
        {1, v304, common},     {1, v305, {2, 28, 29}}, {1, v386, mAt386},    {1, v387, mAt387},
        {1, v131, common},     {1, newest, mNewest},   {255, v386, mAt386},  {255, newest, mNewest},

        {2, v304, Union({mpAlways, mpFromVersion})},   {2, v305, Union({mpAlways, mpFromVersion})},
        {2, v386, Union({mpAlways, mpFromVersion})},   {2, v387, Union({mpAlways, mpFromVersion})},
        {2, v131, mpAt131},    {2, v120, mpAt120},     {2, newest, Union({mpAlways, mpFromVersion})},

        {3, v304, Union({mppAlways, mppFromVersion})}, {4, v305, Union({mppAlways, mppFromVersion})},
        {3, v386, Union({mppAlways, mppFromVersion})}, {4, v387, Union({mppAlways, mppFromVersion})},
        {3, v131, mppAt131},   {4, v131, mppAt131},    {4, newest, Union({mppAlways, mppFromVersion})},

        {0, v386, common},     {5, newest, common},    {6, v131, common},    {254, v305, common},
    };
    for (const Case& c : cases) {
        const ZivFeatureBlock block = DefaultFeatureFlags(c.kind, c.version);
        // Without the cast to int the kind would be streamed as a character.
        EXPECT_EQ(SetBits(block), c.expected) << "kind " << int(c.kind) << " version " << std::hex << c.version;
        EXPECT_FALSE(block.Has(kFeatureFlagsValid));
        EXPECT_FALSE(block.Has(kFeatureFlagsComplete));
    }
}

} // namespace
} // namespace ZIV
