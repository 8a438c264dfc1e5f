#pragma once

// Refills a list of texts in place, keeping items that are already there
// instead of rebuilding the list, so a native list keeps its items (and a
// reader's place) where it can.

#include <string>
#include <vector>

namespace zk {

class RefillableList {
public:
    virtual ~RefillableList() = default;
    virtual int GetItemCount() const = 0;
    virtual std::wstring GetItemText(int position) const = 0;
    virtual void InsertItem(int position, const std::wstring& text) = 0;
    virtual void DeleteItem(int position) = 0;
    virtual void SetItemText(int position, const std::wstring& text) = 0;
};

// Afterwards the list holds exactly the texts, in order. An item at its
// place with the same text stays; the first item further down whose text
// matches without regard to case moves up (the items between go) and takes
// the new text; anything else is inserted.
void RefillList(RefillableList& list, const std::vector<std::wstring>& texts);

} // namespace zk
