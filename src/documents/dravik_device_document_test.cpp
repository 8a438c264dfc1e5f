/*
 * Checks that wxWidgets' run-time class information can build a DravikDeviceDocument from its name
 * alone, and that the result counts as a device document.
 */
#include "documents/dravik_device_document.h"

#include "support/recording_app_services.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DravikDeviceDocument, IsMadeByClassNameOverTheDravikDocumentAndStandsForADrive)
{
    zktest::RecordingAppServices services;
    // The services are installed before the document is made and, being declared earlier, are
    // removed after it is destroyed.
    zk::AppServicesInstallation installation{services};
    // Named once so the linker keeps the class registration.
    ASSERT_NE(CLASSINFO(DravikDeviceDocument), nullptr);
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("DravikDeviceDocument"));
    auto* document = dynamic_cast<DravikDeviceDocument*>(object.get());
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(document->GetClassInfo()->GetBaseClassName1(), L"DravikDocument");
    EXPECT_TRUE(document->Core().IsDeviceDocument());
    EXPECT_TRUE(document->Core().IsDravikFamily());
}

} // namespace
