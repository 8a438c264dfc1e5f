#pragma once

#include "zk/wide_text/wide_text_basics.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zk {

// Sources are the n units from pos of another text; a pos beyond the source
// adds nothing. PrependIfNotEmpty leaves an empty target alone, as the
// value formatting's AppendIfNotEmpty does.
void AppendRange(std::wstring& text, std::wstring_view source, std::size_t pos, std::size_t n);
void AssignRange(std::wstring& text, std::wstring_view source, std::size_t pos, std::size_t n);
void InsertRange(std::wstring& text, std::size_t at, std::wstring_view source, std::size_t pos, std::size_t n);
void ReplaceRange(std::wstring& text, std::size_t at, std::size_t count, std::wstring_view source,
                  std::size_t pos, std::size_t n);
void AppendRepeated(std::wstring& text, std::size_t n, wchar_t c);
void PrependIfNotEmpty(std::wstring& text, std::wstring_view source);
void PrependChar(std::wstring& text, wchar_t c);
void AppendChar(std::wstring& text, wchar_t c);
// A missing C text is empty.
std::wstring_view NullSafe(const wchar_t* text);

// Replaces up to maxCount non-overlapping matches, left to right; returns how many.
std::size_t ReplaceOccurrences(std::wstring& text, const std::wstring& pattern, const std::wstring& replacement,
                               std::size_t maxCount, Case mode);
std::size_t ReplaceAll(std::wstring& text, const std::wstring& pattern, const std::wstring& replacement);

void TrimEnd(std::wstring& text, const std::wstring& set);
void Trim(std::wstring& text, const std::wstring& set);

enum class PadPlace { kFront, kBack, kSplit, kMiddle };
enum class CutPlace { kFront, kBothEnds, kMiddle, kEnd };

// False when the text is already long enough.
bool PadTo(std::wstring& text, std::size_t length, wchar_t fill, PadPlace place);
// Cuts the text down to length and overwrites the character beside each cut
// with the marker; false when the text is not longer.
bool ShortenTo(std::wstring& text, std::size_t length, wchar_t marker, CutPlace place);
void SetLength(std::wstring& text, std::size_t length, wchar_t fill, PadPlace padPlace, wchar_t marker,
               CutPlace cutPlace);

enum class EncloseMode { kAlways, kOnlyMissing };

void Enclose(std::wstring& text, wchar_t open, wchar_t close, EncloseMode mode);
bool IsEnclosed(const std::wstring& text, wchar_t open, wchar_t close);
bool RemoveEnclosing(std::wstring& text, wchar_t open, wchar_t close);

// n characters drawn with rand() from low to high inclusive; empty unless low < high.
std::wstring RandomText(std::size_t n, wchar_t low, wchar_t high);
std::wstring CodeUnitRange(wchar_t low, wchar_t high);

// Copies at most min(n, size - 1) units from pos and a NUL; returns the count
// plus 1, or 0 without a buffer.
std::size_t CopyToBuffer(const std::wstring& text, std::size_t pos, std::size_t n, wchar_t* buffer,
                         std::size_t size);

} // namespace zk
