#pragma once

#include "model/parameter_error.h"

#include <cstdint>
#include <string>

namespace zkx {

// The parameter error of a result code of a protocol library, a connection
// or a drive hook; an unknown code is reported and becomes the unknown
// communication error.
ParameterError ToParameterError(int32_t resultCode);
// The error's text about the named parameter.
std::wstring GetParameterErrorText(ParameterError error, const std::wstring& name);

} // namespace zkx
