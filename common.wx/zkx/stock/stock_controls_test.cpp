/*
 * Builds one real frame with stock buttons and a stock menu, shows it, and compares what the
 * controls report with the labels and help text of the program's own table.
 */
#include "zkx/stock/stock_controls.h"

#include "zk/restext/library_texts.h"
#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <filesystem>

namespace zkx {
namespace {

TEST(StockControls, ButtonsAndMenuEntriesCarryTheProgramsLabels)
{
    // Set before the buttons are created, because CreateStockButton reads the label once. The
    // mnemonic in it must be gone from the Cancel button below.
    texts::application::Cancel.SetTranslation(L"&Abbrechen");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "stock");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    wxButton* ok = CreateStockButton(frame, wxID_OK);
    wxButton* cancel = CreateStockButton(frame, wxID_CANCEL);
    wxButton* yes = CreateStockButton(frame, wxID_YES);
    for (wxButton* button : {ok, cancel, yes})
        sizer->Add(button, 0, wxALL, 10);
    frame->SetSizerAndFit(sizer);

    auto* menu = new wxMenu;
    wxMenuItem* open = AppendStockMenuItem(menu, wxID_OPEN);
    wxMenuItem* close = AppendStockMenuItem(menu, wxID_CLOSE);
    auto* bar = new wxMenuBar;
    bar->Append(menu, "&File");
    frame->SetMenuBar(bar);
    frame->Show();
    ASSERT_TRUE(zktest::PumpUntil([cancel] { return cancel->IsShownOnScreen(); }));

    EXPECT_EQ(ok->GetLabel(), "Ok");   // the toolkit's own says "OK"
    EXPECT_EQ(cancel->GetLabel(), "Abbrechen");
    // Yes is not among the plain ids, so its mnemonic stays.
    EXPECT_EQ(yes->GetLabel(), "&Yes");
    EXPECT_EQ(open->GetItemLabelText(), "Open");
    // Only the part up to the tab is compared, so the wording of the key does not matter.
    EXPECT_TRUE(open->GetItemLabel().StartsWith("&Open\t"));
    EXPECT_EQ(close->GetHelp(), "Close current document");

    if (const char* shot = std::getenv("ZK_STOCK_SCREENSHOT")) {
        zktest::Pump(std::chrono::milliseconds(300));
        EXPECT_TRUE(zktest::TakeScreenshot(shot));
    }
    // The text object is global, so a translation left set would reach later tests.
    texts::application::Cancel.ClearTranslation();
    frame->Destroy();
}

} // namespace
} // namespace zkx
