/*
 * Starts the emulator as a child process, on a pseudo-terminal or on TCP, and takes its first
 * output line as the greeting from which the port is later parsed.
 */
#include "journeys/dravik/dravik_emulator.h"

#include "support/file_bytes.h"

namespace zktest {

// Members are initialised in the order the class declares them, so process_ must stay before
// greeting_, which reads from it.
DravikEmulator::DravikEmulator(std::vector<std::string> arguments, std::filesystem::path log)
    : log_(std::move(log)), process_(std::move(arguments)), greeting_(process_.ReadLine())
{
}

std::unique_ptr<DravikEmulator> DravikEmulator::OnPty(const std::filesystem::path& link,
                                                      const std::filesystem::path& log)
{
    return std::unique_ptr<DravikEmulator>(
        new DravikEmulator({DRAVIK_EMU, "--pty", link.string(), "--log", log.string()}, log));
}

std::unique_ptr<DravikEmulator> DravikEmulator::OnTcp(const std::filesystem::path& log)
{
    return std::unique_ptr<DravikEmulator>(new DravikEmulator({DRAVIK_EMU, "--tcp", "0", "--log", log.string()}, log));
}

int DravikEmulator::TcpPort() const
{
    // "listening tcp 127.0.0.1:5020"
    const std::string tcp = "listening tcp ";
    const size_t colon = greeting_.rfind(':');
    if (greeting_.rfind(tcp, 0) != 0 || colon == std::string::npos)
        return 0;
    return std::stoi(greeting_.substr(colon + 1));
}

std::string DravikEmulator::Log() const
{
    return ReadBytes(log_);
}

} // namespace zktest
