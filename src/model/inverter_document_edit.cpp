// The rules of an edit and of a bulk write.

#include "model/parameter_editing.h"

#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "model/document_texts.h"
#include "model/inverter_document_core.h"
#include "model/modified_or_created_collector.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_edit_rules.h"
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

using edit_rules::IsModified;
using edit_rules::KeyIs;
using edit_rules::MarksDocumentModified;
using edit_rules::ValueOf;

// Taken from the id table, so the longest text follows the table when entries are added or
// removed. SplitCharacterText relies on it as the bound for indexing kCharacterIds.
constexpr size_t kMaxCharacters = std::size(kCharacterIds);

// Maps an access level to a write mode: 2 and below give 0, 3 and 4 give 1, 5 and above give 2.
// SelectWrite starts from this mode, and some of its cases replace it with 0.
int32_t WriteModeOf(int32_t level)
{
    if (level <= 2)
        return 0;
    return level <= 4 ? 1 : 2;
}

// Limits apply to the two value properties only; for other keys the answer is false, whatever the
// number.
template <typename Key>
bool IsOutsideLimits(const zk::PropertyMap& properties, const Key& key, const zk::VariantValue& value)
{
    const ParameterKeys& keys = MadeParameterKeys();
    if (!KeyIs(key, keys.value) && !KeyIs(key, keys.value2))
        return false;
    zk::VariantError status = zk::VariantError::Ok;
    // A value that does not convert to a number counts as inside the limits. Whether it can be
    // stored is then left to Set in StoreParameterValue.
    const double number = value.ToDoubleStatus(status, true);
    return status == zk::VariantError::Ok && edit_rules::IsOutsideLimits(properties, number);
}

} // namespace

// Sends a notice at once for a single edit, where later is null, or queues it for a bulk edit,
// where SetParameterValues tells all of them at its end.
void ParameterEditing::Tell(NativeID id, EditNotices* later)
{
    if (later != nullptr)
        later->Add(id);
    else
        document_.Listeners().NotifyValueListeners(id);
}

template <typename Key>
bool ParameterEditing::ConfirmManualOverride(const Key& key, const zk::VariantValue& value)
{
    // The question is put only when manual override is switched on and was not confirmed before.
    // Switching it off goes through without a dialog, which UpdateAnalogInputScaling relies on.
    if (!KeyIs(key, MadeParameterKeys().manualOverride) || manualOverrideConfirmed_ || !value.ToBool(false))
        return true;
    DocumentShell& shell = document_.GetShell();
    if (shell.ShowControlWarning(shell.GetParentWindow()) != zk::message_id::kForward)
        return false;
    // Kept for the edits that follow, so one confirmation covers all parameters.
    // UpdateAnalogInputScaling also reads this flag to decide whether an override has to be taken
    // back.
    manualOverrideConfirmed_ = true;
    return true;
}

// Stores one value under its key and returns 0, or 1 when it is refused. It applies the rules
// between properties (limits, second data set, address unit) but tells nobody; the callers run
// ApplyModifiedRules afterwards if the property turned out modified.
template <typename Key, typename Value>
ParameterError ParameterEditing::StoreParameterValue(zk::PropertyMap& properties, const Key& key, Value&& value)
{
    constexpr PropertySetMode kMode = PropertySetMode::kConvertExisting;
    // Checked before anything is written, so a value outside the limits leaves the object as it
    // was.
    if (IsOutsideLimits(properties, key, value))
        return 1;
    const ParameterKeys& keys = MadeParameterKeys();
    if (KeyIs(key, keys.value)) {
        // Passed as const because the same value may be needed again for value2 below; forwarding
        // it here could leave nothing to copy there.
        if (!properties.Set(key, std::as_const(value), kMode))
            return 1;
        // Without a second data set, or without a choice between them, both stay equal.
        if ((ValueOf(properties, keys.noDataSet).ToBool(false) || !document_.Values().HasDataSetSelection()) &&
            properties.Find(keys.value2) != nullptr && !properties.Set(keys.value2, std::forward<Value>(value), kMode))
            return 1;
        return 0;
    }
    // Compared before the value is forwarded, since Set may move the text out of it.
    const bool ipv4 = KeyIs(key, keys.unit) && value.TextEquals(L"ipv4");
    if (!properties.Set(key, std::forward<Value>(value), kMode))
        return 1;
    if (ipv4) {
        // An address is kept as one unsigned 32-bit number, so the limits become 0 to 4294967295,
        // which is 2^32 - 1. Otherwise limits left from the former unit could make IsOutsideLimits
        // refuse an address.
        properties.Set(keys.limitLo, zk::VariantValue(0.0), PropertySetMode::kCreateOrStore);
        properties.Set(keys.limitHi, zk::VariantValue(4294967295.0), PropertySetMode::kCreateOrStore);
    }
    return 0;
}

