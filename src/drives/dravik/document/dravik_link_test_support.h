#pragma once

// The Dravik link of a test: the thread a test puts in place, and the link
// state a test fixes where it gives a rule.

#include "drives/dravik/document/dravik_drive_link.h"

#include <functional>
#include <memory>
#include <utility>

namespace zktest {

class TestDravikLink : public dravik::DravikDriveLink {
public:
    using DravikDriveLink::DravikDriveLink;

    void Hold(std::shared_ptr<ZIV::DravikComThread> thread) { thread_ = std::move(thread); }
    bool IsConnected() const override { return connected ? connected() : DravikDriveLink::IsConnected(); }
    bool HasComThread() const override { return linked ? linked() : DravikDriveLink::HasComThread(); }

    std::function<bool()> connected;
    std::function<bool()> linked;
};

} // namespace zktest
