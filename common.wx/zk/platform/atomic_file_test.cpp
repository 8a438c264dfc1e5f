#include "zk/platform/atomic_file.h"

#include "zk/text_encoding/utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace zk {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("zk_atomic_" + std::to_string(::getpid()) + "_" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::wstring Path(const std::string& name) const { return Utf8ToWide((folder_ / name).string()); }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    size_t Entries() const
    {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

TEST_F(AtomicFileTest, ReplacesKeepingModeAndFollowingLinks)
{
    std::ofstream(folder_ / "target") << "old";
    fs::permissions(folder_ / "target", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(folder_ / "target", folder_ / "link");

    ASSERT_EQ(WriteFileAtomically(Path("link"), "new"), AtomicWriteResult::kWritten);
    EXPECT_TRUE(fs::is_symlink(folder_ / "link"));
    EXPECT_EQ(Read("target"), "new");
    EXPECT_EQ(fs::status(folder_ / "target").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(), 2u);
}

TEST_F(AtomicFileTest, FailureLeavesNothingBehind)
{
    EXPECT_EQ(WriteFileAtomically(Path("missing/file"), "x"), AtomicWriteResult::kCannotCreate);

    fs::create_directory(folder_ / "dir");
    std::ofstream(folder_ / "dir" / "inside") << "kept";
    EXPECT_EQ(WriteFileAtomically(Path("dir"), "x"), AtomicWriteResult::kCannotWrite);
    EXPECT_EQ(Read("dir/inside"), "kept");
    EXPECT_EQ(Entries(), 1u);
}

} // namespace
} // namespace zk
