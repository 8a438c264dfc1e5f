#include "zk/platform/dynamic_library.h"

#include "zk/text_encoding/utf8.h"

#include <dlfcn.h>

namespace zk {

LibraryHandle LoadLibraryFile(const std::wstring& path)
{
    // A name without a folder would send the loader through its search path.
    if (path.find(L'/') == std::wstring::npos)
        return nullptr;
    return static_cast<LibraryHandle>(dlopen(WideToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL));
}

void* FindLibraryEntry(LibraryHandle library, const char* name)
{
    if (library == nullptr || name == nullptr)
        return nullptr;
    return dlsym(library, name);
}

bool FreeLibraryFile(LibraryHandle library)
{
    return library != nullptr && dlclose(library) == 0;
}

} // namespace zk
