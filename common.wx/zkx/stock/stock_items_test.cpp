/*
 * Checks the stock table through its public queries, with literal ids and flag values, so that a
 * changed id or flag bit shows up as a failure. The tests share the global Cancel text, which the
 * fixture resets after each of them.
 */
#include "zkx/stock/stock_items.h"

#include "zk/restext/library_texts.h"

#include <gtest/gtest.h>

namespace zkx {
namespace {

class StockItemsTest : public testing::Test {
protected:
    // In the destructor, so the translation is cleared even when a failed ASSERT leaves a test
    // early.
    ~StockItemsTest() override { texts::application::Cancel.ClearTranslation(); }
};

// Formatted by the same toolkit call as the labels, so the expected text follows the toolkit's
// wording of the Ctrl key.
const wxString kCtrlO = wxAcceleratorEntry(wxACCEL_CTRL, 'O').ToString();

TEST_F(StockItemsTest, LabelsFollowTheFlags)
{
    // Guards the rows below: with an empty key text they would prove little.
    ASSERT_TRUE(kCtrlO.Contains("O"));
    struct Row {
        int id;
        long flags;
        wxString expected;
    };
    // Flag 1 keeps the mnemonic, 2 appends the accelerator, 3 does both and 0 neither.
    const Row rows[] = {
        {5101, 0, "Cancel"},
        {5101, 1, "&Cancel"},
        {5000, 3, "&Open\t" + kCtrlO},
        {5000, 2, "Open\t" + kCtrlO},
        {5004, 5, "Save &As..."},   // flag 4 changes nothing
        {5004, 2, "Save As..."},    // no accelerator to append
        {5100, 1, "&Ok"},
        {5013, 0, "Print preview"},
        {5140, 1, "Revert to Saved"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(wxGetStockLabel(row.id, row.flags), row.expected) << row.id << " flags " << row.flags;
}

TEST_F(StockItemsTest, ButtonTextsFollowTheLanguage)
{
    texts::application::Cancel.SetTranslation(L"Abbre&chen");
    EXPECT_EQ(wxGetStockLabel(5101, 0), "Abbrechen");
    EXPECT_EQ(wxGetStockLabel(5101, 1), "Abbre&chen");
    EXPECT_TRUE(wxIsStockLabel(5101, "Abbrechen"));
    // Once translated, the built-in English text is no longer the stock label.
    EXPECT_FALSE(wxIsStockLabel(5101, "Cancel"));

    // A translation without a mnemonic gets none added, even when the flags ask for one.
    texts::application::Cancel.SetTranslation(L"Abbrechen");
    EXPECT_EQ(wxGetStockLabel(5101, 1), "Abbrechen");
}

TEST_F(StockItemsTest, OnlyTableIdsAreStock)
{
    EXPECT_TRUE(wxIsStockID(5000));
    EXPECT_TRUE(wxIsStockID(5140));
    // These ids lie just before the first row, in gaps between rows and just after the last row,
    // where the binary search must reject its neighbour or the end.
    for (int id : {4999, 5005, 5036, 5105, 5117, 5141, -1})
        EXPECT_FALSE(wxIsStockID(id)) << id;

    // Static, because the handler has to be a plain function pointer and so its lambda can't
    // capture locals.
    static wxString assertFunction;
    static wxString assertMessage;
    const wxAssertHandler_t previous =
        wxSetAssertHandler([](const wxString&, int, const wxString& function, const wxString&,
                              const wxString& message) {
            assertFunction = function;
            assertMessage = message;
        });
    const wxString label = wxGetStockLabel(5005, 3);
    // Put back before the checks, so later assertions reach the previous handler again.
    wxSetAssertHandler(previous);
    EXPECT_EQ(label, "");
    EXPECT_EQ(assertMessage, "invalid stock item ID");
    EXPECT_EQ(assertFunction, "wxGetStockLabel");
}

TEST_F(StockItemsTest, HelpStringsOnlyForMenus)
{
    EXPECT_EQ(wxGetStockHelpString(5001, 0), "Close current document");
    // The same id has help for menus, so here the client kind alone makes the answer empty. The
    // next two are empty for a row without help and for no row.
    EXPECT_EQ(wxGetStockHelpString(5001, 1), "");
    EXPECT_EQ(wxGetStockHelpString(5000, 0), "");
    EXPECT_EQ(wxGetStockHelpString(5005, 0), "");
}

TEST_F(StockItemsTest, AcceleratorsUseCtrlAndTheStockId)
{
    const wxAcceleratorEntry replace = wxGetStockAccelerator(5039);
    EXPECT_EQ(replace.GetFlags(), wxACCEL_CTRL);
    EXPECT_EQ(replace.GetKeyCode(), 'R');
    EXPECT_EQ(replace.GetCommand(), 5039);

    const wxAcceleratorEntry none = wxGetStockAccelerator(5004);
    EXPECT_EQ(none.GetFlags(), wxACCEL_NORMAL);
    EXPECT_EQ(none.GetKeyCode(), 0);
    EXPECT_EQ(none.GetCommand(), 5004);
}

TEST_F(StockItemsTest, StockLabelsCompareWithAndWithoutMnemonic)
{
    EXPECT_TRUE(wxIsStockLabel(5101, ""));
    EXPECT_TRUE(wxIsStockLabel(5101, "Cancel"));
    EXPECT_TRUE(wxIsStockLabel(5101, "&Cancel"));
    // The comparison is case-sensitive.
    EXPECT_FALSE(wxIsStockLabel(5101, "cancel"));
    EXPECT_TRUE(wxIsStockLabel(5004, "Save As..."));
}

} // namespace
} // namespace zkx
