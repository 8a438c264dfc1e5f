#pragma once

// The Solvane side of a parameter transfer: its threads, value reads, raw
// parameter writes, the one-command list read and reset, and their replies.

#include "model/transfer/transfer_family.h"

#include <functional>
#include <memory>
#include <string>

namespace Solvane {

class SolvaneComThread;

using SolvaneThreadFactory = std::function<std::shared_ptr<SolvaneComThread>(const std::wstring& portString)>;

// A thread on a free copy of the drive-support library; none when every copy
// is in use.
std::shared_ptr<SolvaneComThread> CreateSolvaneThreadForPort(const std::wstring& portString);

std::unique_ptr<zkx::TransferFamily>
MakeSolvaneTransferFamily(SolvaneThreadFactory factory = CreateSolvaneThreadForPort);

} // namespace Solvane
