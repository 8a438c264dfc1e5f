/*
 * Checks that both folders hang off the running program's own location, which the test reads
 * independently from the Linux link /proc/self/exe.
 */
#include "zk/language/resources_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zk {
namespace {

TEST(ResourcesFolder, BesideTheProgramWhateverTheWorkingFolder)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path("/");
    const std::wstring folder = GetResourcesDir();
    // Restored before the first expectation, so the changed folder lasts only for the one call
    // under test.
    std::filesystem::current_path(before);

    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(folder, (program.parent_path() / "resources").wstring());
    EXPECT_NE(folder.back(), L'/');
    EXPECT_EQ(MakeResourcePath(L"app.ico"), folder + L"/app.ico");
    EXPECT_EQ(MakeDeveloperPath(L"tools.csv"), (program.parent_path() / "developer" / "tools.csv").wstring());
}

} // namespace
} // namespace zk
