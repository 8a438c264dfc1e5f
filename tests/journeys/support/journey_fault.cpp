/*
 * Compares the whole name with the environment variable; while that is unset, nothing matches.
 */
#include "journeys/support/journey_fault.h"

#include <cstdlib>
#include <cstring>

namespace zktest {

bool JourneyFault(const char* name)
{
    const char* wanted = std::getenv("ZKTEST_JOURNEY_FAULT");
    return wanted != nullptr && std::strcmp(wanted, name) == 0;
}

} // namespace zktest
