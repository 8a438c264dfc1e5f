#pragma once

#include "zk/restext/res_text.h"

#include <cstddef>
#include <string_view>

namespace zk {

namespace texts::xml {
extern zkx::ResText WarningMalformedUtf8;
} // namespace texts::xml

// A file whose text holds bytes that are no UTF-8 still opens, with U+FFFD
// in their places; the log says so once, naming the first byte's offset, so
// the user knows the file is not quite what it was. Nothing is logged for
// kNoMalformedByte.
void WarnOfMalformedText(std::wstring_view file, size_t firstMalformedByte);

} // namespace zk
