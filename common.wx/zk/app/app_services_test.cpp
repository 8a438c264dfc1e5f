/*
 * Checks how reports and questions travel through the installed services: what is logged, when a
 * box appears and which answer comes back. Most tests install a recording implementation that
 * keeps the logged lines and boxes in memory and gives a preset answer. The headless
 * implementation is tested directly, as is the rule that nested installations restore each other.
 * The last tests cover software error reports, including their once-per-cause filter.
 */
#include "zk/app/app_services.h"

#include "zk/app/headless_app_services.h"
#include "zk/app/software_errors.h"

#include "support/recording_app_services.h"

#include <gtest/gtest.h>

#include <optional>

namespace zk {
namespace {

namespace id = message_id;
namespace style = message_style;

TEST(AppServices, ReportErrorLogsAndShowsUnlessQuiet)
{
    zktest::RecordingAppServices services;
    const AppServicesInstallation installation(services);
    // Only its address matters: it stands in for a window handle, which is compared and not used
    // as a window.
    int window = 0;

    ReportError(&window, L"E10203 Unable to open file 'a'!");
    ASSERT_EQ(services.loggedErrors.size(), 1u);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    // The parent comes through because the recording services count this thread as the GUI thread;
    // from another thread it would be null.
    EXPECT_EQ(services.messageBoxes[0].parent, &window);
    EXPECT_EQ(services.messageBoxes[0].message, L"E10203 Unable to open file 'a'!");
    EXPECT_EQ(services.messageBoxes[0].style, message_style::kError);

    // In quiet mode the log still grows, but the number of boxes stays at 1.
    services.quiet = true;
    ReportError(nullptr, L"second");
    EXPECT_EQ(services.loggedErrors.back(), L"second");
    EXPECT_EQ(services.messageBoxes.size(), 1u);
}

TEST(AppServices, InstallationsNestAndRestore)
{
    // Nothing is installed yet, so this is the built-in headless fallback, which is quiet.
    AppServices& headless = CurrentAppServices();
    EXPECT_TRUE(headless.IsQuiet());
    EXPECT_EQ(headless.GetBatchInterface(), L"serial.ziv:");
    {
        zktest::RecordingAppServices outer;
        const AppServicesInstallation first(outer);
        {
            zktest::RecordingAppServices inner;
            inner.displayName = L"Inner";
            // Declared after the services it installs, so it is destroyed before them and the
            // pointer never refers to a dead object.
            const AppServicesInstallation second(inner);
            EXPECT_EQ(CurrentAppServices().GetDisplayName(), L"Inner");
        }
        EXPECT_EQ(&CurrentAppServices(), &outer);
    }
    EXPECT_EQ(&CurrentAppServices(), &headless);
}

TEST(AppServices, AMessageBoxLogsItsLinesAndShowsThemUnlessQuiet)
{
    zktest::RecordingAppServices services;
    // The preset answer must come back unchanged from ShowMessageBox.
    services.answer = id::kCancel;
    const AppServicesInstallation installation(services);
    const std::vector<std::wstring> details = {L"line 3: too few fields", L"line 9: unknown key"};

    EXPECT_EQ(ShowMessageBox(nullptr, L"Errors in file 'a.csv':", &details, style::kIconError | style::kOkCancel),
              id::kCancel);
    // The message comes first, then one log line per detail in the given order.
    const std::vector<std::wstring> logged = {L"Errors in file 'a.csv':", details[0], details[1]};
    EXPECT_EQ(services.loggedErrors, logged);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].details, details);

    // A quiet run asks nobody: the answer is what Escape would give.
    services.quiet = true;
    // The answer depends on the buttons. A yes/no question yields yes, so in a quiet run code that
    // asks one goes on as if the user had agreed; with OK and Cancel the answer is Cancel.
    const struct {
        MessageStyle style;
        int answer;
    } quietAnswers[] = {
        {style::kError, id::kClose},
        {style::kIconError | style::kOkCancel, id::kCancel},
        {style::kYesNo, id::kYes},
        {style::kIconWarning | style::kOk, id::kOk},
    };
    for (const auto& c : quietAnswers)
        EXPECT_EQ(ShowMessageBox(nullptr, L"q", nullptr, c.style), c.answer) << std::hex << c.style;
    EXPECT_EQ(services.messageBoxes.size(), 1u);
}

TEST(AppServices, AskedOnTheGuiThreadTheAnswerComesAtOnce)
{
    zktest::RecordingAppServices services;
    services.answer = id::kYes;
    const AppServicesInstallation installation(services);
    std::optional<int> answer;
    // On the GUI thread the task runs inside this call, so the answer is set before the call
    // returns and the captured local is still alive.
    AskMessageBox(nullptr, L"Discard?", {}, style::kYesNo, [&](int button) { answer = button; });
    EXPECT_EQ(answer, id::kYes);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_TRUE(services.messageBoxes[0].details.empty());
    // Nothing was posted: the box did not take the route meant for other threads.
    EXPECT_EQ(services.RunPostedTasks(), 0u);
}

