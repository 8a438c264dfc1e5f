/*
 * Holds one set of folder choices for the whole program and builds file paths from it. The choice
 * is read at each call, so a new one affects only paths made later.
 */
#include "model/description_folders.h"

#include "zk/app/app_services.h"
#include "zk/language/resources_folder.h"

namespace zkx {
namespace {

DescriptionFolders& Folders()
{
    // Built on first use, so it does not depend on the order in which files initialise their
    // statics.
    static DescriptionFolders folders;
    return folders;
}

} // namespace

void SetDescriptionFolders(const DescriptionFolders& folders)
{
    Folders() = folders;
}

const DescriptionFolders& GetDescriptionFolders()
{
    return Folders();
}

std::wstring GetDescriptionResourcesDir()
{
    const std::wstring& folder = Folders().resources;
    return folder.empty() ? zk::GetResourcesDir() : folder;
}

std::wstring MakeDescriptionResourcePath(const std::wstring& fileName)
{
    return GetDescriptionResourcesDir() + L"/" + fileName;
}

std::wstring MakeDescriptionDeveloperPath(const std::wstring& fileName)
{
    const std::wstring& folder = Folders().developer;
    // The services return the complete path here, so no slash is added.
    if (folder.empty())
        return zk::CurrentAppServices().GetDeveloperPath(fileName);
    return folder + L"/" + fileName;
}

} // namespace zkx
