#pragma once

#include <filesystem>
#include <string>

namespace zktest {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes. It is world-searchable, so a test that drops to
// an unprivileged user can still reach its files.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "zktest");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when the folder could not be made (the test has failed then).
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace zktest
