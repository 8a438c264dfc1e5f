#pragma once

#include "model/inverter_document_core.h"

#include <functional>

// One step of a document's read: runs its transfer and answers the end code
// of its dialog (zk::message_id::kOk when the transfer was done).
using ReadStep = std::function<int(zkx::InverterDocumentCore&)>;

struct ReadSteps {
    // The parameter list, which a Solvane drive reads before the values.
    ReadStep list;
    ReadStep values;
};

// The read of a document's parameters, one rule for the Read command and for
// the request of a document that was just identified. On the first read, the
// one of a document that is identified but not yet read, a failed list leaves
// the values unread. A read that fails while the document is identified and
// not yet read stops the communication, so the update reports why the
// document went offline; a later read that fails leaves the document as it
// was. Answers the values' end code, or the list's when the values were not
// read.
int ReadDocumentParameters(zkx::InverterDocumentCore& document, const ReadSteps& steps);
