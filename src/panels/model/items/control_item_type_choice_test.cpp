/*
 * Checks how a parameter's id, value kind and attributes lead to a control item type, and how the
 * resulting binding is written into a property map. Cases fill the fixture's document through Put
 * and then ask the chooser. One table covers the type choice and the access levels, two tests
 * cover ids of the second data set, and the last passes a hand-made choice straight to the writer.
 */
#include "panels/model/items/control_item_type_choice.h"

#include "model/document_ids.h"
#include "model/inverter_document_test_support.h"
#include "model/parameter_attribute_names.h"
#include "support/recording_app_services.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

using panels::ChooseControlItemType;
using zkx::NativeID;
namespace names = zkx::ParameterAttributeNames;

// Both ids end in 0x002A. The part above the low 16 bits is 2 here and 0x10, that is group 16, in
// the second, which the chooser is expected to trace back to this parameter object.
constexpr NativeID kDouble = 0x2002A;
constexpr NativeID kSecondDouble = 0x10002A;

// Members are built from top to bottom and destroyed in reverse, so services and shell exist
// before, and outlast, the installation and the document they are passed to.
struct TypeChoiceFixture : ::testing::Test {
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::RecordingDocumentShell shell;
    zktest::TestDocument document{shell};
};

struct TypeCase {
    const char* what;
    NativeID id;
    // Runs on the shared document just before the choice is asked for, so one case can store
    // several attributes.
    std::function<void(zktest::TestDocument&)> setUp;
    const wchar_t* type;   // null: no item
    int readOnly;          // -1: no "readonly" key
};

using ControlItemTypeChoice = TypeChoiceFixture;

TEST_F(ControlItemTypeChoice, FirstMatchingRowNamesTheType)
{
    // The returned function runs after put has returned, so it captures by value. The key is
    // captured as a view, so its text must outlive the table, as a literal or a constant does.
    const auto put = [](NativeID id, std::wstring_view key, zk::VariantValue value) {
        return [=](zktest::TestDocument& d) { d.Put(id, key, value); };
    };
    // The cases run on one document and what they store stays there, so each uses an id of its
    // own.
    const TypeCase cases[] = {
        {"double", kDouble, put(kDouble, zkx::kValueKey, 1.5), L"EditwithLabel", 1},
        {"long", 0x20010, put(0x20010, zkx::kValueKey, int32_t{3}), L"EditwithLabel", 1},
        {"ulong", 0x20011, put(0x20011, zkx::kValueKey, uint32_t{3}), L"EditwithLabel", 1},
        {"text", 0x20012, put(0x20012, zkx::kValueKey, L"abc"), L"EditwithLabel", 1},
        {"bool", 0x20013, put(0x20013, zkx::kValueKey, true), L"ItemWithLed", -1},
        {"int16 fits no row", 0x20014, put(0x20014, zkx::kValueKey, int16_t{3}), nullptr, -1},
        {"float fits no row", 0x20015, put(0x20015, zkx::kValueKey, 1.5f), nullptr, -1},
        {"value table before bool", 0x20016,
         [](zktest::TestDocument& d) {
             // The bool alone would give ItemWithLed, as the "bool" case shows; the value table
             // takes precedence.
             d.Put(0x20016, zkx::kValueKey, true);
             d.Put(0x20016, names::kValueTable, L"0=off;1=on");
         },
         L"ChoiceWithLabel", 1},
        {"switch-off whatever its kind", 0xD005C, put(0xD005C, zkx::kValueKey, int16_t{1}), L"ControlItemPushButton",
         -1},
        {"setpoint", 0xD005B, put(0xD005B, zkx::kValueKey, 1.0), L"ItemSetpointController", -1},
        {"remote on/off", 0xD005E, put(0xD005E, zkx::kValueKey, true), L"ItemPCOnOff", -1},
        {"remote setpoint", 0xD005D, put(0xD005D, zkx::kValueKey, 1.0), L"CtrlItemPCSetpoint", -1},
        {"error word", 0x7008D, put(0x7008D, zkx::kValueKey, uint32_t{0}), L"ListCtrlError", -1},
        {"missing", 0x20099, [](zktest::TestDocument&) {}, nullptr, -1},
        {"not readable", 0x20017,
         [](zktest::TestDocument& d) {
             d.Put(0x20017, zkx::kValueKey, 1.0);
             // A double without this attribute gets an edit item, so the read level of 5 is what
             // leaves the case without one.
             d.Put(0x20017, names::kPwlRd, int32_t{5});
         },
         nullptr, -1},
        {"writable", 0x20018,
         [](zktest::TestDocument& d) {
             d.Put(0x20018, zkx::kValueKey, 1.0);
             // Turns the expected "readonly" from 1 to 0 compared with the plain double case.
             d.Put(0x20018, names::kPwlWr, int32_t{2});
         },
         L"EditwithLabel", 0},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp(document);
        const auto choice = ChooseControlItemType(document, c.id);
        if (c.type == nullptr) {
            EXPECT_FALSE(choice.has_value());
            continue;
        }
        // Ends the whole test on failure, because the lines below dereference the choice.
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->type, c.type);
        EXPECT_EQ(choice->valueId, c.id);
        EXPECT_EQ(choice->paramObjId, c.id);
        EXPECT_EQ(choice->displayedProperty, L"value");
        // -1 expects no flag at all, while 0 and 1 both expect one; its value is compared further
        // down.
        EXPECT_EQ(choice->readOnly.has_value(), c.readOnly >= 0);
        if (choice->readOnly) {
            EXPECT_EQ(*choice->readOnly, c.readOnly == 1);
        }
    }
}

