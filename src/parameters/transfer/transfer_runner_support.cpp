/*
 * Logs the runner's name with the text for a missing drive family and returns the cancel code for
 * the runner to pass on.
 */
#include "parameters/transfer/transfer_runner_support.h"

#include "model/transfer/transfer_texts.h"
#include "zk/app/app_services.h"
#include "zk/message/message_style.h"

#include <string>

int EndUnsupportedTransfer(std::wstring_view runner)
{
    zk::CurrentAppServices().LogError(std::wstring(runner) + L": " +
                                      zkx::texts::parameter_transfer::FamilyMissing.GetText());
    return zk::message_id::kCancel;
}
