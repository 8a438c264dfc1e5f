#pragma once

// What a parameter frame offers and accepts, decided without a window: the
// four frame types with their window names, the menu items and tools a type
// gets by the document's write level, port and family, and how the number
// of a new definition is read and checked.

#include "model/drive_family.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace parameter_frame {

enum class FrameType : int32_t {
    kValues = 0,
    kAdministration = 1,
    kSelection = 2,
    kMmiAdministration = 3,
};

bool IsKnownFrameType(int32_t type);
// The window name each type's state and group are stored under; empty for
// an unknown type.
std::wstring WindowNameOf(int32_t type);

// What the frame's commands depend on.
struct FrameContext {
    FrameType type = FrameType::kValues;
    int32_t writeLevel = 0;
    bool hasDevicePort = false;
    // What the document's family allows; none without a document.
    zkx::FamilyCapabilities family;
};

// The definitions a frame creates and imports.
enum class EntryKind { kNone, kParameter, kMmiEntry };
// The read and write commands of the Device menu and tool bar, by what they
// move: nothing, MMI data, parameter definitions or parameter values.
enum class TransferKind { kNone, kMmiData, kDefinitions, kValues };

struct FrameCommandSet {
    bool fileMenu = false;
    // "New" and "Import", the same kind for both.
    EntryKind newAndImport = EntryKind::kNone;
    bool parameterMenuItems = false;
    bool compare = false;
    bool dataSets = false;
    // kNone: no Device menu and no read or write tools.
    TransferKind transfer = TransferKind::kNone;
    bool autoWrite = false;
    bool toolBar = false;

    bool operator==(const FrameCommandSet&) const = default;
};

FrameCommandSet CommandSetOf(const FrameContext& context);

// The tool-table names of the read and write tools; empty for kNone.
struct TransferToolNames {
    const char* write = "";
    const char* read = "";
};
TransferToolNames TransferToolNamesOf(TransferKind kind);

enum class NewEntryCheck {
    kAccepted,
    kNotANumber,     // E501
    kOutsideRange,   // E503
};

struct NewEntryNumber {
    NewEntryCheck check = NewEntryCheck::kNotANumber;
    uint32_t index = 0;
};

// The largest number a new definition may take.
uint32_t LargestNewEntryNumber(EntryKind kind, const zkx::FamilyCapabilities& family);
// The text as a whole decimal number within the kind's range, taken as it
// is (never cut to its low bits).
NewEntryNumber ReadNewEntryNumber(std::wstring_view text, EntryKind kind, const zkx::FamilyCapabilities& family);

} // namespace parameter_frame