TEST_F(ControlItemTypeChoice, SecondDataSetNeedsTheSelection)
{
    document.Put(kDouble, zkx::kValueKey, 1.5);
    document.Put(kDouble, names::kValue2, 2.5);
    // With the selection at 0 there is no choice, although the second value is stored.
    document.Put(zkx::kDataSetSelectionId, zkx::kValueKey, int32_t{0});
    EXPECT_FALSE(ChooseControlItemType(document, kSecondDouble).has_value());

    document.Put(zkx::kDataSetSelectionId, zkx::kValueKey, int32_t{1});
    const auto choice = ChooseControlItemType(document, kSecondDouble);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->type, L"EditwithLabel");
    EXPECT_EQ(choice->valueId, kSecondDouble);
    EXPECT_EQ(choice->paramObjId, kDouble);
    EXPECT_EQ(choice->displayedProperty, L"value_2");

    // The selection is still 1 here, so the refusal comes from this attribute.
    document.Put(kDouble, names::kNoDataSet, true);
    EXPECT_FALSE(ChooseControlItemType(document, kSecondDouble).has_value());
}

// The second value's own kind decides, not the first's.
TEST_F(ControlItemTypeChoice, SecondDataSetIsJudgedByItsOwnValue)
{
    document.Put(kDouble, zkx::kValueKey, 1.5);
    // The first value would give an edit item; int16_t fits no row, so judging by the wrong value
    // would show up here.
    document.Put(kDouble, names::kValue2, int16_t{2});
    document.Put(zkx::kDataSetSelectionId, zkx::kValueKey, int32_t{2});
    EXPECT_FALSE(ChooseControlItemType(document, kSecondDouble).has_value());
}

TEST_F(ControlItemTypeChoice, WrittenBindingReplacesKeysOfAnyKindAndKeepsTheRest)
{
    zk::PropertyMap attributes;
    // "valueid" and "readonly" start with kinds the writer does not use, so merely storing into
    // the existing entries could not pass. "label" is no binding key and has to survive.
    attributes.SetString(L"valueid", L"text");
    attributes.SetDouble(L"readonly", 3.0);
    attributes.SetString(L"label", L"mine");
    panels::ControlItemTypeChoice choice{L"EditwithLabel", kSecondDouble, kDouble, L"value_2", true};
    panels::WriteTypeChoice(choice, attributes);
    EXPECT_TRUE(attributes.HasKind(L"valueid", zk::VariantKind::ULong));
    EXPECT_EQ(attributes.GetULong(L"valueid", 0), kSecondDouble);
    EXPECT_TRUE(attributes.HasKind(L"paramobjid", zk::VariantKind::ULong));
    EXPECT_EQ(attributes.GetULong(L"paramobjid", 0), kDouble);
    EXPECT_EQ(attributes.GetStringStrict(L"displayed property", L""), L"value_2");
    EXPECT_TRUE(attributes.HasKind(L"readonly", zk::VariantKind::Bool));
    EXPECT_TRUE(attributes.GetBool(L"readonly", false));
    EXPECT_EQ(attributes.GetString(L"label", L""), L"mine");

    zk::PropertyMap plain;
    // An unset flag must leave the key out, not write false.
    choice.readOnly.reset();
    panels::WriteTypeChoice(choice, plain);
    EXPECT_FALSE(plain.Contains(L"readonly"));
}

} // namespace
