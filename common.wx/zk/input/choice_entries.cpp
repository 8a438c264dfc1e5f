/*
 * Turns a property map into the entries of a choice: their texts, the current value and the
 * selected position. A value table takes precedence over a choice list, and without either the
 * value's own text is the single entry. ValueAt leads back from a position to a value, and
 * ChoiceShownText finds the current text without building the entries.
 */
#include "zk/input/choice_entries.h"

#include "zk/csv/csv_string.h"
#include "zk/platform/c_locale.h"

#include <limits>

namespace zk {

namespace {

// Start keys come from any keyboard: the comparison folds case beyond
// Latin-1 too, whatever locale the program runs in.
std::wstring UpperCopy(std::wstring_view text)
{
    std::wstring upper(text);
    // One character becomes one character, so the length stays and prefixes remain comparable.
    for (wchar_t& c : upper)
        c = UnicodeUpperCase(c);
    return upper;
}

} // namespace

// A position outside the texts, such as -1, gives the current value. With a table, the position
// indexes texts and table alike, so both must keep the same order.
int32_t ChoiceEntries::ValueAt(int position) const
{
    if (position < 0 || position >= static_cast<int>(texts.size()))
        return currentValue;
    return usesValueTable ? table.GetIdAt(position) : position;
}

// The first match in list order wins, and -1 means none. An empty key matches the first entry of a
// list that has any.
int FindEntryStartingWith(const std::vector<std::wstring>& texts, std::wstring_view key)
{
    const std::wstring upperKey = UpperCopy(key);
    for (size_t i = 0; i < texts.size(); ++i)
        if (UpperCopy(texts[i]).starts_with(upperKey))
            return static_cast<int>(i);
    return -1;
}

std::wstring ChoiceShownText(const PropertyMap& properties)
{
    const int32_t value = properties.GetLong(L"value", 0);
    if (properties.Contains(L"value_table"))
        return ValueTable(properties.GetStringStrict(L"value_table", L""))
            .FormatEntry(value, properties.GetStringStrict(L"value_table_generate_template", L""));
    zkx::CsvFields fields;
    zkx::SplitCsvLine(properties.GetStringStrict(L"choice_list", L""), fields, L",", L"\"");
    // A negative value becomes a huge index, -1 being 4294967295, so one comparison rejects both
    // ends and gives an empty text.
    const auto index = static_cast<uint32_t>(value);
    return index < fields.size() ? fields[index] : std::wstring();
}

ChoiceEntries MakeChoiceEntries(const PropertyMap& properties)
{
    ChoiceEntries entries;
    entries.currentValue = properties.GetLong(L"value", 0);
    // In a choice list the value is itself the position; the table branch replaces this with an
    // index.
    entries.selection = entries.currentValue;

    if (properties.Contains(L"value_table")) {
        // A template stored as another kind than a string is ignored.
        const std::wstring pattern = properties.HasKind(L"value_table_generate_template", VariantKind::String)
                                         ? properties.GetString(L"value_table_generate_template", L"")
                                         : std::wstring();
        entries.table = ValueTable(properties.GetString(L"value_table", L""));
        entries.table.RemoveOutside(properties.GetLong(L"limit_lo", std::numeric_limits<int32_t>::min()),
                                    properties.GetLong(L"limit_hi", std::numeric_limits<int32_t>::max()));
        // Added after the limits have cut the table, so a current value outside them still has an
        // entry. The texts and the index are taken after this, from the finished table.
        entries.table.Add(entries.currentValue, L"");
        entries.table.AppendFormattedEntries(entries.texts, pattern);
        entries.usesValueTable = true;
        entries.selection = entries.table.IndexOf(entries.currentValue);
    } else if (properties.Contains(L"choice_list")) {
        zkx::SplitCsvLine(properties.GetString(L"choice_list", L""), entries.texts, L",", L"\"");
        if (properties.Contains(L"choice_start_key")) {
            // A start key that matches moves the selection and leaves currentValue alone; without
            // a match the selection stays at the value.
            const int start = FindEntryStartingWith(entries.texts, properties.GetString(L"choice_start_key", L""));
            if (start >= 0)
                entries.selection = start;
        }
    } else {
        entries.texts.push_back(properties.GetString(L"value", L""));
    }
    return entries;
}

} // namespace zk
