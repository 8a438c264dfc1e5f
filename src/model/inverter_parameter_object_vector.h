#pragma once

#include "model/parameter_object_io.h"
#include "model/parameter_object_rpn_calc_var.h"
#include "model/parameter_object_vector.h"
#include "zk/xml/xml_tree_node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zkx {

class InverterParameterTemplates;

// The parameters of one document: every new object starts as a copy of its
// family template, and the vector adds the document's formula variables, the
// drive's text language and filter-group names, parameter-list reading with
// a hook for the family's repairs, typed setters, id collections and the
// parameter-list order. The families derive from it. GUI thread only.
class InverterParameterObjectVector : public ParameterObjectVector {
public:
    InverterParameterObjectVector();
    ~InverterParameterObjectVector() override;

    // A new object gets every property of its template, clean (mode 3, no
    // observer). Without templates the object starts empty.
    bool Create(NativeID id, ParameterObjectObserver* observer) override;

    // Recomputes texts that summarise other parameters.
    virtual void UpdateInfoTexts(ParameterObjectObserver* observer);
    // Recomputes the properties derived from one object.
    virtual void UpdateDerivedProperties(NativeID id);
    // The id of a device table's record of that group and index; 0 when the
    // family keeps no such record.
    virtual NativeID TableRecordId(uint16_t /*group*/, uint32_t /*index*/) const { return 0; }
    // Creates one empty parameter of a group from a device table index.
    virtual bool CreateFromTable(uint16_t group, uint32_t index, bool markModified);
    // Appends an E541 line for each checked parameter without a label.
    virtual void CheckLabels(std::vector<std::wstring>& lines);
    // Copies labels and value tables from the templates into every object.
    virtual void ApplyTemplateTexts();
    virtual bool IsDriveSupportVector() const { return false; }
    virtual bool IsZivVector() const { return false; }
    virtual bool IsSolvaneStandardVector() const { return false; }
    virtual bool IsSolvaneEVector() const { return false; }

    // Not owned; set by the document before the first Create.
    void SetTemplates(InverterParameterTemplates* templates) { templates_ = templates; }
    InverterParameterTemplates* GetTemplates() const { return templates_; }
    ParameterObjectRPNCalcVar& GetCalcVariables() { return calcVariables_; }

    // The name the user gave the drive ("def_name" of kTextLanguageId).
    void SetDeviceName(const std::wstring& name) { deviceName_ = name; }
    const std::wstring& GetDeviceName() const { return deviceName_; }
    void SetDriveLanguage(const std::wstring& language) { driveLanguage_ = language; }
    const std::wstring& GetDriveLanguage() const { return driveLanguage_; }
    // Indexed by filter-group number; filled by the family from the drive.
    void SetFilterGroupNames(std::vector<std::wstring> names) { filterGroupNames_ = std::move(names); }
    // Grows the vector's own names with empty texts up to the index.
    void SetFilterGroupNameAt(size_t index, const std::wstring& name)
    {
        if (filterGroupNames_.size() <= index)
            filterGroupNames_.resize(index + 1);
        filterGroupNames_[index] = name;
    }
    size_t GetFilterGroupNameCount() const { return filterGroupNames_.size(); }
    // The vector's own entry inside its list (also an empty one), else the
    // templates' name, else empty.
    std::wstring GetFilterGroupName(int32_t index) const;

    // "value" of that kind, mode 0 (a present value of another kind takes
    // the converted value); true when the object was new.
    bool SetBoolValue(NativeID id, bool value, ParameterObjectObserver* observer);
    bool SetLongValue(NativeID id, int32_t value, ParameterObjectObserver* observer);
    bool SetULongValue(NativeID id, uint32_t value, ParameterObjectObserver* observer);
    bool SetDoubleValue(NativeID id, double value, ParameterObjectObserver* observer);
    bool SetStringValue(NativeID id, const std::wstring& value, ParameterObjectObserver* observer);

    // Reads the node's parameter list, lets the family repair what older
    // lists stored, takes the drive language from kTextLanguageId and applies the
    // template texts. A false answer leaves what was read, unrepaired. The
    // status, when asked for, says what the read found.
    bool ReadParameterList(const zk::XmlTreeNode& node, ParameterListReadStatus* status = nullptr);

    bool HasGroup(uint16_t group) const;
    bool IsGroupModified(uint16_t group) const;
    // Some parameter has a "compare_value".
    bool HasCompareValues() const;
    void CollectGroupIds(uint16_t group, std::vector<NativeID>& ids) const;
    // Objects of the group (kAllGroups: every group) whose "pwl_wr"
    // (default 255) is not above the level; kModifiedObjects takes only
    // objects with a modified property, kModifiedValues only those whose
    // "value" or "value_2" is modified, any other mode all.
    void CollectWritableIds(std::vector<NativeID>& ids, int32_t accessLevel, uint32_t group, int mode) const;
    static constexpr uint32_t kAllGroups = 9999;
    static constexpr int kModifiedObjects = 1;
    static constexpr int kModifiedValues = 3;

    // filter_group * 1000 + group_index; 0 when either is missing.
    uint32_t GetSortKey(NativeID id) const;
    // Ascending by key; equal keys keep their input order.
    void SortIds(const std::vector<NativeID>& input, std::vector<NativeID>& output) const;
    // The value table's text for the key's value, else the default.
    std::wstring GetValueText(NativeID id, std::wstring_view key, const std::wstring& defaultText) const;
    // How messages about one object name it.
    std::wstring GetParameterCaption(NativeID id) const;

protected:
    // What the family repairs in a list that was just read; nothing here.
    virtual void RepairReadList() {}
    // For each object in vector order: "label" and "value_table" from its
    // template when there is one ("value_table" marked), then its derived
    // properties, then "label" marked. The families' ApplyTemplateTexts.
    void CopyTemplateTextsAndDerive();

private:
    ParameterObjectRPNCalcVar calcVariables_;
    std::wstring deviceName_;
    std::wstring driveLanguage_;
    std::vector<std::wstring> filterGroupNames_;
    InverterParameterTemplates* templates_ = nullptr;
};

} // namespace zkx
