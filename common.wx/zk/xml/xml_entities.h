#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zk {

// Decodes "&amp;", "&lt;", "&gt;" (any letter case) and numeric character
// references in text[0, size) in place and answers the decoded length, or
// false for an unknown entity, a malformed reference, or a reference to 0, a
// surrogate or beyond U+10FFFF; badOffset then receives the offset of the
// "&" that starts the bad entity.
bool DecodeXmlEntities(wchar_t* text, size_t& size, size_t* badOffset = nullptr);

// Appends text with "&", "<", ">", TAB and LF escaped; in attribute values the
// double quote too, so a value never ends its quotes early.
enum class XmlEscape { kText, kAttribute };
void AppendXmlEscaped(std::wstring& out, std::wstring_view text, XmlEscape where);

} // namespace zk
