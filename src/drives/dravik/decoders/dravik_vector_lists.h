#pragma once

#include "model/parameter_lists.h"

namespace dravik {

class DravikParameterObjectVector;

// A Dravik vector's lists: the records of tables 2 and 14, and what older
// parameter lists stored differently.
class DravikVectorLists final : public zkx::ParameterListRules {
public:
    explicit DravikVectorLists(DravikParameterObjectVector& vector) : vector_(vector) {}

    // Groups 2 and 14; false for an index of 1024 or more or a present object.
    zkx::NativeID TableRecordId(uint16_t group, uint32_t index) const override;
    bool CreateFromTable(uint16_t group, uint32_t index, bool markModified, zkx::TableTexts texts) override;
    // The operating-hour counters become "h:m:s" texts; a group-2 object's
    // "value_def" becomes "value_2" unless it has one.
    void RepairReadList() override;

private:
    void RepairOperatingHours(zkx::NativeID id);

    DravikParameterObjectVector& vector_;
};

} // namespace dravik
