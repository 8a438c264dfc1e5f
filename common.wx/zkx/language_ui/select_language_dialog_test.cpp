/*
 * Drives the real modal dialog and checks the answer, the preselection and the stored code. Run
 * posts a call and then opens the dialog, which blocks; the call is handled by the dialog's own
 * event loop, notes what is shown and lets the test's answer function end it. The settings store
 * is the shared state: what a test stores first decides whether the choice counts as a change.
 */
#include "zkx/language_ui/select_language_dialog.h"

#include "zkx/language/language_setting.h"
#include "support/gui_driver.h"
#include "support/standard_error.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/fileconf.h>

#include <cstdlib>
#include <functional>

namespace zkx {
namespace {

using namespace std::chrono_literals;

// The second field is the code that gets stored. The list keeps this order, so index 0 is de_DE, 1
// is en_US and 2 is fr_FR.
const std::vector<std::wstring> kEntries = {
    L"Deutsch (Deutschland)|de_DE|3|/r/text.csv",
    L"English (United States)|en_US|4|/r/text.csv",
    L"Fran\u00e7ais|fr_FR|5|/r/text.csv",
};

class SelectLanguageDialogTest : public testing::Test {
protected:
    SelectLanguageDialogTest()
    {
        delete wxConfigBase::Set(new wxFileConfig("test", "", wxString(std::getenv("HOME")) + "/settings.conf", "",
                                                  wxCONFIG_USE_LOCAL_FILE));
    }
    ~SelectLanguageDialogTest() override { delete wxConfigBase::Set(nullptr); }

    // Runs the dialog; once it is up, answer() sees it and ends it.
    bool Run(const std::wstring& currentCode, const std::function<void(wxSingleChoiceDialog&)>& answer,
             const std::vector<std::wstring>& entries = kEntries)
    {
        // Must be posted before the dialog opens, as SelectLanguageDialog returns after the dialog
        // has ended. Capturing by reference works because Run's arguments live until then.
        wxTheApp->CallAfter([&] {
            wxSingleChoiceDialog* shown = nullptr;
            zktest::PumpUntil([&] {
                for (wxWindow* window : wxTopLevelWindows) {
                    // The cast skips other top-level windows, and IsModal holds back until the
                    // dialog can be ended.
                    if (auto* dialog = dynamic_cast<wxSingleChoiceDialog*>(window); dialog && dialog->IsModal())
                        shown = dialog;
                }
                return shown != nullptr;
            });
            if (shown) {
                // Read before answer() runs, which changes the selection.
                preselected_ = shown->GetSelection();
                title_ = shown->GetTitle();
                answer(*shown);
            }
        });
        return SelectLanguageDialog(nullptr, entries, currentCode);
    }

    // -2 is neither a list index nor wxNOT_FOUND (-1), so a dialog that was not seen shows up in
    // the checks.
    int preselected_ = -2;
    wxString title_;
};

void Choose(wxSingleChoiceDialog& dialog, int index)
{
    dialog.SetSelection(index);
    zktest::Click(wxWindow::FindWindowById(wxID_OK, &dialog));
}

TEST_F(SelectLanguageDialogTest, OkOnAnotherLanguageStoresItAndSaysSo)
{
    StoreLanguage("en_US");
    EXPECT_TRUE(Run(L"en_US", [](wxSingleChoiceDialog& d) { Choose(d, 0); }));
    EXPECT_EQ(preselected_, 1);
    EXPECT_EQ(title_, "Select language");
    EXPECT_EQ(ReadStoredLanguage(), "de_DE");
}

TEST_F(SelectLanguageDialogTest, OkOnTheStoredLanguageAndCancelChangeNothing)
{
    StoreLanguage("fr_FR");
    EXPECT_FALSE(Run(L"fr_FR", [](wxSingleChoiceDialog& d) { Choose(d, 2); }));
    EXPECT_EQ(preselected_, 2);
    // The selection moves to de_DE before Cancel, so storing it by mistake would show in the last
    // check.
    EXPECT_FALSE(Run(L"fr_FR", [](wxSingleChoiceDialog& d) {
        d.SetSelection(0);
        zktest::Click(wxWindow::FindWindowById(wxID_CANCEL, &d));
    }));
    EXPECT_EQ(ReadStoredLanguage(), "fr_FR");
}

TEST_F(SelectLanguageDialogTest, NothingStoredCountsAsDifferent)
{
    // No entry has the code xx_XX, and the stored code reads as "", so en_US differs from it and
    // the answer is true.
    EXPECT_TRUE(Run(L"xx_XX", [](wxSingleChoiceDialog& d) { Choose(d, 1); }));
    EXPECT_EQ(preselected_, 0);   // nothing preselected: the toolkit shows the first
    EXPECT_EQ(ReadStoredLanguage(), "en_US");
}

TEST_F(SelectLanguageDialogTest, ShowsWithoutAToolkitComplaint)
{
    // The shipped tables hold two languages: however short the list, its
    // scroll bar gets the height it needs.
    for (const size_t count : {size_t{1}, size_t{2}, kEntries.size()}) {
        const std::vector<std::wstring> entries(kEntries.begin(), kEntries.begin() + static_cast<long>(count));
        const std::string complaints =
            zktest::StandardErrorOf([&] { Run(L"en_US", [](wxSingleChoiceDialog& d) { Choose(d, 0); }, entries); });
        EXPECT_EQ(complaints.find("CRITICAL"), std::string::npos) << count << " languages: " << complaints;
    }
}

} // namespace
} // namespace zkx
