#pragma once

// What a Dravik document file the program saved holds for its parameters,
// read as the program reads it back: the container opened, its XML parsed.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace zktest {

// Each parameter's "value" property as written, by NativeID; empty when the
// file cannot be read as a Dravik parameter file.
std::map<uint32_t, std::string> SavedParameterValues(const std::filesystem::path& file);

} // namespace zktest
