#pragma once

// What code above both drive families (the parameter dialogs) does with a
// communication thread of either family: make one for a port string, and
// queue a connect, a disconnect or a value read on it. The family is told
// apart by the thread's class.

#include "model/inverter_com_thread.h"
#include "model/native_id.h"

#include <memory>
#include <string>

// A Solvane thread for a drive-support port, a Dravik thread for any other;
// none when the family's library has no free copy.
std::shared_ptr<InverterComThread> CreateComThread(const std::wstring& portString);

// Each answers false for no thread, a thread of neither family, or a
// hand-over that timed out.
bool SendConnect(InverterComThread* thread, const std::wstring& portString);
bool SendDisconnect(InverterComThread* thread);
bool RequestValueNormal(InverterComThread* thread, zkx::NativeID id);
