/*
 * Walks the wanted texts from the front and makes the list agree one position at a time, then cuts
 * off the rest.
 */
#include "zk/input/list_refill.h"

#include <cwctype>

namespace zk {

namespace {

bool SameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    return true;
}

} // namespace

void RefillList(RefillableList& list, const std::vector<std::wstring>& texts)
{
    const int n = static_cast<int>(texts.size());
    for (int i = 0; i < n; ++i) {
        const std::wstring& text = texts[static_cast<size_t>(i)];
        if (i < list.GetItemCount() && list.GetItemText(i) == text)
            continue;
        int found = -1;
        for (int p = 0; p < list.GetItemCount(); ++p)
            if (SameIgnoringCase(list.GetItemText(p), text)) {
                found = p;
                break;
            }
        // Positions before i are already final, so a match there cannot be moved and the text is
        // inserted. Refilling A, B, C as C, A deletes A and B to bring C up, then inserts A anew.
        if (found >= i) {
            for (int k = i; k < found; ++k)
                list.DeleteItem(i);
            // A case-only match shows the new text, not the old one.
            if (list.GetItemText(i) != text)
                list.SetItemText(i, text);
        } else {
            list.InsertItem(i, text);
        }
    }
    // Deleting at n each time works because later items shift down.
    while (list.GetItemCount() > n)
        list.DeleteItem(n);
}

} // namespace zk
