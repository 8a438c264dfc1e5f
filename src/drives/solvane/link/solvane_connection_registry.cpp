#include "drives/solvane/link/solvane_connection_registry.h"

namespace Solvane {

SolvaneConnectionRegistry& GetSolvaneConnectionRegistry()
{
    // Made once under the language's thread-safe initialisation, freed at
    // exit after every connection is gone.
    static SolvaneConnectionRegistry registry;
    return registry;
}

} // namespace Solvane