// Edits one property: confirm, store, run the rules, then write to the device if asked. Listeners
// are told immediately because no EditNotices is passed on. For several properties of one object,
// SetParameterValues does the derived work less often.
ParameterError ParameterEditing::SetParameterValue(NativeID id, std::wstring_view key,
                                                       const zk::VariantValue& value, bool send,
                                                       ListenerHandle handler, int32_t eventId)
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters)
        return 1;
    if (!ConfirmManualOverride(key, value)) {
        // The control shows the stored state again.
        document_.Listeners().NotifyValueListeners(id);
        // A declined warning counts as handled, not as an error, so the caller gets 0 although
        // nothing was stored.
        return 0;
    }
    // Looked up only after the dialog has closed, because objects may have changed while it was
    // open.
    ParameterObject* object = parameters->Find(id);
    if (object == nullptr || StoreParameterValue(object->GetProperties(), key, value) != 0)
        return 1;
    // A value equal to the stored one leaves the property clean: nobody is told.
    if (document_.Values().IsPropertyModified(id, key))
        ApplyModifiedRules(id, key, send, handler, eventId, nullptr);
    // Does not depend on the modified check above: with send set and a device port present, a
    // value equal to the stored one is written as well.
    if (send && document_.Connection().HasDevicePort())
        return document_.Features().WriteParameterValue(id, key, handler, eventId);
    return 0;
}

// For callers without notices of their own. CreateParameterWithValues uses the other overload,
// because it has to set textsUnmade before the first edit.
void ParameterEditing::SetParameterValues(NativeID id, std::span<ParameterValueEdit> edits,
                                              std::span<ParameterError> results)
{
    EditNotices notices(document_);
    SetParameterValues(id, edits, results, notices);
}

// Applies the edits in order and records 0 or 1 for each; one failure does not stop the rest. The
// results span must be at least as long as edits, and the values in edits are moved from, so the
// caller must not read them afterwards. Nothing is written to the device from here.
void ParameterEditing::SetParameterValues(NativeID id, std::span<ParameterValueEdit> edits,
                                          std::span<ParameterError> results, EditNotices& notices)
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    for (size_t i = 0; i < edits.size(); ++i) {
        ParameterValueEdit& edit = edits[i];
        if (!parameters) {
            results[i] = 1;
            continue;
        }
        results[i] = 0;
        // The warning's dialog may let anything happen.
        notices.labelMarked = notices.labelMarked && !KeyIs(edit.key, MadeParameterKeys().manualOverride);
        if (!ConfirmManualOverride(edit.key, edit.value)) {
            // The id is queued so that the control returns to the stored state, as in
            // SetParameterValue. The result stays 0.
            notices.Add(id);
            continue;
        }
        // Found again for each property (the last one found is kept at hand):
        // the rules of the one before may have made or removed objects.
        ParameterObject* object = parameters->Find(id);
        if (object == nullptr || StoreParameterValue(object->GetProperties(), edit.key, std::move(edit.value)) != 0) {
            results[i] = 1;
            continue;
        }
        // Unchanged properties skip the rules, so a bulk edit that repeats the stored values
        // causes no notices and does not touch the document's modified state through them.
        if (IsModified(object->GetProperties(), edit.key))
            ApplyModifiedRules(id, edit.key, false, nullptr, -1, &notices);
    }
    // Texts left stale by the last edits are derived here, and the label is marked after that. The
    // second branch serves a new object whose edits ran no derivation, for example because all of
    // them failed or the list was empty; it still needs its texts.
    if (notices.derivedStale)
        DeriveTexts(id, notices);
    else if (notices.textsUnmade)
        UpdateTexts(id, notices);
    // Comes last, so that listeners read the finished object with its derived texts and not a
    // state between two edits.
    notices.TellAll();
}

