// The rules of an edit and of a bulk write.

#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "model/document_texts.h"
#include "model/inverter_document_core.h"
#include "model/modified_or_created_collector.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"
#include "zk/app/app_services.h"
#include "zk/app/software_errors.h"
#include "zk/message/message_style.h"
#include "zk/restext/message_texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace zkx {
namespace {

namespace names = zkx::ParameterAttributeNames;

using zk::PropertySetMode;

constexpr size_t kMaxCharacters = std::size(kCharacterIds);
// Relative tolerance of a limit: one step of a float's mantissa.
const double kLimitTolerance = std::ldexp(1.0, -23);

bool MarksDocumentModified(uint16_t group)
{
    return group == kParameterGroup || group == kMmiGroup || group == kProfinetNameGroup || group == kLutHeaderGroup ||
           group == kLutDataGroup || group == kSimulationGroup;
}

int32_t WriteModeOf(int32_t level)
{
    if (level <= 2)
        return 0;
    return level <= 4 ? 1 : 2;
}

// The edit rules ask what a key is several times for every property: a made
// key answers by its registry entry, a text by its letters.
bool KeyIs(const zk::PropertyKey& key, const zk::PropertyKey& shared)
{
    return key == shared;
}

bool KeyIs(std::wstring_view key, const zk::PropertyKey& shared)
{
    return key == shared.View();
}

const zk::VariantValue& ValueOf(const zk::PropertyMap& properties, const zk::PropertyKey& key)
{
    const zk::PropertyMapEntry* entry = properties.Find(key);
    return entry == nullptr ? zk::VariantNull : entry->value;
}

bool IsModified(const zk::PropertyMap& properties, const zk::PropertyKey& key)
{
    const zk::PropertyMapEntry* entry = properties.Find(key);
    return entry != nullptr && entry->state == zk::PropertyState::kModified;
}

template <typename Key>
bool IsOutsideLimits(const zk::PropertyMap& properties, const Key& key, const zk::VariantValue& value)
{
    const ParameterKeys& keys = MadeParameterKeys();
    if (!KeyIs(key, keys.value) && !KeyIs(key, keys.value2))
        return false;
    zk::VariantError status = zk::VariantError::Ok;
    const double number = value.ToDoubleStatus(status, true);
    const zk::PropertyMapEntry* loEntry = properties.Find(keys.limitLo);
    const zk::PropertyMapEntry* hiEntry = properties.Find(keys.limitHi);
    if (status != zk::VariantError::Ok || loEntry == nullptr || hiEntry == nullptr)
        return false;
    zk::VariantError loStatus = zk::VariantError::Ok;
    zk::VariantError hiStatus = zk::VariantError::Ok;
    const double lo = loEntry->value.ToDoubleStatus(loStatus, true);
    const double hi = hiEntry->value.ToDoubleStatus(hiStatus, true);
    if (loStatus != zk::VariantError::Ok || hiStatus != zk::VariantError::Ok || !(lo <= hi))
        return false;
    return number < lo - std::fabs(lo) * kLimitTolerance || number > hi + std::fabs(hi) * kLimitTolerance ||
           std::isnan(number);
}

} // namespace

// What a bulk edit keeps for after its last property: the listeners it
// tells, each once, in the order first met, and whether the object's label
// was marked since the last rule that may change it.
class InverterDocumentCore::EditNotices {
public:
    explicit EditNotices(InverterDocumentCore& document) : document_(document) {}
    EditNotices(const EditNotices&) = delete;
    EditNotices& operator=(const EditNotices&) = delete;
    // After the last property.
    void TellAll() const
    {
        if (parameterListeners_)
            document_.Listeners().NotifyParameterListeners();
        for (size_t i = 0; i < count_; ++i)
            document_.Listeners().NotifyValueListeners(ids_[i]);
    }

    void Add(NativeID id)
    {
        if (std::find(ids_.begin(), ids_.begin() + count_, id) != ids_.begin() + count_)
            return;
        // Room for the object and the two pseudo ids its rules tell; anything
        // beyond is told at once rather than lost.
        if (count_ == ids_.size())
            document_.Listeners().NotifyValueListeners(id);
        else
            ids_[count_++] = id;
    }
    // The group-2 listeners come first: only a rename of the drive asks for them.
    void AddParameterListeners() { parameterListeners_ = true; }

    bool labelMarked = false;

private:
    InverterDocumentCore& document_;
    bool parameterListeners_ = false;
    std::array<NativeID, 3> ids_{};
    size_t count_ = 0;
};

