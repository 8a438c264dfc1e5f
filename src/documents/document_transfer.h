#pragma once

// One parameter transfer for a document's drive, with what every window or
// probe that shows it needs around it: the family's adapter, and the
// hand-over of successful replies to the document by its reply token, so a
// document that went away in the meantime is not reached. GUI thread only.

#include "model/native_id.h"
#include "model/transfer/parameter_transfer.h"
#include "model/transfer/transfer_job.h"
#include "model/transfer/transfer_view.h"

#include <memory>
#include <string>
#include <vector>

class InverterComThread;

namespace zkx {
class DriveFamily;
class InverterDocumentCore;
class TransferFamily;
}

// The family of a job that only one family has (a Solvane drive's parameter
// list and reset, a Dravik drive's panel records and label texts), and of a
// drive on a port alone, with no document to ask, told by the port's kind
// or the file's parameters.
enum class TransferDriveFamily { kDravik, kSolvane };
const zkx::DriveFamily& DriveFamilyOf(TransferDriveFamily family);

class DocumentTransfer {
public:
    // A temporary thread of its own on the port. The view must outlive the
    // transfer. A family without transfers makes none (Get answers null).
    DocumentTransfer(zkx::TransferView& view, const zkx::DriveFamily& family, zkx::TransferJob job,
                     const std::wstring& portString);
    // The borrowed thread (may be null); the transfer takes its replies at once.
    DocumentTransfer(zkx::TransferView& view, const zkx::DriveFamily& family, zkx::TransferJob job,
                     InverterComThread* thread);
    DocumentTransfer(const DocumentTransfer&) = delete;
    DocumentTransfer& operator=(const DocumentTransfer&) = delete;
    ~DocumentTransfer();

    // Successful replies go on to the document, whose parameters also name
    // the entries in failure texts; the document must outlive the transfer.
    void SetDocument(zkx::InverterDocumentCore* document);

    // Null once released.
    zkx::ParameterTransfer* Get() const { return transfer_.get(); }

    // Ends the transfer's hold on its thread: it stops being the thread's
    // reply target and a thread of its own is let go. Done before a borrowed
    // thread goes back to its document.
    void Release();

    // The entries whose request succeeded, and those a read passed over
    // after their retries; still there after Release.
    const std::vector<zkx::NativeID>& GetDoneIds() const;
    const std::vector<zkx::NativeID>& GetMissedIds() const;

private:
    class DocumentForwarder;

    explicit DocumentTransfer(const zkx::DriveFamily& family);

    std::unique_ptr<zkx::TransferFamily> family_;
    std::unique_ptr<DocumentForwarder> forwarder_;
    std::unique_ptr<zkx::ParameterTransfer> transfer_;
    std::vector<zkx::NativeID> doneIds_;
    std::vector<zkx::NativeID> missedIds_;
};
