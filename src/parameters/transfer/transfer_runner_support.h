#pragma once

// What the transfer runners share: their end codes and the answer of a
// transfer whose drive family is not built yet.

#include <string_view>

inline constexpr int kTransferDone = 5100;
inline constexpr int kTransferCancelled = 5101;
inline constexpr int kTransferAborted = 5115;

// Logs that the runner has no transfer for the family and answers
// kTransferCancelled, so no caller takes it for done.
int EndUnsupportedTransfer(std::wstring_view runner);
