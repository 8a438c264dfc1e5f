#pragma once

#include <cstddef>
#include <functional>

namespace zktest {

// Exit code of RunUnprivileged's child when it could not drop to an
// unprivileged user; a test that needs the drop fails on it.
inline constexpr int kCouldNotDropPrivileges = 99;

// Runs body in a forked child, so limits and a changed user stay there, and
// answers the child's exit code (body's result), or 100 + the signal that
// ended it.
int RunInChild(const std::function<int()>& body);

// Failed saves, as every writer's test provokes them. body runs in a child
// whose writes fail beyond `bytes`, as on a full disk.
int RunOnFullDisk(const std::function<int()>& body, size_t bytes = 64 * 1024);

// body runs in a child as an unprivileged user (root drops to nobody), so
// missing read or write permissions count even when the tests run as root.
// The running program is not started again, so this works from a checkout in
// a folder that user cannot enter.
int RunUnprivileged(const std::function<int()>& body);

} // namespace zktest
