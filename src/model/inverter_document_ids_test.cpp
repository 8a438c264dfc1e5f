/*
 * Builds a document in memory, gives its parameters properties, feature bits and an access level,
 * and compares the id lists it returns with exact expected vectors. Order counts in those
 * comparisons, so they check the sorting as well as the selection. Each test starts from a fresh
 * fixture, but inside a test the state accumulates: later expectations rest on the properties put
 * earlier, so steps can't be reordered freely. The lists are asked for again after each change,
 * which also shows that they follow the document's current state.
 */
#include "inverter_document_test_support.h"
#include "model/parameter_group_name_filter.h"
#include "model/parameter_object.h"
#include "support/recording_app_services.h"

#include <gtest/gtest.h>

namespace {

using zkx::DocumentIdLists;
using zkx::NativeID;
using zktest::RecordingDocumentShell;

// A document whose feature bits, feature info and table maps the test sets.
class FeatureDocument : public zktest::TestDocument {
public:
    using TestDocument::TestDocument;
    FeatureBlock features{};
    FeatureInfo info;
    TableAccessMaps maps;
    FeatureBlock GetFeatureBlock() const override { return features; }
    FeatureInfo GetFeatureInfo() const override { return info; }
    TableAccessMaps GetTableAccessMaps() const override { return maps; }
    // Bits are numbered from the lowest bit of byte 0: bit 18 is byte 18 / 8 = 2, mask 1 << 2 = 4.
    // This only adds bits; a test that needs them cleared assigns an empty block to features.
    void SetFeature(int bit) { features[static_cast<size_t>(bit / 8)] |= static_cast<uint8_t>(1 << (bit % 8)); }
};

// The member order matters: the installation takes a reference to services and the document one to
// shell, so both must be constructed first and, in reverse order, destroyed last.
struct IdLists : ::testing::Test {
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    RecordingDocumentShell shell;
    FeatureDocument document{shell};

