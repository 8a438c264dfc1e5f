#pragma once

#include "zk/app/app_services.h"

namespace zkx {

class InverterDocumentCore;

// E122 for a document left offline without data. A failed connect has shown
// its own cause in a box already: then E122 is only logged, so one failure
// is one box.
void ReportDocumentWithoutData(const InverterDocumentCore& core, zk::WindowHandle parent);

} // namespace zkx
