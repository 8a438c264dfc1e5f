#pragma once

#include "model/parameter_object_vector.h"
#include "zk/app/app_services.h"
#include "zk/property/value_table.h"

namespace dravik {

// The EtherCAT data type of each process-data value, from
// "EtherCatDataTypes.csv": rows of "Prozessda In" type the values of the
// input selections, rows of "Prozessda Out" those of the output selections.
// False, after a message, when the file is missing or does not open;
// rejected lines are shown together.
bool ReadEtherCatDataTypes(zk::WindowHandle parent, zk::ValueTable& inputTypes, zk::ValueTable& outputTypes);

// The tables' text forms into "ethercat_data_types" of those selections.
void ApplyEtherCatDataTypes(zk::WindowHandle parent, zkx::ParameterObjectVector& templates);

} // namespace dravik
