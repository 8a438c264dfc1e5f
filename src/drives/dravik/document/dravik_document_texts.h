#pragma once

#include "zk/restext/res_text.h"

namespace zkx::texts::dravik_document {

extern ResText FormulaCycle; // "Formula of $1 depends on itself."
// "The lookup table was not sent: the value of $1 is beyond a single float's range."
extern ResText LutValueOutOfRange;

} // namespace zkx::texts::dravik_document
