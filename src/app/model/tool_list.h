#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One line of the developer tool list "tools.csv" as its fields came out.
struct ToolLine {
    std::size_t lineNumber_ = 0;  // in the file, from 1
    std::wstring text_;           // the whole line, kept as the tool list
    std::wstring name_;
    std::wstring type_;
    std::wstring command_;

    bool Waits() const { return type_ == L"wait"; }
};

struct ToolList {
    std::vector<ToolLine> tools_;    // accepted, in file order
    std::vector<ToolLine> refused_;  // each one E1011
};

// The fields of one tool line: the separator detected from the line, the
// double quote as quote; empty texts for missing fields.
ToolLine SplitToolLine(std::wstring_view line);

// The lines after the header: empty lines skipped; a line is accepted with a
// name, a type "wait" or "nowait" (exact text) and a command.
ToolList ParseToolList(std::wstring_view text);

enum class ToolListRead {
    kRead,
    kMissing,     // no Tools entries, no message
    kUnreadable,  // E1003 with the path
};

// Reads the file with its encoding detected.
ToolListRead ReadToolList(const std::filesystem::path& file, ToolList& list);

// "E1011 Error in line N in developer\tools.csv: ..." for a refused line.
std::wstring FormatToolLineError(const ToolLine& line);

} // namespace app
