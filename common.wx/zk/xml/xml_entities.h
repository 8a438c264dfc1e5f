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

// XML 1.0 holds no C0 control character but TAB, LF and CR, not even as a
// character reference, so a plain XML file carries each of the others as its
// Unicode control picture (U+2400 + code): value tables, for one, join their
// items with U+001F. RestoreControlPictures turns the pictures back when a
// plain file is read; the pictures of TAB, LF and CR, never written for
// them, and of NUL, which ends a text, stay as they are.
void PictureXmlForbiddenControls(std::wstring& text);
void RestoreControlPictures(wchar_t* text, size_t size);

inline constexpr wchar_t kXmlControlPictures = 0x2400;
inline constexpr wchar_t kXmlFirstNonControl = 0x20;

// One character as PictureXmlForbiddenControls leaves it.
inline wchar_t PictureXmlForbiddenControl(wchar_t c)
{
    const bool forbidden = c < kXmlFirstNonControl && c != L'\t' && c != L'\n' && c != L'\r';
    return forbidden ? static_cast<wchar_t>(kXmlControlPictures + c) : c;
}

} // namespace zk
