/*
 * Instantiates the Dravik command base here, so units including its header need not.
 */
#include "drives/dravik/commands/dravik_command_processor.h"

#include "drives/dravik/commands/dravik_com_thread.h"

template class FamilyCommandProcessor<ZIV::DravikComThread>;
