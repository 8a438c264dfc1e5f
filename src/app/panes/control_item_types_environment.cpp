// The panes' tests make control items by type name, as the program does
// once its windows are set.
#include "feature_base/items/control_item_types.h"

#include <gtest/gtest.h>

namespace {

class ControlItemTypes : public ::testing::Environment {
public:
    void SetUp() override { RegisterControlItemTypes(); }
};

const ::testing::Environment* const controlItemTypes = ::testing::AddGlobalTestEnvironment(new ControlItemTypes);

} // namespace
