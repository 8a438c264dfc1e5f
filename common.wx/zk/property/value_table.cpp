/*
 * Keeps a table of ids and their texts in two parallel vectors, ids in ascending order and each
 * text at the index of its id. Find does a binary search whose result doubles as the insertion
 * point, so edits must keep the order and change both vectors together. One reader, ReadItems,
 * walks the text form both for Parse, which applies items as they come, and for IsValidText, which
 * only checks them. FormatItem builds display strings by replacing placeholders in a pattern.
 */
#include "zk/property/value_table.h"

#include "zk/format/number_parsing.h"

#include <algorithm>
#include <cstddef>

namespace zk {
namespace {

using ItemHandler = void (*)(void* context, int32_t id, std::wstring_view text);

// Reads the items of a text form in order; false at the first bad one.
bool ReadItems(std::wstring_view textForm, void* context, ItemHandler handle)
{
    size_t position = 0;
    while (position < textForm.size()) {
        const size_t colon = textForm.find(L':', position);
        // An item needs a colon with something before it, so "abc" and ":abc" both fail. Only the
        // first colon splits: "1:a:b" gives id 1 and text "a:b".
        if (colon == std::wstring_view::npos || colon == position)
            return false;
        int32_t id = 0;
        if (!ParseWholeLong(textForm.substr(position, colon - position), 10, id))
            return false;
        const size_t textBegin = colon + 1;
        size_t textEnd = textForm.find(ValueTable::kItemSeparator, textBegin);
        if (textEnd == std::wstring_view::npos) {
            textEnd = textForm.size();
            position = textForm.size();
        } else {
            // A separator that ends the form puts position at its size, so the loop stops and no
            // empty last item is read.
            position = textEnd + 1;
        }
        // Runs before later items are checked, so a failure further on does not undo it. The text
        // is a view into textForm.
        handle(context, id, textForm.substr(textBegin, textEnd - textBegin));
    }
    return true;
}

void ReplaceAll(std::wstring& text, wchar_t what, std::wstring_view with)
{
    // Building a second string means that characters brought in by the replacement are not scanned
    // again in this pass.
    std::wstring result;
    result.reserve(text.size());
    for (const wchar_t c : text) {
        if (c == what)
            result.append(with);
        else
            result += c;
    }
    text = std::move(result);
}

} // namespace

ValueTable::ValueTable(std::wstring_view textForm)
{
    // The result is dropped here; callers learn of a bad item through ParseFailed.
    Parse(textForm);
}

ValueTable::ValueTable(int32_t first, int32_t last)
{
    AddRange(first, last);
}

bool ValueTable::Parse(std::wstring_view textForm)
{
    // The flag is overwritten on each call, so it tells only about the latest Parse. ItemHandler
    // is a plain function pointer, so the lambda cannot capture and gets the table through
    // context.
    parseFailed_ = !ReadItems(textForm, this, [](void* context, int32_t id, std::wstring_view text) {
        auto* table = static_cast<ValueTable*>(context);
        if (text == L"-")
            table->Remove(id);
        else
            table->Set(id, text);
    });
    return !parseFailed_;
}

bool ValueTable::IsValidText(std::wstring_view textForm)
{
    return ReadItems(textForm, nullptr, [](void*, int32_t, std::wstring_view) {});
}

std::wstring ValueTable::ToString() const
{
    std::wstring text;
    for (size_t i = 0; i < ids_.size(); ++i) {
        if (i > 0)
            text += kItemSeparator;
        text += std::to_wstring(ids_[i]);
        text += L':';
        text += texts_[i];
    }
    return text;
}

size_t ValueTable::Find(int32_t id, bool& found) const
{
    // Needs ids_ sorted. With ids 2 and 5, looking for 3 gives index 1 and found false, which is
    // where 3 would go.
    const auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
    found = at != ids_.end() && *at == id;
    return static_cast<size_t>(at - ids_.begin());
}

bool ValueTable::Set(int32_t id, std::wstring_view text)
{
    bool found = false;
    const size_t index = Find(id, found);
    if (found) {
        texts_[index] = text;
        return false;
    }
    // The same index goes into both vectors; inserting in only one would pair later ids with the
    // wrong texts.
    ids_.insert(ids_.begin() + static_cast<std::ptrdiff_t>(index), id);
    texts_.insert(texts_.begin() + static_cast<std::ptrdiff_t>(index), std::wstring(text));
    return true;
}

bool ValueTable::Add(int32_t id, std::wstring_view text)
{
    return !Contains(id) && Set(id, text);
}

void ValueTable::AddRange(int32_t first, int32_t last)
{
    // The 64-bit counter can step past INT32_MAX, so the loop ends when last is that value. Ids
    // already present lose their text, as Set overwrites it.
    for (int64_t id = first; id <= last; ++id)
        Set(static_cast<int32_t>(id), L"");
}

bool ValueTable::Remove(int32_t id)
{
    bool found = false;
    const size_t index = Find(id, found);
    if (!found)
        return false;
    ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(index));
    texts_.erase(texts_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

int ValueTable::RemoveOutside(int32_t lowest, int32_t highest)
{
    // With reversed limits every id would count as outside and the table would be emptied.
    if (highest < lowest)
        return 0;
    int removed = 0;
    for (size_t i = 0; i < ids_.size();) {
        if (ids_[i] < lowest || ids_[i] > highest) {
            // The next entry moves into slot i, so i advances only when nothing is erased.
            ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(i));
            texts_.erase(texts_.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
        } else {
            ++i;
        }
    }
    return removed;
}

void ValueTable::Clear()
{
    ids_.clear();
    texts_.clear();
    parseFailed_ = false;
}

bool ValueTable::Contains(int32_t id) const
{
    bool found = false;
    Find(id, found);
    return found;
}

bool ValueTable::ContainsText(std::wstring_view text) const
{
    // Texts are in no order of their own, hence a linear search for an exact, case-sensitive
    // match.
    return std::find(texts_.begin(), texts_.end(), text) != texts_.end();
}

std::wstring ValueTable::GetText(int32_t id, std::wstring_view defaultText) const
{
    bool found = false;
    const size_t index = Find(id, found);
    return found ? texts_[index] : std::wstring(defaultText);
}

std::wstring ValueTable::GetTextAt(int index, std::wstring_view defaultText) const
{
    if (index < 0 || index >= GetCount())
        return std::wstring(defaultText);
    return texts_[index];
}

int32_t ValueTable::GetIdAt(int index) const
{
    return (index < 0 || index >= GetCount()) ? 0 : ids_[index];
}

int ValueTable::IndexOf(int32_t id) const
{
    bool found = false;
    const size_t index = Find(id, found);
    return found ? static_cast<int>(index) : 0;
}

std::wstring ValueTable::FormatEntry(int32_t id, std::wstring_view pattern) const
{
    return FormatItem(id, GetText(id, L""), pattern);
}

void ValueTable::AppendFormattedEntries(std::vector<std::wstring>& texts, std::wstring_view pattern) const
{
    for (size_t i = 0; i < ids_.size(); ++i)
        texts.push_back(FormatItem(ids_[i], texts_[i], pattern));
}

// One pass per placeholder, in this order: a "#" or "$" that the text brings
// stays, an "_" it brings becomes a blank like those of the pattern.
std::wstring ValueTable::FormatItem(int32_t id, std::wstring_view text, std::wstring_view pattern)
{
    // With the default pattern, id 2 and text "two" go from "#:_$" to "2:_$", "2:_two" and "2:
    // two"; an empty text ends as "2:".
    std::wstring result(pattern.empty() ? kDefaultPattern : pattern);
    ReplaceAll(result, L'#', std::to_wstring(id));
    ReplaceAll(result, L'$', text);
    ReplaceAll(result, L'_', text.empty() ? L"" : L" ");
    return result;
}

} // namespace zk
