#pragma once

#include "model/native_id.h"

#include <cstdint>

namespace zk {
class XmlTreeNode;
}

namespace zkx {

class InverterParameterObjectVector;
struct ParameterListReadStatus;

// Whether an object made from a device table's record gets its derived texts at once.
enum class TableTexts { kDerived, kLeftToEdit };

// How a family repairs a list just read and makes an object from a device
// table's record; a vector of no family repairs nothing and keeps no record.
class ParameterListRules {
public:
    virtual ~ParameterListRules() = default;

    // What the family repairs in a list that was just read.
    virtual void RepairReadList() {}
    // The id of a device table's record of that group and index; 0 when the
    // family keeps no such record.
    virtual NativeID TableRecordId(uint16_t /*group*/, uint32_t /*index*/) const { return 0; }
    // Creates one empty parameter of a group from a device table index. A
    // family that derives texts from the record's values may leave them to an
    // edit that sets every value they come from (kLeftToEdit).
    virtual bool CreateFromTable(uint16_t /*group*/, uint32_t /*index*/, bool /*markModified*/, TableTexts /*texts*/)
    {
        return false;
    }
};

// A vector's parameter lists: reading a stored one and making objects from
// the records of a device table.
class ParameterLists {
public:
    // No rules: those of a vector of no family.
    ParameterLists(InverterParameterObjectVector& vector, ParameterListRules* rules);

    // Reads the node's parameter list, lets the family repair what older
    // lists stored, takes the drive language from kTextLanguageId and applies the
    // template texts. A false answer leaves what was read, unrepaired. The
    // status, when asked for, says what the read found.
    bool ReadParameterList(const zk::XmlTreeNode& node, ParameterListReadStatus* status = nullptr);

    NativeID TableRecordId(uint16_t group, uint32_t index) const { return rules_.TableRecordId(group, index); }
    bool CreateFromTable(uint16_t group, uint32_t index, bool markModified, TableTexts texts = TableTexts::kDerived)
    {
        return rules_.CreateFromTable(group, index, markModified, texts);
    }

private:
    InverterParameterObjectVector& vector_;
    ParameterListRules plainRules_;
    ParameterListRules& rules_;
};

} // namespace zkx
