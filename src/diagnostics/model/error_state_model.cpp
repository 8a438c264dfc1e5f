/*
 * Works out the content of the error state window from the document. The constructor fixes the
 * optional columns, the counter list and the clear button once. After that a cycle runs through
 * RequestValues, then ReadChronology and ReadCounters, then the Take functions, which store the
 * reading and tell whether the list must be rebuilt. The row functions finally turn stored entries
 * into texts. Column and row functions test the same members, so a change to the cells of one must
 * be made in the other.
 */
#include "diagnostics/model/error_state_model.h"

#include "diagnostics/model/error_state_ids.h"
#include "diagnostics/model/error_state_texts.h"
#include "model/inverter_document_core.h"
#include "model/parameter_object.h"
#include "zk/format/value_format.h"
#include "zk/restext/message_texts.h"
#include "zk/wide_text/wide_text_change.h"

#include <cwchar>
#include <utility>

namespace diagnostics {

namespace {

constexpr size_t kFeatureByte = 2;
constexpr std::wstring_view kTimeStampKey = L"time_stamp";
constexpr std::wstring_view kActiveTimeKey = L"drive_active";
constexpr std::wstring_view kVisibleKey = L"visible_to_customer";
constexpr std::wstring_view kCountKey = L"count";
// Must stay in lower case, as it is compared with a lowered vendor name.
constexpr wchar_t kHiddenEntriesVendor[] = L"vantrellico";

// The bit is a mask such as 0x08, not a bit number. The feature block must hold at least three
// bytes.
bool HasFeature(const zkx::InverterDocumentCore& document, uint8_t bit)
{
    return (document.Features().GetFeatureBlock()[kFeatureByte] & bit) != 0;
}

std::wstring UnsignedText(uint32_t number)
{
    return std::to_wstring(number);
}

} // namespace

std::wstring FormatErrorTime(uint32_t seconds)
{
    wchar_t text[32];
    // 3725 seconds give "1:02:05". The largest uint32_t gives "1193046:28:15", so 32 characters
    // are ample.
    std::swprintf(text, std::size(text), L"%u:%02u:%02u", seconds / 3600u, seconds % 3600u / 60u, seconds % 60u);
    return text;
}

bool IsListedEntry(const ErrorHistoryEntry& entry, const ErrorStateViewer& viewer, uint32_t firmwareVersion)
{
    // An empty slot or one without a time is dropped before any viewer rule, so even the highest
    // access level does not see it.
    if (entry.number == kEmptyHistoryEntryNumber || entry.timeStamp == 0)
        return false;
    if (entry.visibleToCustomer == 1 || viewer.accessLevel >= 4)
        return true;
    // Both ends of the firmware range count, and the vendor matches in any letter case.
    return zk::LowerCase(viewer.vendor) == kHiddenEntriesVendor && firmwareVersion >= kVendorHiddenEntriesFirst &&
           firmwareVersion <= kVendorHiddenEntriesLast;
}

// Expects the chronology to be sorted already, latest first. With times 50 and 30 in the list, an
// entry of 40 stops at 30 and goes before it.
void InsertByTime(std::vector<ErrorHistoryEntry>& chronology, const ErrorHistoryEntry& entry)
{
    auto at = chronology.begin();
    for (; at != chronology.end(); ++at) {
        if (at->timeStamp < entry.timeStamp)
            break;
        // An equal time normally stops the walk, which puts the newcomer in front. When the walk
        // meets the first history entry and the newcomer is the last one, it goes on, so with just
        // these two at one time the last stands behind the first.
        const bool lastAfterFirst = at->id == kFirstHistoryEntryId && entry.id == kLastHistoryEntryId;
        if (at->timeStamp == entry.timeStamp && !lastAfterFirst)
            break;
    }
    chronology.insert(at, entry);
}

ErrorStateModel::ErrorStateModel(const zkx::InverterDocumentCore& document, ErrorStateViewer viewer)
    : viewer_(std::move(viewer))
{
    // The same feature bit governs the active time column and the candidates marked
    // needsExtendedHistory.
    const bool extended = HasFeature(document, kExtendedHistoryFeature);
    activeTimeColumn_ = extended;
    counterList_ = document.Values().HasParameter(kErrorCountersId) && viewer_.accessLevel >= 3;
    // Clearing needs three things: the drive's feature, access level 3 and a link with a
    // communication thread.
    clearButton_ = HasFeature(document, kClearHistoryFeature) && viewer_.accessLevel >= 3 && document.Link().HasComThread();
    // Leaves the recorded columns empty, so headings and rows end with the message.
    if (!document.Family().Capabilities().recordsValuesAtErrors)
        return;
    for (const RecordedValueCandidate& candidate : kRecordedValueCandidates) {
        if (candidate.needsExtendedHistory && !extended)
            continue;
        if (!document.Values().IsReadable(candidate.id))
            continue;
        // Unit, precision and label come from the live value and are kept from here on; the
        // recorded numbers are read later under the key.
        recordedColumns_.push_back({candidate.key, document.Values().GetDisplayUnit(candidate.id, zkx::kValueKey),
                                    document.Values().GetLong(candidate.id, zkx::kPrecKey, -1),
                                    document.Values().GetLabel(candidate.id)});
    }
}

// The cells of ChronologyRow follow this order: blank, time, active time if present, number,
// message, recorded values.
std::vector<ListColumn> ErrorStateModel::GetChronologyColumns() const
{
    std::vector<ListColumn> columns{{L" ", true, ListColumnWidth::kOnePixel},
                                    {texts::TimeHeading.GetText(), true, ListColumnWidth::kTenM}};
    if (activeTimeColumn_)
        columns.push_back({texts::ActiveTimeHeading.GetText(), true, ListColumnWidth::kTenM});
    columns.push_back({texts::NumberHeading.GetText(), true, ListColumnWidth::kNumberHeading});
    columns.push_back({texts::MessageHeading.GetText(), false, ListColumnWidth::kFortyEightM});
    for (const RecordedValueColumn& column : recordedColumns_)
        columns.push_back({column.label, true, ListColumnWidth::kTenM});
    return columns;
}

std::vector<ListColumn> ErrorStateModel::GetCounterColumns() const
{
    return {{L" ", true, ListColumnWidth::kOnePixel},
            {texts::NumberHeading.GetText(), true, ListColumnWidth::kNumberHeading},
            {texts::MessageHeading.GetText(), false, ListColumnWidth::kFortyEightM},
            {texts::CountHeading.GetText(), true, ListColumnWidth::kTenM}};
}

void ErrorStateModel::RequestValues(zkx::InverterDocumentCore& document, bool historyShown)
{
    for (NativeID id : kErrorStateRequestIds)
        document.Drive().RequestValue(id);
    if (historyShown) {
        document.Drive().RequestValue(kErrorCounterRequestId);
        document.Drive().RequestZivType11Values();
        document.Drive().RequestValue(kOperatingDataId);
    }
    // Requested even while the history is hidden, and after everything else, because its report
    // marks the cycle's values as complete.
    document.Drive().RequestValue(kErrorCycleEndId);
}

std::vector<ErrorHistoryEntry> ErrorStateModel::ReadChronology(const zkx::InverterDocumentCore& document) const
{
    std::vector<ErrorHistoryEntry> chronology;
    const uint32_t firmware = document.Device().GetFirmwareVersion();
    // Ascending ids matter: InsertByTime puts the later read of two equal times first.
    for (NativeID id = kFirstHistoryEntryId; id <= kLastHistoryEntryId; ++id) {
        if (!document.Values().HasParameter(id))
            continue;
        // The 1 for visibility and the 0 for the time match the defaults of ErrorHistoryEntry.
        // IsListedEntry takes 1 as visible to every viewer and a time of 0 as not listed.
        const ErrorHistoryEntry entry{document.Values().GetULong(id, zkx::kValueKey, 0),
                                      document.Values().GetULong(id, kTimeStampKey, 0),
                                      document.Values().GetULong(id, kActiveTimeKey, 0), document.Values().GetULong(id, kVisibleKey, 1),
                                      id};
        if (IsListedEntry(entry, viewer_, firmware))
            InsertByTime(chronology, entry);
    }
    return chronology;
}

std::vector<ErrorCounterEntry> ErrorStateModel::ReadCounters(const zkx::InverterDocumentCore& document)
{
    std::vector<ErrorCounterEntry> counters;
    for (NativeID id = kFirstErrorCounterId; id <= kLastErrorCounterId; ++id) {
        if (!document.Values().HasParameter(id))
            continue;
        const uint32_t count = document.Values().GetULong(id, kCountKey, 0);
        // Errors that never occurred get no row; if all counts are 0 the result is empty and the
        // list shows CounterNoErrorRow.
        if (count != 0)
            counters.push_back({document.Values().GetULong(id, zkx::kValueKey, 0), count, id});
    }
    return counters;
}

bool ErrorStateModel::TakeChronology(std::vector<ErrorHistoryEntry> chronology)
{
    // An empty reading reports a change each time. On the first call the stored list is empty too,
    // and plain equality would keep the "no error" row from being built.
    if (!chronology.empty() && chronology == chronology_)
        return false;
    chronology_ = std::move(chronology);
    return true;
}

bool ErrorStateModel::TakeCounters(std::vector<ErrorCounterEntry> counters)
{
    if (!counters.empty() && counters == counters_)
        return false;
    counters_ = std::move(counters);
    return true;
}

std::vector<std::wstring> ErrorStateModel::ChronologyRow(const zkx::InverterDocumentCore& document,
                                                         const ErrorHistoryEntry& entry) const
{
    std::vector<std::wstring> row{L" ", FormatErrorTime(entry.timeStamp)};
    if (activeTimeColumn_)
        row.push_back(FormatErrorTime(entry.activeTime));
    row.push_back(UnsignedText(entry.number));
    row.push_back(document.Device().GetDeviceErrorText(entry.number));
    // Without the history object there is nothing to read recorded values from, so the row ends
    // after the message and is shorter than the column list.
    if (!document.Values().HasParameter(entry.id))
        return row;
    for (const RecordedValueColumn& column : recordedColumns_)
        row.push_back(zk::FormatDoubleValue(document.Values().GetDouble(entry.id, column.key, 0.0), column.precision, -1,
                                            column.unit, zk::kValueUnitSeparator, zk::kValueUnitSeparator, L""));
    return row;
}

std::vector<std::wstring> ErrorStateModel::ChronologyNoErrorRow() const
{
    // The text sits in the third cell, which is the active time column where there is one and the
    // number column otherwise.
    std::vector<std::wstring> row(3);
    row[2] = zkx::texts::application::NoErr.GetText();
    return row;
}

// errorText is called once with the error number and must hold a function; an empty std::function
// would throw.
std::vector<std::wstring> ErrorStateModel::CounterRow(const ErrorCounterEntry& entry,
                                                      const std::function<std::wstring(uint32_t)>& errorText)
{
    return {L" ", UnsignedText(entry.number), errorText(entry.number), UnsignedText(entry.count)};
}

std::vector<std::wstring> ErrorStateModel::CounterNoErrorRow()
{
    return {L"", zkx::texts::application::NoErr.GetText()};
}

} // namespace diagnostics
