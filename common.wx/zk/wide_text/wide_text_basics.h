#pragma once

#include <cstddef>
#include <string>

namespace zk {

// Functions of the wide-text family answer "no position" with all bits set.
inline constexpr std::size_t kNoPosition = std::wstring::npos;

enum class Case { kSensitive, kIgnore };

// The number of units a range of n from pos really covers in a text of the
// given size: 0 beyond the end, cut at the end when n reaches past it.
inline std::size_t ClampedCount(std::size_t size, std::size_t pos, std::size_t n)
{
    if (pos >= size)
        return 0;
    return n < size - pos ? n : size - pos;
}

} // namespace zk
