#pragma once

// The lines of the settings file a user adds to reach a drive, as the
// README tells: a port name mapped to a device, the drive's TCP port.

#include <filesystem>
#include <string>

namespace zktest {

// $XDG_CONFIG_HOME/Inverter.conf, or $HOME/.config's.
std::filesystem::path SettingsFile();
// Appends "[GROUP]\nKEY=VALUE" to it, as the README's printf does.
bool AddSetting(const std::string& group, const std::string& key, const std::string& value);
// "[Ports] PORT=DEVICE": the port name the program is started on.
bool MapPort(const std::string& port, const std::filesystem::path& device);

} // namespace zktest
