// The language text tables: labels, value tables, error and state texts and
// filter-group names, one language column at a time.

#include "model/description_table_file.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"
#include "model/parameter_object_vector.h"
#include "zk/format/number_parsing.h"
#include "zk/property/value_table.h"
#include "zk/restext/library_texts.h"

#include <optional>
#include <string_view>
#include <utility>

namespace zkx {
namespace {

namespace read_file = texts::read_language_file;
namespace names = ParameterAttributeNames;

constexpr size_t kDravikLabelLimit = 16;
constexpr uint32_t kApplicationErrorsDravik = 31;
constexpr uint32_t kApplicationErrorsSolvane = 80;
constexpr uint32_t kPowerErrors = 31;

// The keys every line is tested for, as views: a literal would be measured
// on each comparison.
constexpr std::wstring_view kCopyValuesKey = L"copypvalues";
constexpr std::wstring_view kValueTableKey = L"pvalue";
constexpr std::wstring_view kActualValueTableKey = L"actvalint_tab";
constexpr std::wstring_view kParameterKey = L"parameter";
constexpr std::wstring_view kPanelKey = L"mmi";
constexpr std::wstring_view kGroupNameKey = L"group";
constexpr std::wstring_view kApplicationErrorKey = L"apperror";
constexpr std::wstring_view kPowerErrorKey = L"pwrerror";
constexpr std::wstring_view kStateKey = L"actstate";

// The entries of consecutive "pvalue" or "actvalint_tab" lines of one id.
class ValueTableCollector {
public:
    explicit ValueTableCollector(ParameterObjectVector& vector) : vector_(vector) {}

    void Add(NativeID id, const std::wstring& value, const std::wstring& text)
    {
        if (id != id_)
            Store();
        id_ = id;
        if (id == 0)
            return;
        if (!table_.empty())
            table_ += zk::ValueTable::kItemSeparator;
        table_.append(value).append(L":").append(text);
    }

    void Store()
    {
        if (id_ != 0 && !table_.empty())
            vector_.CreateAndSet(id_, names::kValueTable, table_, zk::PropertySetMode::kCreateOrStore, nullptr);
        id_ = 0;
        table_.clear();
    }

private:
    ParameterObjectVector& vector_;
    NativeID id_ = 0;
    std::wstring table_;
};

// The first limit UTF-16 code units, a surrogate pair kept whole; false
// when nothing was cut.
bool CutToCodeUnits(std::wstring& text, size_t limit)
{
    size_t units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t width = static_cast<uint32_t>(text[i]) > 0xFFFF ? 2 : 1;
        if (units + width > limit) {
            text.resize(i);
            return true;
        }
        units += width;
    }
    return false;
}

// The text of an "apperror", "pwrerror" or "actstate" line; false for an
// index outside the key's range.
bool SetIndexedText(const std::wstring& key, uint32_t index, const std::wstring& text, int deviceType,
                    DescriptionTexts& texts)
{
    std::vector<std::wstring>* list = nullptr;
    size_t position = index;
    if (key == kApplicationErrorKey) {
        const uint32_t last = deviceType == InverterParameterTemplates::kSolvane ? kApplicationErrorsSolvane
                                                                                : kApplicationErrorsDravik;
        if (index >= 1 && index <= last)
            list = &texts.errorTexts;
    } else if (key == kPowerErrorKey) {
        position = index + kApplicationErrorsDravik;
        if (index >= 1 && index <= kPowerErrors)
            list = &texts.errorTexts;
    } else {
        list = &texts.stateTexts;
    }
    if (list == nullptr || position >= list->size())
        return false;
    (*list)[position] = text;
    return true;
}

// A "copypvalues" line: the value table of the parameter in column 3 into
// the parameter of the line's index, created when missing. The problem of a
// rejected line, else none.
std::optional<std::wstring> CopyValueTable(const CsvFields& fields, uint16_t index, size_t line,
                                           const DescriptionTableScheme& scheme, ParameterObjectVector& vector)
{
    if (fields.size() < 3)
        return read_file::ErrorFields.Format1(LineText(line));
    bool bad = false;
    const uint16_t sourceIndex = zk::ParseUInt16(fields[2], &bad);
    if (bad)
        return read_file::ErrorFileFormat.Format1(LineText(line));
    const NativeID target = scheme.makeId(kParameterGroup, index);
    const NativeID source = scheme.makeId(kParameterGroup, sourceIndex);
    if (target == 0 || source == 0)
        return read_file::ErrorFileIndex.Format2(LineText(line), std::to_wstring(target == 0 ? index : sourceIndex));
    vector.Create(target, nullptr);
    vector.CopyPropertyFrom(target, names::kValueTable, vector.GetPropertyMap(source));
    return std::nullopt;
}

} // namespace

