#pragma once

#include "zk/restext/res_text.h"

// The port chooser's labels and the name of the automatic family. Each
// object is named after its key.
namespace zkx::texts {

namespace select_com_port {
extern ResText Type;
extern ResText Interface;
extern ResText IpAddress;
extern ResText Address;
extern ResText Bt;
extern ResText Bth;
} // namespace select_com_port

namespace com_port_type {
extern ResText Auto;
} // namespace com_port_type

} // namespace zkx::texts
