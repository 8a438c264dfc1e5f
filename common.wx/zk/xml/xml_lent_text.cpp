#include "zk/xml/xml_lent_text.h"

#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zk {

size_t XmlTextPlace::Advance(std::string_view bytes, size_t stop)
{
    stop = std::min(stop, bytes.size());
    size_t at = 0;
    // Characters are only counted on the last line: the lines before it
    // are counted by their line feeds alone.
    if (const void* found = ::memrchr(bytes.data(), '\n', stop); found != nullptr) {
        const size_t feed = static_cast<size_t>(static_cast<const char*>(found) - bytes.data());
        lineFeeds += static_cast<int32_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(feed) + 1, '\n'));
        characters = 0;
        at = feed + 1;
    }
    while (at < stop) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
        } else {
            char32_t c = 0;
            DecodeUtf8Character(bytes, at, c);
        }
        ++characters;
    }
    return at;
}

XmlLentText::XmlLentText(std::string text) : size_(text.size())
{
    // The spare capacity made part of the string, so it may be written.
    text.resize(text.capacity());
    text_ = std::move(text);
    spare_ = size_ + 1;
}

std::byte* XmlLentText::Lend(size_t size)
{
    if (text_.empty())
        return nullptr;
    const auto aligned = [this](size_t offset) {
        const auto address = reinterpret_cast<uintptr_t>(text_.data() + offset);
        return offset + ((alignof(void*) - address % alignof(void*)) % alignof(void*));
    };
    if (const size_t at = aligned(spare_); at + size <= text_.size()) {
        spare_ = at + size;
        return At(at);
    }
    const size_t at = aligned(lent_);
    if (at + size > passed_)
        return nullptr;
    lent_ = at + size;
    if (counted_ < lent_)
        counted_ += place_.Advance({text_.data() + counted_, passed_ - counted_}, lent_ - counted_);
    return At(at);
}

void XmlLentText::EndParse()
{
    if (lent_ == 0 && spare_ == size_ + 1)
        std::string().swap(text_);
}

} // namespace zk