void InverterDocumentCore::Tell(NativeID id, EditNotices* later)
{
    if (later != nullptr)
        later->Add(id);
    else
        Listeners().NotifyValueListeners(id);
}

template <typename Key>
bool InverterDocumentCore::ConfirmManualOverride(const Key& key, const zk::VariantValue& value)
{
    if (!KeyIs(key, MadeParameterKeys().manualOverride) || manualOverrideConfirmed_ || !value.ToBool(false))
        return true;
    if (shell_.ShowControlWarning(shell_.GetParentWindow()) != zk::message_id::kForward)
        return false;
    manualOverrideConfirmed_ = true;
    return true;
}

template <typename Key, typename Value>
ParameterError InverterDocumentCore::StoreParameterValue(zk::PropertyMap& properties, const Key& key, Value&& value)
{
    constexpr PropertySetMode kMode = PropertySetMode::kConvertExisting;
    if (IsOutsideLimits(properties, key, value))
        return 1;
    const ParameterKeys& keys = MadeParameterKeys();
    if (KeyIs(key, keys.value)) {
        if (!properties.Set(key, std::as_const(value), kMode))
            return 1;
        // Without a second data set, or without a choice between them, both stay equal.
        if ((ValueOf(properties, keys.noDataSet).ToBool(false) || !HasDataSetSelection()) &&
            properties.Find(keys.value2) != nullptr && !properties.Set(keys.value2, std::forward<Value>(value), kMode))
            return 1;
        return 0;
    }
    const bool ipv4 = KeyIs(key, keys.unit) && value.TextEquals(L"ipv4");
    if (!properties.Set(key, std::forward<Value>(value), kMode))
        return 1;
    if (ipv4) {
        properties.Set(keys.limitLo, zk::VariantValue(0.0), PropertySetMode::kCreateOrStore);
        properties.Set(keys.limitHi, zk::VariantValue(4294967295.0), PropertySetMode::kCreateOrStore);
    }
    return 0;
}

ParameterError InverterDocumentCore::SetParameterValue(NativeID id, std::wstring_view key,
                                                       const zk::VariantValue& value, bool send,
                                                       ListenerHandle handler, int32_t eventId)
{
    if (!parameters_)
        return 1;
    if (!ConfirmManualOverride(key, value)) {
        // The control shows the stored state again.
        Listeners().NotifyValueListeners(id);
        return 0;
    }
    ParameterObject* object = parameters_->Find(id);
    if (object == nullptr || StoreParameterValue(object->GetProperties(), key, value) != 0)
        return 1;
    // A value equal to the stored one leaves the property clean: nobody is told.
    if (IsPropertyModified(id, key))
        ApplyModifiedRules(id, key, send, handler, eventId, nullptr);
    if (send && HasDevicePort())
        return WriteParameterValue(id, key, handler, eventId);
    return 0;
}

void InverterDocumentCore::SetParameterValues(NativeID id, std::span<ParameterValueEdit> edits,
                                              std::span<ParameterError> results)
{
    EditNotices notices(*this);
    for (size_t i = 0; i < edits.size(); ++i) {
        ParameterValueEdit& edit = edits[i];
        if (!parameters_) {
            results[i] = 1;
            continue;
        }
        results[i] = 0;
        // The warning's dialog may let anything happen.
        notices.labelMarked = notices.labelMarked && !KeyIs(edit.key, MadeParameterKeys().manualOverride);
        if (!ConfirmManualOverride(edit.key, edit.value)) {
            notices.Add(id);
            continue;
        }
        // Found again for each property (the last one found is kept at hand):
        // the rules of the one before may have made or removed objects.
        ParameterObject* object = parameters_->Find(id);
        if (object == nullptr || StoreParameterValue(object->GetProperties(), edit.key, std::move(edit.value)) != 0) {
            results[i] = 1;
            continue;
        }
        if (IsModified(object->GetProperties(), edit.key))
            ApplyModifiedRules(id, edit.key, false, nullptr, -1, &notices);
    }
    notices.TellAll();
}

