#pragma once

// What the transfer runners share: the answer of a transfer the drive's
// family does not have.

#include "zk/message/message_style.h"

#include <string_view>


namespace zkx {
class InverterDocumentCore;
}

// Whether the document's drive family has transfers at all.
bool HasTransfers(const zkx::InverterDocumentCore& document);

// Logs that the runner has no transfer for the family and answers
// zk::message_id::kCancel, so no caller takes it for done.
int EndUnsupportedTransfer(std::wstring_view runner);
