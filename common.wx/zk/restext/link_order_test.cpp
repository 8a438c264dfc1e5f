// Built twice, with the two units of texts in either link order. The program
// names no catalogue text, so whatever it finds of the catalogue came with the
// library alone.
#include "zk/restext/res_text_registry.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace zkx {
namespace {

// Walks the registry from front to back and keeps duplicates, so comparing the result checks the
// number of keys and their registration order as well as their names.
std::vector<std::wstring> KeysOfDomain(std::wstring_view domain)
{
    std::vector<std::wstring> keys;
    for (const ResText* text : ResTextRegistry::Texts()) {
        if (text->GetDomain() == domain)
            keys.push_back(text->GetKey());
    }
    return keys;
}

TEST(TextLinkOrder, EveryUnitRegistersAllItsTextsInDeclarationOrder)
{
    using Keys = std::vector<std::wstring>;
    EXPECT_EQ(KeysOfDomain(L"LinkOrderA"), (Keys{L"first", L"second", L"third"}));
    EXPECT_EQ(KeysOfDomain(L"LinkOrderB"), (Keys{L"first", L"second", L"third"}));
    EXPECT_EQ(FindRegisteredText(L"Menu", L"LinkOrderA", L"second"), L"A2");
    // The key was stored as "first", without the mnemonic, while the wording keeps its "&".
    EXPECT_EQ(FindRegisteredText(L"Button", L"LinkOrderB", L"first"), L"&first");
    EXPECT_EQ(FindRegisteredText(L"Setup", L"LinkOrderB", L"third"), L"B3");
}

TEST(TextLinkOrder, TheWholeCatalogueComesWithTheLibrary)
{
    using TypeAndDomain = std::pair<std::wstring, std::wstring>;
    // Sums keep the contributions of separate sources apart: of the 32 plain Application texts, 7
    // are declared in library_texts.h and 14 in message_texts.h. Adding or removing a catalogue
    // text means changing its number here.
    const std::map<TypeAndDomain, size_t> expected = {
        {{L"Text", L"LanguageSelectDlg"}, 2},
        {{L"Button", L"Application"}, 17},
        {{L"Text", L"Application"}, 7 + 2 + 14 + 9},
        {{L"Menu", L"Application"}, 78 + 124},
        {{L"Error", L"Application"}, 22 + 165 + 3},
        {{L"Text", L"EditCtrl"}, 4},
        {{L"Error", L"ReadLanguageFile"}, 14},
        {{L"Error", L"WriteLanguageFile"}, 2},
        {{L"Text", L"WriteLanguageFile"}, 1},
        {{L"Text", L"Brand"}, 22},
        {{L"Menu", L"ContextMenu"}, 2},
        {{L"Text", L"RemoteControlState"}, 1},
        {{L"Text", L"AccessLevel"}, 6},
        {{L"Setup", L"CustomMessages"}, 15},
        {{L"Text", L"ErrorMessage"}, 1},
        {{L"Text", L"CommandLine"}, 1},
        {{L"Status", L"ConnectionToolTip"}, 4},
        {{L"Text", L"About"}, 6},
        {{L"Text", L"zkXml"}, 1},
        {{L"Error", L"TextValidator"}, 6},
    };
    std::map<TypeAndDomain, size_t> found;
    for (const ResText* text : ResTextRegistry::Texts()) {
        // The two units of this test register texts of their own, which are no part of the
        // catalogue.
        if (!text->GetDomain().starts_with(L"LinkOrder"))
            ++found[{text->GetType(), text->GetDomain()}];
    }
    // Comparing whole maps also fails on a type and domain pair that is not listed, not just on a
    // wrong count.
    EXPECT_EQ(found, expected);
}

TEST(TextLinkOrder, NoTextIsRegisteredTwice)
{
    std::set<std::tuple<std::wstring, std::wstring, std::wstring>> seen;
    for (const ResText* text : ResTextRegistry::Texts()) {
        // A second text with the same triple could not be reached by lookup, since Find returns
        // the first match.
        EXPECT_TRUE(seen.emplace(text->GetType(), text->GetDomain(), text->GetKey()).second)
            << text->GetType() << "|" << text->GetDomain() << "|" << text->GetKey();
    }
}

} // namespace

} // namespace zkx
