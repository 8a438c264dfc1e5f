#pragma once

// What a choice popup offers, decided from the opener's properties once:
// "value_table" (within "limit_lo".."limit_hi", the current value always
// offered), else "choice_list" (comma-separated, quoted fields, an optional
// "choice_start_key" picking the first entry it begins, case ignored), else
// the single text of "value".

#include "zk/property/property_map.h"
#include "zk/property/value_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zk {

struct ChoiceEntries {
    std::vector<std::wstring> texts;
    // -1 or a position past the end: nothing selected.
    int selection = -1;
    int32_t currentValue = 0;
    bool usesValueTable = false;
    ValueTable table;

    // The value confirmed with the entry at the position selected: the id
    // of the table entry, or the position itself for a plain list. Nothing
    // selected confirms the current value, never -1 or an id of 0.
    int32_t ValueAt(int position) const;
};

ChoiceEntries MakeChoiceEntries(const PropertyMap& properties);

// The text a choice field shows for its "value": the table entry
// formatted with the template, or the list field at that index; empty
// for an index outside the list.
std::wstring ChoiceShownText(const PropertyMap& properties);

// The first entry that begins with the key, case ignored; -1 for none.
int FindEntryStartingWith(const std::vector<std::wstring>& texts, std::wstring_view key);

} // namespace zk
