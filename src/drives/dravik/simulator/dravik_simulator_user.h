#pragma once

#include "drives/dravik/simulator/dravik_simulator.h"

namespace dravik {

// One user of the process's simulator for as long as it lives: the
// simulator steps while it has users. GUI thread.
class DravikSimulatorUser {
public:
    DravikSimulatorUser() { GetSimulator().AddUser(); }
    ~DravikSimulatorUser() { GetSimulator().RemoveUser(); }
    DravikSimulatorUser(const DravikSimulatorUser&) = delete;
    DravikSimulatorUser& operator=(const DravikSimulatorUser&) = delete;
};

} // namespace dravik
