#pragma once

// A command text such as "Open(5)" that a window sends the main window: the
// name before the last "(" and the comma-separated arguments between the
// first "(" and the last ")". Blanks and quotes carry no meaning.

#include <cstdint>
#include <string>
#include <vector>

namespace zk {

// The pieces of an argument text split at every ",": empty pieces at the
// start and between commas stay, empty pieces at the end are dropped, a text
// of commas only gives one empty piece and an empty text gives none.
std::vector<std::wstring> SplitCommandArguments(const std::wstring& text);

class CommandString {
public:
    explicit CommandString(std::wstring text);

    const std::wstring& GetText() const { return text_; }
    const std::wstring& GetName() const { return items_.front(); }
    int GetArgumentCount() const { return static_cast<int>(items_.size()) - 1; }
    // The first argument; there is no way to reach the others by index.
    std::wstring GetArgument(const std::wstring& defaultText = std::wstring()) const;
    // The single argument read in C notation (sign, 0x hex, leading-0 octal,
    // trailing characters ignored); -1 without exactly one argument, without
    // a digit or outside the signed 32-bit range.
    int32_t GetArgumentAsLong() const;
    // Every argument in order, for tools that show them all.
    std::vector<std::wstring> GetArguments() const { return {items_.begin() + 1, items_.end()}; }

private:
    std::wstring text_;
    std::vector<std::wstring> items_;
};

} // namespace zk
