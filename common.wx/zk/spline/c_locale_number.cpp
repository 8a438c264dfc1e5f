#include "zk/spline/c_locale_number.h"

#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <locale.h>

namespace zk {
namespace {

// Created once and never freed: the "C" locale object is shared by every
// thread, and the *_l functions only read it.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

} // namespace

double ReadCLocaleDouble(const char* text, char** end)
{
    return strtod_l(text, end, CLocale());
}

double ReadCLocaleDouble(const wchar_t* text, wchar_t** end)
{
    return wcstod_l(text, end, CLocale());
}

} // namespace zk
