/*
 * Reads the table in one pass: the file's bytes are narrowed to single characters, cut into lines,
 * and each line is cut at its tabs. The first line that yields fields supplies the column labels.
 * Each later one becomes an entry keyed by its first field, its other cells paired with the labels
 * by position.
 */
#include "journeys/dravik/exported_table.h"

#include "support/file_bytes.h"

#include <sstream>
#include <vector>

namespace zktest {
namespace {

std::string Narrowed(const std::string& utf16)
{
    std::string text;
    // Two bytes per step, low byte first: 31 00 gives "1", E4 00 gives "?". An odd last byte is
    // dropped.
    for (size_t i = 0; i + 1 < utf16.size(); i += 2) {
        const unsigned low = static_cast<unsigned char>(utf16[i]);
        const unsigned high = static_cast<unsigned char>(utf16[i + 1]);
        if (low == 0xFF && high == 0xFE && i == 0)
            continue;
        text += high == 0 && low < 0x80 ? static_cast<char>(low) : '?';
    }
    return text;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream stream(line);
    // Two tabs in a row give an empty field, which keeps later cells under their labels.
    for (std::string field; std::getline(stream, field, '\t');)
        fields.push_back(field);
    return fields;
}

std::string Unquoted(std::string text)
{
    std::erase(text, '"');
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

ExportedTable ReadExportedTable(const std::filesystem::path& file)
{
    ExportedTable table;
    std::istringstream lines(Narrowed(ReadBytes(file)));
    std::vector<std::string> labels;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> fields = Fields(line);
        if (labels.empty()) {
            labels = fields;
            continue;
        }
        if (fields.empty())
            continue;
        auto& cells = table[Unquoted(fields[0])];
        // Starts at 1, as field 0 is the key; cells beyond the last label are dropped.
        for (size_t i = 1; i < fields.size() && i < labels.size(); ++i)
            cells.emplace(labels[i], fields[i]);
    }
    return table;
}

} // namespace zktest
