/*
 * Cuts pieces out of wide strings, in place or as copies, with positions and counts that may run
 * past the end. TakeFirst and TakeLast reduce to TakeMiddle, which, like KeepMiddle and KeepRange,
 * gets its usable length from ClampedCount. Elsewhere pos or n is compared with size() where
 * needed, because substr and erase throw for a start beyond the end.
 */
#include "zk/wide_text/wide_text_cut.h"

#include "zk/wide_text/wide_text_basics.h"

namespace zk {

void TakeFirst(std::wstring& text, std::size_t n, std::wstring& taken)
{
    TakeMiddle(text, 0, n, taken);
}

void TakeLast(std::wstring& text, std::size_t n, std::wstring& taken)
{
    // Comparing first keeps the unsigned subtraction from wrapping: in 6 units, n = 2 starts at 4
    // and n = 9 at 0.
    TakeMiddle(text, n < text.size() ? text.size() - n : 0, n, taken);
}

void TakeMiddle(std::wstring& text, std::size_t pos, std::size_t n, std::wstring& taken)
{
    const std::size_t count = ClampedCount(text.size(), pos, n);
    // With nothing to take, pos may lie beyond the end, where assign would throw, so 0 replaces
    // it. taken must not be text itself, as it is overwritten before text is cut.
    taken.assign(text, count ? pos : 0, count);
    if (count)
        text.erase(pos, count);
}

void KeepMiddle(std::wstring& text, std::size_t pos, std::size_t n, std::wstring& rest)
{
    const std::size_t count = ClampedCount(text.size(), pos, n);
    if (count == 0) {
        rest = text;
        text.clear();
        return;
    }
    // rest is built while text is still whole: "abcdef" with pos 1 and n 3 gives "aef", then
    // "bcd".
    rest = text.substr(0, pos) + text.substr(pos + count);
    text = text.substr(pos, count);
}

std::wstring LastCopy(const std::wstring& text, std::size_t n)
{
    return n < text.size() ? text.substr(text.size() - n) : text;
}

std::wstring MiddleCopy(const std::wstring& text, std::size_t pos, std::size_t n)
{
    return pos < text.size() ? text.substr(pos, n) : std::wstring();
}

void EraseFirst(std::wstring& text, std::size_t n)
{
    text.erase(0, n);
}

void EraseLast(std::wstring& text, std::size_t n)
{
    text.erase(n < text.size() ? text.size() - n : 0);
}

void EraseAt(std::wstring& text, std::size_t pos, std::size_t n)
{
    if (pos < text.size())
        text.erase(pos, n);
}

bool TruncateAt(std::wstring& text, std::size_t pos)
{
    // pos equal to the size passes and changes nothing; a larger one would make resize pad text
    // with NULs.
    if (pos > text.size())
        return false;
    text.resize(pos);
    return true;
}

void SplitAt(std::wstring& text, std::size_t pos, std::wstring& tail)
{
    if (pos > text.size()) {
        tail.clear();
        return;
    }
    tail = text.substr(pos);
    text.resize(pos);
}

void KeepRange(std::wstring& text, std::size_t pos, std::size_t n)
{
    const std::size_t count = ClampedCount(text.size(), pos, n);
    text = count ? text.substr(pos, count) : std::wstring();
}

wchar_t LastChar(const std::wstring& text)
{
    return text.empty() ? L'\0' : text.back();
}

wchar_t FirstChar(const std::wstring& text, wchar_t fallback)
{
    return text.empty() ? fallback : text.front();
}

wchar_t CharAt(const std::wstring& text, std::size_t pos, wchar_t fallback)
{
    // At pos == size(), text[pos] would give the terminating NUL instead of fallback.
    return pos < text.size() ? text[pos] : fallback;
}

wchar_t PopFirst(std::wstring& text)
{
    if (text.empty())
        return L'\0';
    const wchar_t c = text.front();
    text.erase(0, 1);
    return c;
}

wchar_t PopLast(std::wstring& text)
{
    if (text.empty())
        return L'\0';
    const wchar_t c = text.back();
    text.pop_back();
    return c;
}

} // namespace zk