    // Sets the two properties that form the key for sort order 0, filter group * 1000 + group
    // index: group 2 with index 5 gives 2005.
    void Parameter(NativeID id, int filterGroup, int groupIndex)
    {
        document.Put(id, L"filter_group", filterGroup);
        document.Put(id, L"group_index", groupIndex);
    }
};

TEST_F(IdLists, SortedByKeyWithTiesInVectorOrder)
{
    // Keys 2005, 1003, 2005, 0.
    Parameter(0x20001, 2, 5);
    Parameter(0x20002, 1, 3);
    Parameter(0x20003, 2, 5);
    Parameter(0x20004, 0, 0);
    EXPECT_EQ(document.Ids().GetParameterIds(DocumentIdLists::kAllFilterGroups, false, 0),
              (std::vector<NativeID>{0x20004, 0x20002, 0x20001, 0x20003}));
    // These indexes give an order unlike both the vector's and the previous result, so a call that
    // ignored the new criterion would fail. The two parameters with index 1 tie and keep their
    // vector order.
    document.Put(0x20001, L"index", 9);
    document.Put(0x20002, L"index", 1);
    document.Put(0x20003, L"index", 1);
    document.Put(0x20004, L"index", 5);
    EXPECT_EQ(document.Ids().GetParameterIds(DocumentIdLists::kAllFilterGroups, false, 1),
              (std::vector<NativeID>{0x20002, 0x20003, 0x20004, 0x20001}));
    // An unknown order is reported and keeps the vector's.
    EXPECT_EQ(document.Ids().GetParameterIds(DocumentIdLists::kAllFilterGroups, false, 5),
              (std::vector<NativeID>{0x20001, 0x20002, 0x20003, 0x20004}));
    // Exactly one box over all three calls: the valid orders 0 and 1 must stay silent, and only
    // order 5 reports.
    EXPECT_EQ(services.messageBoxes.size(), 1u);
}

TEST_F(IdLists, ListFollowsChangedKeys)
{
    Parameter(0x20001, 1, 1);
    Parameter(0x20002, 1, 2);
    Parameter(0x20003, 1, 3);
    EXPECT_EQ(document.Ids().GetParameterIds(DocumentIdLists::kAllFilterGroups, false, 0),
              (std::vector<NativeID>{0x20001, 0x20002, 0x20003}));
    // The key moves from 1001 to 1004, behind the 1003 of 0x20003.
    document.Put(0x20001, L"group_index", 4);
    // A read level one above OEM takes 0x20002 out of the list.
    document.Put(0x20002, L"pwl_rd", zk::kAccessOem + 1);
    // Changes the third parameter, 0x20003, through its own property object instead of Put. Its
    // key drops from 1003 to 3, so it must now come first, ahead of 1004.
    document.GetParameters()->GetAt(2)->GetProperties().SetLong(L"filter_group", 0);
    EXPECT_EQ(document.Ids().GetParameterIds(DocumentIdLists::kAllFilterGroups, false, 0),
              (std::vector<NativeID>{0x20003, 0x20001}));
    document.Put(0x20001, L"group", 31);  // hidden
    EXPECT_EQ(document.Ids().GetParameterIds(DocumentIdLists::kAllFilterGroups, false, 0),
              (std::vector<NativeID>{0x20003}));
}

TEST_F(IdLists, FilterGroupsSpecialsAndShowAll)
{
    Parameter(0x20001, 3, 1);
    Parameter(0x20002, 4, 1);
    Parameter(0x20003, 3, 2);
    document.Put(0x20003, L"group", 31);
    // Filter group 3 lists this id first, with key 3000, yet the list of all groups leaves it out.
    // The next one, in id group 6, has the same filter group and appears in neither.
    Parameter(0x110001, 3, 0);
    Parameter(0x60001, 3, 0);
    document.Put(0x20001, L"value", 1.0);
    document.Put(0x20001, L"value_2", 2.0);
    document.Put(0x20002, L"value", 1.0);
    document.Put(0x20002, L"value_2", 2.0);
    // Its data sets differ, 1.0 against 2.0, but this flag keeps it out of the data-set
    // comparison.
    document.Put(0x20002, L"no_data_set", true);
    Parameter(0x20004, 5, 1);
    document.Put(0x20004, L"value", 1.0);
    // A difference of 1e-9 lies within the tolerance, so the data sets count as equal. The
    // parameter is still listed under different values, because 1.0 is compared with 5.0.
    document.Put(0x20004, L"value_2", 1.0 + 1e-9);
    document.Put(0x20004, L"compare_value", 5.0);
    document.Put(0x20001, L"compare_value", 1.0);
    struct Case {
        int32_t filterGroup;
        bool showAll;
        std::vector<NativeID> ids;
    };
    const Case cases[] = {
        {-1, false, {0x20001, 0x20002, 0x20004}},
        {-1, true, {0x20001, 0x20003, 0x20002, 0x20004}},
        {3, false, {0x110001, 0x20001}},
        {3, true, {0x110001, 0x20001, 0x20003}},
        // The PC-side parameter has no data sets to compare: they count as different.
        {DocumentIdLists::kDataSetsDifferent, false, {0x110001, 0x20001}},
        {DocumentIdLists::kValuesDifferent, false, {0x20004}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(document.Ids().GetParameterIds(c.filterGroup, c.showAll, 0), c.ids) << c.filterGroup << " " << c.showAll;
    }
    // With a data-set selection the second data set is compared as well.
    document.Put(0x20001, L"compare_value_2", 3.0);
    // Turns the data-set selection on. 0x20001 matches in its first set, 1.0 against 1.0, but now
    // differs in the second, 2.0 against 3.0, and so joins the list.
    document.Put(0x2008A, L"value", 1);
    EXPECT_EQ(document.Ids().GetParameterIds(DocumentIdLists::kValuesDifferent, false, 0),
              (std::vector<NativeID>{0x20001, 0x20004}));
}

// The read level is a hard limit that showAll does not lift. It is inclusive: a parameter with
// level 4 is hidden at 3 and listed at 4.
TEST_F(IdLists, UnreadableParametersAreHidden)
{
    Parameter(0x20001, 3, 1);
    document.Put(0x20001, L"pwl_rd", 4);
    services.SetAccessLevel(3);
    EXPECT_TRUE(document.Ids().GetParameterIds(-1, true, 0).empty());
    services.SetAccessLevel(4);
    EXPECT_EQ(document.Ids().GetParameterIds(-1, true, 0), (std::vector<NativeID>{0x20001}));
}

TEST_F(IdLists, MmiGroupsByAccessLevel)
{
    const struct {
        NativeID id;
        int group;
    } mmi[] = {{0xE0001, 2}, {0xE0002, 0}, {0xE0003, 1}};
    // All get the same group index, so the group alone decides the order, which differs from the
    // order of insertion.
    for (const auto& m : mmi) {
        document.Put(m.id, L"group", m.group);
        document.Put(m.id, L"group_index", 1);
    }
    services.SetAccessLevel(3);
    EXPECT_EQ(document.Ids().GetMmiIds(-1, 0), (std::vector<NativeID>{0xE0002, 0xE0003}));
    EXPECT_EQ(document.Ids().GetMmiGroups(), (std::vector<int32_t>{0, 1}));
    // Asking for a hidden group by its number gives an empty list, not its ids.
    EXPECT_EQ(document.Ids().GetMmiIds(2, 0), std::vector<NativeID>{});
    services.SetAccessLevel(4);
    EXPECT_EQ(document.Ids().GetMmiIds(-1, 0), (std::vector<NativeID>{0xE0002, 0xE0003, 0xE0001}));
    EXPECT_EQ(document.Ids().GetMmiIds(2, 0), (std::vector<NativeID>{0xE0001}));
    // Entries are value:text pairs separated by 0x1F, and the number inside the text is padded to
    // two places.
    EXPECT_EQ(document.Ids().GetMmiGroupTable(), L"-1:All Groups\x1f" L"0: 0 : group 0\x1f" L"1: 1 : group 1\x1f" L"2: 2 : group 2");
}

TEST_F(IdLists, FilterGroupTables)
{
    Parameter(0x20001, 3, 1);
    Parameter(0x20002, 12, 1);
    Parameter(0x20003, 7, 1);
    // The numbered and plain lists differ both ways: group 7, whose only parameter is hidden here,
    // appears only in the numbered one, and group 40, held only by 0x110001, only in the plain
    // one.
    document.Put(0x20003, L"group", 31);
    Parameter(0x110001, 40, 0);
    // The position in the vector is the group number, so the fourth entry names group 3. Groups
    // past its end fall back to "group 12" and the like.
    document.GetParameters()->Naming().SetFilterGroupNames({L"", L"", L"", L"Ramps"});
    EXPECT_EQ(document.Ids().GetFilterGroups(false), (std::vector<int32_t>{3, 12, 40}));
    EXPECT_EQ(document.Ids().GetFilterGroups(true), (std::vector<int32_t>{3, 7, 12}));
    // A file without data sets and compare values: only "All Parameters" and the groups.
    EXPECT_EQ(document.Ids().GetFilterGroupTable(false, false),
              L"-1:All Parameters\x1f" L"3:Ramps\x1f" L"12:group 12\x1f" L"40:group 40");
    EXPECT_EQ(document.Ids().GetFilterGroupTable(true, true), L"3: 3 : Ramps\x1f" L"7: 7 : group 7\x1f" L"12:12 : group 12");
    // A compare value and the data-set selection together bring in the two special entries, whose
    // numbers are 0xFFFFFFD and 0xFFFFFFE in decimal.
    document.Put(0x20001, L"compare_value", 1.0);
    document.Put(0x2008A, L"value", 1);
    EXPECT_EQ(document.Ids().GetFilterGroupTable(false, false),
              L"-1:All Parameters\x1f" L"3:Ramps\x1f" L"12:group 12\x1f" L"40:group 40\x1f"
              L"268435453:Data Sets Different\x1f" L"268435454:Values Different");
}

TEST_F(IdLists, FilterGroupImages)
{
    EXPECT_EQ(DocumentIdLists::GetFilterGroupImage(-1), L"parameter.png");
    EXPECT_EQ(DocumentIdLists::GetFilterGroupImage(DocumentIdLists::kDataSetsDifferent),
              L"groupdatasetdiff.png");
    EXPECT_EQ(DocumentIdLists::GetFilterGroupImage(DocumentIdLists::kValuesDifferent),
              L"groupcomparediff.png");
    EXPECT_EQ(DocumentIdLists::GetFilterGroupImage(12), L"group12.png");
}

TEST_F(IdLists, TableParametersFollowTheDrive)
{
    // Index 256 + n is bit n of the maps; 0x201C1 carries an index outside them.
    const auto TableIds = [this](bool showAll) {
        // The selector parameters put below are listed too, so the result is cut down to the three
        // table parameters under test. Their equal sort keys keep them in insertion order.
        std::vector<NativeID> ids = document.Ids().GetParameterIds(-1, showAll, 0);
        std::erase_if(ids, [](NativeID id) { return id != 0x20100 && id != 0x20101 && id != 0x201C1; });
        return ids;
    };
    document.Put(0x20100, L"index", 256);
    document.Put(0x20101, L"index", 257);
    document.Put(0x201C1, L"index", 500);
    for (const NativeID id : {0x20100u, 0x20101u, 0x201C1u})
        document.Put(id, L"group_index", 150);
    document.Put(0x2016E, L"value", 10);
    document.Put(0x2016E, L"value_2", 10);
    document.Put(0x2016E, L"group_index", 1);
    document.Put(0x20170, L"group_index", 2);
    document.SetFeature(18);
    // Bit 1 stands for index 256 + 1 = 257, so only 0x20101 is shown while both selector values
    // are 10. Index 500 would need bit 244, which is outside the maps.
    document.maps[0].set(1);
    EXPECT_EQ(TableIds(false), (std::vector<NativeID>{0x20101}));
    EXPECT_EQ(TableIds(true),
              (std::vector<NativeID>{0x20100, 0x20101, 0x201C1}));
    document.Put(0x2016E, L"value_2", 11);  // the selectors differ: all in the maps' range shown
    EXPECT_EQ(TableIds(false), (std::vector<NativeID>{0x20100, 0x20101}));

    // Without bit 18 the group index decides; selector 1 shows 100 to 199.
    document.features = {};
    // Group index 150 is outside what selector 2 shows, so nothing is left. With selector 1 it
    // fits, but 0x201C1 stays hidden even though its group index is 150 as well.
    document.Put(0x20170, L"value", 2);
    document.Put(0x20170, L"value_2", 2);
    EXPECT_EQ(TableIds(false), std::vector<NativeID>{});
    document.Put(0x20170, L"value", 1);
    document.Put(0x20170, L"value_2", 1);
    EXPECT_EQ(TableIds(false), (std::vector<NativeID>{0x20100, 0x20101}));

    // Bit 42: the feature info, reset when its selector no longer matches.
    document.SetFeature(42);
    // Makes both selector values 10 again, to agree with the feature info's number. Bit 0 then
    // admits index 256 alone, although the group index rule, still at selector 1, would show both.
    document.Put(0x2016E, L"value_2", 10);
    document.info.number = 10;
    document.info.bits.set(0);
    EXPECT_EQ(TableIds(false), (std::vector<NativeID>{0x20100}));
    document.Put(0x230001, L"value", 1);
    document.Put(0x230001, L"value_2", 7);
    EXPECT_EQ(TableIds(false), (std::vector<NativeID>{0x20100, 0x20101}));
    // Asking for the list has written to the document: value_2 went from 7 to 0.
    EXPECT_EQ(document.Values().GetLong(0x230001, L"value_2", -1), 0);
}

TEST_F(IdLists, ActualValues)
{
    const NativeID ids[] = {0x60001, 0x60090, 0x700B0, 0x70001, 0x6006B, 0x24006B, 0x600ED};
    // Counts down from 10, so the sorted result runs against the array: 0x60001 gets 10 and
    // 0x600ED gets 4.
    int index = 10;
    for (const NativeID id : ids)
        document.Put(id, L"group_index", index--);
    document.Put(0x70002, L"value", 0);  // group 7 without "group_index"
    EXPECT_EQ(document.Ids().GetActualValueIds(), (std::vector<NativeID>{0x6006B, 0x70001, 0x60001}));
    // With the three bits set, 0x24006B takes the place of 0x6006B, and 0x700B0 and 0x600ED
    // appear. 0x60090 stays out both times.
    document.SetFeature(14);
    document.SetFeature(58);
    document.SetFeature(53);
    EXPECT_EQ(document.Ids().GetActualValueIds(), (std::vector<NativeID>{0x600ED, 0x24006B, 0x70001, 0x700B0, 0x60001}));
}

TEST_F(IdLists, FileAndReadLists)
{
    for (const NativeID id : {0x20005u, 0x2000Eu, 0xD0001u, 0x110001u, 0x180001u, 0x190001u, 0x1C0001u, 0x60001u})
        document.Put(id, L"value", 0);
    document.Put(0x20005, L"filter_group", 33);
    document.Put(0x200CA, L"filter_group", 1);
    EXPECT_EQ(document.Ids().GetParameterFileIds(), (std::vector<NativeID>{0x20005, 0x2000E, 0x60001, 0x200CA, 0xF0001}));
    // This variant drops 0x2000E from the parameter file; the other ids keep their vector order.
    document.variant2 = true;
    EXPECT_EQ(document.Ids().GetParameterFileIds(), (std::vector<NativeID>{0x20005, 0x60001, 0x200CA, 0xF0001}));
    EXPECT_EQ(document.Ids().GetLutIds(), (std::vector<NativeID>{0x180001, 0x190001, 0x1C0001}));
    EXPECT_EQ(document.Ids().GetMotorParameterIds(), (std::vector<NativeID>{0x20005, 0x200CA}));
    EXPECT_EQ(document.Ids().GetExtraReadIds(), (std::vector<NativeID>{0x20005}));
    document.SetFeature(56);
    document.SetFeature(11);
    const std::vector<NativeID> extra = document.Ids().GetExtraReadIds();
    // An assertion that ends the test, because the element reads below would be undefined on a
    // shorter list.
    ASSERT_EQ(extra.size(), 15u);
    EXPECT_EQ(extra[1], 0x200CAu);
    EXPECT_EQ(extra.back(), 0x180000u);

    EXPECT_EQ(document.Ids().GetDeviceInfoReadIds(), (std::vector<NativeID>{0x40000, 0x50000, 0xC0000}));
    // Once 0x50000 has a value and the document is reconnecting, it is not read again; the other
    // two still are.
    document.Put(0x50000, L"value", 0);
    document.SetState(zkx::DocumentState::kReconnecting);
    EXPECT_EQ(document.Ids().GetDeviceInfoReadIds(), (std::vector<NativeID>{0x40000, 0xC0000}));
}

TEST_F(IdLists, DownloadIds)
{
    // Listed at level 4 despite its write level of 9, unlike an ordinary parameter such as
    // 0x20005, whose level 2 is within reach.
    document.Put(0x20101, L"pwl_wr", 9);
    document.Put(0x20005, L"pwl_wr", 2);
    document.Put(0x20006, L"pwl_wr", 2);
    // Group 63 keeps this one out at both levels, although its write level would allow it.
    document.Put(0x20006, L"group", 63);
    document.Put(0xE0001, L"pwl_wr", 2);
    document.Put(0xE0001, L"group", 1);
    document.Put(0xE0002, L"pwl_wr", 2);
    // The write level of 2 is already met at level 4, so it is the visibility of group 3 that
    // holds this id back until level 5.
    document.Put(0xE0002, L"group", 3);
    services.SetAccessLevel(4);
    EXPECT_EQ(document.Ids().GetDownloadIds(), (std::vector<NativeID>{0x20101, 0x20005, 0xE0001}));
    services.SetAccessLevel(5);
    EXPECT_EQ(document.Ids().GetDownloadIds(), (std::vector<NativeID>{0x20101, 0x20005, 0xE0001, 0xE0002}));
}

TEST_F(IdLists, DifferentDataSetsAndGroupNameFilter)
{
    document.Put(0x20001, L"value", 1.0);
    document.Put(0x20001, L"value_2", 2.0);
    document.Put(0x20002, L"value", 1.0);
    document.Put(0x20002, L"value_2", 1.0);
    document.Put(0x20003, L"value", 1.0);
    EXPECT_EQ(document.Ids().GetIdsWithDifferentDataSets({0x20001, 0x20002}, L"value", 1e-7, 1e-38),
              (std::vector<NativeID>{0x20001}));

    document.Put(0x20001, L"filter_group", 31);
    document.Put(0x20002, L"filter_group", 63);
    const zkx::ParameterGroupNameFilter filter;
    std::vector<NativeID> names;
    // Collects through a clone, so the copy must select like the filter itself. 0x20003 has no
    // filter group and stays out.
    document.GetParameters()->CollectIds(names, filter.Clone().get());
    EXPECT_EQ(names, (std::vector<NativeID>{0x20001, 0x20002}));
    EXPECT_TRUE(DocumentIdLists::IsExtraReadFilterGroup(61));
    EXPECT_FALSE(DocumentIdLists::IsExtraReadFilterGroup(31));
}

} // namespace
