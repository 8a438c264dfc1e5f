/*
 * Picks the X display for window tests from the resource ctest allocates and sets DISPLAY from it,
 * and saves screenshots through an external command when a folder is given.
 */
#include "support/test_display.h"

#include <cstdlib>
#include <filesystem>

namespace zktest {

std::optional<std::string> DisplayFromResourceGroup(std::string_view allocation)
{
    constexpr std::string_view idKey = "id:";
    if (allocation.substr(0, idKey.size()) != idKey)
        return std::nullopt;
    // For "id:99,slots:1" the comma is at 5, and 5 - 3 leaves the two characters "99". Without a
    // comma the count is huge, and substr stops at the end of the text.
    const std::string_view id = allocation.substr(idKey.size(), allocation.find(',') - idKey.size());
    if (id.empty() || id.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return ":" + std::string(id);
}

void UseDisplayGivenByCtest()
{
    // Window tests ask ctest for one display each; their first resource
    // group is that display.
    const char* allocation = std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAYS");
    if (!allocation)
        return;
    if (const auto display = DisplayFromResourceGroup(allocation))
        setenv("DISPLAY", display->c_str(), 1);
}

void SaveScreenshot(const std::string& name)
{
    const char* folder = std::getenv("ZKTEST_SCREENSHOTS");
    if (folder == nullptr || *folder == 0)
        return;
    const std::string file = (std::filesystem::path(folder) / (name + ".png")).string();
    const std::string command = "import -window root '" + file + "' 2>/dev/null";
    // A failed command may leave a partial file, which is removed.
    if (std::system(command.c_str()) != 0)
        std::filesystem::remove(file);
}

} // namespace zktest