// The closing step of a bulk edit: derive first, then mark, because MarkLabel has to judge the
// label that the derivation produced. The object is looked up after the update and may be absent.
void ParameterEditing::DeriveTexts(NativeID id, EditNotices& later)
{
    UpdateTexts(id, later);
    if (ParameterObject* object = document_.GetParameters()->Find(id))
        MarkLabel(object->GetProperties(), &later);
}

// Derives the texts now and clears the stale flag, so that the end of the bulk edit does not
// repeat the work unless a later edit sets the flag again.
void ParameterEditing::UpdateTexts(NativeID id, EditNotices& later)
{
    InverterParameterObjectVector& parameters = *document_.GetParameters();
    parameters.Texts().UpdateDerivedProperties(id);
    later.derivedStale = false;
    // A label made only now stands for the table's, left modified with the
    // rest of the new object: a group name's rename is told as before.
    if (later.textsUnmade) {
        // Cleared on the first derivation, so the label is set modified once for a new object and
        // later derivations in the same bulk edit follow the normal rules.
        later.textsUnmade = false;
        if (ParameterObject* object = parameters.Find(id))
            object->GetProperties().SetModified(MadeParameterKeys().label);
    }
}

// Settles the label's state after an edit, and tells of changed names when a modified label
// belongs to group 31. The check has to come before Mark, as it needs the state the edit left
// behind.
void ParameterEditing::MarkLabel(zk::PropertyMap& properties, EditNotices* later)
{
    const ParameterKeys& keys = MadeParameterKeys();
    // The label first: it is rarely modified, while the group is often a text to parse.
    if (IsModified(properties, keys.label) && ValueOf(properties, keys.group).ToInt(-1) == 31)
        Tell(document_notification::kNamesOrParameterSet, later);
    properties.Mark(keys.label);
}

