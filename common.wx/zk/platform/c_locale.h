#pragma once

#include <memory>

namespace zk {

// The C runtime's locale categories a scope can switch.
enum class LocaleCategory : int { All = 0, Numeric = 4 };

// Switches the calling thread's locale category to "C" for the lifetime of
// the scope, so numbers in files read and print with a point whatever the
// user's locale. Other threads keep their locale: device threads format
// numbers while the GUI thread saves files.
class CLocaleScope {
public:
    explicit CLocaleScope(LocaleCategory category);
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

    void Apply();
    void Restore();
    // Whether leaving the scope restores the locale; false (and no change)
    // when there is nothing saved to restore.
    bool SetActive(bool active);

private:
    struct State;
    LocaleCategory category_;
    std::unique_ptr<State> state_;
    bool active_ = false;
};

// The first character of the calling thread's decimal point and thousands
// separator, or 0 when its locale has none. Every locale-aware number text
// of the program takes its separators from these two.
wchar_t LocaleDecimalPoint();
wchar_t LocaleThousandsSeparator();

// The decimal point when it is an ASCII character, else 0.
char CurrentDecimalPoint();

// The C library's wide text to double conversion in the "C" locale,
// independent of the thread's locale.
double WideToDoubleInCLocale(const wchar_t* text, wchar_t** end);
double NarrowToDoubleInCLocale(const char* text, char** end);

// The upper case of a character by the Unicode tables, beyond Latin-1 too,
// whatever the thread's locale; by the thread's locale where the system
// has no Unicode locale.
wchar_t UnicodeUpperCase(wchar_t c);

} // namespace zk
