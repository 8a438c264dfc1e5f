#pragma once

#include "model/inverter_document_core.h"

#include <functional>

// Runs the read of a document's parameters and answers its end code (kOk when done).
using ReadParametersRunner = std::function<int(zkx::InverterDocumentCore&)>;

// The main window's answer to the read request of an identified document:
// the read runs; when it fails while the document is still identified and
// not yet read, the communication stops. Answers the read's end code;
// nothing runs for a document in another state.
int AnswerReadRequest(zkx::InverterDocumentCore& document, const ReadParametersRunner& runRead);
