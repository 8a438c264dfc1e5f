#include "zk/language/resources_folder.h"

#include "zk/platform/program_file.h"

namespace zk {

std::wstring GetResourcesDir()
{
    return (platform::ProgramFile().parent_path() / "resources").wstring();
}

std::wstring MakeResourcePath(const std::wstring& fileName)
{
    return GetResourcesDir() + L"/" + fileName;
}

} // namespace zk
