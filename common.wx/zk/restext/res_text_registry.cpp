#include "zk/restext/res_text_registry.h"

#include "zk/restext/text_catalogues.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace zkx {
namespace {

// Texts by key, each key's texts in registration order; domain and type are
// compared on the few texts that share a key, so a table of any size loads
// in time proportional to its rows. Keys are viewed in place: a text never
// moves and never changes its key.
class TextIndex {
public:
    void Add(ResText& text)
    {
        SameKey& texts = byKey_[text.GetKey()];
        if (texts.first == nullptr)
            texts.first = &text;
        else
            texts.more.push_back(&text);
    }

    template <typename Match>
    ResText* Find(std::wstring_view key, Match match) const
    {
        const auto found = byKey_.find(key);
        if (found == byKey_.end())
            return nullptr;
        const SameKey& texts = found->second;
        if (match(*texts.first))
            return texts.first;
        for (ResText* text : texts.more) {
            if (match(*text))
                return text;
        }
        return nullptr;
    }

private:
    // Most keys have one text, which takes no allocation of its own.
    struct SameKey {
        ResText* first = nullptr;
        std::vector<ResText*> more;
    };
    std::unordered_map<std::wstring_view, SameKey> byKey_;
};

// Static texts register from the static initialisers of any unit in any
// order, so the registry comes into being with the first of them; it is
// destroyed after every static text, since those registered later.
struct Registry {
    std::shared_mutex guard;
    std::vector<ResText*> texts;
    TextIndex index;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// Texts made for custom tables; a deque keeps each where it was built, as
// the registry's pointers need.
struct OnDemand {
    std::mutex guard;
    std::deque<ResText> texts;
    TextIndex index;
};

OnDemand& OnDemandTexts()
{
    static OnDemand onDemand;
    return onDemand;
}

} // namespace

std::span<ResText* const> ResTextRegistry::Texts()
{
    // The catalogues sit in a static library: calling into each keeps the
    // linker from dropping one whose texts no code names.
    LinkTextCatalogues();
    return TheRegistry().texts;
}

ResText* ResTextRegistry::Find(std::wstring_view type, std::wstring_view domain, std::wstring_view key)
{
    LinkTextCatalogues();
    Registry& registry = TheRegistry();
    const std::shared_lock lock(registry.guard);
    return registry.index.Find(key, [&](const ResText& text) {
        return text.GetDomain() == domain && text.GetType() == type;
    });
}

void RegisterResText(ResText& text)
{
    Registry& registry = TheRegistry();
    const std::unique_lock lock(registry.guard);
    registry.texts.push_back(&text);
    // The index holds texts by key and domain only: a text is still being
    // constructed here, so its type is not known yet.
    registry.index.Add(text);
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
    OnDemand& onDemand = OnDemandTexts();
    const std::lock_guard lock(onDemand.guard);
    return onDemand.index.Find(key, [&](const ResText& text) { return text.GetDomain() == domain; });
}

ResText& GetOrCreateText(std::wstring_view domain, std::wstring_view key, std::wstring_view defaultText)
{
    OnDemand& onDemand = OnDemandTexts();
    const std::lock_guard lock(onDemand.guard);
    const auto sameDomain = [&](const ResText& text) { return text.GetDomain() == domain; };
    if (ResText* text = onDemand.index.Find(key, sameDomain))
        return *text;
    ResText& created = onDemand.texts.emplace_back(domain, key, defaultText);
    onDemand.index.Add(created);
    return created;
}

} // namespace zkx
