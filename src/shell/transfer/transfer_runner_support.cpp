/*
 * Reads the transfer capability from the document's family, and turns a missing transfer into a
 * log line naming the runner, with kCancel as the answer.
 */
#include "shell/transfer/transfer_runner_support.h"

#include "model/inverter_document_core.h"
#include "model/transfer/transfer_texts.h"
#include "zk/app/app_services.h"
#include "zk/message/message_style.h"

#include <string>

bool HasTransfers(const zkx::InverterDocumentCore& document)
{
    return document.Family().Capabilities().transfersParameters;
}

int EndUnsupportedTransfer(std::wstring_view runner)
{
    zk::CurrentAppServices().LogError(zkx::texts::parameter_transfer::NotForFamily.Format1(runner));
    return zk::message_id::kCancel;
}
