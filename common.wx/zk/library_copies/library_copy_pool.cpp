/*
 * Hands out separately loaded instances of one library, one per file. The constructor fixes the
 * list of files, and each file has an entry at the same index that moves from Free through Loading
 * to Loaded, and through Freeing back to Free. Entries change only under the mutex, while the
 * loader itself is called with the mutex released.
 */
#include "zk/library_copies/library_copy_pool.h"

#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zk {
namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The loader shares one instance between a file and its links, so a link
// to a file already listed would hand two users the same instance.
bool IsLinkToListed(const fs::path& copy, const std::vector<std::wstring>& files)
{
    return std::any_of(files.begin(), files.end(), [&](const std::wstring& file) {
        std::error_code error;
        return fs::equivalent(copy, fs::path(WideToUtf8(file)), error);
    });
}

std::vector<std::wstring> FindCopies(const std::wstring& libraryFile)
{
    std::vector<std::wstring> files;
    std::error_code error;
    const fs::path library = fs::absolute(fs::path(WideToUtf8(libraryFile)), error);
    // With no usable library file the list stays empty, even if numbered copies exist.
    if (libraryFile.empty() || error || !library.has_stem() || !IsFile(library))
        return files;

    files.push_back(Utf8ToWide(library.string()));
    const std::string stem = library.stem().string();
    const std::string extension = library.extension().string();
    for (unsigned number = 1;; ++number) {
        // The number goes between stem and extension: "A.B.so" has the stem "A.B", so its first
        // copy is "A.B.1.so".
        const fs::path copy = library.parent_path() / (stem + "." + std::to_string(number) + extension);
        if (!IsFile(copy))
            break;
        // A skipped link still uses up its number, so the search goes on to the next one instead
        // of ending there.
        if (!IsLinkToListed(copy, files))
            files.push_back(Utf8ToWide(copy.string()));
    }
    return files;
}

} // namespace

LibraryCopyPool::LibraryCopyPool(const std::wstring& libraryFile)
    : files_(FindCopies(libraryFile)), entries_(files_.size())
{
}

LibraryCopyPool::~LibraryCopyPool()
{
    // Takes no lock, so no other thread may still be using the pool.
    for (const Entry& entry : entries_) {
        if (entry.library != nullptr)
            FreeLibraryFile(entry.library);
    }
}

LibraryHandle LibraryCopyPool::LoadNext()
{
    std::size_t from = 0;
    for (;;) {
        std::size_t index = 0;
        {
            std::lock_guard lock(mutex_);
            const auto it = std::find_if(entries_.begin() + static_cast<std::ptrdiff_t>(from), entries_.end(),
                                         [](const Entry& e) { return e.use == Use::Free; });
            if (it == entries_.end())
                return nullptr;
            // Reserves the entry before the lock is released, so a second caller searching
            // meanwhile passes on to the next file.
            it->use = Use::Loading;
            index = static_cast<std::size_t>(it - entries_.begin());
        }

        const LibraryHandle library = LoadLibraryFile(files_[index]);

        std::lock_guard lock(mutex_);
        Entry& entry = entries_[index];
        if (library != nullptr) {
            entry.use = Use::Loaded;
            entry.library = library;
            return library;
        }
        entry.use = Use::Free;
        // Each retry starts behind the file that failed: if index 1 fails, the search resumes at
        // 2. The loop therefore ends after at most one try per file.
        from = index + 1;
    }
}

bool LibraryCopyPool::Free(LibraryHandle library)
{
    if (library == nullptr)
        return false;
    std::size_t index = 0;
    {
        std::lock_guard lock(mutex_);
        const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
            // The handle alone is not enough, since an entry in Freeing still holds its old one. A
            // second Free of the same handle finds no match and returns false.
            return e.use == Use::Loaded && e.library == library;
        });
        if (it == entries_.end())
            return false;
        it->use = Use::Freeing;
        index = static_cast<std::size_t>(it - entries_.begin());
    }

    const bool freed = FreeLibraryFile(library);

    std::lock_guard lock(mutex_);
    Entry& entry = entries_[index];
    // If the loader refuses, the entry goes back to Loaded with its handle kept, so a later Free
    // can try again.
    entry.use = freed ? Use::Free : Use::Loaded;
    if (freed)
        entry.library = nullptr;
    return freed;
}

std::size_t LibraryCopyPool::CountUnused() const
{
    std::lock_guard lock(mutex_);
    // Entries in Loading or Freeing do not count as unused.
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.use == Use::Free; }));
}

bool LibraryCopyPool::IsLoaded(const std::wstring& path) const
{
    // The list never changes after construction, so it is searched without the lock. The path must
    // match the stored absolute text exactly.
    const auto it = std::find(files_.begin(), files_.end(), path);
    if (it == files_.end())
        return false;
    std::lock_guard lock(mutex_);
    return entries_[static_cast<std::size_t>(it - files_.begin())].use == Use::Loaded;
}

} // namespace zk
