/*
 * Exercises the pool against real shared libraries: the built probe with its two copies, and
 * temporary folders filled with copies, links and junk files. The probe counts its own calls,
 * which shows whether two handles lead to the same instance. Further tests cover the loader
 * functions the pool rests on, and several threads using one pool at once.
 */
#include "zk/library_copies/library_copy_pool.h"

#include "zk/text_encoding/utf8.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <vector>

namespace zk {
namespace {

namespace fs = std::filesystem;

const fs::path kBuiltFolder = COPY_PROBE_DIR;
const fs::path kBuiltLibrary = kBuiltFolder / "copy_probe.so";

using CountCall = int (*)();

// Calls the probe's counter, so every use raises that instance's count by one. Gives -1 when the
// entry is not found, a value the counter does not reach in these tests.
int CallCounter(LibraryHandle library)
{
    const auto count = reinterpret_cast<CountCall>(FindLibraryEntry(library, "copy_probe_count_call"));
    return count != nullptr ? count() : -1;
}

std::wstring Wide(const fs::path& path)
{
    return Utf8ToWide(path.string());
}

// A fresh folder of library files, removed with everything in it.
class TempFolder {
public:
    const fs::path& Path() const { return path_; }

    // The built library copied (a real copy), a file that is no library, or
    // a symbolic link to another file of the folder.
    void AddLibrary(const std::string& name) const { fs::copy_file(kBuiltLibrary, path_ / name); }
    void AddJunk(const std::string& name) const { std::ofstream(path_ / name) << "not a library"; }
    // The link stores the full path of its target, so it resolves whatever the working folder is.
    void AddLink(const std::string& name, const std::string& target) const
    {
        fs::create_symlink(path_ / target, path_ / name);
    }

private:
    zktest::TempFolder folder_{"library_copies"};
    // Refers into folder_, which must stay declared above it so that it is built first.
    const fs::path& path_ = folder_.Path();
};

// Reduces the pool's full paths to bare names, so expectations need not know the temporary folder.
std::vector<std::string> FileNames(const LibraryCopyPool& pool)
{
    std::vector<std::string> names;
    for (const std::wstring& file : pool.Files())
        names.push_back(fs::path(WideToUtf8(file)).filename().string());
    return names;
}

TEST(LibraryCopyPool, BuiltCopiesLoadInOrderAsSeparateInstances)
{
    LibraryCopyPool pool(Wide(kBuiltLibrary));
    ASSERT_EQ(FileNames(pool), (std::vector<std::string>{"copy_probe.so", "copy_probe.1.so", "copy_probe.2.so"}));
    EXPECT_EQ(pool.CountUnused(), 3U);

    std::vector<LibraryHandle> loaded;
    for (std::size_t i = 0; i < pool.Files().size(); ++i) {
        loaded.push_back(pool.LoadNext());
        ASSERT_NE(loaded.back(), nullptr);
        // After load i exactly the files 0 to i are loaded: after the second load (i = 1), files 0
        // and 1 are and file 2 is not. This proves the order as well as the count.
        for (std::size_t k = 0; k < pool.Files().size(); ++k)
            EXPECT_EQ(pool.IsLoaded(pool.Files()[k]), k <= i) << "after load " << i << ", file " << k;
    }
    EXPECT_EQ(pool.LoadNext(), nullptr) << "every copy is taken";
    EXPECT_EQ(pool.CountUnused(), 0U);

    EXPECT_EQ(CallCounter(loaded[0]), 1);
    EXPECT_EQ(CallCounter(loaded[0]), 2);
    // The first instance already stands at 2, so a shared instance would give 3 here.
    EXPECT_EQ(CallCounter(loaded[1]), 1) << "each copy keeps state of its own";
    EXPECT_EQ(CallCounter(loaded[2]), 1);

    ASSERT_TRUE(pool.Free(loaded[1]));
    EXPECT_FALSE(pool.Free(loaded[1])) << "already handed back";
    EXPECT_EQ(pool.CountUnused(), 1U);
    EXPECT_FALSE(pool.IsLoaded(pool.Files()[1]));
    // Only the middle file is free at this point, so success here means it was loaded again.
    EXPECT_NE(pool.LoadNext(), nullptr);
    EXPECT_TRUE(pool.IsLoaded(pool.Files()[1])) << "the freed copy is the one reused";
}

TEST(DynamicLibrary, LoadsOnlyByPathAndFindsOnlyExportedEntries)
{
    EXPECT_EQ(LoadLibraryFile(L"copy_probe.so"), nullptr) << "a bare name would search the loader's path";
    EXPECT_EQ(LoadLibraryFile(Wide(kBuiltFolder / "missing.so")), nullptr);
    EXPECT_EQ(FindLibraryEntry(nullptr, "copy_probe_count_call"), nullptr);
    EXPECT_FALSE(FreeLibraryFile(nullptr));

    const LibraryHandle library = LoadLibraryFile(Wide(kBuiltLibrary));
    ASSERT_NE(library, nullptr);
    EXPECT_NE(FindLibraryEntry(library, "copy_probe_count_call"), nullptr);
    // The probe keeps this variable in an unnamed namespace, so the loader has no exported symbol
    // to find.
    EXPECT_EQ(FindLibraryEntry(library, "calls"), nullptr) << "state stays inside its instance";
    EXPECT_EQ(FindLibraryEntry(library, nullptr), nullptr);
    EXPECT_TRUE(FreeLibraryFile(library));
}

// With a single file the pool has one instance to give: a second request gets null until the first
// is handed back.
TEST(LibraryCopyPool, LibraryFileAloneServesOneUserAtATime)
{
    TempFolder folder;
    folder.AddLibrary("X.so");
    LibraryCopyPool pool(Wide(folder.Path() / "X.so"));

    const LibraryHandle first = pool.LoadNext();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.CountUnused(), 0U);
    EXPECT_EQ(pool.LoadNext(), nullptr);

