/*
 * Checks the pre-read rules as pure functions, without a drive. A table drives the evaluation:
 * each row gives a variant, the values read, an access level and the ids before and after. A
 * second test pins the ids to read and their order, which the rules depend on when they index the
 * values.
 */
#include "model/transfer/pre_read_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zkx::EvaluatePreRead;
using zkx::NativeID;
using zkx::TransferVariant;
using Ids = std::vector<NativeID>;

struct PreReadCase {
    std::string what;
    TransferVariant variant;
    std::vector<int32_t> values;
    int accessLevel;
    Ids ids;
    bool accepted;
    // The exact list expected afterwards, order included; a refused row expects its input back
    // unchanged.
    Ids kept;
};

TEST(PreReadRules, DecideWhichParametersAWriteKeeps)
{
    // Standard: index % 100 decides; other groups always stay.
    const Ids standard{0x2000E, 0x2000F, 0x20032, 0x20033, 0x20063, 0x50003, 0x20070};
    // E: the hundreds digit of the index decides (0x2012C = 300, 0x20258 = 600, 0x20320 = 800).
    const Ids e{0x20064, 0x2012C, 0x20258, 0x20320, 0x20384, 0x20005};
    // The standard ids sit on the rule's edges: 0x2000E is 14, 0x2000F is 15, 0x20032 is 50 and
    // 0x20033 is 51, while 0x20070 is 112 and so counts as 12.
    const std::vector<PreReadCase> cases{
        {"standard v0 = v1 + 100 keeps all", TransferVariant::kSolvaneStandard, {150, 50}, 2, standard, true,
         standard},
        {"standard v0 = v1 drops above 50, keeps 15-50", TransferVariant::kSolvaneStandard, {7, 7}, 2, standard,
         true, {0x2000E, 0x2000F, 0x20032, 0x50003, 0x20070}},
        {"standard v0 != v1 keeps only up to 14", TransferVariant::kSolvaneStandard, {7, 8}, 2, standard, true,
         {0x2000E, 0x50003, 0x20070}},
        {"standard at level 3 keeps all", TransferVariant::kSolvaneStandard, {7, 8}, 3, standard, true, standard},
        {"standard with one value refuses", TransferVariant::kSolvaneStandard, {7}, 2, standard, false, standard},
        {"E v0 = v2 keeps all", TransferVariant::kSolvaneE, {4, 5, 4}, 2, e, true, e},
        {"E v0 = v1 drops hundreds 6, 7, 9", TransferVariant::kSolvaneE, {4, 4, 5}, 2, e, true,
         {0x20064, 0x2012C, 0x20320, 0x20005}},
        {"E otherwise drops 2-5 and 8 too", TransferVariant::kSolvaneE, {4, 5, 6}, 2, e, true, {0x20064, 0x20005}},
        {"E with two values refuses", TransferVariant::kSolvaneE, {4, 5}, 2, e, false, e},
        {"no Solvane variant refuses", TransferVariant::kUnknown, {1, 2, 3}, 2, e, false, e},
    };
    for (const PreReadCase& c : cases) {
        // EvaluatePreRead erases in place, so each row works on a copy and c.ids keeps the size
        // needed below.
        Ids ids = c.ids;
        const zkx::PreReadOutcome outcome = EvaluatePreRead(c.variant, c.values, c.accessLevel, ids);
        EXPECT_EQ(outcome.accepted, c.accepted) << c.what;
        EXPECT_EQ(ids, c.kept) << c.what;
        // For refused and keep-all rows this demands a count of 0.
        EXPECT_EQ(outcome.removed, c.ids.size() - ids.size()) << c.what;
    }
}

TEST(PreReadRules, EachVariantReadsItsValuesThenTheMarker)
{
    // The marker comes last; the ids before it stand in the order of values[0], values[1] and, for
    // E, values[2].
    EXPECT_EQ(zkx::PreReadIds(TransferVariant::kSolvaneStandard), (Ids{0x2000E, 0x20025, 0x1000B}));
    EXPECT_EQ(zkx::PreReadIds(TransferVariant::kSolvaneE), (Ids{0x20072, 0x200F0, 0x20276, 0x1000B}));
    EXPECT_TRUE(zkx::PreReadIds(TransferVariant::kDravik).empty());
}

} // namespace
