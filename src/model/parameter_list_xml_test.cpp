/*
 * Tests the XML form of parameter lists in both directions. Parse and Written turn text into nodes
 * and vectors into text, so most tests compare plain strings or read a small literal document into
 * a fresh vector. The writing tests pin the exact layout and what a failing object leaves behind.
 * The reading tests cover ids, unreadable values, leading declarations, objects already present,
 * overridden creation and the locale, checking the returned answer, the status and the vector's
 * contents.
 */
#include "model/parameter_list_xml.h"
#include "model/parameter_object_vector.h"

#include "support/property_modes.h"
#include "support/user_locale.h"
#include "zk/xml/xml_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zkx {
namespace {

using zk::PropertySetMode;
using zk::PropertyState;
using zk::VariantValue;
using Ids = std::vector<NativeID>;

using zktest::kStore;

// A parse error is reported together with its text but does not stop the test: the fatal ASSERT
// macros cannot be used in a function that returns a value.
zk::XmlTreeNode Parse(const std::wstring& text)
{
    zk::XmlParseResult result;
    zk::XmlTreeNode node = zk::ParseXmlString(text, L"", result);
    EXPECT_EQ(result.code, zk::XmlError::kNone) << text;
    return node;
}

// Each call writes below a fresh Device element, so the text holds exactly one list and two
// results can be compared as whole strings.
std::wstring Written(const ParameterObjectVector& vector, const Ids* ids = nullptr)
{
    zk::XmlTreeNode device = zk::XmlTreeNode::CreateElement(L"Device");
    EXPECT_TRUE(WriteParameterList(device, vector, ids));
    return device.ToXmlText();
}

// Fills one object with values that are easy to lose in text: markup characters and a character
// beyond 16 bits, the largest 32-bit and 16-bit unsigned numbers, fractions with no exact binary
// form, and a null. A second object has no properties. Returns the vector it was given, so the
// call can stand inside Written.
ParameterObjectVector& EveryKind(ParameterObjectVector& vector)
{
    vector.CreateAndSet(0x20101, L"value", VariantValue(1.5), kStore, nullptr);
    vector.SetProperty(0x20101, L"label", VariantValue(std::wstring(L"Frequenz <\"f\"> & \u00fc\U0001F600")), kStore,
                       nullptr);
    vector.SetProperty(0x20101, L"count", VariantValue(int32_t{-7}), kStore, nullptr);
    vector.SetProperty(0x20101, L"mask", VariantValue(uint32_t{0xFFFFFFFF}), kStore, nullptr);
    vector.SetProperty(0x20101, L"on", VariantValue(true), kStore, nullptr);
    vector.SetProperty(0x20101, L"byte", VariantValue(uint8_t{200}), kStore, nullptr);
    vector.SetProperty(0x20101, L"word", VariantValue(uint16_t{65535}), kStore, nullptr);
    vector.SetProperty(0x20101, L"single", VariantValue(0.1f), kStore, nullptr);
    vector.SetProperty(0x20101, L"third", VariantValue(1.0 / 3.0), kStore, nullptr);
    vector.SetProperty(0x20101, L"nothing", VariantValue(), kStore, nullptr);
    vector.Create(0x10007, nullptr);
    return vector;
}

// Ids are written as a hash and eight lower-case hex digits, so 0x700C2 becomes #000700c2.
// Properties come in the order they were set, and the object without properties still gets its
// empty map element.
TEST(ParameterListXml, WrittenForm)
{
    ParameterObjectVector vector;
    vector.CreateAndSet(0x20101, L"value", VariantValue(1.5), kStore, nullptr);
    vector.SetProperty(0x20101, L"unit", VariantValue(std::wstring(L"Hz")), kStore, nullptr);
    vector.Create(0x700C2, nullptr);
    EXPECT_EQ(Written(vector), L"<Device>\n"
                               L" <parameterlist>\n"
                               L"  <parameter id=\"#00020101\">\n"
                               L"   <property-map>\n"
                               L"    <property key=\"value\" type=\"double\" value=\"1.5\"/>\n"
                               L"    <property key=\"unit\" type=\"string\" value=\"Hz\"/>\n"
                               L"   </property-map>\n"
                               L"  </parameter>\n"
                               L"  <parameter id=\"#000700c2\">\n"
                               L"   <property-map/>\n"
                               L"  </parameter>\n"
                               L" </parameterlist>\n"
                               L"</Device>\n");

    // An empty vector still writes its list element, so reading it back finds an empty list and
    // not a missing one.
    EXPECT_EQ(Written(ParameterObjectVector()), L"<Device>\n <parameterlist/>\n</Device>\n");
    // The vector has no object 0x404: a listed id without an object is passed over and the write
    // still succeeds. Only 0x700C2 is written, and 0x20101 is left out because it is not listed.
    const Ids listed = {0x404, 0x700C2};
    EXPECT_EQ(Written(vector, &listed), L"<Device>\n"
                                        L" <parameterlist>\n"
                                        L"  <parameter id=\"#000700c2\">\n"
                                        L"   <property-map/>\n"
                                        L"  </parameter>\n"
                                        L" </parameterlist>\n"
                                        L"</Device>\n");

    // A default node is empty and has no element to append to.
    zk::XmlTreeNode none;
    EXPECT_FALSE(WriteParameterList(none, vector));
}

// With objects 1, 2 and 3 and a failure on 2, the write answers false and never comes to 3, but
// the elements of 1 and 2 stay in the tree. A caller that gets false therefore holds a partial
// list.
TEST(ParameterListXml, AFailedObjectEndsTheList)
{
    // Fails the object 2 after its element was made.
    struct FailingWriter : ParameterObjectVectorXMLWriter {
        using ParameterObjectVectorXMLWriter::ParameterObjectVectorXMLWriter;
        bool WriteObject(const ParameterObject* object, ParameterObjectWriter* writer) override
        {
            // The base call stands first so that object 2 is written before the id test fails it;
            // the other way round its element would be missing.
            return ParameterObjectVectorXMLWriter::WriteObject(object, writer) && object->GetId() != 2;
        }
    };
    ParameterObjectVector vector;
    for (const NativeID id : {1u, 2u, 3u})
        vector.Create(id, nullptr);
    zk::XmlTreeNode device = zk::XmlTreeNode::CreateElement(L"Device");
    zk::XmlTreeOutput out(device);
    FailingWriter writer(out);
    EXPECT_FALSE(writer.Write(vector, nullptr));
    const zk::XmlTreeNode list = device.GetChildAt(L"parameterlist", 0);
    // An ASSERT, because the next line relies on a second element being there.
    ASSERT_EQ(list.CountChildren(L"parameter"), 2);
    EXPECT_EQ(list.GetChildAt(L"parameter", 1).GetAttribute(L"id"), L"#00000002");

    // Without a format there is nothing to write an object with.
    ParameterObjectVectorWriter formatless;
    EXPECT_FALSE(formatless.Write(vector, nullptr));
    // An empty vector never asks for an object writer, so the same base class succeeds here.
    EXPECT_TRUE(formatless.Write(ParameterObjectVector(), nullptr));
}

// Writes, reads back, compares the two property maps and writes again. The dump compares keys,
// kinds and values in one string; the checks after it cover what must match exactly.
TEST(ParameterListXml, RoundTripKeepsValuesKindsAndText)
{
    ParameterObjectVector original;
    const std::wstring first = Written(EveryKind(original));

    ParameterObjectVector read;
    ASSERT_TRUE(ReadParameterList(Parse(first), read));
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetIdAt(0), 0x20101u);
    EXPECT_EQ(read.GetIdAt(1), 0x10007u);
    const zk::PropertyMap& before = original.GetPropertyMap(0x20101);
    const zk::PropertyMap& after = read.GetPropertyMap(0x20101);
    EXPECT_EQ(after.Dump(L"|"), before.Dump(L"|"));
    // Compared without tolerance: the written text must carry enough digits for the very same
    // double to come back, and likewise for the float below.
    EXPECT_EQ(after.GetDouble(L"third", 0), 1.0 / 3.0);
    EXPECT_EQ(after.GetFloat(L"single", 0), 0.1f);
    EXPECT_TRUE(read.GetPropertyMap(0x10007).IsEmpty());
    // Read into a new vector, every property was created.
    EXPECT_FALSE(read.IsObjectModified(0x20101));

