#include "zk/restext/res_text_registry.h"

#include "zk/restext/text_catalogues.h"

#include <deque>
#include <vector>

namespace zkx {
namespace {

// Created by the first registration, whichever unit's static initialiser that
// is; destroyed after every static text, since those registered later.
std::vector<ResText*>& Registered()
{
    static std::vector<ResText*> texts;
    return texts;
}

// A deque keeps each text where it was built, as the registry's pointers need.
std::deque<ResText>& OnDemandTexts()
{
    static std::deque<ResText> texts;
    return texts;
}

} // namespace

std::span<ResText* const> ResTextRegistry::Texts()
{
    // The catalogues sit in a static library: calling into each keeps the
    // linker from dropping one whose texts no code names.
    LinkTextCatalogues();
    return Registered();
}

ResText* ResTextRegistry::Find(std::wstring_view type, std::wstring_view domain, std::wstring_view key)
{
    for (ResText* text : Texts()) {
        if (text->GetKey() == key && text->GetDomain() == domain && text->GetType() == type)
            return text;
    }
    return nullptr;
}

void RegisterResText(ResText& text)
{
    Registered().push_back(&text);
}

std::wstring FindRegisteredText(std::wstring_view type, std::wstring_view domain, std::wstring_view key)
{
    if (const ResText* text = ResTextRegistry::Find(type, domain, key))
        return text->GetText();
    std::wstring joined(type);
    joined.append(L"|").append(domain).append(L"|").append(key);
    return joined;
}

std::wstring ResolveTextReference(std::wstring_view text)
{
    const size_t colon = text.find(L':');
    if (colon == std::wstring_view::npos || text.substr(0, colon) != L"resource")
        return std::wstring(text);
    const std::wstring_view reference = text.substr(colon + 1);
    if (reference.empty())
        return std::wstring(text);

    const size_t firstBar = reference.find(L'|');
    const size_t lastBar = reference.rfind(L'|');
    const std::wstring_view type = reference.substr(0, firstBar);
    const std::wstring_view key = lastBar == std::wstring_view::npos ? reference : reference.substr(lastBar + 1);
    const std::wstring_view domain =
        firstBar == lastBar ? std::wstring_view() : reference.substr(firstBar + 1, lastBar - firstBar - 1);
    return FindRegisteredText(type, domain, key);
}

ResText* FindOnDemandText(std::wstring_view domain, std::wstring_view key)
{
    for (ResText& text : OnDemandTexts()) {
        if (text.GetKey() == key && text.GetDomain() == domain)
            return &text;
    }
    return nullptr;
}

ResText& GetOrCreateText(std::wstring_view domain, std::wstring_view key, std::wstring_view defaultText)
{
    if (ResText* text = FindOnDemandText(domain, key))
        return *text;
    return OnDemandTexts().emplace_back(domain, key, defaultText);
}

} // namespace zkx
