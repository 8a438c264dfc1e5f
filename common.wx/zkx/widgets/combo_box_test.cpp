/*
 * Checks on one combo that ids follow their items through selection, refilling and emptying, and
 * on a second that the initial text selects an item.
 */
#include "zkx/widgets/combo_box.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace zkx {
namespace {

// Stands between the "id:text" entries of a value table.
const wxString kSep(wxUniChar(0x1F));

TEST(ComboBox, ItemsCarryIdsAndRefillKeepsThoseInPlace)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "combo");
    auto* combo = new ComboBox(frame, 1234, "1:A" + kSep + "2:B" + kSep + "3:C", wxString());
    EXPECT_EQ(combo->GetId(), ComboBox::kWindowId);
    EXPECT_EQ(combo->GetName(), "zkxComboBox");
    ASSERT_EQ(combo->GetCount(), 3u);
    EXPECT_FALSE(combo->HasSelection());
    EXPECT_EQ(combo->GetSelectedValue(), -1);
    combo->SetNoSelectionValue(-7);
    EXPECT_EQ(combo->GetSelectedValue(), -7);

    EXPECT_TRUE(combo->SelectValue(2));
    EXPECT_EQ(combo->GetStringSelection(), "B");
    EXPECT_EQ(combo->GetSelectedValue(), 2);
    EXPECT_FALSE(combo->SelectValue(9));
    EXPECT_EQ(combo->GetSelectedValue(), 2) << "selection unchanged";

    // B moves from index 1 to 0 and its id changes from 2 to 5; C comes back as "c" with id 6 in
    // place of 3.
    combo->SetValueTable("5:B" + kSep + "6:c");
    ASSERT_EQ(combo->GetCount(), 2u);
    EXPECT_EQ(combo->GetString(0), "B");
    EXPECT_EQ(combo->GetString(1), "c") << "a case-only match takes the new text";
    EXPECT_TRUE(combo->SelectValue(6));
    EXPECT_EQ(combo->GetSelectedValue(), 6);

    combo->SetValueTable(wxString());
    EXPECT_EQ(combo->GetCount(), 0u);
    EXPECT_FALSE(combo->SelectValue(5));

    auto* preset = new ComboBox(frame, wxID_ANY, "1:A" + kSep + "2:B", "B");
    EXPECT_EQ(preset->GetSelectedValue(), 2) << "the initial text selects its item";
    // The frame deletes both combos along with itself, as they are its children.
    delete frame;
}

} // namespace
} // namespace zkx
