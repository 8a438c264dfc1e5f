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

// Text with "&", "<", ">", TAB and LF escaped; in attribute values the double
// quote too, so a value never ends its quotes early. EscapeXml hands the
// escaped text to output piece by piece.
enum class XmlEscape { kText, kAttribute };
void AppendXmlEscaped(std::wstring& out, std::wstring_view text, XmlEscape where);

template <typename Output>
void EscapeXml(std::wstring_view text, XmlEscape where, Output&& output)
{
    const bool attribute = where == XmlEscape::kAttribute;
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c > L'>')
            continue;
        std::wstring_view entity;
        switch (c) {
        case L'&': entity = L"&amp;"; break;
        case L'<': entity = L"&lt;"; break;
        case L'>': entity = L"&gt;"; break;
        case L'\t': entity = L"&#09;"; break;
        case L'\n': entity = L"&#10;"; break;
        case L'"':
            if (attribute)
                entity = L"&#34;";
            break;
        default: break;
        }
        if (!entity.empty()) {
            output(text.substr(plain, i - plain));
            output(entity);
            plain = i + 1;
        }
    }
    output(text.substr(plain));
}

} // namespace zk
