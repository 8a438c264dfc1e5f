#pragma once

// The real family a test's document says it is of, so a fake document
// answers every family question as a document of that family would.

#include "drives/dravik/document/dravik_family.h"
#include "drives/solvane/document/solvane_family.h"

namespace zktest {

enum class NamedDriveFamily { kNone, kDravik, kSolvaneStandard, kSolvaneE };

inline const zkx::DriveFamily& FamilyNamed(NamedDriveFamily family)
{
    switch (family) {
    case NamedDriveFamily::kDravik:
        return dravik::DravikFamily::Instance();
    case NamedDriveFamily::kSolvaneStandard:
        return Solvane::SolvaneFamily::Of(false);
    case NamedDriveFamily::kSolvaneE:
        return Solvane::SolvaneFamily::Of(true);
    case NamedDriveFamily::kNone:
        break;
    }
    return zkx::DriveFamily::None();
}

inline const zkx::DriveFamily& FamilyNamed(bool dravik, bool solvane, bool eVariant = false)
{
    if (dravik)
        return FamilyNamed(NamedDriveFamily::kDravik);
    if (solvane)
        return FamilyNamed(eVariant ? NamedDriveFamily::kSolvaneE : NamedDriveFamily::kSolvaneStandard);
    return FamilyNamed(NamedDriveFamily::kNone);
}

} // namespace zktest
