/*
 * Saves files in a temporary folder and checks the bytes, the mode and the number of folder
 * entries, since a temporary file left behind shows up as one entry too many. Most tests use
 * WriteFileAtomically; those that look at a save halfway drive AtomicFile step by step. Cases that
 * need a killed process, a full disk or a user without privileges run through helpers that hand
 * back a number, which the test then checks.
 */
#include "zk/platform/atomic_file.h"

#include "support/child_process.h"
#include "support/temp_folder.h"
#include "zk/text_encoding/utf8.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace zk {
namespace {

namespace fs = std::filesystem;

// The test library builds a new fixture for each test, so folder_ is new as well and the entry
// counts start at zero.
class AtomicFileTest : public testing::Test {
protected:
    fs::path PathOf(const std::string& name) const { return folder_.Path() / name; }
    std::wstring Path(const std::string& name) const { return Utf8ToWide(PathOf(name).string()); }
    void Put(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary object, so the file is flushed and closed when this statement
        // ends.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Counts direct children only, with links, folders and names that begin with a dot, as the
    // temporary files' names do.
    size_t Entries() const
    {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()));
    }
    fs::perms Mode(const fs::path& path) const { return fs::status(path).permissions() & fs::perms::mask; }

    zktest::TempFolder folder_{"zk_atomic"};
};

TEST_F(AtomicFileTest, ReplacesKeepingModeAndFollowingLinks)
{
    Put("target", "old");
    // Unlike the 0600 that a replacement starts with, so the later check proves that the old mode
    // was carried over.
    fs::permissions(PathOf("target"), fs::perms(0640));
    fs::create_symlink(PathOf("target"), PathOf("link"));

    // Create resolves the link first; a rename onto the link's own path would put a regular file
    // in its place.
    ASSERT_EQ(WriteFileAtomically(Path("link"), "new"), AtomicWriteResult::kWritten);
    EXPECT_TRUE(fs::is_symlink(PathOf("link")));
    EXPECT_EQ(Read("target"), "new");
    EXPECT_EQ(Mode(PathOf("target")), fs::perms(0640));
    EXPECT_EQ(Entries(), 2u);
}

TEST_F(AtomicFileTest, ATargetThatIsNoRegularFileIsRefusedAndKept)
{
    ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0644), 0);
    fs::create_symlink(PathOf("fifo"), PathOf("link-to-fifo"));
    fs::create_directory(PathOf("folder"));
    Put("folder/inside", "kept");
    // A device node of its own, so nothing outside the test can be touched.
    const bool haveDevice = mknod(PathOf("device").c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;

    struct Case {
        const char* what;
        std::string name;
        int error;
    };
    std::vector<Case> cases = {
        {"a FIFO", "fifo", EINVAL},
        {"a link to a FIFO", "link-to-fifo", EINVAL},
        {"a folder", "folder", EISDIR},
    };
    // Making a device node needs privileges, so this case runs only where mknod succeeded.
    if (haveDevice)
        cases.push_back({"a device node", "device", EINVAL});
    const size_t entries = Entries();
    for (const auto& c : cases) {
        errno = 0;
        // The result is kCannotWrite and not kCannotCreate: the temporary file can be made beside
        // the target, and only Commit looks at the target's type and refuses.
        EXPECT_EQ(WriteFileAtomically(Path(c.name), "x"), AtomicWriteResult::kCannotWrite) << c.what;
        EXPECT_EQ(errno, c.error) << c.what;
        EXPECT_EQ(Entries(), entries) << c.what << ": nothing left behind";
    }
    EXPECT_TRUE(fs::is_fifo(PathOf("fifo")));
    EXPECT_TRUE(fs::is_symlink(PathOf("link-to-fifo")));
    EXPECT_EQ(Read("folder/inside"), "kept");
    if (haveDevice) {
        EXPECT_TRUE(fs::is_character_file(PathOf("device")));
    }
}

TEST_F(AtomicFileTest, AReadOnlyTargetIsReplacedOnlyWhenAskedFor)
{
    Put("locked", "old");
    fs::permissions(PathOf("locked"), fs::perms(0444));
    errno = 0;
    // A rename needs write permission on the folder, not on the file, so the system itself would
    // let this save through. Commit refuses because 0444 & 0222 is 0, a test of the mode bits that
    // holds for root too.
    EXPECT_EQ(WriteFileAtomically(Path("locked"), "new"), AtomicWriteResult::kCannotWrite);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(Read("locked"), "old");
    EXPECT_EQ(Entries(), 1u);

    EXPECT_EQ(WriteFileAtomically(Path("locked"), "new", ReadOnlyTarget::kReplace), AtomicWriteResult::kWritten);
    EXPECT_EQ(Read("locked"), "new");
    EXPECT_EQ(Mode(PathOf("locked")), fs::perms(0444));
}

