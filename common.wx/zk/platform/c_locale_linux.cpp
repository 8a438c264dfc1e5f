/*
 * Switches one thread's locale with uselocale and reads separators, numbers and upper case through
 * locale objects. A scope applies a "C" locale object on construction and remembers the locale it
 * found; Restore goes back to that one, and the destructor frees the applied object once the
 * thread has left it. The separator readers ask the thread's current locale, so an active scope
 * changes their answer, while the two number parsers pass a shared "C" object and ignore the
 * scope.
 */
#include "zk/platform/c_locale.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <langinfo.h>
#include <locale.h>

namespace zk {

// The scope owns applied and frees it; saved belongs to whoever set it and is only handed back.
struct CLocaleScope::State {
    locale_t saved = nullptr;
    locale_t applied = nullptr;
};

namespace {

int MaskOf(LocaleCategory category)
{
    return category == LocaleCategory::Numeric ? LC_NUMERIC_MASK : LC_ALL_MASK;
}

locale_t PureCLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

} // namespace

CLocaleScope::CLocaleScope(LocaleCategory category)
    : category_(category), state_(std::make_unique<State>())
{
    Apply();
}

CLocaleScope::~CLocaleScope()
{
    Restore();
    // A scope told not to restore leaves the thread on its locale object,
    // which must then stay alive.
    if (state_->applied != nullptr && uselocale(nullptr) != state_->applied)
        freelocale(state_->applied);
}

void CLocaleScope::Apply()
{
    const locale_t current = uselocale(nullptr);
    // Only the first Apply saves, so a second one can't record the scope's own locale as the one
    // to go back to.
    if (state_->saved == nullptr)
        state_->saved = current;
    if (state_->applied == nullptr) {
        // Switching every category needs nothing of the current locale; one
        // category keeps the others of the thread.
        const locale_t base = category_ == LocaleCategory::All ? nullptr : duplocale(current);
        if (category_ != LocaleCategory::All && base == nullptr)
            return;
        state_->applied = newlocale(MaskOf(category_), "C", base);
        // A successful newlocale takes base over; after a failure it is still ours to free.
        if (state_->applied == nullptr) {
            if (base != nullptr)
                freelocale(base);
            return;
        }
    }
    uselocale(state_->applied);
    active_ = true;
}

void CLocaleScope::Restore()
{
    if (active_ && state_->saved != nullptr) {
        uselocale(state_->saved);
        active_ = false;
    }
}

// Changes the flag alone, not the thread's locale: after false, Restore does nothing until Apply
// or SetActive(true).
bool CLocaleScope::SetActive(bool active)
{
    if (state_->saved == nullptr)
        return false;
    active_ = active;
    return true;
}

namespace {

wchar_t FirstCharacter(const char* text)
{
    if (text == nullptr || *text == '\0')
        return 0;
    if (static_cast<unsigned char>(*text) < 0x80)
        return static_cast<wchar_t>(*text);
    // A separator beyond ASCII comes as several bytes in the locale's encoding; an invalid or
    // cut-off sequence counts as no separator.
    wchar_t first = 0;
    std::mbstate_t state{};
    const size_t length = std::mbrtowc(&first, text, std::strlen(text), &state);
    return length == static_cast<size_t>(-1) || length == static_cast<size_t>(-2) ? 0 : first;
}

} // namespace

// The only readers of the locale's separators: every other text and number
// function of the program asks these two.
wchar_t LocaleDecimalPoint()
{
    return FirstCharacter(nl_langinfo(RADIXCHAR));
}

wchar_t LocaleThousandsSeparator()
{
    return FirstCharacter(nl_langinfo(THOUSEP));
}

char CurrentDecimalPoint()
{
    const wchar_t point = LocaleDecimalPoint();
    return point > 0 && point < 0x80 ? static_cast<char>(point) : 0;
}

double WideToDoubleInCLocale(const wchar_t* text, wchar_t** end)
{
    return wcstod_l(text, end, PureCLocale());
}

double NarrowToDoubleInCLocale(const char* text, char** end)
{
    return strtod_l(text, end, PureCLocale());
}

wchar_t UnicodeUpperCase(wchar_t c)
{
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return static_cast<wchar_t>(unicode ? towupper_l(static_cast<wint_t>(c), unicode)
                                        : std::towupper(static_cast<wint_t>(c)));
}

} // namespace zk
