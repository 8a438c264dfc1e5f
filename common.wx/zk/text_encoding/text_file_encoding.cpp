/*
 * Chooses between UTF-16LE, UTF-8 and Windows-1252 for the bytes of a text file and decodes them
 * to wide characters. DetectTextFileEncoding only names the encoding, while DecodeTextFileInto
 * decodes as UTF-8 first and turns to another encoding if the result speaks against it. Both must
 * keep to the same rules. The caller sizes the output with DecodedTextFileCapacity, as
 * DecodeTextFile does.
 */
#include "zk/text_encoding/text_file_encoding.h"

#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"
#include "zk/text_encoding/windows_1252.h"

namespace zk {
namespace {

// NUL bytes in at least a quarter of the odd positions, more there than in
// the even ones and more than one: text of mostly Latin characters stored as
// UTF-16LE.
bool LooksLikeUtf16Le(std::string_view bytes)
{
    size_t zerosOdd = 0;
    size_t zerosEven = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0')
            ++((i % 2 != 0) ? zerosOdd : zerosEven);
    }
    const size_t units = bytes.size() / 2;
    // "<a>" as UTF-16LE has 3 units and 3 odd NULs, so 12 >= 3 holds. A text of 1000 bytes has 500
    // units and needs 125.
    return zerosOdd > zerosEven && zerosOdd >= 2 && zerosOdd * 4 >= units;
}

} // namespace

TextFileEncoding DetectTextFileEncoding(std::string_view bytes, size_t& bomSize)
{
    bomSize = 0;
    if (bytes.starts_with(kUtf16LeMark)) {
        bomSize = kUtf16LeMark.size();
        return TextFileEncoding::kUtf16Le;
    }
    if (bytes.starts_with(kUtf8Mark)) {
        bomSize = kUtf8Mark.size();
        return TextFileEncoding::kUtf8;
    }
    // This has to come before the UTF-8 test, because NUL and ASCII bytes are valid UTF-8 and
    // would win there.
    if (LooksLikeUtf16Le(bytes))
        return TextFileEncoding::kUtf16Le;
    return IsValidUtf8(bytes) || HoldsMultibyteUtf8(bytes) ? TextFileEncoding::kUtf8 : TextFileEncoding::kWindows1252;
}

std::wstring DecodeTextFile(std::string_view bytes)
{
    std::wstring text(DecodedTextFileCapacity(bytes), L'\0');
    text.resize(DecodeTextFileInto(bytes, text.data()));
    return text;
}

size_t DecodedTextFileCapacity(std::string_view bytes)
{
    // One place is for a trailing odd byte, which becomes U+FFFD, and one for the closing NUL:
    // three bytes after the mark need 1 + 2 = 3.
    if (bytes.starts_with(kUtf16LeMark))
        return (bytes.size() - kUtf16LeMark.size()) / 2 + 2;
    return bytes.size() + 1;
}

size_t DecodeTextFileInto(std::string_view bytes, wchar_t* out, bool* sawNul, size_t* firstMalformed,
                          bool statedUtf8)
{
    size_t size = 0;
    size_t malformed = kNoMalformedByte;
    if (bytes.starts_with(kUtf16LeMark)) {
        size = DecodeUtf16LeInto(bytes.substr(kUtf16LeMark.size()), out, sawNul);
    } else {
        const size_t bomSize = bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
        size_t nuls = 0;
        size = DecodeUtf8Into(bytes.substr(bomSize), out, true, &nuls, &malformed);
        // The decoder counts from behind the mark, the caller from the start of the file. The
        // value for "none" must not be shifted.
        if (malformed != kNoMalformedByte)
            malformed += bomSize;
        if (sawNul != nullptr)
            *sawNul = nuls != 0;
        // Clean UTF-8 without a NUL cannot be UTF-16LE; the rest without a
        // mark is looked at again.
        if (bomSize == 0 && !statedUtf8 && (malformed != kNoMalformedByte || nuls != 0)) {
            if (LooksLikeUtf16Le(bytes)) {
                malformed = kNoMalformedByte;
                // Decoding starts again at the beginning of out and overwrites the first attempt,
                // sawNul included.
                size = DecodeUtf16LeInto(bytes, out, sawNul);
            } else if (malformed != kNoMalformedByte && !HoldsMultibyteUtf8(bytes)) {
                malformed = kNoMalformedByte;
                // Each byte gives one character, so the length is the byte count. sawNul stays
                // valid from the UTF-8 pass, as a NUL byte is a NUL character in both.
                DecodeWindows1252Into(bytes, out);
                size = bytes.size();
            }
        }
    }
    if (firstMalformed != nullptr)
        *firstMalformed = malformed;
    out[size] = L'\0';
    return size;
}

} // namespace zk