    // The second writing must match the first letter for letter, which also covers the order of
    // objects and properties.
    EXPECT_EQ(Written(read), first);
}

// Each case wraps its list in a Device element, reads it into an empty vector and compares the
// answer and the resulting objects. The expected text joins properties with commas, as in
// 20101:a=1,b=2.
TEST(ParameterListXml, ReadEdgeCases)
{
    struct Case {
        const char* what;
        const wchar_t* list;
        bool result;
        const wchar_t* objects;  // id:key=value per property
    };
    // In the first case #00020101 and #20101 are the same number, so the second element adds b to
    // the object the first one made. In the fourth, value is 1 from the attributes and then 2 from
    // the map, which is read later and wins. A null value prints as nothing after the equals sign,
    // and an object without properties as its id and a colon.
    const Case cases[] = {
        {"short and long id name one object",
         L"<parameterlist><parameter id='#00020101'><property-map>"
         L"<property key='a' type='long' value='1'/></property-map></parameter>"
         L"<parameter id='#20101'><property-map><property key='b' type='long' value='2'/></property-map></parameter>"
         L"</parameterlist>",
         true, L"20101:a=1,b=2"},
        {"names in any case",
         L"<PARAMETERLIST><Parameter ID='#0x20005'><Property-Map><Property KEY='value' Type='Double' "
         L"VALUE='2.5'/></Property-Map></Parameter></PARAMETERLIST>",
         true, L"20005:value=2.5"},
        {"type and value on the parameter",
         L"<parameterlist><parameter id='#00020005' type='double' value='1.5'><property-map/></parameter>"
         L"</parameterlist>",
         true, L"20005:value=1.5"},
        {"the map follows the attributes",
         L"<parameterlist><parameter id='#00020005' type='long' value='1'><property-map>"
         L"<property key='value' type='long' value='2'/><property key='unit' type='string' value='V'/>"
         L"</property-map></parameter></parameterlist>",
         true, L"20005:value=2,unit=V"},
        {"a value of an unknown type is null",
         L"<parameterlist><parameter id='#1' type='complex' value='1'/></parameterlist>", true, L"1:value="},
        {"an id of zero",
         L"<parameterlist><parameter id='#00000000'/></parameterlist>", true, L"0:"},
        {"no hash", L"<parameterlist><parameter id='20101'/></parameterlist>", false, L""},
        {"an empty list", L"<parameterlist/>", true, L""},
        {"no list", L"<parameters><parameter id='#1'/></parameters>", false, L""},
        {"not a parameter", L"<parameterlist><param id='zz'/><parameter id='#2'/></parameterlist>", true, L"2:"},
    };
    for (const Case& c : cases) {
        zk::XmlTreeNode device = Parse(std::wstring(L"<Device>") + c.list + L"</Device>");
        ParameterObjectVector vector;
        EXPECT_EQ(ReadParameterList(device, vector), c.result) << c.what;
        // Built by hand from the vector, so an extra object or property fails the case as surely
        // as a missing one.
        std::wstring objects;
        for (int i = 0; i < vector.GetCount(); ++i) {
            wchar_t id[16];
            // Hex without leading zeros: 0x20005 prints as 20005: and id zero as 0:.
            std::swprintf(id, 16, L"%x:", vector.GetIdAt(i));
            objects += (i == 0 ? L"" : L";") + std::wstring(id);
            const zk::PropertyMap& map = vector.GetAt(i)->GetProperties();
            for (int p = 0; p < map.GetCount(); ++p)
                objects += (p == 0 ? L"" : L",") + std::wstring(map.GetAt(p)->key) + L"=" + map.GetAt(p)->value.ToString();
        }
        EXPECT_EQ(objects, c.objects) << c.what;
    }
}

