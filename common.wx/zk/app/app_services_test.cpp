#include "zk/app/app_services.h"

#include "support/recording_app_services.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(AppServices, ReportErrorLogsAndShowsUnlessQuiet)
{
    zktest::RecordingAppServices services;
    const AppServicesInstallation installation(services);
    int window = 0;

    ReportError(&window, L"E10203 Unable to open file 'a'!");
    ASSERT_EQ(services.loggedErrors.size(), 1u);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].parent, &window);
    EXPECT_EQ(services.messageBoxes[0].message, L"E10203 Unable to open file 'a'!");
    EXPECT_EQ(services.messageBoxes[0].style, message_style::kError);

    services.quiet = true;
    ReportError(nullptr, L"second");
    EXPECT_EQ(services.loggedErrors.back(), L"second");
    EXPECT_EQ(services.messageBoxes.size(), 1u);
}

TEST(AppServices, InstallationsNestAndRestore)
{
    AppServices& headless = CurrentAppServices();
    EXPECT_TRUE(headless.IsQuiet());
    EXPECT_EQ(headless.GetBatchInterface(), L"serial.ziv:");
    {
        zktest::RecordingAppServices outer;
        const AppServicesInstallation first(outer);
        {
            zktest::RecordingAppServices inner;
            inner.displayName = L"Inner";
            const AppServicesInstallation second(inner);
            EXPECT_EQ(CurrentAppServices().GetDisplayName(), L"Inner");
        }
        EXPECT_EQ(&CurrentAppServices(), &outer);
    }
    EXPECT_EQ(&CurrentAppServices(), &headless);
}

} // namespace
} // namespace zk
