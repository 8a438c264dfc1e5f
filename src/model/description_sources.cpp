/*
 * Holds the chosen folders and language in one shared object that the getters read at each call.
 * An empty field falls back to the program's own value.
 */
#include "model/description_sources.h"

#include "zk/app/app_services.h"
#include "zk/language/language_tables.h"
#include "zk/language/resources_folder.h"

namespace zkx {
namespace {

DescriptionSources& Folders()
{
    static DescriptionSources folders;
    return folders;
}

} // namespace

void SetDescriptionSources(const DescriptionSources& folders)
{
    // Replaces all three fields: setting only a language puts both folders back to their defaults.
    Folders() = folders;
}

const DescriptionSources& GetDescriptionSources()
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
    // The slash is added here: D:/res and a.txt give D:/res/a.txt.
    return GetDescriptionResourcesDir() + L"/" + fileName;
}

std::wstring MakeDescriptionDeveloperPath(const std::wstring& fileName)
{
    const std::wstring& folder = Folders().developer;
    if (folder.empty())
        return zk::CurrentAppServices().GetDeveloperPath(fileName);
    return folder + L"/" + fileName;
}

const std::wstring& GetDescriptionLanguage()
{
    // A chosen language is returned as a reference into the shared object, so a later
    // SetDescriptionSources changes the string a caller still holds.
    const std::wstring& language = Folders().language;
    return language.empty() ? zk::TheLanguageTables().GetCurrentLanguage() : language;
}

} // namespace zkx
