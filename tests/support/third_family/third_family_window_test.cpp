#include "support/third_family/third_family_document.h"

#include "shell/window_makers.h"
#include "parameters/parameter_frame.h"
#include "parameters/parameter_grid.h"
#include "parameters/parameter_windows.h"
#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace third_family {
namespace {

// The document needs a view to open; this one draws nothing.
class ThirdFamilyView : public wxView {
public:
    void OnDraw(wxDC*) override {}

private:
    wxDECLARE_DYNAMIC_CLASS(ThirdFamilyView);
};
wxIMPLEMENT_DYNAMIC_CLASS(ThirdFamilyView, wxView);

// The cell whose text starts with the text, as row and column.
std::optional<std::pair<int, int>> FindCell(const ParameterGrid& grid, const wxString& text)
{
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        for (int column = 0; column < grid.GetNumberCols(); ++column)
            if (grid.GetCellValue(row, column).StartsWith(text))
                return std::make_pair(row, column);
    return std::nullopt;
}

// The family's document opened through its one registration, its document
// template, with its parameter window shown over the drive's values.
class ThirdFamilyWindow : public testing::Test {
protected:
    void SetUp() override
    {
        wxStringInputStream empty("");
        delete wxConfigBase::Set(new wxFileConfig(empty));
        new wxDocTemplate(&manager_, "Third family drive", "*", "", "", "ThirdFamilyDocument", "ThirdFamilyView",
                          wxCLASSINFO(ThirdFamilyDocument), wxCLASSINFO(ThirdFamilyView));
        AddParameterWindows(makers_);
        installation_.emplace(makers_);

        document_ = dynamic_cast<ThirdFamilyDocument*>(manager_.CreateDocument("serial.auto:COM1", wxDOC_SILENT));
        ASSERT_NE(document_, nullptr);
        WindowRequest request;
        request.document = document_;
        request.mode = static_cast<int32_t>(ParameterFrame::FrameType::kValues);
        request.name = "frame";
        frame_ = dynamic_cast<ParameterFrame*>(CurrentWindowMakers().MakeFrame(WindowKey::ParameterFrame, request));
        ASSERT_NE(frame_, nullptr);
        frame_->SetToolImageProgramFile(std::filesystem::path(ZK_SOURCE_DIR) / "dravikpc");
        frame_->Show();
        ASSERT_TRUE(zktest::PumpUntil([&] { return frame_->IsShown() && Shows("50.0"); }))
            << "the value read when the document opened";
    }

    void TearDown() override
    {
        if (frame_) {
            frame_->Destroy();
            zktest::PumpUntil([&] { return !wxTopLevelWindows.Find(frame_); });
        }
        if (document_)
            document_->DeleteAllViews();
        delete wxConfigBase::Set(nullptr);
    }

    ThirdDrive& Drive() { return document_->ThirdCore().LinkedDrive(); }
    bool Shows(const wxString& text) { return FindCell(*frame_->GetGrid(), text).has_value(); }

    // The menu command as a person chooses it; its transfer dialog ends by
    // itself, the guard only keeps a fault from hanging the test.
    void Choose(int command)
    {
        zktest::ModalAnswer guard([](wxDialog&) {}, std::chrono::seconds(60));
        wxCommandEvent event(wxEVT_MENU, command);
        frame_->ProcessWindowEvent(event);
    }

    wxDocManager manager_;
    WindowMakers makers_;
    std::optional<WindowMakersInstallation> installation_;
    ThirdFamilyDocument* document_ = nullptr;
    ParameterFrame* frame_ = nullptr;
};

TEST_F(ThirdFamilyWindow, ItsDocumentOpensAndItsParameterWindowReadsAndWritesTheDrive)
{
    ParameterGrid& grid = *frame_->GetGrid();

    // A new value of the drive shows once read.
    Drive().values[kSpeedId] = 42.5;
    ASSERT_TRUE(document_->Core().Drive().RequestValue(kSpeedId));
    const auto speed = [&] { return FindCell(grid, "42.5"); };
    ASSERT_TRUE(zktest::PumpUntil([&] { return speed().has_value(); }));

    // An edit in the grid reaches the drive.
    const auto [row, column] = *speed();
    EXPECT_TRUE(grid.SetParameterValue(row, column, 47.0));
    EXPECT_EQ(Drive().values[kSpeedId], 47.0);
    EXPECT_TRUE(zktest::PumpUntil([&] { return Shows("47.0"); }));
}

TEST_F(ThirdFamilyWindow, ReadAndWriteOfItsParameterWindowTransferTheWholeDrive)
{
    Drive().values = {{kSpeedId, 33.5}, {kRampId, 7.5}};
    Drive().reads.clear();
    Choose(ParameterFrame::kReadId);
    EXPECT_EQ(Drive().reads, (std::vector<zkx::NativeID>{kSpeedId, kRampId}));
    EXPECT_TRUE(zktest::PumpUntil([&] { return Shows("33.5") && Shows("7.5"); }));

    // Changed in the document only, then written with the others it changed.
    zkx::InverterDocumentCore& core = document_->Core();
    ASSERT_EQ(core.Editing().SetParameterValue(kRampId, zkx::kValueKey, 9.0, false, nullptr, 0), 0);
    ASSERT_TRUE(core.Values().HasModifiedParameters());
    Choose(ParameterFrame::kWriteId);
    EXPECT_EQ(Drive().writes, (std::vector<std::pair<zkx::NativeID, double>>{{kRampId, 9.0}}));
    EXPECT_EQ(Drive().values[kSpeedId], 33.5) << "an unchanged value is not written";
    EXPECT_TRUE(zktest::PumpUntil([&] { return !core.Values().HasModifiedParameters(); }));
}

} // namespace

} // namespace third_family
