#pragma once

// The process-wide list of connected Solvane connections and the library
// instance of each port. One mutex guards both; whoever holds it may load or
// free a library copy and call into a wrapper, never the other way round
// (registry mutex first, wrapper lock second).

#include "drives/solvane/link/drive_support_wrapper.h"
#include "model/device_port.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Solvane {

class Connection;

struct SolvaneConnectionRegistry {
    struct Entry {
        zkx::DevicePort port;
        const Connection* connection;
    };

    std::mutex mutex;
    // In connect order; an entry exactly while its connection is connected.
    std::vector<Entry> entries;
    // The usable wrapper of each port name while any connection holds it,
    // connected or still opening, so two connections of a port that open at
    // the same moment still load one library copy between them.
    std::map<std::wstring, std::weak_ptr<DriveSupportWrapper>> wrappers;
};

SolvaneConnectionRegistry& GetSolvaneConnectionRegistry();

} // namespace Solvane