template <typename Key>
void InverterDocumentCore::ApplyModifiedRules(NativeID id, const Key& key, bool send, ListenerHandle handler,
                                              int32_t eventId, EditNotices* later)
{
    const uint16_t group = NativeIdGroup(id);
    if (!IsSimulator() && MarksDocumentModified(group))
        shell_.SetModified(true);
    const ParameterKeys& keys = MadeParameterKeys();
    if (KeyIs(key, keys.manualOverride) || KeyIs(key, keys.spcIsStarted))
        parameters_->SetModified(id, zkx::kValueKey);
    // Only these rules and a set of the label itself change the label's state.
    bool labelMayChange = later == nullptr || !later->labelMarked || KeyIs(key, keys.label);
    if (Family().IsDravikFamily()) {
        parameters_->UpdateDerivedProperties(id);
        labelMayChange = true;
    }
    if (id == kTextLanguageId && KeyIs(key, keys.defName)) {
        labelMayChange = true;
        parameters_->SetDeviceName(GetString(id, names::kDefName, std::wstring()));
        RebuildTemplates();
        if (later != nullptr) {
            later->AddParameterListeners();
        } else {
            Listeners().NotifyParameterListeners();
        }
        Tell(document_notification::kNamesOrParameterSet, later);
    }
    ParameterObject* object = parameters_->Find(id);
    if (object != nullptr && labelMayChange) {
        zk::PropertyMap& properties = object->GetProperties();
        // The label first: it is rarely modified, while the group is often a text to parse.
        if (IsModified(properties, keys.label) && ValueOf(properties, keys.group).ToInt(-1) == 31)
            Tell(document_notification::kNamesOrParameterSet, later);
        properties.Mark(keys.label);
    }
    if (object != nullptr && group == kPcParameterGroup)
        object->GetProperties().Mark(keys.value);
    bool labelMarked = object != nullptr;
    if (group == kPcParameterGroup && id == kCharacterTextId) {
        SplitCharacterText(send, handler, eventId);
        labelMarked = false;
    }
    if (KeyIs(key, keys.value)) {
        UpdateDependentParameters(id);
        labelMarked = false;
        if (id == kDataSetSelectionId)
            Tell(document_notification::kCompareValuesOrDataSet, later);
    }
    if (later != nullptr)
        later->labelMarked = labelMarked;
    Tell(id, later);
}

int InverterDocumentCore::WriteParameters(zk::WindowHandle parent, WhatToWrite what, uint32_t options,
                                          std::vector<NativeID>* writtenIds)
{
    if (!HasDevicePort() || !parameters_)
        return zk::message_id::kCancel;
    const int32_t level = GetWriteAccessLevel();
    int32_t mode = WriteModeOf(level);
    constexpr int kAll = 0;
    constexpr int kModified = InverterParameterObjectVector::kModifiedObjects;
    std::vector<NativeID> ids;
    const ResText* caption = nullptr;
    const ResText* question = nullptr;
    switch (what) {
    case WhatToWrite::kAllData:
        parameters_->CollectWritableIds(ids, level, 2, kAll);
        parameters_->CollectWritableIds(ids, level, 14, kAll);
        Ids().AddLutAndPulseMap(ids, true);
        break;
    case WhatToWrite::kModifiedData:
        parameters_->CollectWritableIds(ids, level, 2, kModified);
        parameters_->CollectWritableIds(ids, level, 14, kModified);
        break;
    case WhatToWrite::kAllParameters: {
        parameters_->CollectWritableIds(ids, level, 2, kAll);
        Ids().AddLutAndPulseMap(ids, false);
        std::vector<NativeID> removed;
        if (Family().IsSolvaneVariant2())
            removed.assign(std::begin(kSolvaneVariant2UnwrittenIds), std::end(kSolvaneVariant2UnwrittenIds));
        if (Family().IsSolvaneVariant3())
            removed.insert(removed.end(), std::begin(kSolvaneVariant3UnwrittenIds), std::end(kSolvaneVariant3UnwrittenIds));
        std::erase_if(ids, [&](NativeID id) { return std::find(removed.begin(), removed.end(), id) != removed.end(); });
        mode = 0;
        break;
    }
    case WhatToWrite::kModifiedDataSets:
    case WhatToWrite::kModifiedDataSetsOrAll:
        parameters_->CollectWritableIds(ids, level, 2, InverterParameterObjectVector::kModifiedValues);
        mode = 0;
        caption = &texts::application::TitleWriteValuesQuestion;
        question = &texts::application::WriteValuesQuestion;
        break;
    case WhatToWrite::kModifiedParametersOrAll:
        parameters_->CollectWritableIds(ids, level, 2, kModified);
        caption = &texts::application::TitleWriteParameterQuestion;
        question = &texts::application::WriteParameterQuestion;
        break;
    case WhatToWrite::kModifiedMmiOrAll:
        parameters_->CollectWritableIds(ids, level, 14, kModified);
        caption = &texts::application::TitleWriteMMIQuestion;
        question = &texts::application::WriteMMIQuestion;
        break;
    default:
        zk::ReportUnexpectedCase(static_cast<long long>(what), __FILE__, __LINE__,
                                 zk::ReportRepeat::kLogEveryTimeBoxOnce);
        return zk::message_id::kCancel;
    }
    const bool asks = what == WhatToWrite::kModifiedDataSetsOrAll || what == WhatToWrite::kModifiedParametersOrAll ||
                      what == WhatToWrite::kModifiedMmiOrAll;
    const bool modified = !ids.empty();
    if (asks && !modified) {
        const int answer = shell_.AskYesNo(parent, caption->GetText(), question->GetText());
        if (answer != zk::message_id::kYes)
            return answer;
        if (what == WhatToWrite::kModifiedMmiOrAll)
            ids = Ids().GetMmiIds(-1, 0);
        else
            parameters_->CollectWritableIds(ids, level, 2, kAll);
    }
    if (ids.empty())
        return zk::message_id::kCancel;
    // Every parameter goes, so a missing one is missing on the drive too.
    const bool writesAll = what == WhatToWrite::kAllData || what == WhatToWrite::kAllParameters ||
                           (asks && !modified && what != WhatToWrite::kModifiedMmiOrAll);
    if (writesAll && !ConfirmIncomplete(parent, texts::document::WriteAllIncomplete))
        return zk::message_id::kNo;
    WriteDialogRequest request;
    request.parent = parent;
    request.ids = ids;
    request.writeLevel = static_cast<uint8_t>(level);
    request.writeMode = mode;
    request.options = options;
    request.portString = devicePort_.ToString();
    request.writtenIds = writtenIds;
    return shell_.RunWriteDialog(request);
}

