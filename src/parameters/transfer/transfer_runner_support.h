#pragma once

// What the transfer runners share: their end codes and the answer of a
// transfer whose drive family is not built yet.

#include "zk/message/message_style.h"

#include <string_view>


// Logs that the runner has no transfer for the family and answers
// zk::message_id::kCancel, so no caller takes it for done.
int EndUnsupportedTransfer(std::wstring_view runner);
