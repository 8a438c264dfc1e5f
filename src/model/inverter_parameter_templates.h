#pragma once

#include "model/native_id.h"
#include "zk/app/app_services.h"
#include "zk/csv/csv_file.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zkx {

class ParameterObjectVector;

// Names of filter groups as (index, text), in the order first set.
using FilterGroupNames = std::vector<std::pair<int32_t, std::wstring>>;

// The texts a family's description tables fill besides the template vector.
struct DescriptionTexts {
    std::vector<std::wstring> errorTexts;
    std::vector<std::wstring> stateTexts;
    FilterGroupNames groupNames;
};

// What the description tables of one family differ in: the family's kind
// (an InverterParameterTemplates::DeviceType), which sizes the text lists
// and bounds the error numbers, and how a row's group and index make an id,
// 0 for an index the family refuses.
struct DescriptionTableScheme {
    int deviceType;
    NativeID (*makeId)(uint16_t group, uint32_t index);
};

// The description of a device family before any drive is connected: the
// template vector every document of the family copies from, the drive's
// error and state texts and the filter-group names. The family supplies the
// virtual operations; the static ones read the description tables (CSV in
// the resources folder) and build ids and messages from the group names.
class InverterParameterTemplates {
public:
    // The family kinds whose description tables differ.
    enum DeviceType : int {
        kDravik = 0,
        kSolvane = 1,
    };

    virtual ~InverterParameterTemplates() = default;

    // Empty for an index without a name.
    virtual std::wstring GetFilterGroupName(int32_t index) const = 0;
    // Reports required groups and labels missing from a freshly read vector.
    virtual void CheckTemplates(zk::WindowHandle parent, const std::wstring& fileName,
                                ParameterObjectVector& vector) = 0;
    virtual bool Rebuild(zk::WindowHandle parent) = 0;
    // Built on first use, once per family and run, shared by all documents.
    virtual ParameterObjectVector& GetTemplateVector() = 0;
    virtual std::wstring GetStateText(uint32_t index) = 0;
    // Appends without duplicates; the selector's meaning is the family's.
    virtual void AppendActualValueIds(std::vector<NativeID>& ids, uint32_t selector) = 0;
    virtual void AppendSimulationValueIds(std::vector<NativeID>& ids, uint32_t selector) = 0;
    virtual std::wstring GetErrorText(uint32_t number) = 0;

    // The key column's group names: 0 for a name that is none; names
    // compare without case.
    static uint16_t GroupFromName(std::wstring_view name);
    // The first name of the group, else "#" and its number.
    static std::wstring GroupName(uint16_t group);
    static std::wstring GroupNameOfId(NativeID id);
    // 0 for no group name or an index the scheme refuses.
    static NativeID MakeIdFromGroupName(std::wstring_view name, uint32_t index,
                                        const DescriptionTableScheme& scheme);
    // "E8005 Key ='input' ID = 300 (012CH)".
    static std::wstring FormatIdText(NativeID id);
    // Replaces the text of a present index, else appends.
    static void SetGroupName(int32_t index, const std::wstring& text, FilterGroupNames& names);

    // Finds the language column of fileName's table in the resources folder,
    // reads it, checks the vector, then reads the custom table over it
    // (unless labelsOnly). False, after reporting E10100, when the language
    // has no table.
    bool LoadTextTable(zk::WindowHandle parent, ParameterObjectVector& vector, const DescriptionTableScheme& scheme,
                       DescriptionTexts& texts, const std::wstring& fileName, const std::wstring& customFileName,
                       bool labelsOnly, const std::wstring& languageCode);

    // The readers answer true once the file was read, also when lines were
    // rejected; the rejected lines are shown together, once per file.
    static bool ReadTextFile(zk::WindowHandle parent, const std::wstring& path, size_t languageColumn,
                             ParameterObjectVector& vector, bool labelsOnly, const DescriptionTableScheme& scheme,
                             DescriptionTexts& texts);
    static bool ReadValueInfoFile(zk::WindowHandle parent, const DescriptionTableScheme& scheme,
                                  ParameterObjectVector& vector,
                                  const std::wstring& fileName);
    // The developer's actual values, at access level 4 or more only.
    static void ReadActualValuesFile(zk::WindowHandle parent, ParameterObjectVector& vector);
    // A version from a major and a minor column into key; an empty minor is
    // defaultMinor. Bad texts add E10106 for the line to errors.
    static void SetVersionProperty(const CsvFields& fields, std::vector<std::wstring>& errors, size_t line,
                                   size_t majorColumn, size_t minorColumn, uint32_t defaultMinor, NativeID id,
                                   std::wstring_view key, ParameterObjectVector& vector);
};

inline constexpr size_t kDravikErrorTexts = 64;
inline constexpr size_t kDravikStateTexts = 12;
// Error 80 is a valid "apperror" index, so the array reaches it.
inline constexpr size_t kSolvaneErrorTexts = 81;
inline constexpr size_t kSolvaneStateTexts = 9;

extern const DescriptionTableScheme kSolvaneTableScheme;

} // namespace zkx
