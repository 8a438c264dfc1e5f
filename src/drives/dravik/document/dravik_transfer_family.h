#pragma once

// The Dravik side of a parameter transfer: its threads, requests and
// replies, made through one factory so the transfer stays family-free.

#include "model/transfer/transfer_family.h"

#include <functional>
#include <memory>
#include <string>

namespace ZIV {

class DravikComThread;

using DravikThreadFactory = std::function<std::shared_ptr<DravikComThread>(const std::wstring& portString)>;

// The simulated drive's thread for the simulator port, else one on a free
// copy of the drive library (none when every copy is in use).
std::shared_ptr<DravikComThread> CreateDravikThreadForPort(const std::wstring& portString);

std::unique_ptr<zkx::TransferFamily> MakeDravikTransferFamily(DravikThreadFactory factory = CreateDravikThreadForPort);

} // namespace ZIV
