/*
 * Checks which control items the actual values and control panes make for a document, and when a
 * refresh brings new values into them. The fixture fills a document with five parameters, and the
 * tests change values directly and compare the items' texts after RefreshValues. A last test
 * covers the two item factories on their own. Panes and items let go of the document at the end of
 * each test, since they would otherwise still point at it during teardown.
 */
#include "app/panes/pane_test_support.h"
#include "panels/actual_values/actual_values_main_panel.h"
#include "panels/control/control_main_panel.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_placeholders.h"
#include "feature_base/items/control_item_registry.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <functional>
#include <vector>

namespace {

using panes_test::Family;
using panes_test::HostFrame;
using panes_test::MakeDocument;
using panes_test::Texts;
using panes_test::SetParameter;

class GroupPanesTest : public testing::Test {
protected:
    // The ids 0x60001 and 0x60002 belong to the actual values pane and 0xD0003 to the control
    // pane; 0x20001 and 0x220001 must turn up in neither.
    explicit GroupPanesTest(Family family = Family::kDravik) : document_(MakeDocument(family))
    {
        SetParameter(*document_, 0x20001, L"Ramp", 1.0, 1, L"s");
        SetParameter(*document_, 0x60001, L"Speed", 1500.0, 0, L"rpm");
        SetParameter(*document_, 0xD0003, L"Setpoint", 50.0, 1, L"Hz");
        SetParameter(*document_, 0x60002, L"Current", 2.5, 2, L"A");
        SetParameter(*document_, 0x220001, L"Load", 10.0, 0, L"%");
    }

    // Keeps the pane's order, so comparing the result checks order as well as content.
    static std::vector<zkx::NativeID> ItemIds(const MainPanelWithControlItems& pane)
    {
        std::vector<zkx::NativeID> ids;
        for (const ControlItem* item : pane.GetControlItems())
            ids.push_back(item->GetValueId());
        return ids;
    }

    // Writes to the parameter table alone; an item shows the new number after a refresh asks for
    // it.
    void SetValue(zkx::NativeID id, double value)
    {
        document_->Core().GetParameters()->SetProperty(id, L"value", zk::VariantValue(value),
                                                       zk::PropertySetMode::kCreateOrStore, nullptr);
    }

    // Declared before host_, so it is destroyed after the window.
    std::unique_ptr<InverterDocument> document_;
    HostFrame host_;
};

TEST_F(GroupPanesTest, EachPaneHasAnItemPerHeldValueOfItsGroup)
{
    ActualValuesMainPanel actual(document_.get(), host_.Get());
    ControlMainPanel control(document_.get(), host_.Get());
    EXPECT_EQ(ItemIds(actual), (std::vector<zkx::NativeID>{0x60001, 0x60002}));
    EXPECT_EQ(ItemIds(control), (std::vector<zkx::NativeID>{0xD0003}));
    EXPECT_TRUE(actual.UsesRefreshTimer());
    for (MainPanel* pane : {static_cast<MainPanel*>(&actual), static_cast<MainPanel*>(&control)})
        pane->SetDocument(nullptr);
}

class SolvaneGroupPanesTest : public GroupPanesTest {
protected:
    SolvaneGroupPanesTest() : GroupPanesTest(Family::kSolvane) {}
};

TEST_F(SolvaneGroupPanesTest, ActualValuesAreRequestedOnTheFirstRefreshOnlyOthersOnEvery)
{
    ActualValuesMainPanel actual(document_.get(), host_.Get());
    ControlMainPanel control(document_.get(), host_.Get());
    SetValue(0x60001, 1000.0);
    SetValue(0xD0003, 40.0);
    actual.RefreshValues();
    control.RefreshValues();
    EXPECT_EQ(actual.GetControlItems()[0]->GetValueText(), "1000 rpm");
    EXPECT_EQ(control.GetControlItems()[0]->GetValueText(), "40.0 Hz");

    // The second round tells the panes apart: the actual values item keeps 1000 from the first
    // refresh, while the control item moves on from 40.0 to 30.0.
    SetValue(0x60001, 900.0);
    SetValue(0xD0003, 30.0);
    actual.RefreshValues();
    control.RefreshValues();
    EXPECT_EQ(actual.GetControlItems()[0]->GetValueText(), "1000 rpm");
    EXPECT_EQ(control.GetControlItems()[0]->GetValueText(), "30.0 Hz");
    actual.SetDocument(nullptr);
    control.SetDocument(nullptr);
}

TEST_F(GroupPanesTest, DravikActualValuesAreRequestedOnEveryRefresh)
{
    ActualValuesMainPanel actual(document_.get(), host_.Get());
    actual.RefreshValues();
    // Set after the first refresh, so 900 can only come from the second one.
    SetValue(0x60001, 900.0);
    actual.RefreshValues();
    EXPECT_EQ(actual.GetControlItems()[0]->GetValueText(), "900 rpm");
    actual.SetDocument(nullptr);
}

TEST(ControlItemFactory, DummyKeepsTheIdOfAParameterNoItemFits)
{
    HostFrame host;
    auto document = MakeDocument();
    SetParameter(*document, 0x60001, L"Speed", 1.0, 0, L"rpm");
    struct Case {
        InverterDocument* document;
        zkx::NativeID id;
        bool real;
    };
    // A held id, an id the document lacks, and a valid id without any document: just the first
    // gives a real item.
    for (const Case& c : std::vector<Case>{{document.get(), 0x60001, true},
                                           {document.get(), 0x60009, false},
                                           {nullptr, 0x60001, false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CreateControlItemForParameter(c.id, c.document, zk::PropertyMap(), host.Get(), wxID_ANY,
                                                wxDefaultPosition, wxDefaultSize, 0, "ControlItem") != nullptr,
                  c.real);
        ControlItem* item = CreateControlItemForParameterOrDummy(c.id, c.document, zk::PropertyMap(), host.Get(),
                                                                 wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                                                 "ControlItem");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->IsRealItem(), c.real);
        EXPECT_EQ(item->GetProperties().GetULong(L"valueid", 0), c.id);
        EXPECT_EQ(item->IsKindOf(wxCLASSINFO(ControlItemDummy)), !c.real);
    }
    // The document is declared after the host and so goes first; the items, still children of the
    // host, must drop it before that.
    for (wxWindow* child : wxWindowList(host.Get()->GetChildren()))
        if (auto* item = wxDynamicCast(child, ControlItem))
            item->SetDocument(nullptr);
}

} // namespace
