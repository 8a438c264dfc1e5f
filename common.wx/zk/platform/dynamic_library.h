#pragma once

#include <string>

namespace zk {

struct LoadedLibrary;
// A loaded shared library; null stands for none.
using LibraryHandle = LoadedLibrary*;

// Loads the file at that path (it must name a folder) with every symbol resolved at once and bound
// locally, so two file copies of one library are separate instances whose
// exports never stand in for each other. Null when it can't be loaded.
LibraryHandle LoadLibraryFile(const std::wstring& path);

// The address of an exported extern "C" entry, or null.
void* FindLibraryEntry(LibraryHandle library, const char* name);

// False for a null handle or when the loader refuses.
bool FreeLibraryFile(LibraryHandle library);

} // namespace zk
