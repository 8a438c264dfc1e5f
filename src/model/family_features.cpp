/*
 * Asks the application services on every call, so no level is cached here.
 */
#include "model/family_features.h"

#include "zk/app/app_services.h"

namespace zkx {

int32_t FamilyFeatures::GetRequiredWriteLevel() const
{
    return zk::CurrentAppServices().GetAccessLevel();
}

} // namespace zkx
