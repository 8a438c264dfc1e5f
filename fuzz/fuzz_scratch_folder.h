#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>

// A private folder for one input, removed again before the next: libFuzzer
// may end the process without running exit handlers.
class FuzzScratchFolder {
public:
    explicit FuzzScratchFolder(const std::string& name)
    {
        std::string pattern = "/tmp/" + name + ".XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data()))
            std::abort();
        path_ = buffer.data();
    }
    ~FuzzScratchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    FuzzScratchFolder(const FuzzScratchFolder&) = delete;
    FuzzScratchFolder& operator=(const FuzzScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
