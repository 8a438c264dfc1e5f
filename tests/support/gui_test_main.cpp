// Test main for window tests: wx runs on the test display for the whole
// program, and a failed wx assertion fails the test instead of opening a
// modal box that nobody closes.
#include "support/temp_home.h"
#include "support/test_display.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
    void DeleteDestroyedWindows() { DeletePendingObjects(); }
};

void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion in " << function.utf8_str().data() << ": " << condition.utf8_str().data() << " "
        << message.utf8_str().data();
}

// The settings store a test made lives in that test's home: it is written and
// dropped before the home goes, so no later test or the exit writes into a
// removed folder (its complaint would open a box at exit).
class DropSettingsAfterEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { delete wxConfigBase::Set(nullptr); }
};

// A destroyed frame or dialog lives on until the next idle time, with the
// events still queued for it and handlers that may refer to the finished
// test's objects. The cases of a suite share one process, so each test's
// windows go with it, their queued events unhandled, before the next starts.
class DeleteDestroyedWindowsAfterEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { static_cast<TestApp*>(wxTheApp)->DeleteDestroyedWindows(); }
};

// A failure in a test that keeps screenshots (ZKTEST_SCREENSHOTS set) keeps
// one of the display as it stood then, beside the others: what went to the
// wrong window or never showed is seen there, not guessed from the log.
// The test is remembered at its start: GoogleTest reports a result holding
// the lock that asking for the current test would take.
class ScreenshotOfEachFailure : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override { test_ = &test; }
    void OnTestEnd(const testing::TestInfo&) override { test_ = nullptr; }
    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        if (!result.failed() || test_ == nullptr)
            return;
        zktest::SaveScreenshot(std::string("failed-") + test_->test_suite_name() + "." + test_->name() + "-" +
                               std::to_string(result.line_number()));
    }

    const testing::TestInfo* test_ = nullptr;
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Test discovery lists the tests at build time, where there is no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // Window tests run side by side, each on the display ctest gave it.
    zktest::UseDisplayGivenByCtest();
    // GTK keeps its recent-files store in the data folder it sees first:
    // one folder for the whole run, not the first test's home, which is
    // gone when later tests add recent files.
    const zktest::TempFolder dataHome("zktest-data");
    setenv("XDG_DATA_HOME", dataHome.Path().c_str(), 1);
    zktest::InstallTempHomePerTest();
    // Appended after the homes: test-end listeners run in reverse order, so
    // the windows go first, then the settings they wrote, then the home.
    testing::UnitTest::GetInstance()->listeners().Append(new DropSettingsAfterEachTest);
    testing::UnitTest::GetInstance()->listeners().Append(new DeleteDestroyedWindowsAfterEachTest);
    testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOfEachFailure);
    // No accessibility bus, X11 even where Wayland is offered, and no dconf
    // (the file dialog would warn about it); programs the tests start inherit it.
    setenv("NO_AT_BRIDGE", "1", 0);
    setenv("GDK_BACKEND", "x11", 0);
    setenv("GSETTINGS_BACKEND", "memory", 0);
    wxSetAssertHandler(FailOnAssert);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start wx: is DISPLAY set (run under xvfb-run)?\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    // What the toolkit logs goes to standard error: its own target would
    // show the messages in a modal box at exit, which nobody closes.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
