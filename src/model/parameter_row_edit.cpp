// A new object filled from one row of a definition file.

#include "model/parameter_editing.h"

#include "model/document_ids.h"
#include "model/inverter_document_core.h"
#include "model/parameter_edit_rules.h"
#include "model/parameter_keys.h"
#include "zk/value/value_text.h"

#include <vector>

namespace zkx {
namespace {

using edit_rules::ValueOf;
using zk::PropertySetMode;

// A field stored as Set(key, value, kConvertExisting) stores its value; a
// text the caller has parsed as a number already is not parsed again.
bool StoreFieldAs(zk::PropertyMap& properties, const zk::PropertyKey& key,
                  const ParameterEditing::ParameterFieldEdit& field, const double* parsed, zk::PropertyState* state)
{
    if (field.text != nullptr) {
        return parsed != nullptr ? properties.ConvertParsedText(key, *field.text, *parsed, state)
                                 : properties.ConvertText(key, *field.text, state);
    }
    const bool stored = properties.Set(key, zk::VariantValue(field.number), PropertySetMode::kConvertExisting);
    // Set answers only whether the value was stored, so the state is read back from the entry. The
    // text conversions above report it themselves.
    if (state != nullptr) {
        const zk::PropertyMapEntry* entry = properties.Find(key);
        *state = entry == nullptr ? zk::PropertyState::kMissing : entry->state;
    }
    return stored;
}

// A field's number as a value's limits read it; none for a text that is no number.
bool FieldNumber(const ParameterEditing::ParameterFieldEdit& field, double& number)
{
    if (field.text == nullptr) {
        number = field.number;
        return true;
    }
    return zk::ParseDoubleStatus(zk::SizedText(*field.text), number, true) == zk::VariantError::Ok;
}

} // namespace

// Decides whether a row can be stored straight into the new object's map or must take the general
// way by CreateParameterWithValues. An id of 0, which also stands for a document without
// parameters, takes the general way.
bool ParameterEditing::TakesShortWay(NativeID id, std::span<const ParameterFieldEdit> fields) const
{
    if (id == 0 || !document_.Family().IsDravikFamily() || id == kTextLanguageId || id == kDataSetSelectionId ||
        NativeIdGroup(id) == kPcParameterGroup)
        return false;
    const ParameterKeys& keys = MadeParameterKeys();
    // The value may only come last, because its rules run as soon as it is stored and must see the
    // other fields. Unit then value passes; value then unit does not, nor does a row with two
    // values. An empty row passes.
    for (size_t i = 0; i < fields.size(); ++i) {
        const zk::PropertyKey& key = fields[i].key;
        if (key == keys.manualOverride || key == keys.spcIsStarted || key == keys.label ||
            (key == keys.value && i + 1 != fields.size()))
            return false;
    }
    return true;
}

// Answers 0 when the field was stored and 1 when it was refused. The modified flag is written only
// on success, so the caller has to set it to false beforehand.
ParameterError ParameterEditing::StoreField(zk::PropertyMap& properties, const ParameterFieldEdit& field,
                                            const ParameterKeys& keys, bool& modified)
{
    const bool value = field.key == keys.value;
    double number = 0.0;
    // A value's text is parsed once, for its limits and for its stores.
    const bool numbered = (value || field.key == keys.value2) && FieldNumber(field, number);
    // The limits are read from the object's own map, so limits set by earlier fields of the same
    // row already apply. A text that is no number skips this check and is left to the conversion.
    if (numbered && edit_rules::IsOutsideLimits(properties, number))
        return 1;
    // Null for a number field or a text that didn't parse; StoreFieldAs then works without a
    // parsed number.
    const double* parsed = numbered && field.text != nullptr ? &number : nullptr;
    zk::PropertyState state = zk::PropertyState::kMissing;
    if (!StoreFieldAs(properties, field.key, field, parsed, &state))
        return 1;
    if (value) {
        // Without a second data set, or without a choice between them, both stay equal.
        if ((!document_.Values().HasDataSetSelection() || ValueOf(properties, keys.noDataSet).ToBool(false)) &&
            properties.Find(keys.value2) != nullptr && !StoreFieldAs(properties, keys.value2, field, parsed, nullptr))
            return 1;
    } else if (field.key == keys.unit && field.text != nullptr && *field.text == L"ipv4") {
        // The range of an unsigned 32-bit number, 0 to 2^32 - 1, which an IPv4 address fills. As
        // the value comes last in a row, it is checked against these limits.
        properties.Set(keys.limitLo, zk::VariantValue(0.0), PropertySetMode::kCreateOrStore);
        properties.Set(keys.limitHi, zk::VariantValue(4294967295.0), PropertySetMode::kCreateOrStore);
    }
    // This is the state of the field's own entry; the copy stored to the second value doesn't
    // report one.
    modified = state == zk::PropertyState::kModified;
    return 0;
}

// Runs once the value has changed. The object is looked up by id here, and the dependent
// parameters follow only when its texts and label are done. References into the object shouldn't
// be used after this call.
void ParameterEditing::ApplyLastValueRules(NativeID id, EditNotices& notices)
{
    UpdateTexts(id, notices);
    if (ParameterObject* object = document_.GetParameters()->Find(id))
        MarkLabel(object->GetProperties(), &notices);
    document_.Features().UpdateDependentParameters(id);
    notices.labelMarked = false;
    notices.Add(id);
}

// Answers the new object's id, or 0 when none was made. The results need at least as many entries
// as the fields, since they are filled by the same position. A refused field is recorded there and
// the next ones are still stored.
NativeID ParameterEditing::CreateParameterFromFields(uint16_t group, uint32_t index,
                                                     std::span<const ParameterFieldEdit> fields,
                                                     std::span<ParameterError> results)
{
    InverterParameterObjectVector* parameters = document_.GetParameters();
    const NativeID tableId = parameters != nullptr ? parameters->Lists().TableRecordId(group, index) : 0;
    // Past this branch the parameters can't be null: without them the table id is 0, which never
    // takes the short way.
    if (!TakesShortWay(tableId, fields)) {
        std::vector<ParameterValueEdit> edits;
        edits.reserve(fields.size());
        for (const ParameterFieldEdit& field : fields)
            edits.push_back({field.key, field.text != nullptr ? zk::VariantValue(*field.text)
                                                              : zk::VariantValue(field.number)});
        return CreateParameterWithValues(group, index, edits, results);
    }
    // The texts are left out at creation, so this method has to make them before it returns; the
    // flag set below records that.
    const NativeID id = CreateFromTable(group, index, true, TableTexts::kLeftToEdit);
    if (id == 0)
        return 0;
    EditNotices notices(document_);
    notices.textsUnmade = true;
    // Nothing before the last field's rules makes or removes objects.
    zk::PropertyMap& properties = parameters->Find(id)->GetProperties();
    const ParameterKeys& keys = MadeParameterKeys();
    const bool marksDocument =
        !document_.Connection().IsSimulator() && edit_rules::MarksDocumentModified(NativeIdGroup(id));
    bool documentMarked = false;
    for (size_t i = 0; i < fields.size(); ++i) {
        bool modified = false;
        results[i] = StoreField(properties, fields[i], keys, modified);
        // Refused fields and fields that changed nothing end here, so they neither mark the
        // document nor cause a notice.
        if (!modified)
            continue;
        if (marksDocument && !documentMarked) {
            document_.GetShell().SetModified(true);
            documentMarked = true;
        }
        // Being last, the value finds all other fields stored. For unit, upper limit and value,
        // the first changed field notes the object as stale, the second adds nothing, and the
        // value runs its rules at once.
        if (fields[i].key == keys.value) {
            ApplyLastValueRules(id, notices);
        } else if (!notices.derivedStale) {
            // The texts are derived once, after the last field; the object is told once.
            notices.derivedStale = true;
            notices.Add(id);
        }
    }
    // A row whose fields changed nothing still gets its texts, by the second branch.
    if (notices.derivedStale)
        DeriveTexts(id, notices);
    else if (notices.textsUnmade)
        UpdateTexts(id, notices);
    // Observers are told only now, when the fields and texts are complete, so they don't see a
    // half-filled object.
    notices.TellAll();
    return id;
}

} // namespace zkx
