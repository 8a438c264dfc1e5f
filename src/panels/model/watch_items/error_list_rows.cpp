#include "panels/model/watch_items/error_list_rows.h"

#include <bit>

namespace panels {

namespace {

constexpr int kListedBits = 31;

class ErrorRowSink {
public:
    ErrorRowSink(ErrorList& list, bool sideBar) : list_(list), sideBar_(sideBar) {}

    void Add(const ErrorRow& row)
    {
        if (sideBar_ && list_.rows.size() >= kSideBarErrorRows)
            return;
        list_.rows.push_back(row);
    }

private:
    ErrorList& list_;
    bool sideBar_;
};

// A bit set in the error word or only in the warning word makes a row; the
// warning word makes it bold.
void AddErrorWordRows(ErrorRowSink& sink, uint32_t error, uint32_t warning, uint32_t warningOnly, uint32_t first)
{
    for (int bit = 0; bit < kListedBits; ++bit) {
        const uint32_t mask = 1u << bit;
        if (((error | warningOnly) & mask) == 0)
            continue;
        sink.Add({ErrorRowKind::kErrorNumber, first + static_cast<uint32_t>(bit), (warning & mask) != 0,
                  (warningOnly & mask) != 0});
    }
}

} // namespace

ErrorList ErrorListRows(const ErrorWords& words, ErrorListRowsOptions options)
{
    const uint32_t warningOnly1 = words.warning1 & ~words.error1;
    const uint32_t warningOnly2 = words.warning2 & ~words.error2;
    ErrorList list;
    if (options.errorCode)
        list.count = words.error2 != 0 ? 1 : 0;
    else
        list.count = std::popcount(words.error1) + std::popcount(words.error2) + std::popcount(warningOnly1) +
                     std::popcount(warningOnly2);
    // Reset is offered while an error is stored and none of them is still
    // present as a warning too.
    list.resetEnabled = (words.error1 | words.error2) != 0 && (words.error1 & words.warning1) == 0 &&
                        (words.error2 & words.warning2) == 0;

    ErrorRowSink sink(list, options.sideBar);
    if (list.count == 0)
        sink.Add({});
    if (options.errorCode) {
        if (words.error2 != 0)
            sink.Add({ErrorRowKind::kErrorCode, words.error2, false, false});
    } else {
        AddErrorWordRows(sink, words.error1, words.warning1, warningOnly1, 1);
        AddErrorWordRows(sink, words.error2, words.warning2, warningOnly2, 32);
    }
    return list;
}

} // namespace panels