// The bad id sits on the third of four elements. Reading stops there with element 2, counted from
// zero; objects 1 and 2 stay and the fourth element is never read.
TEST(ParameterListXml, BadIdsEndTheReadingAndAreNamed)
{
    struct Case {
        const wchar_t* id;  // of the third element
        const wchar_t* reported;
    };
    // The ids hold letters that are not hex digits, nine digits where 32 bits hold eight, no hash,
    // or a hash with no digits. An empty id and a missing one both report empty text, as the
    // attribute reader makes no difference between them.
    const Case cases[] = {
        {L"id='#zz'", L"#zz"},
        {L"id='#12g4'", L"#12g4"},
        {L"id='#123456789'", L"#123456789"},
        {L"id='20101'", L"20101"},
        {L"id='#'", L"#"},
        {L"id=''", L""},
        {L"", L""},
    };
    for (const Case& c : cases) {
        const zk::XmlTreeNode device = Parse(std::wstring(L"<Device><parameterlist>"
                                                          L"<parameter id='#1'/><parameter id='#2'/><parameter ") +
                                             c.id + L"/><parameter id='#4'/></parameterlist></Device>");
        ParameterObjectVector vector;
        ParameterListReadStatus status;
        EXPECT_FALSE(ReadParameterList(device, vector, &status)) << c.id;
        EXPECT_EQ(status.result, ParameterListReadResult::kBadId) << c.id;
        EXPECT_EQ(status.element, 2) << c.id;
        EXPECT_EQ(status.idText, c.reported) << c.id;
        // Never id 0; the objects read before stay.
        EXPECT_EQ(vector.GetCount(), 2) << c.id;
        EXPECT_FALSE(vector.Contains(0)) << c.id;
    }

    // A missing list fails with kNoList, while an empty one reads well.
    ParameterObjectVector vector;
    ParameterListReadStatus status;
    EXPECT_FALSE(ReadParameterList(Parse(L"<Device/>"), vector, &status));
    EXPECT_EQ(status.result, ParameterListReadResult::kNoList);
    // The same status object is passed again: the successful read must replace the result left by
    // the failed one, and element is -1 when no element is at fault.
    EXPECT_TRUE(ReadParameterList(Parse(L"<Device><parameterlist/></Device>"), vector, &status));
    EXPECT_EQ(status.result, ParameterListReadResult::kRead);
    EXPECT_EQ(status.element, -1);
}

