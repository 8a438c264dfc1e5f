/*
 * Runs the file readers against real files, folders, links, devices and kernel files, and checks
 * both the result code and what is left in the output. Each test gets its own FileReadTest
 * fixture, whose temporary folder holds what the test creates. The tests follow the readers from
 * refusals, through short reads and permission errors, to successful reads in one go and in
 * pieces. Several outputs are deliberately reused or filled beforehand, so leftovers of an earlier
 * read would show.
 */
#include "zk/platform/file_read.h"

#include "support/child_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace zk {
namespace {

namespace fs = std::filesystem;

class FileReadTest : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (folder_.Path() / name).string(); }
    std::string Put(const std::string& name, const std::string& bytes) const
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // it, so the bytes are in the file before its path is handed out.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
        return PathOf(name);
    }

    zktest::TempFolder folder_{"zk_file_read"};
};

TEST_F(FileReadTest, EveryHostilePathGivesItsCodeAndNothingBlocks)
{
    const std::string fifo = PathOf("fifo");
    // Nobody opens this FIFO for writing, so a plain blocking open for reading would wait forever:
    // a reader that gets this wrong hangs the test instead of failing an expectation.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    fs::create_symlink(fifo, PathOf("link-to-fifo"));
    fs::create_directory(PathOf("folder"));

    const std::string socketPath = PathOf("socket");
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // copy adds no NUL; the record starts zeroed and its last byte is left out, so the path stays
    // terminated.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding alone creates the socket's entry in the folder, so nothing has to listen or connect.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    // A path through a plain file fails in the system with ENOTDIR, not ENOENT, yet counts as not
    // found too. The last file has 1001 bytes against the limit of 1000 used below, so it is too
    // large by one.
    const struct {
        const char* what;
        std::string path;
        FileReadResult result;
    } cases[] = {
        {"a missing file", PathOf("missing"), FileReadResult::kNotFound},
        {"a path through a file", Put("plain", "x") + "/below", FileReadResult::kNotFound},
        {"a folder", PathOf("folder"), FileReadResult::kNotAFile},
        {"a FIFO without a writer", fifo, FileReadResult::kNotAFile},
        {"a link to a FIFO", PathOf("link-to-fifo"), FileReadResult::kNotAFile},
        {"a socket", socketPath, FileReadResult::kNotAFile},
        {"an endless device", "/dev/zero", FileReadResult::kNotAFile},
        {"a terminal-like device", "/dev/null", FileReadResult::kNotAFile},
        {"a file beyond the limit", Put("big", std::string(1001, 'b')), FileReadResult::kTooLarge},
    };
    for (const auto& c : cases) {
        // Filled beforehand, so the check below proves that a refused read empties the output and
        // doesn't just leave it alone.
        std::string bytes = "stale";
        EXPECT_EQ(ReadWholeFile(c.path, bytes, 1000), c.result) << c.what;
        EXPECT_EQ(bytes, "") << c.what;
    }
    close(listener);
}

TEST_F(FileReadTest, AFileShorterThanItsSizeIsAReadError)
{
    // The kernel gives these files a size of a page and fewer bytes, as a
    // file cut while it is read would.
    const std::string shrinking = "/sys/kernel/uevent_seqnum";
    struct stat info {};
    // With a reported size of 0 there is nothing for the read to fall short of, so the test has no
    // case to show.
    if (stat(shrinking.c_str(), &info) != 0 || info.st_size == 0)
        GTEST_SKIP() << shrinking << " is not there";
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(shrinking, bytes), FileReadResult::kReadFailed);
    EXPECT_EQ(bytes, "");
}

TEST_F(FileReadTest, APermissionErrorSaysSo)
{
    const std::string locked = Put("locked", "secret");
    fs::permissions(locked, fs::perms::none);
    fs::create_directory(PathOf("closed"));
    // Written while the folder still has its usual mode. The file's own mode is left as it is, so
    // what refuses the read later is the folder, which keeps access for its owner alone.
    const std::string inside = Put("closed/file", "x");
    fs::permissions(PathOf("closed"), fs::perms::owner_all);

    // Root passes over mode bits, so the reads have to run without privileges. The number returned
    // tells which of the two went wrong; 1 also covers a refused read that left bytes behind.
    const int result = zktest::RunUnprivileged([&] {
        std::string bytes;
        if (ReadWholeFile(locked, bytes) != FileReadResult::kNoPermission || !bytes.empty())
            return 1;
        return ReadWholeFile(inside, bytes) == FileReadResult::kNoPermission ? 0 : 2;
    });
    // Checked first, so a failed setup isn't mistaken for a wrong answer of the reader.
    ASSERT_NE(result, zktest::kCouldNotDropPrivileges) << "could not drop to an unprivileged user";
    EXPECT_EQ(result, 0) << "1: an unreadable file, 2: a file in a closed folder";
    EXPECT_EQ(FileReadResultText(FileReadResult::kNoPermission), L"permission denied");
}