TEST_F(AtomicFileTest, TheTemporaryFileHasTheTargetsModeBeforeItHoldsAByte)
{
    Put("private", "old secret");
    fs::permissions(PathOf("private"), fs::perms(0600));
    const mode_t umask = ::umask(0);  // the widest umask shows a mode the save did not set
    AtomicFile file;
    ASSERT_TRUE(file.Create(PathOf("private").string()));
    ::umask(umask);
    // Looks at the folder between Create and the first Write, when the temporary file is the only
    // other entry.
    for (const auto& entry : fs::directory_iterator(folder_.Path())) {
        if (entry.path().filename() != "private") {
            EXPECT_EQ(fs::file_size(entry.path()), 0u);
            EXPECT_EQ(Mode(entry.path()), fs::perms(0600)) << entry.path();
        }
    }
    ASSERT_TRUE(file.Write("new secret", 10));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Read("private"), "new secret");
    EXPECT_EQ(Mode(PathOf("private")), fs::perms(0600));
}

TEST_F(AtomicFileTest, AnyLegalNameSaves)
{
    // 255 bytes is the longest file name Linux commonly allows, so appending anything to it would
    // fail. The temporary name starts with a stem of at most 1 + 40 + 1 + 16 + 1 = 59 bytes
    // instead.
    const std::string longest(255, 'n');
    const std::string accented = std::string(120, 'a') + "\xC3\xA9" + std::string(125, 'b');
    for (const std::string& name : {longest, accented, std::string(250, 'x')}) {
        // Saved twice, because the first save creates the file and the second replaces it.
        ASSERT_EQ(WriteFileAtomically(Path(name), "first"), AtomicWriteResult::kWritten) << name.size();
        ASSERT_EQ(WriteFileAtomically(Path(name), "second"), AtomicWriteResult::kWritten) << name.size();
        EXPECT_EQ(Read(name), "second");
    }
    EXPECT_EQ(Entries(), 3u);
}

TEST_F(AtomicFileTest, ALeftoverOfAKilledSaveIsRemovedByTheNextSave)
{
    Put("doc", "old");
    Put("other", "untouched");
    // SIGKILL ends the child without running destructors, so Discard never removes the temporary
    // file. Its name carries the child's process id, by which a later save can tell that its
    // writer is gone.
    const auto killedSave = [this](const std::string& name) {
        return zktest::RunInChild([&] {
            AtomicFile file;
            file.Create(PathOf(name).string());
            file.Write("half", 4);
            raise(SIGKILL);
            return 0;
        });
    };
    EXPECT_EQ(killedSave("doc"), 100 + SIGKILL);
    EXPECT_EQ(killedSave("other"), 100 + SIGKILL);
    ASSERT_EQ(Entries(), 4u) << "each killed save left its temporary file";

    // Removes only names that begin with the stem of doc, so of four entries three remain: both
    // files and the leftover of other.
    ASSERT_EQ(WriteFileAtomically(Path("doc"), "new"), AtomicWriteResult::kWritten);
    EXPECT_EQ(Read("doc"), "new");
    EXPECT_EQ(Entries(), 3u) << "the leftover of another target stays until that one is saved";
    ASSERT_EQ(WriteFileAtomically(Path("other"), "new"), AtomicWriteResult::kWritten);
    EXPECT_EQ(Entries(), 2u);
}

TEST_F(AtomicFileTest, FailedSavesLeaveTheOldFileAndNothingElse)
{
    EXPECT_EQ(WriteFileAtomically(Path("missing/file"), "x"), AtomicWriteResult::kCannotCreate);

    Put("doc", "old contents");
    // 256 KiB is more than the 64 KiB buffer, so Write passes the bytes straight to the system and
    // meets the error before Commit.
    const std::string big(256 * 1024, 'b');
    const int full = zktest::RunOnFullDisk([&] {
        errno = 0;
        const bool refused = WriteFileAtomically(Path("doc"), big) == AtomicWriteResult::kCannotWrite;
        return refused && errno == EFBIG ? 0 : 1;
    });
    EXPECT_EQ(full, 0) << "a full disk is a write error with its cause";
    EXPECT_EQ(Read("doc"), "old contents");
    EXPECT_EQ(Entries(), 1u);

    fs::permissions(folder_.Path(), fs::perms(0555));
    // Run without privileges because root may write to a folder whatever its mode says.
    const int locked = zktest::RunUnprivileged([&] {
        errno = 0;
        const bool refused = WriteFileAtomically(Path("doc"), "new") == AtomicWriteResult::kCannotCreate;
        return refused && errno == EACCES ? 0 : 1;
    });
    // Restored before the ASSERT below can end the test, so the folder does not stay unwritable.
    fs::permissions(folder_.Path(), fs::perms(0755));
    ASSERT_NE(locked, zktest::kCouldNotDropPrivileges) << "could not drop to an unprivileged user";
    EXPECT_EQ(locked, 0) << "an unwritable folder gives no temporary file, with the system's cause";
    EXPECT_EQ(Read("doc"), "old contents");
    EXPECT_EQ(Entries(), 1u);
}

} // namespace
} // namespace zk
