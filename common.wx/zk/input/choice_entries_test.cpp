/*
 * Checks how a property map becomes the entries, the selection and the confirmed value of a choice
 * popup, and the text shown for a value. Each case fills a new PropertyMap, hands it to
 * MakeChoiceEntries or ChoiceShownText and compares the outcome, so no case depends on another.
 * The last test calls the start key search directly, without properties.
 */
#include "zk/input/choice_entries.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Taken from the table's own constant, so the test strings stay valid if the separator changes.
const std::wstring kSep(1, zk::ValueTable::kItemSeparator);

TEST(ChoiceEntries, EntriesAndSelectionFromTheProperties)
{
    const struct {
        const char* what;
        std::function<void(zk::PropertyMap&)> fill;
        std::vector<std::wstring> texts;
        int selection;
        bool usesTable;
    } cases[] = {
        {"table within the limits, current value offered at the end",
         [](zk::PropertyMap& p) {
             // Id 2 lies above the limit of 1, so its entry goes and the name Auto with it. Value
             // 2 then returns at the end as a bare "2:", at position 2.
             p.SetString(L"value_table", L"0:Off" + kSep + L"1:On" + kSep + L"2:Auto");
             p.SetLong(L"limit_hi", 1);
             p.SetLong(L"value", 2);
         },
         {L"0: Off", L"1: On", L"2:"}, 2, true},
        {"limits crossed remove nothing",
         [](zk::PropertyMap& p) {
             p.SetString(L"value_table", L"0:Off" + kSep + L"1:On");
             // No id can be at least 5 and at most 1, yet both entries are expected to stay.
             p.SetLong(L"limit_lo", 5);
             p.SetLong(L"limit_hi", 1);
             p.SetLong(L"value", 1);
         },
         {L"0: Off", L"1: On"}, 1, true},
        {"empty table holds only the current value",
         [](zk::PropertyMap& p) {
             p.SetString(L"value_table", L"");
             p.SetLong(L"value", 7);
         },
         {L"7:"}, 0, true},
        {"template",
         [](zk::PropertyMap& p) {
             p.SetString(L"value_table", L"3:Fast");
             // The $ takes the name and the # the id, so "3:Fast" becomes "Fast (3)".
             p.SetString(L"value_table_generate_template", L"$ (#)");
             p.SetLong(L"value", 3);
         },
         {L"Fast (3)"}, 0, true},
        {"list with a start key, case ignored",
         [](zk::PropertyMap& p) {
             p.SetString(L"choice_list", L"Auto,Manual,Off");
             // The key wins over the value: "m" picks Manual at 1, although value 2 would pick
             // Off.
             p.SetString(L"choice_start_key", L"m");
             p.SetLong(L"value", 2);
         },
         {L"Auto", L"Manual", L"Off"}, 1, false},
        {"start key matching nothing keeps the value",
         [](zk::PropertyMap& p) {
             p.SetString(L"choice_list", L"Auto,Manual,Off");
             // A failed search must leave the selection at 2, not turn it into -1.
             p.SetString(L"choice_start_key", L"x");
             p.SetLong(L"value", 2);
         },
         {L"Auto", L"Manual", L"Off"}, 2, false},
        {"start key beyond Latin-1",
         [](zk::PropertyMap& p) {
             p.SetString(L"choice_list", L"Alpha,Ωmega");
             // No value is set, which would select 0, so a selection of 1 shows that the key
             // matched across case.
             p.SetString(L"choice_start_key", L"ω");
         },
         {L"Alpha", L"Ωmega"}, 1, false},
        {"quoted list entries keep their commas",
         [](zk::PropertyMap& p) {
             // The quotes make this two entries instead of three. Value 5 is past both and is kept
             // as it is, not clamped.
             p.SetString(L"choice_list", L"\"a,b\",c");
             p.SetLong(L"value", 5);
         },
         {L"a,b", L"c"}, 5, false},
        {"neither: the value's text",
         [](zk::PropertyMap& p) { p.SetString(L"value", L"12"); },
         {L"12"}, 12, false},
        {"nothing at all", [](zk::PropertyMap&) {}, {L""}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zk::PropertyMap properties;
        c.fill(properties);
        const zk::ChoiceEntries entries = zk::MakeChoiceEntries(properties);
        EXPECT_EQ(entries.texts, c.texts);
        EXPECT_EQ(entries.selection, c.selection);
        EXPECT_EQ(entries.usesValueTable, c.usesTable);
    }
}

TEST(ChoiceEntries, ConfirmedValueIsTheIdOrPositionAndNothingSelectedKeepsTheValue)
{
    zk::PropertyMap table;
    table.SetString(L"value_table", L"10:Ten" + kSep + L"20:Twenty");
    // The value differs from the id at position 0, so the fallback for -1 and for 2, one past the
    // end, can be told from the first entry.
    table.SetLong(L"value", 20);
    const zk::ChoiceEntries fromTable = zk::MakeChoiceEntries(table);
    EXPECT_EQ(fromTable.ValueAt(0), 10);
    EXPECT_EQ(fromTable.ValueAt(1), 20);
    EXPECT_EQ(fromTable.ValueAt(-1), 20);
    EXPECT_EQ(fromTable.ValueAt(2), 20);

    zk::PropertyMap list;
    list.SetString(L"choice_list", L"A,B");
    // 9 is no position in the list, so getting it back can only mean the current value.
    list.SetLong(L"value", 9);
    const zk::ChoiceEntries fromList = zk::MakeChoiceEntries(list);
    EXPECT_EQ(fromList.ValueAt(1), 1);
    EXPECT_EQ(fromList.ValueAt(-1), 9) << "never -1";
}

TEST(ChoiceEntries, ShownTextForTheValue)
{
    const struct {
        const wchar_t* key;
        std::wstring text;
        int32_t value;
        const wchar_t* shown;
    } cases[] = {
        {L"value_table", L"0:Off" + kSep + L"1:On", 1, L"1: On"},
        {L"value_table", L"0:Off", 5, L"5:"},
        {L"choice_list", L"Auto,Manual,Off", 1, L"Manual"},
        {L"choice_list", L"Auto,Manual,Off", 3, L""},
        {L"choice_list", L"Auto,Manual,Off", -1, L""},
    };
    for (const auto& c : cases) {
        zk::PropertyMap properties;
        properties.SetString(c.key, c.text);
        properties.SetLong(L"value", c.value);
        EXPECT_EQ(zk::ChoiceShownText(properties), c.shown) << c.value;
    }
}

TEST(ChoiceEntries, StartingEntryIgnoresCase)
{
    // Two entries begin with "m" when case is ignored; the expected 1 pins the earlier one.
    const std::vector<std::wstring> texts = {L"Auto", L"Manual", L"manual 2", L"Off"};
    EXPECT_EQ(zk::FindEntryStartingWith(texts, L"m"), 1);
    EXPECT_EQ(zk::FindEntryStartingWith(texts, L"M"), 1);
    EXPECT_EQ(zk::FindEntryStartingWith(texts, L"o"), 3);
    EXPECT_EQ(zk::FindEntryStartingWith(texts, L"x"), -1);
}

} // namespace
