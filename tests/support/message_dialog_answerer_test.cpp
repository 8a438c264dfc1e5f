#include "support/message_dialog_answerer.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <optional>
#include <vector>

namespace {

namespace id = zk::message_id;
namespace style = zk::message_style;

using namespace std::chrono_literals;

// A window mapped over the dialog's button, as another program's window on
// a shared display would be: a click there never reaches the dialog.
wxFrame* CoverOver(wxWindow& button)
{
    auto* cover = new wxFrame(nullptr, wxID_ANY, "cover", wxDefaultPosition, wxDefaultSize,
                              wxBORDER_NONE | wxFRAME_NO_TASKBAR);
    cover->SetSize(button.GetScreenRect().Inflate(20));
    cover->Show();
    zktest::PumpUntil([cover] { return cover->IsShownOnScreen(); });
    return cover;
}

TEST(MessageDialogAnswerer, ADialogUnderAnotherWindowIsRaisedAndAnswered)
{
    zkx::MessageDialog dialog(nullptr, "Question", "covered", style::kYesNo);
    wxFrame* cover = nullptr;
    std::optional<zktest::MessageDialogAnswerer> answerer;
    // The cover maps after the dialog, so it lies on top; the answerer starts
    // only then, so its first click meets the cover.
    const int result = zktest::ShowModalAndRun(
        dialog,
        [&] {
            cover = CoverOver(*dialog.FindWindow(id::kYes));
            answerer.emplace(std::deque<int>{id::kYes});
        },
        30s);

    EXPECT_EQ(result, id::kYes);
    ASSERT_TRUE(answerer);
    EXPECT_TRUE(answerer->AllAnswered());
    if (cover)
        cover->Destroy();
}

// The program shows its dialogs on the stack: one after another from the
// same caller, they take the same address.
TEST(MessageDialogAnswerer, DialogsShownInTurnAtOneAddressAreEachAnswered)
{
    const zktest::MessageDialogAnswerer answerer({id::kYes, id::kNo});
    std::vector<int> results;
    for (int i = 0; i < 2; ++i) {
        zkx::MessageDialog dialog(nullptr, "Question", "in turn", style::kYesNo);
        results.push_back(zktest::ShowModalAndRun(dialog, [] {}, 30s));
    }

    EXPECT_EQ(results, (std::vector<int>{id::kYes, id::kNo}));
    EXPECT_TRUE(answerer.AllAnswered());
}

TEST(MessageDialogAnswerer, ADialogNoAnswerReachesFailsAndEndsWithTheAnswer)
{
    zkx::MessageDialog dialog(nullptr, "Question", "no such button", style::kYesNo);
    const zktest::MessageDialogAnswerer answerer({id::kRetry}, 1500ms);
    int result = 0;

    EXPECT_NONFATAL_FAILURE(result = dialog.ShowModal(), "\"no such button\" took no answer");
    EXPECT_EQ(result, id::kRetry);
    EXPECT_EQ(answerer.texts, std::vector<wxString>{"no such button"});
}

} // namespace