// Carries out what follows from a modified property: document state, derived texts, label,
// dependent parameters and notices. A null later means a single edit, where everything happens at
// once; otherwise texts and notices are put off. The send, handler and eventId arguments are used
// only to pass on to SplitCharacterText.
template <typename Key>
void ParameterEditing::ApplyModifiedRules(NativeID id, const Key& key, bool send, ListenerHandle handler,
                                              int32_t eventId, EditNotices* later)
{
    const uint16_t group = NativeIdGroup(id);
    // Edits on a simulator connection leave the shell's modified state alone, as do groups that
    // MarksDocumentModified excludes.
    if (!document_.Connection().IsSimulator() && MarksDocumentModified(group))
        document_.GetShell().SetModified(true);
    InverterParameterObjectVector& parameters = *document_.GetParameters();
    const ParameterKeys& keys = MadeParameterKeys();
    // A change to either of these two properties also counts as a change of the parameter's value,
    // though the value itself stays the same.
    if (KeyIs(key, keys.manualOverride) || KeyIs(key, keys.spcIsStarted))
        parameters.SetModified(id, zkx::kValueKey);
    // Only these rules and a set of the label itself change the label's state.
    bool labelMayChange = later == nullptr || !later->labelMarked || KeyIs(key, keys.label);
    // A bulk edit derives once, so a half-set object never names a filter
    // group; a value's rules read the derived texts, so they are derived first.
    const bool deriveLater = later != nullptr && !KeyIs(key, keys.value);
    if (document_.Family().IsDravikFamily()) {
        if (deriveLater)
            later->derivedStale = true;
        else if (later != nullptr)
            UpdateTexts(id, *later);
        else
            parameters.Texts().UpdateDerivedProperties(id);
        labelMayChange = true;
    }
    // The default name of this one parameter is also the device name, so a change reaches the
    // naming, the templates and the parameter listeners. The templates are rebuilt before any
    // listener is told.
    if (id == kTextLanguageId && KeyIs(key, keys.defName)) {
        labelMayChange = true;
        parameters.Naming().SetDeviceName(document_.Values().GetString(id, names::kDefName, std::wstring()));
        document_.Templates().RebuildTemplates();
        if (later != nullptr) {
            later->AddParameterListeners();
        } else {
            document_.Listeners().NotifyParameterListeners();
        }
        Tell(document_notification::kNamesOrParameterSet, later);
    }
    // Looked up only now, because the derivation and the template rebuild above may have made or
    // removed objects; a pointer taken earlier could be stale.
    ParameterObject* object = parameters.Find(id);
    // Texts still to derive mark the label when they are.
    if (object != nullptr && labelMayChange && (later == nullptr || !later->derivedStale))
        MarkLabel(object->GetProperties(), later);
    // Applies to every key of a parameter in this group, not just to an edit of its value.
    if (object != nullptr && group == kPcParameterGroup)
        object->GetProperties().Mark(keys.value);
    bool labelMarked = object != nullptr;
    if (group == kPcParameterGroup && id == kCharacterTextId) {
        // Stores each character through SetParameterValue, which runs these rules again for the
        // character ids, with immediate notices even inside a bulk edit. Since that can reach
        // other objects, the label no longer counts as settled.
        SplitCharacterText(send, handler, eventId);
        labelMarked = false;
    }
    if (KeyIs(key, keys.value)) {
        // Only a change of the value itself reaches the dependent parameters. They may change this
        // object too, so the next edit of a bulk has to look at the label again.
        document_.Features().UpdateDependentParameters(id);
        labelMarked = false;
        if (id == kDataSetSelectionId)
            Tell(document_notification::kCompareValuesOrDataSet, later);
    }
    if (later != nullptr)
        later->labelMarked = labelMarked;
    // The parameter's own notice comes after all the rules, so a listener told at once already
    // sees their results.
    Tell(id, later);
}

