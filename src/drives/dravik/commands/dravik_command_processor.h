#pragma once

// The base of the Dravik commands: run on the communication thread, each
// posts one reply; one taken out unrun is answered with a failure instead.

#include "model/inverter_command_processor.h"

namespace ZIV {

class DravikComThread;

class DravikCommandProcessor : public FamilyCommandProcessor<DravikComThread> {
public:
    using FamilyCommandProcessor::FamilyCommandProcessor;
};

} // namespace ZIV

// Made once, where the thread is complete.
extern template class FamilyCommandProcessor<ZIV::DravikComThread>;
