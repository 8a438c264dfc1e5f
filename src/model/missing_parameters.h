#pragma once

#include "model/native_id.h"
#include "zk/app/app_services.h"

#include <string>
#include <vector>

namespace zkx {

class DocumentShell;
class ResText;

// The parameters a document lacks: those the first read of the drive passed
// over after their retries, and those whose values in a file did not read.
// The document is incomplete until a later read brings each of them; a save
// or a write of all data asks before it goes on without them. Every change
// updates the document's views. GUI thread only.
class MissingParameters {
public:
    explicit MissingParameters(DocumentShell& shell) : shell_(shell) {}
    MissingParameters(const MissingParameters&) = delete;
    MissingParameters& operator=(const MissingParameters&) = delete;

    // Only parameters are kept (other ids are not); marking logs their ids.
    void MarkMissing(const std::vector<NativeID>& ids);
    // Parameters whose values in the file at path did not read: logged with
    // the file, and not read, whatever their group.
    void MarkUnreadValues(const std::wstring& path, const std::vector<NativeID>& ids);
    void ForgetMissing(NativeID id);
    bool IsIncomplete() const { return !missingIds_.empty(); }
    const std::vector<NativeID>& GetMissingIds() const { return missingIds_; }
    // The status bar's words for it; empty when complete.
    std::wstring GetIncompleteText() const;
    // Before a save or a write of all data: true when complete or when the
    // user goes on without the missing parameters. The question ($1 the
    // count, $2 the ids) is asked and logged as any other.
    bool ConfirmIncomplete(zk::WindowHandle parent, const ResText& question);

private:
    std::wstring MissingIdsText() const;

    DocumentShell& shell_;
    std::vector<NativeID> missingIds_;
};

} // namespace zkx
