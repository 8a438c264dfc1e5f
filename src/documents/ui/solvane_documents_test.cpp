/*
 * Makes a SolvaneDocument by its class name, the way the toolkit does, and checks that its Solvane
 * core answers device operations as unsupported and has no communication thread.
 */
#include "documents/ui/solvane_documents.h"

#include "model/unsupported_device_operations_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SolvaneDocumentTest, TheStandInAnswersTheDrivesOperationsAsAFamilyWithoutThem)
{
    std::unique_ptr<SolvaneDocument> document(static_cast<SolvaneDocument*>(wxCreateDynamicObject("SolvaneDocument")));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->Core().IsSolvane());
    zktest::ExpectUnsupportedDeviceOperations(document->Core());
    EXPECT_FALSE(document->Core().HasComThread());
}

} // namespace