// Fills the selection with the ids, the write mode and, where a question may follow, its texts. It
// returns false only for an unknown choice. An empty id list is not a failure here;
// WriteParameters decides what that means.
bool ParameterEditing::SelectWrite(WhatToWrite what, int32_t level, WriteSelection& selection) const
{
    const InverterParameterObjectVector& parameters = *document_.GetParameters();
    constexpr int kAll = 0;
    constexpr int kModified = ParameterGroups::kModifiedObjects;
    std::vector<NativeID>& ids = selection.ids;
    selection.mode = WriteModeOf(level);
    switch (what) {
    case WhatToWrite::kAllData:
        parameters.Groups().CollectWritableIds(ids, level, 2, kAll);
        parameters.Groups().CollectWritableIds(ids, level, 14, kAll);
        document_.Ids().AddLutAndPulseMap(ids, true);
        return true;
    case WhatToWrite::kModifiedData:
        parameters.Groups().CollectWritableIds(ids, level, 2, kModified);
        parameters.Groups().CollectWritableIds(ids, level, 14, kModified);
        return true;
    case WhatToWrite::kAllParameters: {
        parameters.Groups().CollectWritableIds(ids, level, 2, kAll);
        document_.Ids().AddLutAndPulseMap(ids, false);
        // Both variant checks add to one list, and the ids are then erased in a single pass. With
        // neither variant the list is empty and nothing is removed.
        std::vector<NativeID> removed;
        if (document_.Family().IsSolvaneVariant2())
            removed.assign(std::begin(kSolvaneVariant2UnwrittenIds), std::end(kSolvaneVariant2UnwrittenIds));
        if (document_.Family().IsSolvaneVariant3())
            removed.insert(removed.end(), std::begin(kSolvaneVariant3UnwrittenIds), std::end(kSolvaneVariant3UnwrittenIds));
        std::erase_if(ids, [&](NativeID id) { return std::find(removed.begin(), removed.end(), id) != removed.end(); });
        // Overrides the mode derived from the level: even at level 5, which would give 2, this
        // choice writes with mode 0.
        selection.mode = 0;
        return true;
    }
    // Both choices collect the same ids. They part in WriteParameters, where only the OrAll form
    // asks whether to write everything when nothing is modified.
    case WhatToWrite::kModifiedDataSets:
    case WhatToWrite::kModifiedDataSetsOrAll:
        parameters.Groups().CollectWritableIds(ids, level, 2, ParameterGroups::kModifiedValues);
        selection.mode = 0;
        selection.caption = &texts::application::TitleWriteValuesQuestion;
        selection.question = &texts::application::WriteValuesQuestion;
        return true;
    case WhatToWrite::kModifiedParametersOrAll:
        parameters.Groups().CollectWritableIds(ids, level, 2, kModified);
        selection.caption = &texts::application::TitleWriteParameterQuestion;
        selection.question = &texts::application::WriteParameterQuestion;
        return true;
    case WhatToWrite::kModifiedMmiOrAll:
        parameters.Groups().CollectWritableIds(ids, level, 14, kModified);
        selection.caption = &texts::application::TitleWriteMMIQuestion;
        selection.question = &texts::application::WriteMMIQuestion;
        return true;
    }
    // Reached only by a number outside the cases above, as each of them returns.
    zk::ReportUnexpectedCase(static_cast<long long>(what), __FILE__, __LINE__, zk::ReportRepeat::kLogEveryTimeBoxOnce);
    return false;
}

// Chooses the ids, asks where needed and runs the write dialog. It returns kCancel when there is
// no port, no parameters or nothing to write, the user's answer when a question is not accepted,
// kNo when an incomplete set is not confirmed, and otherwise the dialog's result.
int ParameterEditing::WriteParameters(zk::WindowHandle parent, WhatToWrite what, uint32_t options,
                                      std::vector<NativeID>* writtenIds)
{
    if (!document_.Connection().HasDevicePort() || !document_.GetParameters())
        return zk::message_id::kCancel;
    const int32_t level = document_.Values().GetWriteAccessLevel();
    WriteSelection selection;
    if (!SelectWrite(what, level, selection))
        return zk::message_id::kCancel;
    std::vector<NativeID>& ids = selection.ids;
    DocumentShell& shell = document_.GetShell();
    const bool asks = what == WhatToWrite::kModifiedDataSetsOrAll || what == WhatToWrite::kModifiedParametersOrAll ||
                      what == WhatToWrite::kModifiedMmiOrAll;
    // Remembered before ids may be refilled below, because writesAll still needs to know whether
    // the first selection was empty.
    const bool modified = !ids.empty();
    // For example, with kModifiedParametersOrAll at level 3 and nothing modified, a yes collects
    // all writable ids of the first group, the mode stays 1, and writesAll then becomes true. Any
    // other answer goes straight back to the caller.
    if (asks && !modified) {
        const int answer = shell.AskYesNo(parent, selection.caption->GetText(), selection.question->GetText());
        if (answer != zk::message_id::kYes)
            return answer;
        if (what == WhatToWrite::kModifiedMmiOrAll)
            ids = document_.Ids().GetMmiIds(-1, 0);
        else
            document_.GetParameters()->Groups().CollectWritableIds(ids, level, 2, 0);
    }
    // Catches the plain modified choices, which do not ask, and a full selection that found
    // nothing either.
    if (ids.empty())
        return zk::message_id::kCancel;
    // Every parameter goes, so a missing one is missing on the drive too.
    const bool writesAll = what == WhatToWrite::kAllData || what == WhatToWrite::kAllParameters ||
                           (asks && !modified && what != WhatToWrite::kModifiedMmiOrAll);
    if (writesAll && !document_.Missing().ConfirmIncomplete(parent, texts::document::WriteAllIncomplete))
        return zk::message_id::kNo;
    WriteDialogRequest request;
    request.parent = parent;
    request.ids = ids;
    request.writeLevel = static_cast<uint8_t>(level);
    request.writeMode = selection.mode;
    request.options = options;
    request.portString = document_.Connection().GetDevicePort().ToString();
    request.writtenIds = writtenIds;
    return shell.RunWriteDialog(request);
}

