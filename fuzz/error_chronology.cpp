// Any twenty history entries, as a drive may report them, through the
// listing rule and the insertion walk: every listed entry shows exactly
// once, latest time first, never more rows than entries, and each row's
// time text reads back as its seconds.
//
// Input: access level, vendor switch, 4 bytes firmware, then per entry
// 4 bytes each of number, time stamp, active time and customer flag.

#include "diagnostics/model/error_state_ids.h"
#include "diagnostics/model/error_state_model.h"
#include "fuzz_fail.h"
#include "fuzz_input_bytes.h"

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr size_t kEntries = 20;

// "h:mm:ss" back to seconds; none for any other shape.
bool SecondsOfTimeText(const std::wstring& text, uint64_t& seconds)
{
    unsigned long long hours = 0;
    unsigned minutes = 0;
    unsigned secs = 0;
    wchar_t rest = 0;
    if (std::swscanf(text.c_str(), L"%llu:%2u:%2u%lc", &hours, &minutes, &secs, &rest) != 3 || minutes > 59 ||
        secs > 59)
        return false;
    seconds = hours * 3600 + minutes * 60 + secs;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zkfuzz::InputBytes input(data, size);
    diagnostics::ErrorStateViewer viewer;
    viewer.accessLevel = input.Next() % 6;
    viewer.vendor = input.Next() % 2 == 0 ? L"VANTRELLICO" : L"other";
    const auto firmware = static_cast<uint32_t>(input.Next32());
    std::vector<diagnostics::ErrorHistoryEntry> chronology;
    size_t listed = 0;
    for (size_t i = 0; i < kEntries && !input.Empty(); ++i) {
        diagnostics::ErrorHistoryEntry entry;
        entry.number = static_cast<uint32_t>(input.Next32());
        entry.timeStamp = static_cast<uint32_t>(input.Next32());
        entry.activeTime = static_cast<uint32_t>(input.Next32());
        entry.visibleToCustomer = static_cast<uint32_t>(input.Next32());
        entry.id = diagnostics::kFirstHistoryEntryId + static_cast<zkx::NativeID>(i);
        if (!diagnostics::IsListedEntry(entry, viewer, firmware))
            continue;
        FuzzCheck(entry.timeStamp != 0 && entry.number != diagnostics::kEmptyHistoryEntryNumber,
                  "an empty entry is listed");
        diagnostics::InsertByTime(chronology, entry);
        ++listed;
    }
    FuzzCheck(chronology.size() == listed && chronology.size() <= kEntries, "rows and listed entries differ");
    for (size_t row = 0; row < chronology.size(); ++row) {
        for (size_t other = row + 1; other < chronology.size(); ++other)
            FuzzCheck(chronology[row].id != chronology[other].id, "an entry shows twice");
        if (row > 0)
            FuzzCheck(chronology[row - 1].timeStamp >= chronology[row].timeStamp, "an older entry comes first");
        uint64_t seconds = 0;
        FuzzCheck(SecondsOfTimeText(diagnostics::FormatErrorTime(chronology[row].timeStamp), seconds) &&
                      seconds == chronology[row].timeStamp,
                  "the time text does not read back");
    }
    return 0;
}
