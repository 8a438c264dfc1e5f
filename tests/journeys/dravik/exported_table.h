#pragma once

// The parameter table as the parameter window exports it (Export, the TAB
// separated kind): UTF-16 text with a byte-order mark, a header line of
// column labels, then one line per parameter, its number quoted first.

#include <filesystem>
#include <map>
#include <string>

namespace zktest {

// Each parameter's cells by column label, the parameters by number
// ("1.001"); empty when the file cannot be read. Characters beyond ASCII
// read as '?': the checks look at numbers.
using ExportedTable = std::map<std::string, std::map<std::string, std::string>>;
ExportedTable ReadExportedTable(const std::filesystem::path& file);

} // namespace zktest
