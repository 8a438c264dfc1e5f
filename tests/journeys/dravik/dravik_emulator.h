#pragma once

// dravik-emu started as the README tells a user to start it, on a
// pseudo-terminal or on a TCP port the system chooses, with every frame
// logged to a file; ended by its process id when the object goes.

#include "support/spawned_process.h"

#include <filesystem>
#include <memory>
#include <string>

namespace zktest {

class DravikEmulator {
public:
    // Serves the link path (a symbolic link to the pseudo-terminal).
    static std::unique_ptr<DravikEmulator> OnPty(const std::filesystem::path& link, const std::filesystem::path& log);
    static std::unique_ptr<DravikEmulator> OnTcp(const std::filesystem::path& log);

    // What it printed when it started listening, or why it did not.
    const std::string& Greeting() const { return greeting_; }
    bool Listening() const { return greeting_.rfind("listening ", 0) == 0; }
    // The port it listens on, or 0 when not on TCP.
    int TcpPort() const;
    std::string Log() const;

private:
    DravikEmulator(std::vector<std::string> arguments, std::filesystem::path log);

    std::filesystem::path log_;
    SpawnedProcess process_;
    std::string greeting_;
};

} // namespace zktest
