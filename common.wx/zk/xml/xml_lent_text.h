#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zk {

// Lines and characters of a UTF-8 text up to a place in it, as an error's
// position is told: characters count as DecodeUtf8Character takes them.
struct XmlTextPlace {
    int32_t lineFeeds = 0;
    // Characters since the last line feed.
    int32_t characters = 0;

    // Counts on over whole characters of bytes; answers how many bytes that
    // took, at least the stop (or all of them).
    size_t Advance(std::string_view bytes, size_t stop);
};

// The UTF-8 text a parse reads, whose room behind its end and whatever the
// parse has passed become the tree's memory. A list's tree takes more than
// its text does, so the text costs next to nothing at the parse's peak. The
// lines and characters of what it lent are counted first, so an error
// still tells its line and column.
class XmlLentText {
public:
    XmlLentText() = default;
    // The text, a NUL behind its size; its spare capacity is lent as well.
    explicit XmlLentText(std::string text);
    XmlLentText(const XmlLentText&) = delete;
    XmlLentText& operator=(const XmlLentText&) = delete;

    const char* Text() const { return text_.data(); }
    size_t Size() const { return size_; }

    // Nothing before the position will be read again.
    void Pass(size_t position) { passed_ = position; }
    // size bytes of pointer alignment for the tree's blocks, null when no
    // such room is free or the tree has not outgrown the text it passed.
    std::byte* Lend(size_t size);
    // Frees the text when the tree took none of it.
    void EndParse();

    // How far the lent text was counted, a character's start, and its place
    // there; 0 while nothing was lent. An error past it is counted on from
    // there.
    size_t Counted(XmlTextPlace& place) const
    {
        place = place_;
        return counted_;
    }

private:
    std::byte* At(size_t offset) { return reinterpret_cast<std::byte*>(text_.data() + offset); }

    // The part of the text passed before the tree's size is judged.
    static constexpr size_t kJudgedPart = 16;

    std::string text_;
    size_t size_ = 0;
    size_t asked_ = 0;
    size_t spare_ = 0;
    size_t passed_ = 0;
    size_t lent_ = 0;
    // Counted up to a character's start at or past lent_.
    size_t counted_ = 0;
    XmlTextPlace place_;
};

} // namespace zk
