/*
 * Explicitly instantiates the FamilyCommandProcessor template for the Solvane communication
 * thread.
 */
#include "drives/solvane/solvane_command_processor.h"

#include "drives/solvane/solvane_com_thread.h"

template class FamilyCommandProcessor<Solvane::SolvaneComThread>;
