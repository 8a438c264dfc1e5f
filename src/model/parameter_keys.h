#pragma once

#include "zk/property/property_key.h"

namespace zkx {

// The shared attribute keys, made once: record code, the numbering pass,
// edits and grid cells set and read them on object after object, and
// finding a key's text each time costs more than the set or the read; made
// keys compare by their registry entry, without comparing letters.
struct ParameterKeys {
    zk::PropertyKey value;
    zk::PropertyKey value2;
    zk::PropertyKey unit;
    zk::PropertyKey unit2;
    zk::PropertyKey precision;
    zk::PropertyKey valueTable;
    zk::PropertyKey tolerable;
    zk::PropertyKey label;
    zk::PropertyKey group;
    zk::PropertyKey index;
    zk::PropertyKey groupIndex;
    zk::PropertyKey ucsel;
    zk::PropertyKey pwlRd;
    zk::PropertyKey pwlWr;
    zk::PropertyKey status;
    zk::PropertyKey defName;
    zk::PropertyKey usrName;
    zk::PropertyKey limitLo;
    zk::PropertyKey limitHi;
    zk::PropertyKey noDataSet;
    zk::PropertyKey dravikId;
    zk::PropertyKey mmiLimitLo;
    zk::PropertyKey mmiLimitHi;
    zk::PropertyKey mmiValueDef;
    zk::PropertyKey mmiValue;
    zk::PropertyKey manualOverride;
    zk::PropertyKey spcIsStarted;
};

ParameterKeys MakeParameterKeys();

// Inline: the edit rules ask on every property they set.
inline const ParameterKeys& MadeParameterKeys()
{
    static const ParameterKeys keys = MakeParameterKeys();
    return keys;
}

} // namespace zkx
