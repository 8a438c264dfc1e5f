#pragma once

#include "support/temp_folder.h"

#include <filesystem>
#include <string>

namespace zktest {

// Points HOME and XDG_CONFIG_HOME at a fresh folder for as long as it lives,
// so no test reads or writes the real user's settings.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    TempFolder folder_{"zktest-home"};
    std::string oldHome_;
    std::string oldConfig_;
    bool hadHome_ = false;
    bool hadConfig_ = false;
};

// Gives every test of the running program a TempHome of its own.
void InstallTempHomePerTest();

} // namespace zktest
