#pragma once

#include "model/inverter_document_core.h"

// The main window's answer to the read request of an identified document:
// the read dialog runs; when it fails while the document is still
// identified and not yet read, the communication stops. Answers the
// dialog's end code; nothing runs for a document in another state.
int AnswerReadRequest(zkx::InverterDocumentCore& document);
