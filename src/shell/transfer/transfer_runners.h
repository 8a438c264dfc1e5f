#pragma once

// What the documents, the main window, its batch jobs and the commissioning
// pages call to read from or write to a drive: each runner prepares the
// link (a thread borrowed from the document, or the document taken offline
// and a port of its own), runs its transfer dialog modally and answers the
// dialog's end code (zk::message_id): kOk done, kCancel cancelled or failed,
// kAbort aborted or no document. A transfer the drive's family has not (the
// panel records and label texts of Solvane drives, the parameter list and
// reset of Dravik drives) ends with kCancel and a line in the run log. GUI
// thread only.

#include "model/native_id.h"

#include <cstdint>
#include <string>
#include <vector>

class wxWindow;

namespace zkx {
class InverterDocumentCore;
class ParameterObjectVector;
}

// Dravik: the text language first; then the document's own read ids; once
// done the document learns the read ended (the read-end notice, result 0).
int RunReadParametersDialog(wxWindow* parent, zkx::InverterDocumentCore* document);
// The text language, then the device-information ids, then the same end notice.
int RunReadParametersForBatch(wxWindow* parent, zkx::InverterDocumentCore* document);
// The text language, the feature-dependent ids and the extra read ids; no notice.
int RunReadParametersForCommissioning(wxWindow* parent, zkx::InverterDocumentCore* document);
// What a document taken offline for a transfer does after it.
enum class AfterTransfer { kReconnect, kStayOffline };

// The panel records on a temporary link while the document is offline; a
// document deleted next may stay offline after it.
int RunReadMMIDataDialog(wxWindow* parent, zkx::InverterDocumentCore* document,
                         AfterTransfer after = AfterTransfer::kReconnect);
// Solvane only: the list on the document's thread; the default parameter set
// restored on a link of its own while the document is offline.
int RunReadParameterListDialog(wxWindow* parent, zkx::InverterDocumentCore* document);
int RunResetParameterSetDialog(wxWindow* parent, zkx::InverterDocumentCore* document);

struct WriteJob {
    // Not owned; must outlive the run.
    const zkx::ParameterObjectVector* vector = nullptr;
    std::vector<zkx::NativeID> ids;
    std::uint8_t accessLevel = 0;
    std::int32_t writeMode = 0;
    // Receives the ids written, in order; none: not wanted.
    std::vector<zkx::NativeID>* writtenIds = nullptr;
    // The port chooser's family filter when a port must be asked for.
    std::int32_t portFamilyFilter = 0;
    // Empty: the document's thread, else the chooser.
    std::wstring portString;
};

// The document's thread when it has one, else the job's port string, else
// the port chooser (kCancel when none is chosen).
int RunWriteParametersDialog(zkx::InverterDocumentCore* document, wxWindow* parent, const WriteJob& job);
// The label texts of the ids, written with the document taken offline.
int RunWriteLanguageTextDialog(zkx::InverterDocumentCore* document, wxWindow* parent,
                               const zkx::ParameterObjectVector& vector, const std::vector<zkx::NativeID>& ids,
                               std::uint8_t accessLevel, std::int32_t writeMode, const std::wstring& portString);
