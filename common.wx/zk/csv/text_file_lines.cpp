#include "zk/csv/text_file_lines.h"

#include "zk/text_encoding/text_file_encoding.h"
#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"
#include "zk/text_encoding/windows_1252.h"

#include <utility>

namespace zkx {
namespace {

constexpr std::string_view kUtf16BeMark{"\xFE\xFF", 2};

bool IsLineEnd(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

// The locale's multibyte text appended to out (when given); false at an
// invalid sequence. A NUL byte is a NUL character.
bool AppendLocaleText(std::string_view bytes, std::mbstate_t& state, std::wstring* out)
{
    size_t i = 0;
    while (i < bytes.size()) {
        wchar_t c = 0;
        const size_t used = std::mbrtowc(&c, bytes.data() + i, bytes.size() - i, &state);
        if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2))
            return false;
        if (out != nullptr)
            *out += c;
        i += used == 0 ? 1 : used;
    }
    return true;
}

} // namespace

bool TextFileLines::Load(std::string bytes, TextConversion conversion)
{
    Clear();
    if (conversion == TextConversion::kSystem) {
        // Checked whole first, so a file that does not convert fails to open
        // rather than halfway through.
        std::mbstate_t state{};
        if (!AppendLocaleText(bytes, state, nullptr))
            return false;
        encoding_ = Encoding::kSystem;
    } else if (bytes.starts_with(kUtf16BeMark)) {
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            std::swap(bytes[i], bytes[i + 1]);
        encoding_ = Encoding::kUtf16Le;
        at_ = kUtf16BeMark.size();
    } else {
        size_t bomSize = 0;
        switch (zk::DetectTextFileEncoding(bytes, bomSize)) {
        case zk::TextFileEncoding::kUtf16Le:
            encoding_ = Encoding::kUtf16Le;
            break;
        case zk::TextFileEncoding::kUtf8:
            encoding_ = Encoding::kUtf8;
            break;
        case zk::TextFileEncoding::kWindows1252:
            encoding_ = Encoding::kWindows1252;
            break;
        }
        at_ = bomSize;
    }
    bytes_ = std::move(bytes);
    return true;
}

void TextFileLines::Clear()
{
    std::string().swap(bytes_);
    at_ = 0;
    state_ = {};
}

bool TextFileLines::Next(std::wstring& line)
{
    line.clear();
    if (AtEnd())
        return false;
    return encoding_ == Encoding::kUtf16Le ? NextUtf16(line) : NextBytes(line);
}

bool TextFileLines::NextUtf16(std::wstring& line)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(bytes_.data());
    const auto unitAt = [bytes](size_t at) { return static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8)); };
    size_t end = at_;
    while (end + 1 < bytes_.size() && !IsLineEnd(unitAt(end)))
        end += 2;
    // An odd last byte belongs to the last line and decodes as U+FFFD.
    const bool ended = end + 1 < bytes_.size();
    const std::string_view text = std::string_view(bytes_).substr(at_, ended ? end - at_ : std::string::npos);
    line.resize(text.size() / 2 + 1);
    line.resize(zk::DecodeUtf16LeInto(text, line.data()));
    at_ = bytes_.size();
    if (ended) {
        at_ = end + 2;
        if (unitAt(end) == u'\r' && at_ + 1 < bytes_.size() && unitAt(at_) == u'\n')
            at_ += 2;
    }
    return true;
}

bool TextFileLines::NextBytes(std::wstring& line)
{
    size_t end = at_;
    while (end < bytes_.size() && !IsLineEnd(static_cast<unsigned char>(bytes_[end])))
        ++end;
    const std::string_view text = std::string_view(bytes_).substr(at_, end - at_);
    switch (encoding_) {
    case Encoding::kUtf8:
        line.resize(text.size());
        line.resize(zk::DecodeUtf8Into(text, line.data(), true));
        break;
    case Encoding::kWindows1252:
        line.resize(text.size());
        zk::DecodeWindows1252Into(text, line.data());
        break;
    case Encoding::kSystem:
    case Encoding::kUtf16Le:
        AppendLocaleText(text, state_, &line);
        break;
    }
    at_ = end;
    if (end < bytes_.size()) {
        at_ = end + 1;
        if (bytes_[end] == '\r' && at_ < bytes_.size() && bytes_[at_] == '\n')
            ++at_;
    }
    return true;
}

} // namespace zkx