bool InverterParameterTemplates::ReadTextFile(zk::WindowHandle parent, const std::wstring& path,
                                              size_t languageColumn, ParameterObjectVector& vector, bool labelsOnly,
                                              const DescriptionTableScheme& scheme, DescriptionTexts& texts)
{
    DescriptionTableFile file(path);
    if (!file.Open(parent))
        return false;

    ValueTableCollector collector(vector);
    CsvFields fields;
    size_t line = 0;
    uint16_t index = 0;
    while (file.NextIndexed(fields, line, 2, 1, index)) {
        // The line number becomes text only for a line that is rejected.
        const std::wstring& key = fields[0];
        if (key == kCopyValuesKey) {
            if (!labelsOnly) {
                collector.Store();
                if (std::optional<std::wstring> error = CopyValueTable(fields, index, line, scheme, vector))
                    file.AddError(std::move(*error));
            }
            continue;
        }
        if (fields.size() <= languageColumn) {
            file.AddError(read_file::ErrorFields.Format1(LineText(line)));
            continue;
        }
        std::wstring& text = fields[languageColumn];
        if (key == kValueTableKey || key == kActualValueTableKey) {
            if (labelsOnly)
                continue;
            const NativeID id = key == kValueTableKey ? scheme.makeId(kParameterGroup, index)
                                                 : MakeNativeId(kIntegerValueGroup, index);
            collector.Add(id, fields.size() > 2 ? fields[2] : std::wstring(), text);
            continue;
        }
        // Taken before the group names are searched, which none of these
        // keys is among.
        if (key == kGroupNameKey || key == kApplicationErrorKey || key == kPowerErrorKey || key == kStateKey) {
            if (labelsOnly)
                continue;
            if (key == kGroupNameKey)
                SetGroupName(index, text, texts.groupNames);
            else if (!SetIndexedText(key, index, text, scheme.deviceType, texts))
                file.AddError(read_file::ErrorFileIndex.Format2(LineText(line), std::to_wstring(index)));
            continue;
        }

        const NativeID id = MakeIdFromGroupName(key, index, scheme);
        if (id != 0) {
            // The field is cut in place: the next record writes over it.
            if (scheme.deviceType == kDravik && (key == kParameterKey || key == kPanelKey) &&
                CutToCodeUnits(text, kDravikLabelLimit))
                file.AddError(read_file::ErrorTextTooLong.Format3(LineText(line), key, std::to_wstring(index)));
            // A value's text is a block of its own: the fields keep their
            // buffers for the next record. A template has no observer, so
            // the object's map is set directly, under keys made once.
            vector.Create(id, nullptr);
            zk::PropertyMap& properties = vector.Find(id)->GetProperties();
            properties.Set(MadeParameterKeys().label, zk::VariantValue(text), zk::PropertySetMode::kCreateOrStore);
            if (scheme.deviceType == kSolvane && fields.size() > 2 && !fields[2].empty())
                properties.Set(MadeParameterKeys().unit, zk::VariantValue(fields[2]), zk::PropertySetMode::kCreateOrStore);
            continue;
        }
        if (labelsOnly)
            continue;
        if (GroupFromName(key) != 0) {
            // A group name whose scheme refuses the index (a parameter of
            // 1024 or more) is a wrong index, as in the value information.
            file.AddError(read_file::ErrorFileIndex.Format2(LineText(line), std::to_wstring(index)));
        } else {
            file.AddError(read_file::ErrorFileUnknownKey.Format2(LineText(line), key));
        }
    }
    collector.Store();
    file.ShowErrors(parent);
    return true;
}

} // namespace zkx
