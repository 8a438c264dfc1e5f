#pragma once

#include "zk/restext/res_text.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace zkx {

// Every text constructed, static or on demand, in construction order; texts
// are appended and never removed. The list comes into being with the first
// registration, so texts of any unit may register from their static
// initialisers whatever order the units run in. Find and the lookups below
// may run on any thread; Texts, and making texts on demand, belong to the
// GUI thread, the only one that adds texts after start-up.
class ResTextRegistry {
public:
    static std::span<ResText* const> Texts();
    static size_t Count() { return Texts().size(); }
    static ResText& At(size_t position) { return *Texts()[position]; }

    // The first text with exactly this type, domain and key, or none.
    static ResText* Find(std::wstring_view type, std::wstring_view domain, std::wstring_view key);
};

void RegisterResText(ResText& text);

// The current wording of the registered text, else "type|domain|key". The key
// is compared as given: one still holding "&" finds nothing.
std::wstring FindRegisteredText(std::wstring_view type, std::wstring_view domain, std::wstring_view key);

// A layout's "resource:type|domain|key" becomes the wording of that text (or
// "type|domain|key" when none is registered); any other text comes back as it is.
std::wstring ResolveTextReference(std::wstring_view text);

// Texts that only a custom language table declares. They are plain texts
// (type "Text"), created once per domain and key, owned here until exit and
// also in the registry. Both look a text up by its key in constant time.
ResText* FindOnDemandText(std::wstring_view domain, std::wstring_view key);
ResText& GetOrCreateText(std::wstring_view domain, std::wstring_view key, std::wstring_view defaultText);

} // namespace zkx
