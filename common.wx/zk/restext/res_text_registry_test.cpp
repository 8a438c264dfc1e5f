/*
 * Checks the registry from outside: static texts register themselves, lookups match exactly,
 * layout references are split at their bars, and on-demand texts are made once. The tests share
 * the static objects below and one registry that only grows, so a test that changes a wording has
 * to restore it, and counts are compared with a value taken beforehand.
 */
#include "zk/restext/res_text_registry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zkx {
namespace {

ResText plain(L"TestRegistry", L"Test", L"plain wording");
ResTextButton button(L"TestRegistry", L"&Apply");
// A bar inside the domain tests how a reference with three bars is split.
ResText barredDomain(L"Test|Registry", L"Key", L"domain holds a bar");
// Fits a reference without bars, where the whole reference serves as both type and key and the
// domain is empty.
ResText typeAsKey(L"", L"Text", L"key equals type, no domain");
// Tells a text that was found but has no wording from one that was not found.
ResText emptyDefault(L"TestRegistry", L"empty", L"");

bool IsRegistered(const ResText& text)
{
    const auto texts = ResTextRegistry::Texts();
    // Compares addresses, not wording, and a count of exactly one rejects both a missing and a
    // doubled registration.
    return std::count(texts.begin(), texts.end(), &text) == 1;
}

TEST(ResTextRegistry, StaticTextsAreRegisteredOnce)
{
    const ResText* const texts[] = {&plain, &button, &barredDomain, &typeAsKey, &emptyDefault};
    for (const ResText* text : texts)
        EXPECT_TRUE(IsRegistered(*text)) << text->GetKey();
    EXPECT_EQ(&ResTextRegistry::At(0), ResTextRegistry::Texts()[0]);
}

TEST(ResTextRegistry, FindRegisteredTextMatchesTypeDomainAndKeyExactly)
{
    struct Case {
        std::wstring type, domain, key, expected;
    };
    // A miss shows as the joined "type|domain|key", so most rows expect their own input back. The
    // row with the key "empty" finds its text and expects an empty wording instead of the joined
    // form.
    const Case cases[] = {
        {L"Text", L"TestRegistry", L"Test", L"plain wording"},
        {L"Button", L"TestRegistry", L"Apply", L"&Apply"},
        {L"Text", L"TestRegistry", L"empty", L""},
        {L"Text", L"TestRegistry", L"Apply", L"Text|TestRegistry|Apply"},
        {L"Button", L"TestRegistry", L"&Apply", L"Button|TestRegistry|&Apply"},
        {L"text", L"TestRegistry", L"Test", L"text|TestRegistry|Test"},
        {L"Text", L"testregistry", L"Test", L"Text|testregistry|Test"},
        {L"Text", L"TestRegistry", L"test", L"Text|TestRegistry|test"},
        {L"Text", L"TestRegistry", L"Tes", L"Text|TestRegistry|Tes"},
        {L"", L"", L"", L"||"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindRegisteredText(c.type, c.domain, c.key), c.expected) << c.type << "|" << c.domain << "|" << c.key;
    // Equal wording could come from another text, so this checks that the very object is returned.
    EXPECT_EQ(ResTextRegistry::Find(L"Button", L"TestRegistry", L"Apply"), &button);
}

TEST(ResTextRegistry, ResolveTextReferenceLooksUpTypeDomainAndKey)
{
    struct Case {
        const char* name;
        std::wstring reference, expected;
    };
    // The type ends at the first bar and the key starts after the last. In
    // "Text|Test|Registry|Key" those bars are at 4 and 18, so the domain is the 13 characters from
    // 5 on, "Test|Registry". With a single bar both positions are the same and the domain is
    // empty, hence "Text||Test".
    const Case cases[] = {
        {"valid", L"resource:Text|TestRegistry|Test", L"plain wording"},
        {"button", L"resource:Button|TestRegistry|Apply", L"&Apply"},
        {"unknown key", L"resource:Text|TestRegistry|Nothing", L"Text|TestRegistry|Nothing"},
        {"key with mnemonic", L"resource:Button|TestRegistry|&Apply", L"Button|TestRegistry|&Apply"},
        {"three bars: domain keeps the middle one", L"resource:Text|Test|Registry|Key", L"domain holds a bar"},
        {"no bar: type and key alike", L"resource:Text", L"key equals type, no domain"},
        {"one bar: empty domain", L"resource:Text|Test", L"Text||Test"},
        {"colon in the key", L"resource:Text|TestRegistry|a:b", L"Text|TestRegistry|a:b"},
        {"capital word", L"Resource:Text|TestRegistry|Test", L"Resource:Text|TestRegistry|Test"},
        {"nothing after the colon", L"resource:", L"resource:"},
        {"no colon", L"resource", L"resource"},
        {"other word", L"res:Text|TestRegistry|Test", L"res:Text|TestRegistry|Test"},
        {"blank before the word", L" resource:Text|TestRegistry|Test", L" resource:Text|TestRegistry|Test"},
        {"plain label", L"Speed: 50 Hz", L"Speed: 50 Hz"},
        {"empty", L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveTextReference(c.reference), c.expected) << c.name;
}

TEST(ResTextRegistry, LookupsGiveTheCurrentTranslation)
{
    plain.SetTranslation(L"Wortlaut");
    EXPECT_EQ(FindRegisteredText(L"Text", L"TestRegistry", L"Test"), L"Wortlaut");
    EXPECT_EQ(ResolveTextReference(L"resource:Text|TestRegistry|Test"), L"Wortlaut");
    // Other tests expect "plain wording" from this object, so the translation must not stay
    // behind.
    plain.ClearTranslation();
    EXPECT_EQ(ResolveTextReference(L"resource:Text|TestRegistry|Test"), L"plain wording");
}

TEST(ResTextRegistry, GetOrCreateTextCreatesOnePlainTextPerDomainAndKey)
{
    // Holds only while nothing in this process has created the row, since on-demand texts live
    // until exit.
    EXPECT_EQ(FindOnDemandText(L"TestOnDemand", L"row"), nullptr);
    // On-demand texts have an index of their own, which static texts never enter.
    EXPECT_EQ(FindOnDemandText(L"TestRegistry", L"Test"), nullptr) << "static texts are not on demand";

    const size_t before = ResTextRegistry::Count();
    ResText& created = GetOrCreateText(L"TestOnDemand", L"row", L"custom wording");
    created.SetTranslation(L"custom wording");
    // The ResText constructor registers the new object, so it is in the registry as well as in the
    // on-demand index.
    EXPECT_EQ(ResTextRegistry::Count(), before + 1);
    EXPECT_EQ(created.GetType(), L"Text");
    EXPECT_TRUE(IsRegistered(created));
    EXPECT_EQ(FindRegisteredText(L"Text", L"TestOnDemand", L"row"), L"custom wording");

    // The default counts only on creation; for a known domain and key the existing text comes back
    // and this one is ignored.
    ResText& again = GetOrCreateText(L"TestOnDemand", L"row", L"other default");
    EXPECT_EQ(&again, &created);
    EXPECT_EQ(again.GetDefaultText(), L"custom wording");
    EXPECT_EQ(ResTextRegistry::Count(), before + 1);
    EXPECT_EQ(FindOnDemandText(L"TestOnDemand", L"row"), &created);

    ResText& sibling = GetOrCreateText(L"TestOnDemand", L"other row", L"");
    EXPECT_NE(&sibling, &created);
    // Appending to a deque does not move its elements, which the pointers in the registry and the
    // index rely on.
    EXPECT_EQ(&GetOrCreateText(L"TestOnDemand", L"row", L""), &created) << "earlier texts stay where they are";
    // Two texts were created, "row" and "other row"; the repeated calls for "row" added none.
    EXPECT_EQ(ResTextRegistry::Count(), before + 2);
}

} // namespace

} // namespace zkx
