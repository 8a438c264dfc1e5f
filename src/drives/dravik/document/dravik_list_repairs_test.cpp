/*
 * Feeds parameter lists as XML text through the vector's list reader and checks the repairs made
 * at the end of a read. One test covers which values are converted or renamed and which are left
 * alone. The other covers the modified state of a counter, which the repair has to carry over
 * unchanged.
 */
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "zk/xml/xml_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dravik::DravikParameterObjectVector;

zk::XmlTreeNode ParseList(const std::wstring& text)
{
    zk::XmlParseResult result;
    return zk::ParseXmlString(text, L"", result);
}

TEST(DravikListRepairs, ReadParameterListRepairs)
{
    // Each entry is one case: a counter in seconds, a counter already stored as text, an old
    // second value alone, one beside a current second value, one in group 3, and a language name.
    const std::wstring text =
        L"<doc><parameterlist>"
        L"<parameter id=\"#00040001\"><property-map><property key=\"value\" type=\"ulong\" value=\"3725\"/>"
        L"</property-map></parameter>"
        L"<parameter id=\"#00040002\"><property-map><property key=\"value\" type=\"string\" value=\"5:00:00\"/>"
        L"</property-map></parameter>"
        L"<parameter id=\"#00020010\"><property-map><property key=\"value_def\" type=\"double\" value=\"12\"/>"
        L"</property-map></parameter>"
        L"<parameter id=\"#00020011\"><property-map><property key=\"value_def\" type=\"double\" value=\"12\"/>"
        L"<property key=\"value_2\" type=\"double\" value=\"3\"/></property-map></parameter>"
        L"<parameter id=\"#00030010\"><property-map><property key=\"value_def\" type=\"double\" value=\"12\"/>"
        L"</property-map></parameter>"
        L"<parameter id=\"#00020101\"><property-map><property key=\"def_name\" type=\"string\" value=\"de\"/>"
        L"</property-map></parameter>"
        L"</parameterlist></doc>";
    const zk::XmlTreeNode root = ParseList(text);
    DravikParameterObjectVector vector;
    ASSERT_TRUE(vector.Lists().ReadParameterList(root));
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds.
    EXPECT_EQ(vector.GetString(0x40001, zkx::kValueKey, L""), L"1:02:05");
    EXPECT_TRUE(vector.HasKind(0x40001, zkx::kValueKey, zk::VariantKind::String));
    // Turning the number into text changes the stored value, yet a freshly read counter must not
    // appear as edited by the user.
    EXPECT_FALSE(vector.IsPropertyModified(0x40001, zkx::kValueKey));
    // The kind is freed only while the text replaces the number; afterwards the property is bound
    // to its kind again.
    EXPECT_FALSE(vector.GetPropertyMap(0x40001).IsKindFree(zkx::kValueKey));
    EXPECT_EQ(vector.GetString(0x40002, zkx::kValueKey, L""), L"5:00:00");
    // The old key is renamed, not copied, so the value moves and value_def is gone.
    EXPECT_EQ(vector.GetDouble(0x20010, L"value_2", 0), 12);
    EXPECT_FALSE(vector.HasProperty(0x20010, L"value_def"));
    // With value_2 already present the rename is skipped: the current 3 wins over the old 12, and
    // value_def stays.
    EXPECT_EQ(vector.GetDouble(0x20011, L"value_2", 0), 3);
    EXPECT_TRUE(vector.HasProperty(0x20011, L"value_def"));
    // The parameter filter does not accept an object of group 3, so its value_def is not taken for
    // a second value.
    EXPECT_TRUE(vector.HasProperty(0x30010, L"value_def"));
    EXPECT_FALSE(vector.HasProperty(0x30010, L"value_2"));
    EXPECT_EQ(vector.Naming().GetDriveLanguage(), L"de");
}

TEST(DravikListRepairs, ModifiedCounterStaysModified)
{
    DravikParameterObjectVector vector;
    vector.Setters().SetULongValue(0x40001, 3661, nullptr);
    vector.SetModified(0x40001, zkx::kValueKey);
    // The list holds no parameters, so the repair works on the counter already in the vector: 3661
    // seconds become 1:01:01.
    const zk::XmlTreeNode root = ParseList(L"<doc><parameterlist/></doc>");
    ASSERT_TRUE(vector.Lists().ReadParameterList(root));
    EXPECT_EQ(vector.GetString(0x40001, zkx::kValueKey, L""), L"1:01:01");
    // The counter was modified before the repair, so it is not marked as unchanged afterwards.
    EXPECT_TRUE(vector.IsPropertyModified(0x40001, zkx::kValueKey));
}

} // namespace