// Adds a parameter only if its reference parameter is present; a referenceId of 0 stands for no
// such condition. Without parameters or without the reference, it returns silently.
void ParameterEditing::AddParameterWithValue(NativeID referenceId, NativeID id, const zk::VariantValue& value)
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters || (referenceId != 0 && !parameters->Contains(referenceId)))
        return;
    parameters->Create(id, nullptr);
    parameters->SetProperty(id, zkx::kValueKey, value, PropertySetMode::kAddMissing, nullptr);
    parameters->SetProperty(id, names::kManualOverride, false, PropertySetMode::kAddMissing, nullptr);
}

NativeID ParameterEditing::CreateParameterFromTable(uint16_t group, uint32_t index, bool markModified)
{
    return CreateFromTable(group, index, markModified, TableTexts::kDerived);
}

// Creates a parameter from its table record and applies the edits to it as one bulk edit. It
// returns 0 when the record is unknown, the parameter already exists or creation fails; the
// results are then left untouched, so the caller must check the id first.
NativeID ParameterEditing::CreateParameterWithValues(uint16_t group, uint32_t index,
                                                     std::span<ParameterValueEdit> edits,
                                                     std::span<ParameterError> results)
{
    // A Dravik edit derives the texts before a value's rules read them and
    // after the last value: the table's texts would only be replaced.
    const bool editsDerive = document_.Family().IsDravikFamily();
    const NativeID id =
        CreateFromTable(group, index, true, editsDerive ? TableTexts::kLeftToEdit : TableTexts::kDerived);
    if (id == 0)
        return 0;
    EditNotices notices(document_);
    // Tells SetParameterValues that the texts are still owed, so they are made even if no edit
    // takes effect.
    notices.textsUnmade = editsDerive;
    SetParameterValues(id, edits, results, notices);
    return id;
}

// The shared part of both create methods. It never replaces an existing parameter: an id already
// present gives 0, like an unknown record. With kLeftToEdit the caller must see to the derived
// texts itself.
NativeID ParameterEditing::CreateFromTable(uint16_t group, uint32_t index, bool markModified, TableTexts texts)
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters)
        return 0;
    const NativeID id = parameters->Lists().TableRecordId(group, index);
    if (id == 0 || parameters->Contains(id))
        return 0;
    if (!parameters->Lists().CreateFromTable(group, index, markModified, texts))
        return 0;
    if (texts == TableTexts::kDerived)
        parameters->Texts().UpdateDerivedProperties(id);
    return id;
}

// Reduces the document to the given ids by moving them aside, clearing the collection and moving
// them back. Dependent parameters are updated only after everything is back, so each update sees
// the complete reduced set.
void ParameterEditing::RetainParameters(const std::vector<NativeID>& ids)
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters)
        return;
    ParameterObjectVector kept;
    kept.TakeFrom(*parameters, &ids);
    parameters->Clear();
    parameters->TakeFrom(kept, nullptr);
    std::vector<NativeID> remaining;
    parameters->CollectIds(remaining, nullptr);
    for (const NativeID id : remaining)
        document_.Features().UpdateDependentParameters(id);
}

