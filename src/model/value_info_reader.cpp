// The value information table (default labels, units, precisions, order and
// firmware windows) and the developer's table of actual values.

#include "model/description_sources.h"
#include "model/description_table_file.h"
#include "model/drive_numbers.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object_vector.h"
#include "zk/format/number_parsing.h"
#include "zk/restext/library_texts.h"
#include "zk/value/number_scan.h"

#include <cstdint>

namespace zkx {
namespace {

namespace read_file = texts::read_language_file;
namespace names = ParameterAttributeNames;

constexpr std::wstring_view kDefaultLabel = L"iptv default label";
// A view, so that no line measures the literal.
constexpr std::wstring_view kNoDataSetsKey = L"nodatasets";
constexpr wchar_t kActualValuesFile[] = L"actualvalues.csv";
// Read level stored for rows of the value information table; rows of the developer's table get the
// higher one below.
constexpr int32_t kDescribedReadLevel = 2;
constexpr int32_t kDeveloperReadLevel = 4;
constexpr size_t kDeveloperOrderOffset = 99;
// Empty minor of the highest version: every minor of that major.
constexpr uint32_t kEveryMinor = 0xFFFF;

// Lets a caller ask for a column the row is too short to have. The result is a reference, either
// to the shared empty string or into fields, so it is good only until fields is read anew.
const std::wstring& Column(const CsvFields& fields, size_t column)
{
    static const std::wstring empty;
    return column < fields.size() ? fields[column] : empty;
}

// A decimal integer of 0 or more; false for anything else.
bool ParseCount(const std::wstring& text, int32_t& value)
{
    // A negative number may already have been stored in value when this answers false, so callers
    // use value only after true.
    return zk::ParseWholeLong(text, 10, value) && value >= 0;
}

// The number the text begins with, -1 when it does not begin with one.
int32_t LeadingNumber(const std::wstring& text)
{
    const zk::IntegerScan<wchar_t> scan = zk::ScanInteger(text.c_str(), zk::SignedRules(10));
    // Taken as signed before the range check, so negative numbers are compared correctly and
    // anything outside 32 bits gives -1 instead of being cut off.
    const auto value = static_cast<int64_t>(scan.bits);
    if (scan.status != zk::IntegerScanStatus::Ok || value < INT32_MIN || value > INT32_MAX)
        return -1;
    return static_cast<int32_t>(value);
}

void SetLong(ParameterObjectVector& vector, NativeID id, std::wstring_view key, int32_t value)
{
    vector.SetProperty(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
}

void SetText(ParameterObjectVector& vector, NativeID id, std::wstring_view key, const std::wstring& value)
{
    vector.SetProperty(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
}

} // namespace

// Stores one end of the firmware window, or nothing when both columns are empty, which leaves that
// end open. A missing minor takes defaultMinor: a major of 3 alone means 3 with minor 0 as the
// lowest version, but 3 with minor 0xFFFF as the highest. A rejected pair adds one error and
// stores no property.
void InverterParameterTemplates::SetVersionProperty(const CsvFields& fields, std::vector<std::wstring>& errors,
                                                    size_t line, size_t majorColumn, size_t minorColumn,
                                                    uint32_t defaultMinor, NativeID id, std::wstring_view key,
                                                    ParameterObjectVector& vector)
{
    const std::wstring& majorText = Column(fields, majorColumn);
    const std::wstring& minorText = Column(fields, minorColumn);
    if (majorText.empty() && minorText.empty())
        return;
    // A minor without a major starts out as bad, since the pair cannot form a version.
    bool bad = majorText.empty();
    const uint32_t major = zk::ParseULongAuto(majorText, 0, &bad);
    uint32_t minor = defaultMinor;
    if (!minorText.empty()) {
        bool badMinor = false;
        minor = zk::ParseULongAuto(minorText, 0, &badMinor);
        bad = bad || badMinor;
    }
    // The value -1 stands for unreadable text as well as for a pair MakeVersion turns down, so
    // both end in the same error.
    const int32_t version = bad ? -1 : MakeVersion(major, minor);
    if (version == -1) {
        errors.push_back(read_file::ErrorFileFormat.Format1(LineText(line)));
        return;
    }
    vector.SetProperty(id, key, static_cast<uint32_t>(version), zk::PropertySetMode::kCreateOrStore, nullptr);
}

// Returns false only when the file cannot be opened. Faulty lines are collected and shown together
// at the end, and the result is still true. Columns 0 and 2 give the group name and label, 3 to 5
// unit, precision and order, 6 to 9 the lowest and highest version.
bool InverterParameterTemplates::ReadValueInfoFile(zk::WindowHandle parent, const DescriptionTableScheme& scheme,
                                                   ParameterObjectVector& vector, const std::wstring& fileName)
{
    DescriptionTableFile file(MakeDescriptionResourcePath(fileName));
    if (!file.Open(parent))
        return false;

    CsvFields fields;
    size_t line = 0;
    uint16_t index = 0;
    while (file.NextIndexed(fields, line, 2, 1, index)) {
        // The line number becomes text only for a line that is rejected.
        if (fields.size() < 3 || fields[2].empty()) {
            file.AddError(read_file::ErrorFields.Format1(LineText(line)));
            continue;
        }
        const std::wstring& key = fields[0];
        const NativeID id = MakeIdFromGroupName(key, index, scheme);
        // An id of 0 has two causes, told apart here for the message: the group name is unknown,
        // or the group is known but the index does not fit it.
        if (id == 0) {
            if (GroupFromName(key) == 0)
                file.AddError(read_file::ErrorFileUnknownKey.Format2(LineText(line), key));
            else
                file.AddError(read_file::ErrorFileIndex.Format2(LineText(line), std::to_wstring(index)));
            continue;
        }
        vector.Create(id, nullptr);
        SetText(vector, id, kDefaultLabel, fields[2]);
        // Such a row takes only its label and the flag; its remaining columns are not looked at,
        // and it gets no read level.
        if (key == kNoDataSetsKey) {
            vector.SetProperty(id, names::kNoDataSet, true, zk::PropertySetMode::kCreateOrStore, nullptr);
            continue;
        }
        SetLong(vector, id, names::kPwlRd, kDescribedReadLevel);
        if (!Column(fields, 3).empty())
            SetText(vector, id, zkx::kUnitKey, fields[3]);
        int32_t number = 0;
        if (!Column(fields, 4).empty()) {
            // A bad number costs only this property: the error is noted, and the row's other
            // columns are still read.
            if (ParseCount(fields[4], number))
                SetLong(vector, id, zkx::kPrecKey, number);
            else
                file.AddError(read_file::ErrorFileFormat.Format1(LineText(line)));
        }
        if (!Column(fields, 5).empty()) {
            if (ParseCount(fields[5], number))
                SetLong(vector, id, names::kGroupIndex, number);
            else
                file.AddError(read_file::ErrorFileFormat.Format1(LineText(line)));
        }
        SetVersionProperty(fields, file.Errors(), line, 6, 7, 0, id, names::kMinVersionNumber, vector);
        SetVersionProperty(fields, file.Errors(), line, 8, 9, kEveryMinor, id, names::kMaxVersionNumber, vector);
    }
    file.ShowErrors(parent);
    return true;
}

// Meant to run after ReadValueInfoFile on the same vector, because it takes away version limits
// which that method would otherwise set again. Below the application access level it does nothing,
// without a message.
void InverterParameterTemplates::ReadActualValuesFile(zk::WindowHandle parent, ParameterObjectVector& vector)
{
    if (zk::CurrentAppServices().GetAccessLevel() < zk::kAccessApplication)
        return;
    DescriptionTableFile file(MakeDescriptionDeveloperPath(kActualValuesFile));
    if (!file.Open(parent, false))
        return;

    CsvFields fields;
    size_t line = 0;
    uint16_t index = 0;
    while (file.NextIndexed(fields, line, 4, 0, index)) {
        const NativeID id = MakeNativeId(kActualValueGroup, index);
        // Offered whatever the firmware version.
        vector.RemoveProperty(id, names::kMaxVersionNumber);
        vector.RemoveProperty(id, names::kMinVersionNumber);
        vector.Create(id, nullptr);
        // Stored under another key than the default label of the value information table, so it
        // does not overwrite that one.
        SetText(vector, id, zkx::kLabelKey, fields[1]);
        SetText(vector, id, zkx::kUnitKey, fields[2]);
        // Text that does not begin with a number is no error here; it stores -1 as the precision.
        SetLong(vector, id, zkx::kPrecKey, LeadingNumber(fields[3]));
        SetLong(vector, id, names::kGroupIndex, static_cast<int32_t>(line + kDeveloperOrderOffset));
        SetLong(vector, id, names::kPwlRd, kDeveloperReadLevel);
    }
    file.ShowErrors(parent);
}

} // namespace zkx