// A value whose text does not read as its kind (a number spoilt by bytes
// that were no UTF-8, or any other text where a number belongs) keeps no
// value, also where the object had one, and the read names its parameter. A
// text value keeps its text whatever it holds; a kind the reader does not
// know is no such fault.
TEST(ParameterListXml, AValueThatDoesNotReadIsNamedAndKeepsNoValue)
{
    // Parameter 1 is the sound one. 2 has a replacement character inside its number, 3 a number
    // followed by a letter beside a text that may hold anything, 4 a bad number in its own
    // attribute, 5 an unknown kind, and 6 an empty text where a number belongs.
    const zk::XmlTreeNode device = Parse(
        L"<Device><parameterlist>"
        L"<parameter id='#1'><property-map><property key='value' type='double' value='1.5'/></property-map>"
        L"</parameter>"
        L"<parameter id='#2'><property-map><property key='value' type='double' value='1\uFFFD5'/></property-map>"
        L"</parameter>"
        L"<parameter id='#3'><property-map><property key='unit' type='string' value='\uFFFDV'/>"
        L"<property key='limit_hi' type='long' value='12x'/></property-map></parameter>"
        L"<parameter id='#4' type='double' value='\uFFFD'><property-map/></parameter>"
        L"<parameter id='#5' type='complex' value='1'/>"
        L"<parameter id='#6'><property-map><property key='value' type='long' value=''/></property-map></parameter>"
        L"</parameterlist></Device>");
    ParameterObjectVector vector;
    // Object 2 starts with 7.0, so a null afterwards proves that the unreadable value cleared the
    // old one and was not merely skipped.
    vector.CreateAndSet(2, L"value", VariantValue(7.0), kStore, nullptr);
    ParameterListReadStatus status;
    // Unlike a bad id, an unreadable value does not end the reading: the answer stays true and the
    // parameters after it are still read.
    EXPECT_TRUE(ReadParameterList(device, vector, &status));
    EXPECT_EQ(status.result, ParameterListReadResult::kRead);
    // The ids stand in list order. 5 is absent because its kind is unknown, and 3 is there for
    // limit_hi, not for its unit.
    EXPECT_EQ(status.unreadValues, (Ids{2, 3, 4, 6}));
    EXPECT_EQ(vector.GetValue(1, L"value", {}), VariantValue(1.5));
    for (const NativeID id : {2, 4, 6})
        EXPECT_TRUE(vector.GetValue(id, L"value", {}).IsNull()) << id;
    EXPECT_TRUE(vector.GetValue(3, L"limit_hi", {}).IsNull());
    EXPECT_EQ(vector.GetString(3, L"unit", {}), L"\uFFFDV");
}

