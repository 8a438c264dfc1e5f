/*
 * Fills command formats through wxString::Format, so the placeholders must match the arguments in
 * type and order, name first.
 */
#include "zkx/command/command_format.h"

namespace zkx {

wxString FormatCommandInt(const wxString& format, const wxString& name, std::int32_t value)
{
    return wxString::Format(format, name, static_cast<int>(value));
}

wxString FormatCommandText(const wxString& format, const wxString& name, const wxString& text)
{
    return wxString::Format(format, name, text);
}

} // namespace zkx
