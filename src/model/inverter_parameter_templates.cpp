#include "model/inverter_parameter_templates.h"

#include "model/description_sources.h"
#include "model/solvane_id_formation.h"
#include "zk/format/wide_printf.h"
#include "zk/language/language_columns.h"
#include "zk/language/language_entry.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/library_texts.h"

#include <array>
#include <cwctype>
#include <optional>
#include <span>

namespace zkx {

const DescriptionTableScheme kSolvaneTableScheme{InverterParameterTemplates::kSolvane, Solvane::MakeSolvaneNativeId};

namespace {

struct GroupNameRow {
    std::wstring_view name;
    uint16_t group;
};

// Searched in this order, the keys most lines of a table carry first; group
// 2 has two names and answers the first.
constexpr std::array<GroupNameRow, 24> kGroupNames = {{
    {L"nodatasets", 2},   {L"parameter", 2},   {L"actvalue", 6},         {L"actvalint", 7},
    {L"actvalintsigned", 36}, {L"actvalint8", 20}, {L"input", 3},        {L"output", 8},
    {L"opdata", 4},       {L"eoldata", 5},     {L"infoanalog", 9},       {L"voltmeasure", 10},
    {L"version", 12},     {L"control", 13},    {L"mmi", 14},             {L"sto", 21},
    {L"custom", 17},      {L"lutheader", 24},  {L"lutdata", 25},         {L"pulsmapdata", 28},
    {L"macaddress", 29},  {L"iotdata", 30},    {L"inverterpcversion", 31}, {L"simvalue", 34},
}};

bool EqualNoCase(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    // Keys are mostly written as listed: equal characters skip the case
    // mapping, which costs a table lookup per character.
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    }
    return true;
}

// The file and column of the language's table for each name, found in one
// pass over the resources folder; none (column 0) for an empty name or a
// table without the language.
std::vector<zk::LanguageEntry> FindLanguageTables(std::span<const std::wstring> fileNames,
                                                  const std::wstring& languageCode)
{
    std::vector<zk::LanguageEntry> found(fileNames.size());
    if (languageCode.empty())
        return found;
    const std::vector<std::vector<std::wstring>> columns =
        zk::ListLanguageColumns(GetDescriptionResourcesDir(), fileNames);
    for (size_t i = 0; i < fileNames.size(); ++i) {
        if (fileNames[i].empty())
            continue;
        if (const std::optional<size_t> match = zk::MatchLanguageCode(columns[i], languageCode))
            found[i] = zk::ParseLanguageEntry(columns[i][*match]);
    }
    return found;
}

void PrepareTexts(std::vector<std::wstring>& texts, size_t count)
{
    texts.assign(count, L"?");
}

} // namespace

uint16_t InverterParameterTemplates::GroupFromName(std::wstring_view name)
{
    // Tables write the names as listed: an exact match, which the names'
    // case-free uniqueness makes the same answer, spares the case mapping
    // of every other name of that length.
    for (const GroupNameRow& row : kGroupNames) {
        if (row.name == name)
            return row.group;
    }
    for (const GroupNameRow& row : kGroupNames) {
        if (EqualNoCase(row.name, name))
            return row.group;
    }
    return 0;
}

std::wstring InverterParameterTemplates::GroupName(uint16_t group)
{
    for (const GroupNameRow& row : kGroupNames) {
        if (row.group == group)
            return std::wstring(row.name);
    }
    return L"#" + std::to_wstring(group);
}

std::wstring InverterParameterTemplates::GroupNameOfId(NativeID id)
{
    return GroupName(NativeIdGroup(id));
}

NativeID InverterParameterTemplates::MakeIdFromGroupName(std::wstring_view name, uint32_t index,
                                                        const DescriptionTableScheme& scheme)
{
    const uint16_t group = GroupFromName(name);
    return group == 0 ? 0 : scheme.makeId(group, index);
}

std::wstring InverterParameterTemplates::FormatIdText(NativeID id)
{
    const unsigned index = id & 0xFFFF;
    std::wstring indexText = std::to_wstring(index);
    if (index > 9)
        indexText += zk::FormatWide(L" (%04XH)", index);
    return texts::application::E8005.Format2(GroupNameOfId(id), indexText);
}

void InverterParameterTemplates::SetGroupName(int32_t index, const std::wstring& text, FilterGroupNames& names)
{
    for (auto& [present, name] : names) {
        if (present == index) {
            name = text;
            return;
        }
    }
    names.emplace_back(index, text);
}

bool InverterParameterTemplates::LoadTextTable(zk::WindowHandle parent, ParameterObjectVector& vector,
                                               const DescriptionTableScheme& scheme, DescriptionTexts& texts,
                                               const std::wstring& fileName,
                                               const std::wstring& customFileName, bool labelsOnly,
                                               const std::wstring& languageCode)
{
    if (!labelsOnly) {
        texts.stateTexts.clear();
        texts.errorTexts.clear();
        if (scheme.deviceType == kDravik) {
            PrepareTexts(texts.stateTexts, kDravikStateTexts);
            PrepareTexts(texts.errorTexts, kDravikErrorTexts);
        } else if (scheme.deviceType == kSolvane) {
            PrepareTexts(texts.stateTexts, kSolvaneStateTexts);
            PrepareTexts(texts.errorTexts, kSolvaneErrorTexts);
        }
    }

    // The custom table is looked up in the same pass over the folder.
    const std::wstring names[] = {fileName, customFileName};
    const std::vector<zk::LanguageEntry> tables =
        FindLanguageTables(std::span(names, labelsOnly ? 1 : 2), languageCode);
    const zk::LanguageEntry& table = tables[0];
    if (table.file.empty() || table.column == 0) {
        zk::ReportError(parent, texts::read_language_file::ErrorResource.Format2(fileName, languageCode));
        return false;
    }
    ReadTextFile(parent, table.file, table.column, vector, labelsOnly, scheme, texts);
    CheckTemplates(parent, table.file, vector);

    if (!labelsOnly) {
        const zk::LanguageEntry& custom = tables[1];
        if (!custom.file.empty() && custom.column != 0)
            ReadTextFile(parent, custom.file, custom.column, vector, false, scheme, texts);
    }
    return true;
}

} // namespace zkx
