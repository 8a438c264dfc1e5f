#pragma once

// What one look over bytes tells of them as UTF-8: where the first NUL and
// the first byte that belongs to no well-formed sequence stand. The bytes
// may be looked at piece by piece as they arrive (a file read in pieces is
// looked at while each piece is still in the cache); the answer is the same
// as one look at all of them.

#include "zk/text_encoding/utf8.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zk {

class Utf8Survey {
public:
    // bytes are all the bytes there so far, those looked at before included.
    // A character that may go on past them waits for the next look unless
    // last says no more will come.
    void Look(std::string_view bytes, bool last);

    size_t FirstNul() const { return firstNul_; }
    size_t FirstMalformed() const { return firstMalformed_; }

private:
    size_t next_ = 0;
    size_t firstNul_ = std::string_view::npos;
    size_t firstMalformed_ = kNoMalformedByte;
};

// All of bytes looked at once.
Utf8Survey SurveyUtf8(std::string_view bytes);

} // namespace zk
