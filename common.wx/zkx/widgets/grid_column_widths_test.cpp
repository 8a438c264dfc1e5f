/*
 * Checks the fitting of grid columns to their labels on a real grid in a shown frame, since text
 * can only be measured with the grid's own font and label window. One test sets widths by hand,
 * the other restores them from settings held in memory and then fits.
 */
#include "zkx/controls/controls_test_support.h"
#include "zkx/widgets/grid_column_widths.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sstream.h>

namespace zkx {
namespace {

int LabelTextWidth(wxGrid* grid, int column)
{
    wxClientDC dc(grid->GetGridColLabelWindow());
    dc.SetFont(grid->GetLabelFont());
    return dc.GetTextExtent(grid->GetColLabelValue(column)).x;
}

class GridLabelFitTest : public testing::Test {
protected:
    GridLabelFitTest() : frame_(test::ShowFrame(wxSize(600, 300)))
    {
        grid_ = new wxGrid(frame_, wxID_ANY, wxDefaultPosition, wxSize(600, 300), wxWANTS_CHARS, "labels");
        grid_->CreateGrid(2, 3);
        grid_->SetColLabelValue(0, "Acceptance");
        grid_->SetColLabelValue(1, "Compare 1");
        grid_->SetColLabelValue(2, "Name");
    }
    // Set(nullptr) hands back the store a test installed, or null when it installed none, and
    // deleting null does nothing.
    ~GridLabelFitTest() override
    {
        frame_->Destroy();
        delete wxConfigBase::Set(nullptr);
    }

    wxFrame* frame_;
    wxGrid* grid_;
};

TEST_F(GridLabelFitTest, ANarrowColumnWidensToItsLabelAndAWideOneKeepsItsWidth)
{
    const struct {
        int column;
        int width;
        int besideLabel;
    } cases[] = {{0, 20, 0}, {1, 30, 0}, {1, 30, 24}, {0, 400, 0}};
    for (const auto& c : cases) {
        // Set afresh for each case: column 1 comes twice, and the second time it must start at 30
        // again to show the effect of the 24 extra pixels.
        grid_->SetColSize(c.column, c.width);
        FitGridColumnToLabel(grid_, c.column, c.besideLabel);
        const wxString label = grid_->GetColLabelValue(c.column);
        EXPECT_GT(grid_->GetColSize(c.column), LabelTextWidth(grid_, c.column) + c.besideLabel) << label;
        // The margin of 40 is well above the label margins the fit adds, so only the case with 400
        // is sure to need no widening.
        if (c.width > LabelTextWidth(grid_, c.column) + 40) {
            EXPECT_EQ(grid_->GetColSize(c.column), c.width) << label << " is never narrowed";
        }
    }
}

TEST_F(GridLabelFitTest, AWidthKeptTooNarrowFromAnEarlierRunIsRaisedAndAHiddenColumnStaysHidden)
{
    // The group is "Grid" joined directly to the grid's name "labels".
    wxStringInputStream kept("[LastRun/Gridlabels]\nColumn0=16\nColumn1=18\nColumn2=20\n");
    delete wxConfigBase::Set(new wxFileConfig(kept));
    RestoreGridColumnWidths(grid_);
    // Proves that the narrow width arrived; without it the fit below could pass on the default
    // widths.
    ASSERT_EQ(grid_->GetColSize(0), 16);
    grid_->HideCol(2);
    FitGridColumnsToLabels(grid_);
    for (int column : {0, 1})
        EXPECT_GT(grid_->GetColSize(column), LabelTextWidth(grid_, column)) << grid_->GetColLabelValue(column);
    EXPECT_FALSE(grid_->IsColShown(2));
}

} // namespace
} // namespace zkx
