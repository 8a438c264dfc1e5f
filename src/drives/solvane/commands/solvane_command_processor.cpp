/*
 * Instantiates the shared command template here, where SolvaneComThread is complete.
 */
#include "drives/solvane/commands/solvane_command_processor.h"

#include "drives/solvane/commands/solvane_com_thread.h"

template class FamilyCommandProcessor<Solvane::SolvaneComThread>;
