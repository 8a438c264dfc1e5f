#pragma once

// What the error list decides from the drive's four state words without a
// window: how many entries the count shows, which rows appear with their
// number, bold type and warning suffix, and whether Reset is offered.

#include "panels/model/watch_items/watch_item_ids.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace panels {

using zkx::NativeID;

// Bit i of an error word is error i + first; bit 31 is counted but never
// listed. Word 2 of a Solvane drive holds one error code instead.
struct ErrorWords {
    uint32_t warning1 = 0;
    uint32_t warning2 = 0;
    uint32_t error1 = 0;
    uint32_t error2 = 0;

    bool operator==(const ErrorWords&) const = default;
};

enum class ErrorRowKind {
    kNoError,     // empty number, the "no error" text
    kErrorNumber, // a number of the family's error texts
    kErrorCode,   // a Solvane error code, its text from the device
};

struct ErrorRow {
    ErrorRowKind kind = ErrorRowKind::kNoError;
    uint32_t number = 0;
    bool bold = false;
    // The row is a warning only: its number is not set in the error word.
    bool warning = false;
};

struct ErrorListRowsOptions {
    // One error code in the second word, not bits of both words.
    bool errorCode = false;
    // The side bar shows at most this many rows.
    bool sideBar = false;
};

struct ErrorList {
    int32_t count = 0;
    bool resetEnabled = false;
    std::vector<ErrorRow> rows;
};

inline constexpr size_t kSideBarErrorRows = 3;

ErrorList ErrorListRows(const ErrorWords& words, ErrorListRowsOptions options);

} // namespace panels
