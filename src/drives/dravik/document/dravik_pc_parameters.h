#pragma once

#include "model/parameter_object_vector.h"

namespace dravik {

// The entries the PC side adds to the Dravik templates: read and write
// levels, display hints, the stimulation controls with their labels (a
// label from the description tables wins) and the formula of the
// lookup-table RMS value.
void AddPcParameters(zkx::ParameterObjectVector& templates);

} // namespace dravik
