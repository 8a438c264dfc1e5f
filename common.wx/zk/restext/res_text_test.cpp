/*
 * Pins down how a text object gets its type, key and default text from its constructor, how a
 * translation takes precedence over the default, and how placeholders are filled. The substitution
 * rules are tested on FillPlaceholders directly; the FormatN methods are then checked for how many
 * arguments they fill. The text objects are static and shared, so a test that sets a translation
 * clears it again before it ends.
 */
#include "zk/restext/res_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace zkx {
namespace {

// Texts register by address and stay registered, so test texts are static
// like the program's own; their domains keep them apart from the catalogue.
ResTextButton yesToAll(L"TestResText", L"&Yes to All");
// Each ampersand is dropped from the key, a doubled one too, so "&a&&b&" is stored as "ab". The
// default text keeps them all.
ResText manyMnemonics(L"TestResText", L"&a&&b&", L"&a&&b&");
ResTextMenu menu(L"TestResText", L"menu", L"&Open\tCTRL+O");
ResTextStatus status(L"TestResText", L"status", L"Online");
ResTextError error(L"TestResText", L"error", L"E10102 File '$1' not found!");
ResTextSetup setup(L"TestResText", L"setup", L"english");
ResText translatable(L"TestResText", L"translatable", L"Value $1");

TEST(ResText, ConstructionStoresKeyWithoutMnemonicsAndTheTypeOfItsClass)
{
    struct Case {
        const ResText& text;
        std::wstring type, key, defaultText;
    };
    // The first text is built from one string that serves as both key and default text; the others
    // name their key separately.
    const Case cases[] = {
        {yesToAll, L"Button", L"Yes to All", L"&Yes to All"},
        {manyMnemonics, L"Text", L"ab", L"&a&&b&"},
        {menu, L"Menu", L"menu", L"&Open\tCTRL+O"},
        {status, L"Status", L"status", L"Online"},
        {error, L"Error", L"error", L"E10102 File '$1' not found!"},
        {setup, L"Setup", L"setup", L"english"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text.GetType(), c.type) << c.key;
        EXPECT_EQ(c.text.GetDomain(), L"TestResText") << c.key;
        EXPECT_EQ(c.text.GetKey(), c.key);
        EXPECT_EQ(c.text.GetDefaultText(), c.defaultText) << c.key;
        EXPECT_TRUE(c.text.GetTranslation().empty()) << c.key;
    }
}

TEST(ResText, WordingIsTheTranslationWhenThereIsOne)
{
    EXPECT_EQ(translatable.GetText(), translatable.GetDefaultText());
    EXPECT_EQ(translatable.Format1(L"7"), L"Value 7");

    translatable.SetTranslation(L"Wert $1");
    EXPECT_EQ(translatable.GetText(), L"Wert $1");
    EXPECT_EQ(translatable.Format1(L"7"), L"Wert 7");
    EXPECT_EQ(translatable.GetDefaultText(), L"Value $1") << "formatting leaves the text alone";

    // Clearing falls back to the default text and also restores the shared object for the other
    // tests.
    translatable.ClearTranslation();
    EXPECT_EQ(translatable.GetText(), L"Value $1");
}

TEST(ResText, FillPlaceholdersReplacesEachPlaceholderOfTheOriginalTextOnce)
{
    struct Case {
        const char* name;
        std::wstring text;
        std::vector<std::wstring_view> args;
        std::wstring expected;
    };
    // A placeholder is a dollar sign and one digit from 1 to 4, so "$12" is "$1" followed by a
    // plain 2. In "$$1" the first sign has no digit behind it and stays, then "$1" is filled,
    // giving "$A". Inserted text is not scanned again: "A$" followed by "1" stays "A$1".
    const Case cases[] = {
        {"every occurrence", L"$1 and $1", {L"A"}, L"A and A"},
        {"no placeholders", L"plain text", {L"A", L"B"}, L"plain text"},
        {"by number, not position", L"E109 Unknown error $2 at serial port '$1'!", {L"COM3", L"17"},
         L"E109 Unknown error 17 at serial port 'COM3'!"},
        {"digit after placeholder", L"$12", {L"A"}, L"A2"},
        {"above the argument count", L"$1 $2 $3", {L"A", L"B"}, L"A B $3"},
        {"missing argument", L"$1 $2", {L"A"}, L"A $2"},
        {"all four", L"$4$3$2$1", {L"1", L"2", L"3", L"4"}, L"4321"},
        {"$ at the end", L"cost $", {L"A"}, L"cost $"},
        {"$ before non-digit", L"$a $0 $5 $$1", {L"A"}, L"$a $0 $5 $A"},
        {"empty argument", L"[$1]", {L""}, L"[]"},
        {"argument brings in $2", L"File '$1': $2", {L"a$2b", L"X"}, L"File 'a$2b': X"},
        {"argument brings in $1", L"$1 $1", {L"$1"}, L"$1 $1"},
        {"argument ends in $", L"$1$2", {L"A$", L"1"}, L"A$1"},
        {"empty text", L"", {L"A"}, L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FillPlaceholders(c.text, c.args), c.expected) << c.name;
    }
}

TEST(ResText, FormatNFillsTheFirstNPlaceholders)
{
    ResText& text = translatable;
    text.SetTranslation(L"$1|$2|$3|$4");
    EXPECT_EQ(text.Format1(L"a"), L"a|$2|$3|$4");
    EXPECT_EQ(text.Format2(L"a", L"b"), L"a|b|$3|$4");
    EXPECT_EQ(text.Format3(L"a", L"b", L"c"), L"a|b|c|$4");
    EXPECT_EQ(text.Format4(L"a", L"b", L"c", L"d"), L"a|b|c|d");
    // Replacing one number after the other would fail here: "$1" would become "$2", and the second
    // pass would turn both into "$1".
    EXPECT_EQ(text.Format2(L"$2", L"$1"), L"$2|$1|$3|$4");
    // Left in place, the translation would break the test that expects the default text first, if
    // the tests run in another order.
    text.ClearTranslation();
}

} // namespace

} // namespace zkx
