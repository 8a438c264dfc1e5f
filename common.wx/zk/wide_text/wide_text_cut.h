#pragma once

#include <cstddef>
#include <string>

namespace zk {

// The take functions move units into a second text (replacing what it held)
// and remove them from the first; counts past the end are cut at the end.
void TakeFirst(std::wstring& text, std::size_t n, std::wstring& taken);
void TakeLast(std::wstring& text, std::size_t n, std::wstring& taken);
void TakeMiddle(std::wstring& text, std::size_t pos, std::size_t n, std::wstring& taken);
// Keeps the n units from pos and hands back what lay before and after them.
void KeepMiddle(std::wstring& text, std::size_t pos, std::size_t n, std::wstring& rest);

std::wstring LastCopy(const std::wstring& text, std::size_t n);
std::wstring MiddleCopy(const std::wstring& text, std::size_t pos, std::size_t n);

void EraseFirst(std::wstring& text, std::size_t n);
void EraseLast(std::wstring& text, std::size_t n);
void EraseAt(std::wstring& text, std::size_t pos, std::size_t n);

bool TruncateAt(std::wstring& text, std::size_t pos);
// The tail from pos goes to tail; tail is emptied when pos lies beyond the end.
void SplitAt(std::wstring& text, std::size_t pos, std::wstring& tail);
// Leaves only the n units from pos; empty when n is 0 or pos lies beyond the end.
void KeepRange(std::wstring& text, std::size_t pos, std::size_t n);

// 0 stands for "no character" where a text is empty.
wchar_t LastChar(const std::wstring& text);
wchar_t FirstChar(const std::wstring& text, wchar_t fallback);
wchar_t CharAt(const std::wstring& text, std::size_t pos, wchar_t fallback);
wchar_t PopFirst(std::wstring& text);
wchar_t PopLast(std::wstring& text);

} // namespace zk
