/*
 * Builds paths beside the program file, so the working folder plays no part in them. The path
 * functions join folder and file name with "/" as plain text, without checking that the file
 * exists.
 */
#include "zk/language/resources_folder.h"

#include "zk/platform/program_file.h"

namespace zk {

namespace {

std::wstring FolderBesideProgram(const char* name)
{
    return (platform::ProgramFile().parent_path() / name).wstring();
}

} // namespace

std::wstring GetResourcesDir()
{
    return FolderBesideProgram("resources");
}

std::wstring MakeResourcePath(const std::wstring& fileName)
{
    return GetResourcesDir() + L"/" + fileName;
}

std::wstring GetDeveloperDir()
{
    return FolderBesideProgram("developer");
}

std::wstring MakeDeveloperPath(const std::wstring& fileName)
{
    return GetDeveloperDir() + L"/" + fileName;
}

} // namespace zk
