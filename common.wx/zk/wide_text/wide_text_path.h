#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zk {

// Cuts at the last "." unless a backslash follows it, then appends "." and
// the extension; the slash is not looked at.
void ChangeExtension(std::wstring& text, const std::wstring& extension);
// Cuts at the last "." whatever separators there are; returns the new
// length, or kNoPosition without a dot.
std::size_t StripExtension(std::wstring& text);
// Removes everything up to the last backslash, slash or colon.
void KeepFileName(std::wstring& text);

// Appends one field per separator plus one, empty fields included; returns
// the number of fields appended.
std::size_t Split(const std::wstring& text, wchar_t separator, std::vector<std::wstring>& fields);
std::wstring Join(const std::vector<std::wstring>& list, std::size_t first, std::size_t n,
                  const std::wstring& separator);

} // namespace zk
