#pragma once

#include "model/document_shell.h"
#include "model/native_id.h"
#include "model/parameter_error.h"
#include "model/parameter_lists.h"
#include "zk/app/app_services.h"
#include "zk/property/property_map.h"
#include "zk/value/variant_value.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zkx {

class InverterDocumentCore;
class ParameterObjectObserver;
struct ParameterKeys;
class ResText;

// The rules of a user's edit of a document's parameters and of a bulk write
// to the drive: every change of a property a user makes goes through
// SetParameterValue, which stores it, applies what a modified property sets
// off and hands it to the family's write hook. Owned by the document core,
// which it reaches for the parameters, the listeners and the hooks. GUI
// thread only.
class ParameterEditing {
public:
    explicit ParameterEditing(InverterDocumentCore& document) : document_(document) {}
    ParameterEditing(const ParameterEditing&) = delete;
    ParameterEditing& operator=(const ParameterEditing&) = delete;

    // 0 success, 1 refused, else the write hook's answer.
    ParameterError SetParameterValue(NativeID id, std::wstring_view key, const zk::VariantValue& value, bool send,
                                     ListenerHandle handler, int32_t eventId);
    // One property of several set together, its key made once by the caller.
    struct ParameterValueEdit {
        zk::PropertyKey key;
        zk::VariantValue value;
    };
    // Several properties of one object, in order, each with the effects of
    // SetParameterValue unsent and without a handler (event -1), results[i]
    // the answer for edits[i]; results is at least as long as edits. The
    // family's derived texts are made once, after the last or before a
    // value's rules, and the object's listeners are told once, after the
    // last. Values may be moved from. For a bulk edit such as a
    // definition-file row.
    void SetParameterValues(NativeID id, std::span<ParameterValueEdit> edits, std::span<ParameterError> results);
    enum class WhatToWrite : int32_t {
        kAllData = 0,
        kModifiedData = 1,
        kAllParameters = 2,
        kModifiedDataSets = 3,
        kModifiedDataSetsOrAll = 4,
        kModifiedParametersOrAll = 5,
        kModifiedMmiOrAll = 6,
    };
    // Answers the button that ended it: the write dialog's, No, or Cancel
    // when there is no drive or nothing to write. The ids written, in order,
    // go to writtenIds when one is given.
    int WriteParameters(zk::WindowHandle parent, WhatToWrite what, uint32_t options,
                        std::vector<NativeID>* writtenIds = nullptr);
    // Creates the object with "value" and "manual override" off when the
    // reference id is 0 or present; existing values stay.
    void AddParameterWithValue(NativeID referenceId, NativeID id, const zk::VariantValue& value);
    // The new id, or 0 when it exists already or cannot be made.
    NativeID CreateParameterFromTable(uint16_t group, uint32_t index, bool markModified);
    // CreateParameterFromTable marked modified, then SetParameterValues: ends
    // as the two do, but a family whose edits derive its texts derives them
    // once, from the edited values, and not first from the table's. 0 (and
    // nothing set) when the object cannot be made.
    NativeID CreateParameterWithValues(uint16_t group, uint32_t index, std::span<ParameterValueEdit> edits,
                                       std::span<ParameterError> results);
    // A property of a new object as a definition file gives it: its text,
    // or, where text is null, an integer read from it already.
    struct ParameterFieldEdit {
        zk::PropertyKey key;
        const std::wstring* text = nullptr;
        int32_t number = 0;
    };
    // CreateParameterWithValues with these values, a text one as a text
    // value: ends as that call does. Each text is parsed once, straight into
    // its property's kind, and the object is found once, unless the family
    // derives no texts from its edits or an edit's rules may make or remove
    // objects (manual override, the drive's name, the character text, the
    // data-set choice, or a value before the last field); those rows take
    // the single edits' way.
    NativeID CreateParameterFromFields(uint16_t group, uint32_t index, std::span<const ParameterFieldEdit> fields,
                                       std::span<ParameterError> results);
    // Keeps only the listed objects.
    void RetainParameters(const std::vector<NativeID>& ids);
    // Takes the other document's objects (all for an empty list), then
    // recomputes what depends on each; false for none.
    bool TakeParametersFrom(InverterDocumentCore* other, const std::vector<NativeID>& ids);
    // Whether the id is one of the analog-input type parameters.
    bool UpdateAnalogInputScaling(NativeID id, ParameterObjectObserver* collector);
    void UpdateBasicParameters(NativeID id);
    // Records the writer's access level in kUserAccessStampId before a file is written.
    void StampUserAccessLevel();
    // The 20-character text kCharacterTextId and its character parameters.
    void SplitCharacterText(bool send, ListenerHandle handler, int32_t eventId);
    void JoinCharacterText();
    // The user has once let a control value go into manual override.
    bool IsManualOverrideConfirmed() const { return manualOverrideConfirmed_; }

private:
    // What a bulk write collects before it asks: the ids, the write mode, and
    // the question to ask when nothing is modified (null: none).
    struct WriteSelection {
        std::vector<NativeID> ids;
        int32_t mode = 0;
        const ResText* caption = nullptr;
        const ResText* question = nullptr;
    };
    // False for a request the write does not know.
    bool SelectWrite(WhatToWrite what, int32_t level, WriteSelection& selection) const;
    // What an edit tells the value listeners, kept for once after a bulk edit.
    class EditNotices;
    void SetParameterValues(NativeID id, std::span<ParameterValueEdit> edits, std::span<ParameterError> results,
                            EditNotices& notices);
    NativeID CreateFromTable(uint16_t group, uint32_t index, bool markModified, TableTexts texts);
    // Whether a new object's row may take the short way.
    bool TakesShortWay(NativeID id, std::span<const ParameterFieldEdit> fields) const;
    // StoreParameterValue of one field; modified says whether its rules apply.
    ParameterError StoreField(zk::PropertyMap& properties, const ParameterFieldEdit& field, const ParameterKeys& keys,
                              bool& modified);
    // The rules of a modified value that is a row's last field.
    void ApplyLastValueRules(NativeID id, EditNotices& notices);
    // False when the user keeps manual override off.
    template <typename Key>
    bool ConfirmManualOverride(const Key& key, const zk::VariantValue& value);
    // The stores of one edit into the object's map, before the rules of a
    // modified property: 0, or 1 when refused.
    template <typename Key, typename Value>
    ParameterError StoreParameterValue(zk::PropertyMap& properties, const Key& key, Value&& value);
    // Key a text or a key made already, as for the store.
    template <typename Key>
    void ApplyModifiedRules(NativeID id, const Key& key, bool send, ListenerHandle handler, int32_t eventId,
                            EditNotices* later);
    void Tell(NativeID id, EditNotices* later);
    // The family's derived texts of a bulk-edited object, then its label marked.
    void DeriveTexts(NativeID id, EditNotices& later);
    // The derived texts alone, without the label's mark.
    void UpdateTexts(NativeID id, EditNotices& later);
    // Tells the names when a group-name parameter's label changed.
    void MarkLabel(zk::PropertyMap& properties, EditNotices* later);

    InverterDocumentCore& document_;
    bool manualOverrideConfirmed_ = false;
};

} // namespace zkx
