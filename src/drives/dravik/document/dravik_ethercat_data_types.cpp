/*
 * Turns the rows of the EtherCAT data type file into two value tables, one for the input and one
 * for the output selections, and stores each table as text on the selection ids of its range.
 * ApplyEtherCatDataTypes runs both steps and changes no template when the file does not open. A
 * bad row is noted and skipped, so the good rows still take effect.
 */
#include "drives/dravik/document/dravik_ethercat_data_types.h"

#include "drives/dravik/document/dravik_template_files.h"
#include "drives/dravik/link/dravik_ids.h"
#include "model/description_sources.h"
#include "model/description_table_file.h"
#include "model/parameter_attribute_names.h"
#include "zk/format/number_parsing.h"
#include "zk/restext/library_texts.h"

#include <cwctype>

namespace dravik {
namespace {

namespace read_file = zkx::texts::read_language_file;

struct NativeIdRange {
    zkx::NativeID first;
    zkx::NativeID last;
};

// Kept in lower case because a row's key passes through Lower before the comparison; a capital
// letter here would never match.
constexpr std::wstring_view kInputKey = L"prozessda in";
constexpr std::wstring_view kOutputKey = L"prozessda out";
constexpr NativeIdRange kInputSelections = {kFirstInputSelectionId, kLastInputSelectionId};
constexpr NativeIdRange kOutputSelections = {kFirstOutputSelectionId, kLastOutputSelectionId};

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

// The table becomes text once, and each id gets that same text, both ends of the range included.
void SetTypes(zkx::ParameterObjectVector& templates, NativeIdRange range, const zk::ValueTable& types)
{
    const std::wstring text = types.ToString();
    for (zkx::NativeID id = range.first; id <= range.last; ++id)
        templates.CreateAndSet(id, zkx::ParameterAttributeNames::kEthercatDataTypes, text,
                               zk::PropertySetMode::kCreateOrStore, nullptr);
}

} // namespace

bool ReadEtherCatDataTypes(zk::WindowHandle parent, zk::ValueTable& inputTypes, zk::ValueTable& outputTypes)
{
    zkx::DescriptionTableFile file(zkx::MakeDescriptionResourcePath(kEtherCatDataTypesFile));
    if (!file.Open(parent))
        return false;
    zkx::CsvFields fields;
    size_t line = 0;
    while (file.Next(fields, line)) {
        if (fields.empty())
            continue;
        const std::wstring lineText = zkx::LineText(line);
        if (fields.size() < 3) {
            file.AddError(read_file::ErrorFields.Format1(lineText));
            continue;
        }
        const std::wstring key = Lower(fields[0]);
        zk::ValueTable* table = key == kInputKey ? &inputTypes : key == kOutputKey ? &outputTypes : nullptr;
        if (table == nullptr) {
            file.AddError(read_file::ErrorFileUnknownKey.Format2(lineText, fields[0]));
            continue;
        }
        int32_t number = 0;
        // A negative number is refused with the same message as text that is no whole number, so
        // "-1" and "x" are reported alike.
        if (!zk::ParseWholeLong(fields[1], 10, number) || number < 0) {
            file.AddError(read_file::ErrorFileFormat.Format1(lineText));
            continue;
        }
        table->Set(number, fields[2]);
    }
    // Rejected rows do not fail the read: the result is still true, and the caller applies the
    // rows that were accepted.
    file.ShowErrors(parent);
    return true;
}

void ApplyEtherCatDataTypes(zk::WindowHandle parent, zkx::ParameterObjectVector& templates)
{
    zk::ValueTable inputTypes;
    zk::ValueTable outputTypes;
    if (!ReadEtherCatDataTypes(parent, inputTypes, outputTypes))
        return;
    SetTypes(templates, kInputSelections, inputTypes);
    SetTypes(templates, kOutputSelections, outputTypes);
}

} // namespace dravik