// Takes parameters from another document; an empty ids list means no filter. It returns false if
// either side has no parameters.
bool ParameterEditing::TakeParametersFrom(InverterDocumentCore* other, const std::vector<NativeID>& ids)
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!other || !other->GetParameters() || !parameters)
        return false;
    std::vector<NativeID> collected;
    // Collected before the transfer, so the list shows what the other document held at that time.
    // The dependent parameters are updated for all of these ids, even when ids limits the
    // transfer.
    other->GetParameters()->CollectIds(collected, nullptr);
    parameters->TakeFrom(*other->GetParameters(), ids.empty() ? nullptr : &ids);
    for (const NativeID id : collected)
        document_.Features().UpdateDependentParameters(id);
    return true;
}

// Adapts an analog input to its selected type: limits, unit, precision and scaling. It returns
// false if id is not the type parameter of an analog input, and true also when there was nothing
// to change.
bool ParameterEditing::UpdateAnalogInputScaling(NativeID id, ParameterObjectObserver* collector)
{
    const auto input = std::find_if(std::begin(kAnalogInputs), std::end(kAnalogInputs),
                                    [id](const AnalogInputIds& row) { return row.type == id; });
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (input == std::end(kAnalogInputs) || !parameters)
        return false;
    // The fraction is dropped, so 2.7 counts as type 2. The type last applied is kept on the
    // control parameter, and an equal one ends the work here, which keeps a repeated call from
    // resetting the control value to 0.
    const int32_t type = static_cast<int32_t>(std::trunc(document_.Values().GetDouble(id, zkx::kValueKey, 1.0)));
    if (type == document_.Values().GetLong(input->control, L"analog input type", 0))
        return true;
    parameters->Create(input->raw, collector);
    const bool hasControl = parameters->Contains(input->control);
    if (hasControl) {
        // An override confirmed for the old type must not carry over to the new one. It goes
        // through SetParameterValue with send set, so that a connected device is told too, and
        // before the value is reset.
        if (manualOverrideConfirmed_)
            SetParameterValue(input->control, names::kManualOverride, false, true, nullptr, -1);
        parameters->SetProperty(input->control, zkx::kValueKey, 0.0, PropertySetMode::kCreateOrStore, nullptr);
        parameters->SetProperty(input->control, L"analog input type", type, PropertySetMode::kCreateOrStore,
                                 nullptr);
    }
    const bool current = type == 2;
    const auto set = [&](NativeID target, std::wstring_view key, const zk::VariantValue& value) {
        parameters->SetProperty(target, key, value, PropertySetMode::kCreateOrStore, collector);
    };
    // Type 2 gives 0 to 20 mA with precision 1. Any other type gives volts with precision 2, from
    // -10 to 10, or from 0 to 10 for the MPM and MPP types.
    if (hasControl) {
        set(input->control, names::kLimitLo, current || document_.Family().IsTypeMPM(document_) || document_.Family().IsTypeMPP(document_) ? 0.0 : -10.0);
        set(input->control, names::kLimitHi, current ? 20.0 : 10.0);
        set(input->control, zkx::kUnitKey, current ? L"mA" : L"V");
        set(input->control, zkx::kPrecKey, current ? 1 : 2);
    }
    // Both raw forms get the same scaling, so they show the same quantity: slope 2 for current, 1
    // for voltage, and no offset.
    for (const NativeID target : {input->raw, input->rawFloat}) {
        set(target, zkx::kUnitKey, current ? L"mA" : L"V");
        set(target, zkx::kPrecKey, current ? 1 : 2);
        set(target, names::kPhysSlop, current ? 2.0 : 1.0);
        set(target, names::kPhysYintercept, 0.0);
    }
    return true;
}