// Other XML tools open their files with a declaration, which a parse without
// an expected root returns as the root; the list inside reads all the same.
TEST(ParameterListXml, ReadsTheListBehindAnXmlDeclaration)
{
    // The same body follows every prolog, so a failing case points at the prolog alone.
    const std::wstring body = L"<Device><parameterlist><parameter id='#00020101'><property-map>"
                              L"<property key='value' type='double' value='1.5'/></property-map>"
                              L"</parameter></parameterlist></Device>";
    // A full declaration, one followed by a second processing instruction, and one with no
    // attributes at all.
    const std::wstring prologs[] = {
        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
        L"<?xml version='1.0'?><?xml-stylesheet href='list.xsl'?>",
        L"<?xml?>",
    };
    for (const std::wstring& prolog : prologs) {
        ParameterObjectVector vector;
        ParameterListReadStatus status;
        EXPECT_TRUE(ReadParameterList(Parse(prolog + body), vector, &status)) << prolog;
        EXPECT_EQ(status.result, ParameterListReadResult::kRead) << prolog;
        EXPECT_EQ(vector.GetValue(0x20101, L"value", VariantValue()), VariantValue(1.5)) << prolog;
    }

    // Stepping over the declaration must not invent a list: a Device without one still answers
    // kNoList.
    ParameterObjectVector vector;
    ParameterListReadStatus status;
    EXPECT_FALSE(ReadParameterList(Parse(L"<?xml version='1.0'?><Device/>"), vector, &status));
    EXPECT_EQ(status.result, ParameterListReadResult::kNoList);
}

