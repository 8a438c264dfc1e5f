#pragma once

#include "drives/dravik/commands/srecord_file_check.h"

#include <string>

namespace dravik {

// The detail line of a refused firmware file: the rule it broke and, where
// the fault lies in a line, that line's number.
std::wstring DescribeSRecordRefusal(const SRecordFileCheck& check);

} // namespace dravik
