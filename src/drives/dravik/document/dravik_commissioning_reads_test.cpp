#include "drives/dravik/document/dravik_commissioning_reads.h"

#include "drives/dravik/document/dravik_document_test_support.h"
#include "support/recording_app_services.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zkx::NativeID;

struct FeatureCase {
    const char* name;
    // Byte and bits set in the feature block.
    std::vector<std::pair<size_t, uint8_t>> bits;
    std::vector<NativeID> ids;
};

// The rating and the table come only with their own feature bits, after the
// language and before the extra ids (bit 56 adds one).
TEST(DravikCommissioningReads, FollowTheFeatureBitsInOrder)
{
    const FeatureCase cases[] = {
        {"none", {}, {0x20101}},
        {"rating", {{6, 0x01}}, {0x20101, 0x1B0001}},
        {"table", {{2, 0x40}}, {0x20101, 0x210000}},
        {"both and an extra id", {{6, 0x01}, {2, 0x40}, {7, 0x01}}, {0x20101, 0x1B0001, 0x210000, 0x200CA}},
        {"neighbouring bits", {{6, 0x02}, {2, 0x20}, {2, 0x80}}, {0x20101}},
    };
    zktest::RecordingAppServices services;
    const zk::AppServicesInstallation installation{services};
    for (const FeatureCase& c : cases) {
        zktest::RecordingDocumentShell shell;
        zktest::TestDravikDocument document{shell};
        zkx::InverterDocumentCore::FeatureBlock block{};
        for (const auto& [byte, bits] : c.bits)
            block[byte] |= bits;
        document.DravikFeatures().SetFeatureBlock(block);
        EXPECT_EQ(dravik::CommissioningResultReadIds(document), c.ids) << c.name;
    }
}

} // namespace
