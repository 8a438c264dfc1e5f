#pragma once

// Reading what the drive emulator logged of the frames it exchanged.

#include <filesystem>
#include <fstream>
#include <string>

namespace zktest {

// Lines of the emulator's frame log that hold both texts.
inline int CountFrameLogLines(const std::filesystem::path& log, const std::string& frame, const std::string& detail)
{
    std::ifstream file(log);
    int count = 0;
    for (std::string line; std::getline(file, line);)
        count += line.find(frame) != std::string::npos && line.find(detail) != std::string::npos;
    return count;
}

} // namespace zktest
