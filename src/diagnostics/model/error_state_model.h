#pragma once

// What the error state window decides without a window: which optional
// columns, lists and buttons it has, what one request cycle asks the drive
// for, which history entries are listed and in which order, the texts of
// every row, and whether a new reading differs from what is shown.

#include "model/native_id.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zkx {
class InverterDocumentCore;
}

namespace diagnostics {

using zkx::NativeID;

struct ErrorHistoryEntry {
    uint32_t number = 0;
    // Seconds.
    uint32_t timeStamp = 0;
    uint32_t activeTime = 0;
    uint32_t visibleToCustomer = 1;
    NativeID id = 0;

    bool operator==(const ErrorHistoryEntry&) const = default;
};

struct ErrorCounterEntry {
    uint32_t number = 0;
    uint32_t count = 0;
    NativeID id = 0;

    bool operator==(const ErrorCounterEntry&) const = default;
};

// A value the drive recorded with each error, one chronology column.
struct RecordedValueColumn {
    std::wstring key;
    std::wstring unit;
    int32_t precision = -1;
    std::wstring label;
};

// Who looks at the error state: the run's access level and the brand's vendor.
struct ErrorStateViewer {
    int accessLevel = 0;
    std::wstring vendor;
};

// A list column's width, measured in the window's font.
enum class ListColumnWidth {
    kOnePixel,
    // "MMMMMMMMMM".
    kTenM,
    // Forty-eight "M".
    kFortyEightM,
    // The heading "Number" and 30 pixels.
    kNumberHeading,
};

struct ListColumn {
    std::wstring heading;
    bool rightAligned = true;
    ListColumnWidth width = ListColumnWidth::kTenM;
};

// Byte 2 of the feature block: the history with active time and more
// recorded values; the drive that may clear its history.
inline constexpr uint8_t kExtendedHistoryFeature = 0x08;
inline constexpr uint8_t kClearHistoryFeature = 0x10;

// "h:mm:ss", hours unbounded.
std::wstring FormatErrorTime(uint32_t seconds);

// Whether an entry is listed for this viewer of a drive with this firmware.
bool IsListedEntry(const ErrorHistoryEntry& entry, const ErrorStateViewer& viewer, uint32_t firmwareVersion);

// Puts a listed entry into the chronology, latest time first; among equal
// times the entry read later goes first, except that the last entry never
// goes before the first.
void InsertByTime(std::vector<ErrorHistoryEntry>& chronology, const ErrorHistoryEntry& entry);

class ErrorStateModel {
public:
    // What the window has is decided here, once, from the document as it is.
    ErrorStateModel(const zkx::InverterDocumentCore& document, ErrorStateViewer viewer);

    bool HasActiveTimeColumn() const { return activeTimeColumn_; }
    bool HasCounterList() const { return counterList_; }
    bool HasClearButton() const { return clearButton_; }
    const std::vector<RecordedValueColumn>& GetRecordedValueColumns() const { return recordedColumns_; }
    std::vector<ListColumn> GetChronologyColumns() const;
    std::vector<ListColumn> GetCounterColumns() const;

    // One request cycle: the error words, while the history shows its
    // counters, entries and operating data, and the cycle's end last.
    static void RequestValues(zkx::InverterDocumentCore& document, bool historyShown);

    // The listed entries as the document holds them, in the order shown.
    std::vector<ErrorHistoryEntry> ReadChronology(const zkx::InverterDocumentCore& document) const;
    // The counters that counted, in id order.
    static std::vector<ErrorCounterEntry> ReadCounters(const zkx::InverterDocumentCore& document);

    // Keeps a reading as shown; true when the list must be built anew (it
    // differs, or there is nothing to show).
    bool TakeChronology(std::vector<ErrorHistoryEntry> chronology);
    bool TakeCounters(std::vector<ErrorCounterEntry> counters);
    const std::vector<ErrorHistoryEntry>& GetChronology() const { return chronology_; }
    const std::vector<ErrorCounterEntry>& GetCounters() const { return counters_; }

    // One text per column; the rows of an empty list are given by the
    // NoErrorRow functions.
    std::vector<std::wstring> ChronologyRow(const zkx::InverterDocumentCore& document,
                                            const ErrorHistoryEntry& entry) const;
    std::vector<std::wstring> ChronologyNoErrorRow() const;
    static std::vector<std::wstring> CounterRow(const ErrorCounterEntry& entry,
                                                const std::function<std::wstring(uint32_t)>& errorText);
    static std::vector<std::wstring> CounterNoErrorRow();

private:
    ErrorStateViewer viewer_;
    bool activeTimeColumn_ = false;
    bool counterList_ = false;
    bool clearButton_ = false;
    std::vector<RecordedValueColumn> recordedColumns_;
    std::vector<ErrorHistoryEntry> chronology_;
    std::vector<ErrorCounterEntry> counters_;
};

} // namespace diagnostics
