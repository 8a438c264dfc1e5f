#pragma once

#include "zk/property/property_map.h"

namespace zktest {

// How the model tests set properties: created when missing, else stored.
inline constexpr zk::PropertySetMode kStore = zk::PropertySetMode::kCreateOrStore;

} // namespace zktest
