#pragma once

#include <string>

namespace zk {

// "Log-", the part of the batch interface string after its first ":" upper
// cased, and ".txt". Only letters, digits, ".", "-" and "_" of that part
// survive (others become "_"), so an option value cannot lead the file into
// another folder.
std::wstring MakeLogFileName(const std::wstring& batchInterface);

} // namespace zk
