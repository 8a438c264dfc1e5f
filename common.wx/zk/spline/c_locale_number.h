#pragma once

namespace zk {

// Number texts in formulas and point lists use "." whatever the user's locale,
// so they are read through the "C" locale object instead of the process
// locale. Same contract as strtod / wcstod: *end is the text when no number
// stands there.
double ReadCLocaleDouble(const char* text, char** end);
double ReadCLocaleDouble(const wchar_t* text, wchar_t** end);

} // namespace zk
