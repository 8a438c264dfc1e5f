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

private:
    enum class Encoding { kUtf16Le, kUtf8, kWindows1252, kSystem };

    bool NextUtf16(std::wstring& line);
    bool NextBytes(std::wstring& line);

    std::string bytes_;
    size_t at_ = 0;
    Encoding encoding_ = Encoding::kUtf8;
    std::mbstate_t state_{};
};

} // namespace zkx
