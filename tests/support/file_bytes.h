#pragma once

#include <filesystem>
#include <string>

namespace zktest {

// A file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

// Replaces a file with bytes; an executable one gets its owner's rights to run it.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes, bool executable = false);

} // namespace zktest
