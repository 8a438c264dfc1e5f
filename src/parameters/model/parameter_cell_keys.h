#pragma once

// The parameter keys a grid cell's text and style read, made once: keys
// compare by their registry entry, so a cell's lookups compare no letters.

#include "zk/property/property_key.h"

#include <string_view>

namespace zkx {

inline constexpr std::wstring_view kValueTolerableKey = L"value_tolerable";

struct ParameterCellKeys {
    zk::PropertyKey value;
    zk::PropertyKey value2;
    zk::PropertyKey unit;
    zk::PropertyKey unit2;
    zk::PropertyKey precision;
    zk::PropertyKey valueTable;
    zk::PropertyKey noDataSet;
    zk::PropertyKey tolerable;
    zk::PropertyKey limitHi;
    zk::PropertyKey limitLo;
};

const ParameterCellKeys& TheParameterCellKeys();

} // namespace zkx
