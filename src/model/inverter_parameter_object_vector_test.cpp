/*
 * Tests the parameter vector together with its parts: creation from templates, typed setters,
 * filter-group names, sorting, collecting by group, value texts and the answers without a family.
 * Each test builds its own vector, and where templates matter a test double supplies them. The ids
 * hold the group in the upper 16 bits and the index in the lower, so 0x20005 is index 5 of group
 * 2. Expected lists check the order of the ids as well as their presence.
 */
#include "description_tables_test_support.h"
#include "model/inverter_parameter_object_vector.h"
#include "model/inverter_parameter_templates.h"
#include "zk/xml/xml_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zkx::InverterParameterObjectVector;
using zkx::NativeID;
using zkx::ParameterGroups;
using zkx::ParameterObjectVector;
using zk::PropertySetMode;

using FixedTemplates = zktest::TestTemplates;

TEST(InverterVector, CreateCopiesTheTemplateClean)
{
    FixedTemplates templates;
    templates.vector.CreateAndSet(0x20005, L"label", L"Ramp", PropertySetMode::kCreateOrStore, nullptr);
    // The template's own property is marked modified, so the check for a clean copy below fails if
    // the state is copied along with the value.
    templates.vector.SetModified(0x20005, L"label");
    InverterParameterObjectVector vector;
    EXPECT_TRUE(vector.Create(0x20006, nullptr));  // no templates yet: empty
    vector.Texts().SetTemplates(&templates);
    EXPECT_TRUE(vector.Create(0x20005, nullptr));
    // A second Create of the same id is refused.
    EXPECT_FALSE(vector.Create(0x20005, nullptr));
    EXPECT_EQ(vector.GetString(0x20005, L"label", L""), L"Ramp");
    EXPECT_FALSE(vector.IsPropertyModified(0x20005, L"label"));
    // The templates have no object of this id, so the new one has no properties.
    EXPECT_TRUE(vector.Create(0x20007, nullptr));
    EXPECT_EQ(vector.GetPropertyMap(0x20007).GetCount(), 0);

    EXPECT_TRUE(vector.Setters().SetDoubleValue(0x20008, 1.5, nullptr));
    // The setter creates the missing object by the same path as Create, so the template's label
    // arrives along with the value.
    templates.vector.CreateAndSet(0x20009, L"label", L"Nine", PropertySetMode::kCreateOrStore, nullptr);
    EXPECT_TRUE(vector.Setters().SetDoubleValue(0x20009, 2.0, nullptr));
    EXPECT_EQ(vector.GetString(0x20009, L"label", L""), L"Nine");
    // The value is a Long from here on. Setting a double then answers false and stores 7 as a
    // Long, keeping the kind.
    vector.Setters().SetLongValue(0x2000A, 4, nullptr);
    EXPECT_FALSE(vector.Setters().SetDoubleValue(0x2000A, 7.0, nullptr));
    EXPECT_TRUE(vector.HasKind(0x2000A, zkx::kValueKey, zk::VariantKind::Long));
    EXPECT_EQ(vector.GetLong(0x2000A, zkx::kValueKey, 0), 7);
}

TEST(InverterVector, FilterGroupNames)
{
    FixedTemplates templates;
    InverterParameterObjectVector vector;
    // Neither templates nor names of its own are set yet, so the name is empty.
    EXPECT_EQ(vector.Naming().GetFilterGroupName(1), L"");
    vector.Texts().SetTemplates(&templates);
    // Index 1 has an empty name of its own, which is returned as it is. Index 2 lies past the end
    // of the list, and only then are the templates asked.
    vector.Naming().SetFilterGroupNames({L"zero", L""});
    EXPECT_EQ(vector.Naming().GetFilterGroupName(0), L"zero");
    EXPECT_EQ(vector.Naming().GetFilterGroupName(1), L"");
    EXPECT_EQ(vector.Naming().GetFilterGroupName(2), L"templates 2");
}

// A negative filter group or index leaves that property out, which gives an object with an
// incomplete sort key.
void SetOrder(InverterParameterObjectVector& vector, NativeID id, int filterGroup, int groupIndex)
{
    vector.Create(id, nullptr);
    if (filterGroup >= 0)
        vector.SetProperty(id, L"filter_group", filterGroup, PropertySetMode::kCreateOrStore, nullptr);
    if (groupIndex >= 0)
        vector.SetProperty(id, L"group_index", groupIndex, PropertySetMode::kCreateOrStore, nullptr);
}

