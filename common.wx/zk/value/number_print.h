#pragma once

#include <cstdint>
#include <string>

namespace zk {

// "%.*g" with precision 16 in the calling thread's numeric locale: the
// text of every double value in files (under a "C" locale scope) and views.
std::wstring DoubleToText(double value);
// "%.*g" with precision 7, the digits a float holds.
std::wstring FloatToText(float value);
std::wstring Int64ToText(int64_t value);
std::wstring UInt64ToText(uint64_t value);

} // namespace zk
