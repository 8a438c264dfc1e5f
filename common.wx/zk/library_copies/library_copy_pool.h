#pragma once

#include "zk/platform/dynamic_library.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace zk {

// The file copies of one protocol library, so that each connection loads an
// instance of its own: the library file X.so itself and the copies X.1.so,
// X.2.so, ... beside it, numbered without gaps (a link to a file already
// listed is passed over: it would share that instance). The program only
// finds the copies; it never makes them. Safe to use from several threads.
class LibraryCopyPool {
public:
    // Finds the library file and its copies; loads nothing. A missing file
    // or folder gives an empty pool.
    explicit LibraryCopyPool(const std::wstring& libraryFile);
    // Frees every instance still loaded.
    ~LibraryCopyPool();
    LibraryCopyPool(const LibraryCopyPool&) = delete;
    LibraryCopyPool& operator=(const LibraryCopyPool&) = delete;

    // Loads the first file not in use. A file that fails to load stays
    // free and the next one is tried in its place; null when none loads.
    LibraryHandle LoadNext();
    // Hands back an instance; false when the pool did not load it or the
    // loader refuses to free it.
    bool Free(LibraryHandle library);

    std::size_t CountUnused() const;
    bool IsLoaded(const std::wstring& path) const;
    // Full paths, the library file first, then its copies in number order.
    const std::vector<std::wstring>& Files() const { return files_; }

private:
    // An entry being loaded or freed is out of reach of other threads, so
    // the loader runs without the lock held.
    enum class Use { Free, Loading, Loaded, Freeing };
    struct Entry {
        Use use = Use::Free;
        LibraryHandle library = nullptr;
    };

    const std::vector<std::wstring> files_;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

} // namespace zk