TEST(InverterVector, SortIdsIsStable)
{
    InverterParameterObjectVector vector;
    SetOrder(vector, 0x20001, 2, 5);
    SetOrder(vector, 0x20002, 1, 3);
    SetOrder(vector, 0x20003, 2, 5);
    SetOrder(vector, 0x20004, 3, -1);
    // The key is the filter group times 1000 plus the group index, here 2 * 1000 + 5.
    EXPECT_EQ(vector.Groups().GetSortKey(0x20001), 2005u);
    // Without a group index the key is 0 in spite of filter group 3, so this id sorts first. An
    // unknown id gets 0 too.
    EXPECT_EQ(vector.Groups().GetSortKey(0x20004), 0u);
    EXPECT_EQ(vector.Groups().GetSortKey(0x29999), 0u);
    std::vector<NativeID> sorted;
    vector.Groups().SortIds({0x20001, 0x20002, 0x20003, 0x20004}, sorted);
    // The keys are 0, 1003, 2005 and 2005; the last two ids tie and keep the order they came in.
    EXPECT_EQ(sorted, (std::vector<NativeID>{0x20004, 0x20002, 0x20001, 0x20003}));
    // The tied ids go in the other way round and stay so. The output still held four ids, so this
    // also shows that its old content is replaced.
    vector.Groups().SortIds({0x20003, 0x20001}, sorted);
    EXPECT_EQ(sorted, (std::vector<NativeID>{0x20003, 0x20001}));
}

TEST(InverterVector, CollectWritableIds)
{
    InverterParameterObjectVector vector;
    vector.CreateAndSet(0x20001, L"pwl_wr", 4, PropertySetMode::kCreateOrStore, nullptr);
    vector.CreateAndSet(0x20002, L"pwl_wr", 2, PropertySetMode::kCreateOrStore, nullptr);
    // This object has no write level. It is left out at level 3 but collected at level 255.
    vector.Create(0x20003, nullptr);
    vector.CreateAndSet(0xE0001, L"pwl_wr", 1, PropertySetMode::kCreateOrStore, nullptr);
    vector.CreateAndSet(0x20005, L"pwl_wr", 1, PropertySetMode::kCreateOrStore, nullptr);
    vector.CreateAndSet(0x20005, L"value_2", 1.0, PropertySetMode::kCreateOrStore, nullptr);
    // One object has a modified value and another, below, only a modified unit. That separates the
    // mode for modified objects, which finds both, from the mode for modified values, which finds
    // only this one.
    vector.SetModified(0x20005, L"value_2");
    vector.CreateAndSet(0x20002, L"unit", L"s", PropertySetMode::kCreateOrStore, nullptr);
    vector.SetModified(0x20002, L"unit");

    struct Case {
        int32_t level;
        uint32_t group;
        int mode;
        std::vector<NativeID> expected;
    };
    // The columns are the access level, the group, the mode and the ids expected in the order the
    // objects were created.
    const Case cases[] = {
        {3, 2, 0, {0x20002, 0x20005}},
        {255, 2, 0, {0x20001, 0x20002, 0x20003, 0x20005}},
        {3, ParameterGroups::kAllGroups, 0, {0x20002, 0xE0001, 0x20005}},
        {3, 2, ParameterGroups::kModifiedObjects, {0x20002, 0x20005}},
        {3, 2, ParameterGroups::kModifiedValues, {0x20005}},
    };
    for (const Case& c : cases) {
        std::vector<NativeID> ids;
        vector.Groups().CollectWritableIds(ids, c.level, c.group, c.mode);
        EXPECT_EQ(ids, c.expected) << c.level << " " << c.group << " " << c.mode;
    }
    // The list starts with an id of the group: it keeps its place, is not added twice, and the
    // others follow it.
    std::vector<NativeID> ids = {0x20005};
    vector.Groups().CollectGroupIds(2, ids);
    EXPECT_EQ(ids, (std::vector<NativeID>{0x20005, 0x20001, 0x20002, 0x20003}));
    // Group 14 is there through 0xE0001, whose upper half is 0xE.
    EXPECT_TRUE(vector.Groups().HasGroup(14));
    EXPECT_FALSE(vector.Groups().HasGroup(6));
    EXPECT_TRUE(vector.Groups().IsGroupModified(2));
    EXPECT_FALSE(vector.Groups().IsGroupModified(14));
    EXPECT_FALSE(vector.Groups().HasCompareValues());
    // A compare value in group 3 does not count. The next one has the highest index of group 2 and
    // does.
    vector.CreateAndSet(0x30001, L"compare_value", 1.0, PropertySetMode::kCreateOrStore, nullptr);
    EXPECT_FALSE(vector.Groups().HasCompareValues());
    vector.CreateAndSet(0x2FFFF, L"compare_value", 1.0, PropertySetMode::kCreateOrStore, nullptr);
    EXPECT_TRUE(vector.Groups().HasCompareValues());
}