int32_t InverterDocumentCore::GetWriteAccessLevel() const
{
    return std::max<int32_t>(zk::CurrentAppServices().GetAccessLevel(), GetRequiredWriteLevel());
}

bool InverterDocumentCore::IsWritable(NativeID id) const
{
    const int32_t level = zk::CurrentAppServices().GetAccessLevel();
    return level >= GetRequiredWriteLevel() && level >= GetLong(id, names::kPwlWr, 10);
}

bool InverterDocumentCore::IsReadable(NativeID id) const
{
    return zk::CurrentAppServices().GetAccessLevel() >= GetLong(id, names::kPwlRd, 0);
}

void InverterDocumentCore::AddParameterWithValue(NativeID referenceId, NativeID id, const zk::VariantValue& value)
{
    if (!parameters_ || (referenceId != 0 && !parameters_->Contains(referenceId)))
        return;
    parameters_->Create(id, nullptr);
    parameters_->SetProperty(id, zkx::kValueKey, value, PropertySetMode::kAddMissing, nullptr);
    parameters_->SetProperty(id, names::kManualOverride, false, PropertySetMode::kAddMissing, nullptr);
}

NativeID InverterDocumentCore::CreateParameterFromTable(uint16_t group, uint32_t index, bool markModified)
{
    if (!parameters_)
        return 0;
    const NativeID id = parameters_->TableRecordId(group, index);
    if (id == 0 || parameters_->Contains(id))
        return 0;
    if (!parameters_->CreateFromTable(group, index, markModified))
        return 0;
    parameters_->UpdateDerivedProperties(id);
    return id;
}

void InverterDocumentCore::RetainParameters(const std::vector<NativeID>& ids)
{
    if (!parameters_)
        return;
    ParameterObjectVector kept;
    kept.TakeFrom(*parameters_, &ids);
    parameters_->Clear();
    parameters_->TakeFrom(kept, nullptr);
    std::vector<NativeID> remaining;
    parameters_->CollectIds(remaining, nullptr);
    for (const NativeID id : remaining)
        UpdateDependentParameters(id);
}