TEST_F(FileReadTest, ReadsWholeFilesAndTheirStart)
{
    const std::string path = Put("text", "0123456789");
    std::string bytes;
    // Ten bytes with a limit of 10: the limit itself is still allowed.
    EXPECT_EQ(ReadWholeFile(path, bytes, 10), FileReadResult::kRead);
    EXPECT_EQ(bytes, "0123456789");
    // The same file is longer than 4 bytes, but here the length only cuts the result and is no
    // error; a length past the end, as with 40 below, gives the whole file.
    EXPECT_EQ(ReadFileStart(path, bytes, 4), FileReadResult::kRead);
    EXPECT_EQ(bytes, "0123");
    EXPECT_EQ(ReadFileStart(path, bytes, 40), FileReadResult::kRead);
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_EQ(ReadWholeFile(Put("empty", ""), bytes), FileReadResult::kRead);
    EXPECT_EQ(bytes, "");
    // A file whose size the system does not know is read to its end.
    EXPECT_EQ(ReadWholeFile("/proc/self/status", bytes), FileReadResult::kRead);
    EXPECT_NE(bytes.find("Name:"), std::string::npos);
}

// Each piece is shown with all the bytes before it as soon as it is there;
// the bytes end in a NUL whatever they hold.
TEST_F(FileReadTest, ReadsInPiecesShowingEachAsItArrives)
{
    std::string content(1000003, '\0');
    // The pattern repeats every 251 bytes, a prime, so it doesn't line up with power-of-two
    // buffers and a piece put in the wrong place shows up. Bytes 0, 251, 502 and so on are NUL, so
    // the content also proves that a NUL doesn't end the read.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7 % 251);
    const struct {
        const char* what;
        std::string path;
        FileReadResult result;
        std::string bytes;
    } cases[] = {
        {"a file of several pieces", Put("large", content), FileReadResult::kRead, content},
        {"an empty file", Put("empty", ""), FileReadResult::kRead, ""},
        {"a missing file", PathOf("missing"), FileReadResult::kNotFound, ""},
        {"a file beyond the limit", Put("big", std::string(1001, 'b')), FileReadResult::kTooLarge, ""},
    };
    for (const auto& c : cases) {
        FileBytes bytes;
        std::vector<size_t> seen;
        bool eachAPrefix = true;
        const FileReadResult result = ReadWholeFileInPieces(
            c.path, bytes,
            [&](std::string_view arrived) {
                seen.push_back(arrived.size());
                // Compared with the large file's content for every case, but the flag is only
                // looked at for that file.
                eachAPrefix = eachAPrefix && std::string_view(content).starts_with(arrived);
            },
            c.path == PathOf("big") ? 1000 : kDefaultFileReadLimit);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(bytes.View(), c.bytes) << c.what;
        // Index size() is one past the viewed bytes. It is checked for the failed reads too, so an
        // empty result must also point at a readable NUL.
        EXPECT_EQ(bytes.View().data()[bytes.size()], '\0') << c.what;
        if (c.path == PathOf("large")) {
            EXPECT_TRUE(eachAPrefix);
            // With a single piece, the prefix and order checks around this one would hold without
            // proving anything.
            EXPECT_GT(seen.size(), 1u) << "the file came in one piece";
            EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
            EXPECT_EQ(seen.back(), content.size());
        }
    }
    // A file whose size the system does not know is read and shown to its end.
    FileBytes bytes;
    size_t lastSeen = 0;
    // Overwritten by each call, so after the read it holds what the last call showed, which must
    // be everything.
    const auto look = [&](std::string_view arrived) { lastSeen = arrived.size(); };
    EXPECT_EQ(ReadWholeFileInPieces("/proc/self/status", bytes, look), FileReadResult::kRead);
    EXPECT_NE(bytes.View().find("Name:"), std::string_view::npos);
    EXPECT_EQ(lastSeen, bytes.size());
}

} // namespace
} // namespace zk
