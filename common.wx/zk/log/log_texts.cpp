/*
 * Defines the prefix of console error lines, worded "Error: " here.
 */
#include "zk/log/log_texts.h"

#include "zk/restext/text_catalogues.h"

namespace zkx {

void LinkLogTexts() {}

namespace texts::command_line {
ResText Error(L"CommandLine", L"Error", L"Error: ");
} // namespace texts::command_line

} // namespace zkx
