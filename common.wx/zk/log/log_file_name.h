#pragma once

#include <string>
#include <string_view>

namespace zk {

// "Log-", the part of the batch interface string after its first ":" upper
// cased, and ".txt". Only letters, digits, ".", "-" and "_" of that part
// survive (others become "_"), so an option value cannot lead the file into
// another folder.
std::wstring MakeLogFileName(const std::wstring& batchInterface);

// The text with every character but letters, digits, ".", "-" and "_"
// turned into "_": safe as part of a file name in any folder.
std::wstring KeepFileNameCharacters(std::wstring_view text);

} // namespace zk
