#pragma once

// What a Dravik document's write or command answers once it has handed the
// work to its communication thread, or could not: 0, or the parameter error
// text 4.

#include "model/inverter_document_core.h"

namespace dravik {

inline constexpr zkx::ParameterError kQueued = 0;
inline constexpr zkx::ParameterError kNotQueued = 4;

inline zkx::ParameterError QueueResult(bool queued)
{
    return queued ? kQueued : kNotQueued;
}

} // namespace dravik
