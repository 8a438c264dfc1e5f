#pragma once

// The base of the Solvane commands: run on the communication thread, each
// posts one reply; one taken out unrun is answered with a failure instead.

#include "model/inverter_command_processor.h"

namespace Solvane {

class SolvaneComThread;

class SolvaneCommandProcessor : public FamilyCommandProcessor<SolvaneComThread> {
public:
    using FamilyCommandProcessor::FamilyCommandProcessor;
};

} // namespace Solvane

// Made once, where the thread is complete.
extern template class FamilyCommandProcessor<Solvane::SolvaneComThread>;
