#include "support/third_family/third_family_document.h"

#include "documents/ui/window_makers.h"
#include "parameters/parameter_frame.h"
#include "parameters/parameter_grid.h"
#include "parameters/parameter_windows.h"
#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <filesystem>
#include <optional>
#include <utility>

namespace {

using namespace third_family;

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

TEST(ThirdFamilyWindow, ItsDocumentOpensAndItsParameterWindowReadsAndWritesTheDrive)
{
    wxStringInputStream empty("");
    delete wxConfigBase::Set(new wxFileConfig(empty));
    wxDocManager manager;
    // The family's one registration: its document template.
    new wxDocTemplate(&manager, "Third family drive", "*", "", "", "ThirdFamilyDocument", "ThirdFamilyView",
                      wxCLASSINFO(ThirdFamilyDocument), wxCLASSINFO(ThirdFamilyView));
    WindowMakers makers;
    AddParameterWindows(makers);
    WindowMakersInstallation installation(makers);

    auto* document = dynamic_cast<ThirdFamilyDocument*>(manager.CreateDocument("serial.auto:COM1", wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    WindowRequest request;
    request.document = document;
    request.mode = static_cast<int32_t>(ParameterFrame::FrameType::kValues);
    request.name = "frame";
    auto* frame = dynamic_cast<ParameterFrame*>(CurrentWindowMakers().MakeFrame(WindowKey::ParameterFrame, request));
    ASSERT_NE(frame, nullptr);
    frame->SetToolImageProgramFile(std::filesystem::path(ZK_SOURCE_DIR) / "dravikpc");
    frame->Show();
    ParameterGrid& grid = *frame->GetGrid();
    EXPECT_TRUE(zktest::PumpUntil([&] { return frame->IsShown() && FindCell(grid, "50.0").has_value(); }))
        << "the value read when the document opened";

    // A new value of the drive shows once read.
    document->ThirdCore().Drive().values[kSpeedId] = 42.5;
    ASSERT_TRUE(document->Core().Drive().RequestValue(kSpeedId));
    const auto speed = [&] { return FindCell(grid, "42.5"); };
    ASSERT_TRUE(zktest::PumpUntil([&] { return speed().has_value(); }));

    // An edit in the grid reaches the drive.
    const auto [row, column] = *speed();
    EXPECT_TRUE(grid.SetParameterValue(row, column, 47.0));
    EXPECT_EQ(document->ThirdCore().Drive().values[kSpeedId], 47.0);
    EXPECT_TRUE(zktest::PumpUntil([&] { return FindCell(grid, "47.0").has_value(); }));

    frame->Destroy();
    zktest::PumpUntil([&] { return !wxTopLevelWindows.Find(frame); });
    document->DeleteAllViews();
    delete wxConfigBase::Set(nullptr);
}

} // namespace