TEST(AppServices, AccessLevelsFromUserToDeveloperCanBeSet)
{
    zktest::RecordingAppServices recording;
    HeadlessAppServices headless;
    // Both implementations must keep the same rules, so they are tested through the base class.
    for (AppServices* services : std::initializer_list<AppServices*>{&recording, &headless}) {
        EXPECT_EQ(services->GetAccessLevel(), kAccessUser);
        // Level 1 exists but lies below the settable range of 2 to 5; the other values are no
        // levels at all. A refused level must leave the current one unchanged.
        for (const int level : {int{kAccessMmi}, 0, 6, -1})
            EXPECT_FALSE(services->SetAccessLevel(level)) << level;
        EXPECT_EQ(services->GetAccessLevel(), kAccessUser);
        for (const int level : {kAccessDeveloper, kAccessOem, kAccessApplication, kAccessUser}) {
            EXPECT_TRUE(services->SetAccessLevel(level));
            EXPECT_EQ(services->GetAccessLevel(), level);
        }
    }
    // Only accepted levels are stored, in the order they were set; the four refused ones leave no
    // trace.
    EXPECT_EQ(recording.storedAccessLevels, (std::vector<int>{5, 3, 4, 2}));
}

TEST(AppServices, ARunWithoutWindowsAnswersForItself)
{
    HeadlessAppServices headless;
    EXPECT_FALSE(headless.IsBatchMode());
    EXPECT_FALSE(headless.IsSerialAutoEnabled());
    EXPECT_TRUE(headless.GetDeveloperPath(L"tools.csv").ends_with(L"/developer/tools.csv"));
    const std::vector<std::wstring> details = {L"detail"};
    // Nobody can press a button here, so the call returns Cancel for a box with OK and Cancel.
    EXPECT_EQ(headless.ShowMessageBox(nullptr, L"E10105 Missing texts", &details, style::kIconError | style::kOkCancel),
              id::kCancel);
    bool ran = false;
    // The inner task is handed over while the outer one is still running. Both must be done when
    // the outer call returns, so running one task at a time must not block a task that hands on
    // another.
    headless.RunOnGuiThread([&] { headless.RunOnGuiThread([&] { ran = true; }); });
    EXPECT_TRUE(ran) << "at once, also when a task hands on another";
}

TEST(SoftwareErrors, AnUnexpectedCaseIsReportedOncePerCauseWhenAsked)
{
    zktest::RecordingAppServices services;
    const AppServicesInstallation installation(services);
    const char* file = "src/doc/sort.cpp";
    for (int i = 0; i < 3; ++i) {
        ReportUnexpectedCase(7, file, 40, ReportRepeat::kOncePerCause);
        ReportUnexpectedCase(8, file, 40, ReportRepeat::kOncePerCause);
        ReportUnexpectedCase(7, file, 41, ReportRepeat::kOncePerCause);
        ReportUnexpectedCase(9, file, 50);
    }
    ASSERT_EQ(services.messageBoxes.size(), 6u);
    EXPECT_EQ(services.messageBoxes[0].message,
              L"E99998 Software: Unexpected default case encountered, \nvalue=7 in file \n"
              L"'src/doc/sort.cpp' \nat line 40");
    EXPECT_EQ(services.messageBoxes[0].style, style::kError);
    // A suppressed repeat is not logged either, so the log also has 6 entries.
    EXPECT_EQ(services.loggedErrors.size(), 6u);

    ReportInternalError(file, 12);
    EXPECT_EQ(services.messageBoxes.back().message,
              L"E99999 Software: Internal error encountered, \nin file \n'src/doc/sort.cpp' \nat line 12");
}

TEST(SoftwareErrors, AnUnexpectedCaseInABatchRunIsOnlyLogged)
{
    zktest::RecordingAppServices services;
    // Quiet mode stays off, so batch mode alone keeps the box away.
    services.batchMode = true;
    const AppServicesInstallation installation(services);
    ReportUnexpectedCase(3, "src/drive/decoder.cpp", 7);
    EXPECT_TRUE(services.messageBoxes.empty());
    ASSERT_EQ(services.loggedErrors.size(), 1u);
    EXPECT_EQ(services.loggedErrors[0],
              L"E99998 Software: Unexpected default case encountered, \nvalue=3 in file \n"
              L"'src/drive/decoder.cpp' \nat line 7");
}

} // namespace
} // namespace zk
