#pragma once

#include "zk/csv/text_file_decoding.h"

#include <cwchar>
#include <string>

namespace zkx {

// A text file's lines, kept as the file's bytes and decoded one at a time:
// a large file is never held as wide text, only the line being read is.
// Lines end as SplitTextLines ends them, and decode as DecodeTextFile
// decodes the whole file.
class TextFileLines {
public:
    // False when the bytes do not convert (an invalid sequence in the
    // locale's encoding); nothing is then held.
    bool Load(std::string bytes, TextConversion conversion);
    void Clear();

    bool AtEnd() const { return at_ >= bytes_.size(); }
    // The next line without its end into line; false at the end.
    bool Next(std::wstring& line);
    // Appends the next piece of the line being read to text: about chars
    // characters (a few more where a character or a locale's text may not
    // be cut), or the rest of the line. True when the line ended with it;
    // its end is then read, and the next call starts the next line. Pieces
    // decode as their whole line does, so a line of megabytes can be read
    // without ever holding it whole. Not at the end.
    bool AppendLinePiece(std::wstring& text, size_t chars);

    // Where the reading stands, to read from there once more.
    struct Place {
        size_t at = 0;
        std::mbstate_t state{};
    };
    Place Tell() const { return {at_, state_}; }
    void Seek(const Place& place);

private:
    enum class Encoding { kUtf16Le, kUtf8, kWindows1252, kSystem };

    bool AppendUtf16Piece(std::wstring& text, size_t units);
    bool AppendBytesPiece(std::wstring& text, size_t count);

    std::string bytes_;
    size_t at_ = 0;
    Encoding encoding_ = Encoding::kUtf8;
    std::mbstate_t state_{};
};

} // namespace zkx