// Refreshes the info texts when one of four parameters changes; other ids return without work. The
// collector gathers the ids touched by the update, and the listeners are told once, after all
// texts are done.
void ParameterEditing::UpdateBasicParameters(NativeID id)
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters)
        return;
    constexpr std::array<uint32_t, 4> kBasicIndexes{5, 7, 41, 53};
    const bool basic = std::any_of(kBasicIndexes.begin(), kBasicIndexes.end(),
                                   [id](uint32_t index) { return MakeNativeId(kParameterGroup, index) == id; });
    if (!basic)
        return;
    ModifiedOrCreatedCollector collector;
    parameters->Texts().UpdateInfoTexts(&collector);
    document_.Listeners().NotifyValueListenersForIds(collector.GetIds());
}

// Records the current write access level in the stamp parameter, creating it if needed. The level
// goes into the kPwlUser property, while the value itself is just 0.
void ParameterEditing::StampUserAccessLevel()
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters)
        return;
    parameters->CreateAndSet(kUserAccessStampId, names::kPwlUser, document_.Values().GetWriteAccessLevel(),
                             PropertySetMode::kCreateOrStore, nullptr);
    parameters->CreateAndSet(kUserAccessStampId, zkx::kValueKey, 0, PropertySetMode::kCreateOrStore, nullptr);
}

// Spreads the text over the character parameters, one code each, with a 0 after the last. For
// example, "AB" stores 65, 66 and 0 and then stops; later positions keep their old codes, which
// JoinCharacterText does not read.
void ParameterEditing::SplitCharacterText(bool send, ListenerHandle handler, int32_t eventId)
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters)
        return;
    std::wstring text = document_.Values().GetString(kCharacterTextId, zkx::kValueKey, std::wstring());
    bool corrected = false;
    for (size_t position = 0; position < text.size() && position < kMaxCharacters; ++position) {
        // Codes 32 to 125 are kept, others become a question mark, such as 233 for an accented e.
        // This also replaces a 0 inside the text, so that a 0 below can only mean its end.
        if (text[position] < 32 || text[position] > 125) {
            text[position] = L'?';
            corrected = true;
        }
    }
    // Stored directly and not through SetParameterValue, whose rules would call this method again.
    if (corrected)
        parameters->SetProperty(kCharacterTextId, zkx::kValueKey, text, PropertySetMode::kCreateOrStore, nullptr);
    for (size_t position = 0; position < kMaxCharacters; ++position) {
        // A text that fills all positions gets no closing 0, and anything beyond kMaxCharacters is
        // not stored in the character parameters.
        const int32_t code = position < text.size() ? static_cast<int32_t>(text[position]) : 0;
        SetParameterValue(kCharacterIds[position], zkx::kValueKey, code, send, handler, eventId);
        if (code == 0)
            break;
    }
}

// The reverse of SplitCharacterText: builds the text from the character codes up to the first 0.
// It does nothing if the text parameter does not exist.
void ParameterEditing::JoinCharacterText()
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    if (!parameters || !parameters->Contains(kCharacterTextId))
        return;
    std::wstring text;
    bool anyModified = false;
    for (const NativeID id : kCharacterIds) {
        // Checked before the loop ends at a 0, so the closing character counts too. Shortening
        // "ABC" to "AB" changes only the third code, and the text must still come out as modified.
        anyModified = anyModified || document_.Values().IsPropertyModified(id, zkx::kValueKey);
        const int32_t code = document_.Values().GetLong(id, zkx::kValueKey, 0);
        if (code == 0)
            break;
        text += static_cast<wchar_t>(code);
    }
    // Set directly, since SetParameterValue would split the text again and write back to the
    // characters just read.
    if (!parameters->SetProperty(kCharacterTextId, zkx::kValueKey, text, PropertySetMode::kCreateOrStore, nullptr))
        return;
    // The text is only a view of the characters: if none of those read was modified, rebuilding it
    // must not make it look edited.
    if (!anyModified)
        parameters->Mark(kCharacterTextId, zkx::kValueKey);
    document_.Listeners().NotifyValueListeners(kCharacterTextId);
}

} // namespace zkx
