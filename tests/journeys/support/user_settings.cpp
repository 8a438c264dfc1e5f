/*
 * Locates the per-user settings file and appends to it; a port mapping is just one such entry. The
 * path is worked out from the environment again on each call.
 */
#include "journeys/support/user_settings.h"

#include <cstdlib>
#include <fstream>

namespace zktest {

std::filesystem::path SettingsFile()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty XDG_CONFIG_HOME counts as unset and falls back to HOME.
    const std::filesystem::path folder =
        config && *config ? std::filesystem::path(config) : std::filesystem::path(std::getenv("HOME")) / ".config";
    return folder / "Inverter.conf";
}

bool AddSetting(const std::string& group, const std::string& key, const std::string& value)
{
    std::filesystem::create_directories(SettingsFile().parent_path());
    // Append mode keeps earlier lines, so a repeated group gets another header.
    std::ofstream file(SettingsFile(), std::ios::app);
    file << "[" << group << "]\n" << key << "=" << value << "\n";
    return static_cast<bool>(file);
}

bool MapPort(const std::string& port, const std::filesystem::path& device)
{
    return AddSetting("Ports", port, device.string());
}

} // namespace zktest
