#pragma once

namespace zkx {
class InverterDocumentCore;
}

// Whether a device document of either family may close. A connected drive with changed
// parameters is first asked about (write, discard or abort); then comes the
// document's own save question; a document that closes switches manual
// control off. Nothing is written to a drive without a person: unattended
// runs skip the write question and the save question keeps the changes.
bool MayCloseDeviceDocument(zkx::InverterDocumentCore& core);
