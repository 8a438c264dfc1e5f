/*
 * Checks which entries of a folder ForEachRegularFile reports and when it refuses, using real
 * entries in temporary folders. The first test collects names through RegularFiles, the second
 * passes its own visitor to prove that a refusal makes no call.
 */
#include "zk/platform/folder_files.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace zk {
namespace {

namespace fs = std::filesystem;

// Sorted because a folder lists its entries in no fixed order. A listing that reports failure
// fails the test here, so callers only compare names.
std::vector<std::string> RegularFiles(const fs::path& folder)
{
    std::vector<std::string> names;
    EXPECT_TRUE(ForEachRegularFile(folder.string(), [&](std::string_view name) { names.emplace_back(name); }));
    std::sort(names.begin(), names.end());
    return names;
}

// Only regular files count, links by what they point to; hidden files are
// the caller's to skip.
TEST(FolderFiles, RegularFilesAndWhatLinksPointTo)
{
    const zktest::TempFolder folder("zk_folder_files");
    const fs::path& root = folder.Path();
    std::ofstream(root / "table.csv") << "x";
    std::ofstream(root / ".hidden.csv") << "x";
    fs::create_directory(root / "folder.csv");
    ASSERT_EQ(mkfifo((root / "fifo.csv").c_str(), 0644), 0);
    fs::create_symlink(root / "table.csv", root / "link-to-file.csv");
    fs::create_symlink(root / "folder.csv", root / "link-to-folder.csv");
    // A link can be made to a target that doesn't exist; looking it up fails, so it is left out.
    fs::create_symlink(root / "missing.csv", root / "dangling.csv");

    // Three of the seven entries remain.
    EXPECT_EQ(RegularFiles(root), (std::vector<std::string>{".hidden.csv", "link-to-file.csv", "table.csv"}));
    // An empty folder is a success without names, unlike a missing one.
    EXPECT_EQ(RegularFiles(root / "folder.csv"), std::vector<std::string>{});
}

TEST(FolderFiles, MissingFolderOrFileIsNoFolder)
{
    const zktest::TempFolder folder("zk_folder_files");
    std::ofstream(folder.Path() / "table.csv") << "x";
    bool called = false;
    // One flag serves all three refusals.
    const auto visit = [&](std::string_view) { called = true; };
    EXPECT_FALSE(ForEachRegularFile((folder.Path() / "missing").string(), visit));
    EXPECT_FALSE(ForEachRegularFile((folder.Path() / "table.csv").string(), visit));
    EXPECT_FALSE(ForEachRegularFile("", visit));
    EXPECT_FALSE(called);
}

} // namespace
} // namespace zk
