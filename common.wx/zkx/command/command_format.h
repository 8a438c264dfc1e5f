#pragma once

// Command texts that windows send the main window ("add2sidebar(65538)"),
// built from a format with one name and one argument.

#include <wx/string.h>

#include <cstdint>

namespace zkx {

// format takes the name as %s and the value as %d: "%s(%d)".
wxString FormatCommandInt(const wxString& format, const wxString& name, std::int32_t value);
// format takes the name and the text as two %s: "%s(%s)".
wxString FormatCommandText(const wxString& format, const wxString& name, const wxString& text);

} // namespace zkx
