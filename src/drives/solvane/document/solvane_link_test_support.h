#pragma once

// The Solvane link of a test, whose thread a test puts in place.

#include "drives/solvane/document/solvane_drive_link.h"

#include <memory>
#include <utility>

namespace zktest {

class TestSolvaneLink : public Solvane::SolvaneDriveLink {
public:
    using SolvaneDriveLink::SolvaneDriveLink;

    void Hold(std::shared_ptr<Solvane::SolvaneComThread> thread) { thread_ = std::move(thread); }
};

} // namespace zktest
