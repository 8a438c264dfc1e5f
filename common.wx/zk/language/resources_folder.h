#pragma once

#include <string>

namespace zk {

// The "resources" folder beside the program file, without a trailing separator.
std::wstring GetResourcesDir();
std::wstring MakeResourcePath(const std::wstring& fileName);

// The "developer" folder beside it: files for developers' tools.
std::wstring GetDeveloperDir();
std::wstring MakeDeveloperPath(const std::wstring& fileName);

} // namespace zk
