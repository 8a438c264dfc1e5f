#include "drives/dravik/decoders/dravik_vector_texts.h"

#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/description_sources.h"
#include "model/drive_numbers.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"
#include "model/parameter_object.h"
#include "zk/restext/error_texts.h"

#include <algorithm>
#include <charconv>
#include <cwctype>
#include <optional>
#include <string_view>
#include <utility>

namespace dravik {
namespace {

namespace names = zkx::ParameterAttributeNames;
using zk::PropertySetMode;

constexpr uint16_t kFilterGroupOfGroupNames = 31;
// A group-31 parameter names one of the filter groups a record can form:
// 5 group bits and the ucsel bit.
constexpr uint64_t kLastFilterGroup = 63;
constexpr std::wstring_view kMissingLabel = L"???";

bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
        return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
    });
}

// Whether the labels come from the drive's own names: its language is the
// program's, by the first two letters ("de" for "de_DE"), and not English.
// Compared in place, as every object read and edited asks; the drive's
// language first, as a document without one answers by its length alone.
bool LabelsInDriveLanguage(const std::wstring& driveLanguage)
{
    const std::wstring& program = zkx::GetDescriptionLanguage();
    const std::wstring_view prefix = std::wstring_view(program).substr(0, 2);
    return EqualIgnoringCase(prefix, driveLanguage) && !EqualIgnoringCase(prefix, L"en");
}

// The derived keys the shared ones lack, made once: texts are derived
// after every edit of an object and for every object read.
struct DerivedTextKeys {
    zk::PropertyKey filterGroup{names::kFilterGroup};
    zk::PropertyKey helptext{names::kHelptext};
};

const DerivedTextKeys& MadeDerivedTextKeys()
{
    static const DerivedTextKeys keys;
    return keys;
}

const zk::VariantValue& ValueOf(const zk::PropertyMap& properties, const zk::PropertyKey& key)
{
    const zk::PropertyMapEntry* entry = properties.Find(key);
    return entry == nullptr ? zk::VariantNull : entry->value;
}

// A text value's letters in place; nothing for any other kind.
std::optional<std::wstring_view> TextIn(const zk::VariantValue& value)
{
    if (value.GetKind() != zk::VariantKind::String)
        return std::nullopt;
    const wchar_t* chars = zk::VariantValue::TextOf(&value);
    return std::wstring_view(chars != nullptr ? chars : L"", value.TextLength());
}

void AppendDecimal(std::wstring& text, int64_t number)
{
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    for (const char* digit = digits; digit != end; ++digit)
        text += static_cast<wchar_t>(*digit);
}

// "%2lld.%03d": the filter group at least two wide, the index three with
// zeros after a sign; written by hand into the text, as every object read
// derives one.
void FormatDravikId(std::wstring& text, int64_t filterGroup, int32_t groupIndex)
{
    text.clear();
    AppendDecimal(text, filterGroup);
    if (text.size() < 2)
        text.insert(0, 2 - text.size(), L' ');
    text += L'.';
    const size_t indexStart = text.size();
    AppendDecimal(text, groupIndex);
    const size_t sign = groupIndex < 0 ? 1 : 0;
    const size_t written = text.size() - indexStart;
    if (written < 3)
        text.insert(indexStart + sign, 3 - written, L'0');
}

// A creating set of a derived property whose entry the caller has looked
// for: a new object's derived properties are missing, found so once.
void SetDerived(zk::PropertyMap& properties, const zk::PropertyKey& key, const zk::PropertyMapEntry* entry,
                zk::VariantValue&& value)
{
    if (entry == nullptr)
        properties.AppendMissing(key, std::move(value));
    else
        properties.Set(key, std::move(value), PropertySetMode::kCreateOrStore);
}

// Most derivations find their texts as they were: a value made only to be
// found equal would cost an allocation.
void StoreText(zk::PropertyMap& properties, const zk::PropertyKey& key, std::wstring_view text)
{
    const zk::PropertyMapEntry* entry = properties.Find(key);
    if (entry == nullptr || TextIn(entry->value) != text)
        SetDerived(properties, key, entry, zk::VariantValue::FromText(text));
}

} // namespace