TEST(InverterVector, TextsOfValuesAndCaptions)
{
    InverterParameterObjectVector vector;
    // The literal is split after the separator because a hex escape takes in all hex digits that
    // follow, so the "1" of the next entry would become part of it.
    vector.CreateAndSet(0x20005, L"value_table", L"0:Off\x1F" L"1:On", PropertySetMode::kCreateOrStore, nullptr);
    // The fraction is cut off, not rounded: 1.9 finds entry 1, while rounding would give 2, which
    // the table lacks.
    vector.Setters().SetDoubleValue(0x20005, 1.9, nullptr);
    EXPECT_EQ(zkx::GetValueText(vector, 0x20005, zkx::kValueKey, L"-"), L"On");
    vector.Setters().SetDoubleValue(0x20005, 2.0, nullptr);
    EXPECT_EQ(zkx::GetValueText(vector, 0x20005, zkx::kValueKey, L"-"), L"-");
    // Without a value table the fallback text is returned, though the value exists.
    vector.Setters().SetDoubleValue(0x20006, 1.0, nullptr);
    EXPECT_EQ(zkx::GetValueText(vector, 0x20006, zkx::kValueKey, L"-"), L"-");

    vector.CreateAndSet(0x20005, L"label", L"Mode", PropertySetMode::kCreateOrStore, nullptr);
    vector.CreateAndSet(0x20005, L"dravik_id", L"P5", PropertySetMode::kCreateOrStore, nullptr);
    EXPECT_EQ(zkx::GetParameterCaption(vector, 0x20005), L"Parameter 5 :P5 Mode:");
    // With no label the caption shows question marks, and the place of the drive's own id stays
    // empty.
    EXPECT_EQ(zkx::GetParameterCaption(vector, 0x20006), L"Parameter 6 : ???:");
    // The index is shown in decimal, 0x1F as 31. An id of group 3, below, falls back to eight
    // upper-case hex digits.
    EXPECT_EQ(zkx::GetParameterCaption(vector, 0xE001F), L"MMI data 31:");
    EXPECT_EQ(zkx::GetParameterCaption(vector, 0x3000a), L"#0003000A");
}

// Without a family's rules a vector repairs, derives and makes nothing of
// its own, yet reads a list and takes the drive's language from it.
TEST(InverterVector, AVectorOfNoFamilyAnswersPlainly)
{
    InverterParameterObjectVector vector;
    const zkx::ParameterVectorKind& kind = vector.Kind();
    EXPECT_FALSE(kind.IsZivVector() || kind.IsDriveSupportVector() || kind.IsSolvaneStandardVector() ||
                 kind.IsSolvaneEVector());
    // An id of 0 means that there is no such record.
    EXPECT_EQ(vector.Lists().TableRecordId(2, 5), 0u);
    EXPECT_FALSE(vector.Lists().CreateFromTable(2, 5, true));
    // The refused creation has left no object behind.
    EXPECT_EQ(vector.GetCount(), 0);

    zk::XmlParseResult result;
    // The first parameter carries the language in its default name; the second has a default value
    // but no label, so that a repair or a derived label would show.
    const zk::XmlTreeNode root = zk::ParseXmlString(
        L"<doc><parameterlist>"
        L"<parameter id=\"#00020101\"><property-map><property key=\"def_name\" type=\"string\" value=\"de\"/>"
        L"</property-map></parameter>"
        L"<parameter id=\"#00020005\"><property-map><property key=\"value_def\" type=\"double\" value=\"12\"/>"
        L"</property-map></parameter>"
        L"</parameterlist></doc>",
        L"", result);
    ASSERT_TRUE(vector.Lists().ReadParameterList(root));
    EXPECT_EQ(vector.Naming().GetDriveLanguage(), L"de");
    EXPECT_TRUE(vector.HasProperty(0x20005, L"value_def")) << "nothing repaired";
    EXPECT_FALSE(vector.HasProperty(0x20005, zkx::kLabelKey)) << "nothing derived";
    std::vector<std::wstring> lines;
    // Neither parameter read has a label, yet without a family's text rules nothing is reported.
    vector.Texts().CheckLabels(lines);
    EXPECT_TRUE(lines.empty());
}

} // namespace
