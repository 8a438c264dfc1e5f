#pragma once

#include "zk/restext/res_text.h"

namespace zkx::texts::dravik_document {

extern ResText FormulaCycle; // "Formula of $1 depends on itself."

} // namespace zkx::texts::dravik_document
