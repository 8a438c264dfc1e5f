#include "parameters/transfer_runner_support.h"

#include "zk/log/run_log.h"

#include <string>

int EndUnsupportedTransfer(std::wstring_view runner)
{
    zk::LogError(std::wstring(runner) + L": no parameter transfer for this drive family yet; nothing was read or written");
    return kTransferCancelled;
}