void DravikVectorTexts::UpdateDerivedProperties(NativeID id)
{
    const uint16_t group = zkx::NativeIdGroup(id);
    if (group != zkx::kParameterGroup && group != zkx::kMmiGroup)
        return;
    zkx::ParameterObject* object = vector_.Find(id);
    if (object == nullptr)
        return;
    zk::PropertyMap& properties = object->GetProperties();
    const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
    const DerivedTextKeys& derived = MadeDerivedTextKeys();
    const bool driveLanguage = LabelsInDriveLanguage(vector_.Naming().GetDriveLanguage());
    // As the map's text getter reads it: "???" for a missing name.
    const zk::VariantValue& name = ValueOf(properties, driveLanguage ? keys.defName : keys.usrName);
    if (const std::optional<std::wstring_view> text = TextIn(name))
        StoreText(properties, keys.label, *text);
    else
        StoreText(properties, keys.label, name.IsNull() ? std::wstring(kMissingLabel)
                                                        : name.ToString(std::wstring(kMissingLabel)));
    if (group != zkx::kParameterGroup)
        return;

    // A record gives ucsel one bit, but a file may hold any number: the
    // group is formed in 64 bits, and one beyond a Long is no filter group.
    const int32_t parameterGroup = ValueOf(properties, keys.group).ToInt(-1);
    const int64_t filterGroup = int64_t{ValueOf(properties, keys.ucsel).ToInt(2)} * 32 + parameterGroup;
    if (std::in_range<int32_t>(filterGroup)) {
        SetDerived(properties, derived.filterGroup, properties.Find(derived.filterGroup),
                   zk::VariantValue(static_cast<int32_t>(filterGroup)));
        properties.Mark(derived.filterGroup);
    } else {
        properties.Remove(names::kFilterGroup);
    }
    // The help text is the number, a blank and the label, in one buffer.
    std::wstring& text = helpText_;
    FormatDravikId(text, filterGroup, ValueOf(properties, keys.groupIndex).ToInt(-1));
    StoreText(properties, keys.dravikId, text);
    properties.Mark(keys.dravikId);
    const zk::VariantValue& label = ValueOf(properties, keys.label);
    text += L' ';
    if (const std::optional<std::wstring_view> labelText = TextIn(label))
        text += *labelText;
    else if (!label.IsNull())
        text += label.ToString();
    StoreText(properties, derived.helptext, text);
    properties.Mark(derived.helptext);
    if (parameterGroup == kFilterGroupOfGroupNames)
        NameFilterGroup(id);
}

void DravikVectorTexts::NameFilterGroup(NativeID id)
{
    const uint64_t k = uint64_t{zkx::RoundToUnsigned(vector_.GetDouble(id, zkx::kValueKey, 0.0))} +
                       uint64_t{vector_.GetULong(id, names::kUcsel, 2)} * 32;
    if (k > kLastFilterGroup)
        return;
    vector_.Naming().SetFilterGroupNameAt(static_cast<size_t>(k), vector_.GetString(id, zkx::kLabelKey, std::wstring()));
}

void DravikVectorTexts::CheckLabels(std::vector<std::wstring>& lines)
{
    zkx::InverterParameterTemplates* templates = vector_.Texts().GetTemplates();
    const zkx::ParameterObjectVector* templateVector = templates != nullptr ? &templates->GetTemplateVector() : nullptr;
    for (int i = 0; i < vector_.GetCount(); ++i) {
        const NativeID id = vector_.GetIdAt(i);
        const uint16_t group = zkx::NativeIdGroup(id);
        if (vector_.GetULong(id, names::kPwlRd, 0) >= 5 || group == ZIV::kGroupErrorChronology ||
            group == ZIV::kGroupDocument || group == ZIV::kGroupErrorCounters)
            continue;
        if (templateVector != nullptr && templateVector->HasProperty(id, zkx::kLabelKey))
            continue;
        lines.push_back(zkx::texts::application::E541.Format1(zkx::GetParameterCaption(vector_, id)));
    }
}

void DravikVectorTexts::ApplyTemplateTexts()
{
    vector_.Texts().CopyTemplateTextsAndDerive();
}

void DravikVectorTexts::UpdateInfoTexts(ParameterObjectObserver* observer)
{
    struct Source {
        std::wstring name;
        std::wstring shown;
    };
    std::vector<Source> sources;
    for (NativeID id : ZIV::kInfoTextSourceIds) {
        Source source{vector_.GetString(id, names::kDefName, std::wstring()),
                      zkx::GetValueText(vector_, id, zkx::kValueKey, std::wstring())};
        if (!source.name.empty() && !source.shown.empty())
            sources.push_back(std::move(source));
    }
    for (NativeID id : ZIV::kInfoTextSignalIds) {
        if (!vector_.Contains(id))
            continue;
        const std::wstring label = vector_.GetString(id, zkx::kLabelKey, std::wstring());
        if (label.empty())
            continue;
        std::wstring text;
        for (const Source& source : sources) {
            if (source.shown != label)
                continue;
            if (!text.empty())
                text += L", ";
            text += source.name;
        }
        vector_.SetProperty(id, names::kInfotext, text, PropertySetMode::kCreateOrStore, observer);
    }
}

} // namespace dravik
