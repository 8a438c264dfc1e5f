/*
 * Logs that the named runner has no transfer for the drive family and returns kTransferCancelled
 * to its caller.
 */
#include "parameters/transfer_runner_support.h"

#include "zk/app/app_services.h"

#include <string>

int EndUnsupportedTransfer(std::wstring_view runner)
{
    zk::CurrentAppServices().LogError(std::wstring(runner) +
                                      L": no parameter transfer for this drive family yet; nothing was read or written");
    return kTransferCancelled;
}
