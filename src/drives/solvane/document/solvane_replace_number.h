#pragma once

#include "model/parameter_object_vector.h"

#include <string_view>

namespace Solvane {

// "value" or a limit in the kind given, whatever kind it had.
void ReplaceNumber(zkx::ParameterObjectVector& vector, zkx::NativeID id, std::wstring_view key,
                   const zk::VariantValue& number, zkx::ParameterObjectObserver* observer);

} // namespace Solvane
