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

void TextFileLines::Seek(const Place& place)
{
    at_ = place.at;
    state_ = place.state;
}

bool TextFileLines::Next(std::wstring& line)
{
    line.clear();
    if (AtEnd())
        return false;
    AppendLinePiece(line, std::string::npos);
    return true;
}

bool TextFileLines::AppendLinePiece(std::wstring& text, size_t chars)
{
    return encoding_ == Encoding::kUtf16Le ? AppendUtf16Piece(text, chars) : AppendBytesPiece(text, chars);
}

bool TextFileLines::AppendUtf16Piece(std::wstring& text, size_t units)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(bytes_.data());
    const auto unitAt = [bytes](size_t at) { return static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8)); };
    const size_t limit = units >= (bytes_.size() - at_) / 2 ? bytes_.size() : at_ + 2 * units;
    size_t end = at_;
    while (end + 1 < limit && !IsLineEnd(unitAt(end)))
        end += 2;
    // A piece ends before a line end, the end of the bytes, or a unit that
    // is not the second half of a pair.
    while (end + 1 < bytes_.size() && !IsLineEnd(unitAt(end)) && (unitAt(end) & 0xFC00) == 0xDC00)
        end += 2;
    const bool ended = end + 1 >= bytes_.size() || IsLineEnd(unitAt(end));
    // An odd last byte belongs to the last line and decodes as U+FFFD.
    const bool last = end + 1 >= bytes_.size();
    const std::string_view piece = std::string_view(bytes_).substr(at_, last ? std::string::npos : end - at_);
    const size_t held = text.size();
    text.resize(held + piece.size() / 2 + 1);
    text.resize(held + zk::DecodeUtf16LeInto(piece, text.data() + held));
    at_ = last ? bytes_.size() : end;
    if (ended && !last) {
        at_ = end + 2;
        if (unitAt(end) == u'\r' && at_ + 1 < bytes_.size() && unitAt(at_) == u'\n')
            at_ += 2;
    }
    return ended;
}

bool TextFileLines::AppendBytesPiece(std::wstring& text, size_t count)
{
    // The locale's encoding may keep a state between characters: its line
    // goes whole. The others are cut before a byte that starts a character
    // (never inside a UTF-8 sequence), which decodes the same either way.
    const size_t limit = encoding_ == Encoding::kSystem || count >= bytes_.size() - at_ ? bytes_.size() : at_ + count;
    size_t end = at_;
    while (end < limit && !IsLineEnd(static_cast<unsigned char>(bytes_[end])))
        ++end;
    const auto continuesCharacter = [this](size_t at) {
        return encoding_ == Encoding::kUtf8 && (static_cast<unsigned char>(bytes_[at]) & 0xC0) == 0x80;
    };
    while (end < bytes_.size() && continuesCharacter(end))
        ++end;
    const bool ended = end == bytes_.size() || IsLineEnd(static_cast<unsigned char>(bytes_[end]));
    const std::string_view piece = std::string_view(bytes_).substr(at_, end - at_);
    const size_t held = text.size();
    switch (encoding_) {
    case Encoding::kUtf8:
        text.resize(held + piece.size());
        text.resize(held + zk::DecodeUtf8Into(piece, text.data() + held, true));
        break;
    case Encoding::kWindows1252:
        text.resize(held + piece.size());
        zk::DecodeWindows1252Into(piece, text.data() + held);
        break;
    case Encoding::kSystem:
    case Encoding::kUtf16Le:
        AppendLocaleText(piece, state_, &text);
        break;
    }
    at_ = end;
    if (ended && end < bytes_.size()) {
        at_ = end + 1;
        if (bytes_[end] == '\r' && at_ < bytes_.size() && bytes_[at_] == '\n')
            ++at_;
    }
    return ended;
}

} // namespace zkx