// Reading into an object that already exists updates it in place: an equal value keeps its state,
// a different one is marked as modified, and properties the file does not name are left alone.
TEST(ParameterListXml, ReadingIntoPresentObjectsMarksChangesOnly)
{
    // Only the text of value varies; unit is in every file and never in the object beforehand.
    const auto fileWithValue = [](const wchar_t* value) {
        return Parse(std::wstring(L"<Device><parameterlist><parameter id='#00020005'><property-map>"
                                  L"<property key='value' type='long' value='") +
                     value +
                     L"'/><property key='unit' type='string' value='V'/></property-map></parameter>"
                     L"</parameterlist></Device>");
    };
    struct Case {
        const wchar_t* fileValue;
        PropertyState valueState;
        int32_t value;
    };
    // The object holds 7 and is marked before the read. A file with 7 leaves the state kMarked,
    // while a file with 8 stores 8 and turns it to kModified.
    const Case cases[] = {
        {L"7", PropertyState::kMarked, 7},
        {L"8", PropertyState::kModified, 8},
    };
    for (const Case& c : cases) {
        ParameterObjectVector vector;
        vector.CreateAndSet(0x20005, L"value", VariantValue(int32_t{7}), kStore, nullptr);
        vector.SetProperty(0x20005, L"text", VariantValue(std::wstring(L"kept")), kStore, nullptr);
        // Marking must come before the read, or an untouched value could not be told from one the
        // read has set.
        vector.MarkObject(0x20005);
        ASSERT_TRUE(ReadParameterList(fileWithValue(c.fileValue), vector));
        const zk::PropertyMap& map = vector.GetPropertyMap(0x20005);
        EXPECT_EQ(map.GetState(L"value"), c.valueState) << c.fileValue;
        EXPECT_EQ(map.GetLong(L"value", 0), c.value) << c.fileValue;
        // The read created unit, and a created property starts clean instead of counting as a
        // change.
        EXPECT_EQ(map.GetState(L"unit"), PropertyState::kClean) << c.fileValue;
        EXPECT_EQ(map.GetString(L"text", L""), L"kept") << c.fileValue;
    }

    // A value of another kind that may not change stays as it was.
    ParameterObjectVector vector;
    // The object holds a double and the file a long. The read still answers true, and the 2.5
    // stays.
    vector.CreateAndSet(0x20005, L"value", VariantValue(2.5), kStore, nullptr);
    ASSERT_TRUE(ReadParameterList(fileWithValue(L"8"), vector));
    EXPECT_EQ(vector.GetValue(0x20005, L"value", VariantValue()), VariantValue(2.5));
}

// Shows that reading makes its objects through the overridable Create, so a derived vector can
// fill in defaults or refuse an id.
TEST(ParameterListXml, ReadCreatesThroughTheVirtualCreate)
{
    struct TemplateVector : ParameterObjectVector {
        bool Create(NativeID id, ParameterObjectObserver* observer) override
        {
            // Only parameters have templates.
            if (NativeIdGroup(id) != kParameterGroup || !ParameterObjectVector::Create(id, observer))
                return false;
            // Set during Create, hence before the file's own values, which are then laid over the
            // template.
            SetProperty(id, L"limit_hi", VariantValue(100.0), kStore, nullptr);
            return true;
        }
    };
    TemplateVector vector;
    ASSERT_TRUE(ReadParameterList(Parse(L"<Device><parameterlist><parameter id='#00020005' type='double' "
                                        L"value='5'/><parameter id='#00030001' type='double' value='1'/>"
                                        L"</parameterlist></Device>"),
                                  vector));
    // limit_hi stands first because Create set it before the reader added value. The refused
    // 0x30001 leaves no object behind, yet the read as a whole succeeded.
    EXPECT_EQ(vector.GetPropertyMap(0x20005).Dump(L" "), L"'limit_hi' 'double' '100'\n'value' 'double' '5'\n");
    EXPECT_FALSE(vector.Contains(0x30001));
}

// List text must not follow the thread's locale. Here a double prints as 1,5, so a reader or
// writer that used the locale would misread 1.5 or write a comma into the file.
TEST(ParameterListXml, NumbersUseAPointUnderAGermanLocale)
{
    ZK_USE_GERMAN_LOCALE(german);
    ParameterObjectVector vector;
    ASSERT_TRUE(ReadParameterList(Parse(L"<Device><parameterlist><parameter id='#00020005'><property-map>"
                                        L"<property key='value' type='double' value='1.5'/></property-map>"
                                        L"</parameter></parameterlist></Device>"),
                                  vector));
    EXPECT_EQ(vector.GetDouble(0x20005, L"value", 0.0), 1.5);
    // A value above one thousand also shows up a grouping separator, which 1.5 could not.
    vector.SetProperty(0x20005, L"limit_hi", VariantValue(1234.25), kStore, nullptr);
    const std::wstring text = Written(vector);
    EXPECT_NE(text.find(L"value=\"1.5\""), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"value=\"1234.25\""), std::wstring::npos) << text;
    // The thread's own locale is back afterwards.
    EXPECT_EQ(VariantValue(1.5).ToString(), L"1,5");
}

} // namespace
} // namespace zkx
