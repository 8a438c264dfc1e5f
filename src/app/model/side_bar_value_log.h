#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace app {

// The side bar's value log: UTF-16LE with a byte-order mark, CR LF line
// ends, fields escaped and quoted as every CSV file of the program. Unlike
// a saved document it is written in place and each line is flushed, so a
// crash while a drive runs loses at most the line being written.
class SideBarValueLog {
public:
    SideBarValueLog() = default;
    ~SideBarValueLog() { Close(); }
    SideBarValueLog(const SideBarValueLog&) = delete;
    SideBarValueLog& operator=(const SideBarValueLog&) = delete;

    // Replaces a file of that name; false when it cannot be made.
    bool Create(const std::wstring& path, const std::wstring& separator);
    bool IsOpen() const { return file_ != nullptr; }
    // False when not open or when the line could not be written.
    bool WriteLine(const std::vector<std::wstring>& fields);
    void Close();

private:
    bool WriteBytes(const std::string& bytes);

    std::FILE* file_ = nullptr;
    std::wstring separator_;
};

} // namespace app
