#pragma once

#include <span>
#include <string>
#include <vector>

namespace zk {

// The language columns that the table's files in the folder offer, as
// language entries: files named like the table ("text.csv") or ending in "."
// and its name ("plant.text.csv"), in name order, columns in header order;
// the built-in English entry last when no column is English.
std::vector<std::wstring> ListLanguageColumns(const std::wstring& folder, const std::wstring& tableName);
// The lists of several tables, in their order, from one pass over the
// folder: a description table and its custom table are looked up together.
std::vector<std::vector<std::wstring>> ListLanguageColumns(const std::wstring& folder,
                                                           std::span<const std::wstring> tableNames);

// The header line of a table file: UTF-16LE after its byte-order mark, else
// UTF-8 (with or without its mark) or Windows-1252. Empty when the file
// cannot be read.
std::wstring ReadHeaderLine(const std::wstring& path);

} // namespace zk
