#pragma once

// What one parameter transfer does: its kind, the entries in order and, for
// the writes, the vector the values or label texts come from.

#include "model/document_ids.h"
#include "model/native_id.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace zkx {

class ParameterObjectVector;

enum class TransferJobKind {
    // Each listed value read one after the other.
    kReadList,
    // The operating-panel records from index 0 until the drive has no more.
    kMmiRead,
    // Each listed parameter, panel record, lookup table or pulse map written.
    kWrite,
    // The "label" text of each listed parameter written as its name.
    kLanguageTexts,
    // A Solvane drive's whole parameter list with one command.
    kParameterList,
    // A Solvane drive restores its default parameter set.
    kResetParameterSet,
};

struct TransferJob {
    TransferJobKind kind = TransferJobKind::kReadList;
    std::vector<NativeID> ids;
    // Writes only; not owned, must outlive the transfer.
    const ParameterObjectVector* vector = nullptr;
    std::uint8_t accessLevel = 0;
    std::int32_t writeMode = 0;
    // Reads only: an entry that still fails after its silent retries is
    // passed over with its error logged, not asked about, while the link
    // stays up; the transfer lists it as missed. The first read of a drive
    // runs so, and its document marks what it lacks.
    bool passOverFailures = false;

    static TransferJob ReadList(std::vector<NativeID> ids) { return {TransferJobKind::kReadList, std::move(ids)}; }
    // One placeholder entry, so the transfer starts.
    static TransferJob MmiRead() { return {TransferJobKind::kMmiRead, {kMmiPlaceholderId}}; }
    static TransferJob Write(std::vector<NativeID> ids, const ParameterObjectVector& vector, std::uint8_t accessLevel,
                             std::int32_t writeMode)
    {
        return {TransferJobKind::kWrite, std::move(ids), &vector, accessLevel, writeMode};
    }
    static TransferJob LanguageTexts(std::vector<NativeID> ids, const ParameterObjectVector& vector)
    {
        return {TransferJobKind::kLanguageTexts, std::move(ids), &vector};
    }

    // One placeholder entry each, so the transfer starts.
    static TransferJob ParameterList() { return {TransferJobKind::kParameterList, {0}}; }
    static TransferJob ResetParameterSet() { return {TransferJobKind::kResetParameterSet, {0}}; }

    static constexpr NativeID kMmiPlaceholderId = zkx::kMmiPlaceholderId;
};

} // namespace zkx