    EXPECT_FALSE(pool.Free(nullptr));
    // The address of a local object serves as a non-null handle that matches no entry.
    EXPECT_FALSE(pool.Free(reinterpret_cast<LibraryHandle>(&folder))) << "a handle the pool does not hold";
    ASSERT_TRUE(pool.Free(first));
    EXPECT_EQ(pool.CountUnused(), 1U);
    EXPECT_NE(pool.LoadNext(), nullptr);
}

TEST(LibraryCopyPool, FindsTheCopiesNumberedWithoutAGap)
{
    struct Case {
        std::string title;
        std::vector<std::string> libraries;
        std::string library;
        std::vector<std::string> expected;
    };
    // In the gap case the search stops at the missing X.2.so and so never looks at X.3.so. In the
    // case without the file, the copies alone give nothing.
    const Case cases[] = {
        {"file and two copies", {"X.so", "X.1.so", "X.2.so"}, "X.so", {"X.so", "X.1.so", "X.2.so"}},
        {"numbering stops at a gap", {"X.so", "X.1.so", "X.3.so"}, "X.so", {"X.so", "X.1.so"}},
        {"copies without the file", {"X.1.so", "X.2.so"}, "X.so", {}},
        {"point in the name", {"A.B.so", "A.B.1.so", "A.B.2.so"}, "A.B.so", {"A.B.so", "A.B.1.so", "A.B.2.so"}},
        {"no extension", {"X", "X.1"}, "X", {"X", "X.1"}},
        {"missing folder", {"X.so"}, "missing/X.so", {}},
        {"no name", {"X.so"}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TempFolder folder;
        for (const std::string& name : c.libraries)
            folder.AddLibrary(name);
        // The empty name is passed on as it is, since joining it to the folder would give the
        // folder's path instead.
        const LibraryCopyPool pool(c.library.empty() ? std::wstring() : Wide(folder.Path() / c.library));
        EXPECT_EQ(FileNames(pool), c.expected);
        EXPECT_EQ(pool.CountUnused(), c.expected.size());
    }
}

// The link takes number 1 but is not listed, and X.2.so behind it is still found: a link does not
// count as a gap.
TEST(LibraryCopyPool, LinkIsNoCopyOfItsOwn)
{
    TempFolder folder;
    folder.AddLibrary("X.so");
    folder.AddLink("X.1.so", "X.so");
    folder.AddLibrary("X.2.so");
    const LibraryCopyPool pool(Wide(folder.Path() / "X.so"));
    EXPECT_EQ(FileNames(pool), (std::vector<std::string>{"X.so", "X.2.so"}));
}

TEST(LibraryCopyPool, CopyThatFailsToLoadDoesNotBlockTheOnesAfterIt)
{
    TempFolder folder;
    folder.AddLibrary("X.so");
    // Listed like any other copy, because the pool looks only at names and file type until it
    // loads.
    folder.AddJunk("X.1.so");
    folder.AddLibrary("X.2.so");
    LibraryCopyPool pool(Wide(folder.Path() / "X.so"));
    ASSERT_EQ(pool.Files().size(), 3U);

    const LibraryHandle first = pool.LoadNext();
    ASSERT_NE(first, nullptr);
    // This call tries X.1.so, fails, and moves on to X.2.so within the same call.
    ASSERT_NE(pool.LoadNext(), nullptr);
    EXPECT_TRUE(pool.IsLoaded(pool.Files()[2]));
    EXPECT_FALSE(pool.IsLoaded(pool.Files()[1]));
    EXPECT_EQ(pool.CountUnused(), 1U) << "the broken copy stays free";
    // The one free entry is the broken copy, so a count above zero does not promise that a load
    // succeeds.
    EXPECT_EQ(pool.LoadNext(), nullptr);

    ASSERT_TRUE(pool.Free(first));
    EXPECT_NE(pool.LoadNext(), nullptr);
    EXPECT_TRUE(pool.IsLoaded(pool.Files()[0])) << "the file itself comes first again";
}

// Four threads compete for three copies, so some requests may get null and skip the round. The set
// holds the handles in use, and a failed insert would mean that two users hold the same instance.
TEST(LibraryCopyPool, ThreadsLoadingAndFreeingAtOnceNeverShareACopy)
{
    LibraryCopyPool pool(Wide(kBuiltLibrary));
    ASSERT_EQ(pool.Files().size(), 3U);

    std::mutex heldGuard;
    std::set<LibraryHandle> held;
    std::vector<std::future<void>> users;
    for (int user = 0; user < 4; ++user) {
        users.push_back(std::async(std::launch::async, [&] {
            for (int round = 0; round < 50; ++round) {
                const LibraryHandle library = pool.LoadNext();
                if (library == nullptr)
                    continue;
                {
                    std::lock_guard lock(heldGuard);
                    EXPECT_TRUE(held.insert(library).second) << "handed out twice";
                }
                {
                    std::lock_guard lock(heldGuard);
                    // Must come before Free: once the pool has the handle back, another thread may
                    // receive the same value and would find it still in the set.
                    held.erase(library);
                }
                EXPECT_TRUE(pool.Free(library));
            }
        }));
    }
    for (auto& user : users)
        user.get();
    EXPECT_EQ(pool.CountUnused(), 3U);
}

} // namespace
} // namespace zk