bool InverterDocumentCore::UpdateAnalogInputScaling(NativeID id, ParameterObjectObserver* collector)
{
    const auto input = std::find_if(std::begin(kAnalogInputs), std::end(kAnalogInputs),
                                    [id](const AnalogInputIds& row) { return row.type == id; });
    if (input == std::end(kAnalogInputs) || !parameters_)
        return false;
    const int32_t type = static_cast<int32_t>(std::trunc(GetDouble(id, zkx::kValueKey, 1.0)));
    if (type == GetLong(input->control, L"analog input type", 0))
        return true;
    parameters_->Create(input->raw, collector);
    const bool hasControl = parameters_->Contains(input->control);
    if (hasControl) {
        if (manualOverrideConfirmed_)
            SetParameterValue(input->control, names::kManualOverride, false, true, nullptr, -1);
        parameters_->SetProperty(input->control, zkx::kValueKey, 0.0, PropertySetMode::kCreateOrStore, nullptr);
        parameters_->SetProperty(input->control, L"analog input type", type, PropertySetMode::kCreateOrStore,
                                 nullptr);
    }
    const bool current = type == 2;
    const auto set = [&](NativeID target, std::wstring_view key, const zk::VariantValue& value) {
        parameters_->SetProperty(target, key, value, PropertySetMode::kCreateOrStore, collector);
    };
    if (hasControl) {
        set(input->control, names::kLimitLo, current || Family().IsTypeMPM(*this) || Family().IsTypeMPP(*this) ? 0.0 : -10.0);
        set(input->control, names::kLimitHi, current ? 20.0 : 10.0);
        set(input->control, zkx::kUnitKey, current ? L"mA" : L"V");
        set(input->control, zkx::kPrecKey, current ? 1 : 2);
    }
    for (const NativeID target : {input->raw, input->rawFloat}) {
        set(target, zkx::kUnitKey, current ? L"mA" : L"V");
        set(target, zkx::kPrecKey, current ? 1 : 2);
        set(target, names::kPhysSlop, current ? 2.0 : 1.0);
        set(target, names::kPhysYintercept, 0.0);
    }
    return true;
}

void InverterDocumentCore::UpdateBasicParameters(NativeID id)
{
    if (!parameters_)
        return;
    constexpr std::array<uint32_t, 4> kBasicIndexes{5, 7, 41, 53};
    const bool basic = std::any_of(kBasicIndexes.begin(), kBasicIndexes.end(),
                                   [id](uint32_t index) { return MakeNativeId(kParameterGroup, index) == id; });
    if (!basic)
        return;
    ModifiedOrCreatedCollector collector;
    parameters_->UpdateInfoTexts(&collector);
    Listeners().NotifyValueListenersForIds(collector.GetIds());
}

void InverterDocumentCore::RebuildTemplates()
{
    if (!shell_.HasView() || !templates_ || !parameters_)
        return;
    templates_->Rebuild(shell_.GetDocumentWindow());
    parameters_->ApplyTemplateTexts();
}

void InverterDocumentCore::StampUserAccessLevel()
{
    if (!parameters_)
        return;
    parameters_->CreateAndSet(kUserAccessStampId, names::kPwlUser, GetWriteAccessLevel(), PropertySetMode::kCreateOrStore,
                              nullptr);
    parameters_->CreateAndSet(kUserAccessStampId, zkx::kValueKey, 0, PropertySetMode::kCreateOrStore, nullptr);
}

void InverterDocumentCore::SplitCharacterText(bool send, ListenerHandle handler, int32_t eventId)
{
    if (!parameters_)
        return;
    std::wstring text = GetString(kCharacterTextId, zkx::kValueKey, std::wstring());
    bool corrected = false;
    for (size_t position = 0; position < text.size() && position < kMaxCharacters; ++position) {
        if (text[position] < 32 || text[position] > 125) {
            text[position] = L'?';
            corrected = true;
        }
    }
    if (corrected)
        parameters_->SetProperty(kCharacterTextId, zkx::kValueKey, text, PropertySetMode::kCreateOrStore, nullptr);
    for (size_t position = 0; position < kMaxCharacters; ++position) {
        const int32_t code = position < text.size() ? static_cast<int32_t>(text[position]) : 0;
        SetParameterValue(kCharacterIds[position], zkx::kValueKey, code, send, handler, eventId);
        if (code == 0)
            break;
    }
}

void InverterDocumentCore::JoinCharacterText()
{
    if (!parameters_ || !parameters_->Contains(kCharacterTextId))
        return;
    std::wstring text;
    bool anyModified = false;
    for (const NativeID id : kCharacterIds) {
        anyModified = anyModified || IsPropertyModified(id, zkx::kValueKey);
        const int32_t code = GetLong(id, zkx::kValueKey, 0);
        if (code == 0)
            break;
        text += static_cast<wchar_t>(code);
    }
    if (!parameters_->SetProperty(kCharacterTextId, zkx::kValueKey, text, PropertySetMode::kCreateOrStore, nullptr))
        return;
    if (!anyModified)
        parameters_->Mark(kCharacterTextId, zkx::kValueKey);
    Listeners().NotifyValueListeners(kCharacterTextId);
}

} // namespace zkx
