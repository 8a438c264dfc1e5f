/*
 * Keeps a newest-first list in memory and mirrors it to the settings store. The constructor reads
 * the stored entries, and each Add rewrites the whole group and flushes it. Without a store the
 * list still works, but only in memory.
 */
#include "zkx/recent/recent_list.h"

#include <wx/confbase.h>

#include <algorithm>

namespace zkx {
namespace {

constexpr long kDefaultMaximum = 10;

// Keys count from 1: index 0 becomes Entry1.
wxString EntryKey(const wxString& path, std::size_t index)
{
    return wxString::Format("%s/Entry%d", path, static_cast<int>(index + 1));
}

} // namespace

RecentList::RecentList(const wxString& path, wxConfigBase* config) : path_(path), config_(config)
{
    wxConfigBase* store = Config();
    if (!store)
        return;
    maximum_ = store->ReadLong(path_ + "/Number", kDefaultMaximum);
    wxString entry;
    // Reading ends at the maximum or at the first missing key, whichever comes first.
    for (std::size_t i = 0; static_cast<long>(i) < maximum_ && store->Read(EntryKey(path_, i), &entry); ++i)
        entries_.push_back(entry);
}

// Looked up on each use, so a list built without a config follows the current global one.
wxConfigBase* RecentList::Config() const
{
    return config_ ? config_ : wxConfigBase::Get();
}

void RecentList::Add(const wxString& entry)
{
    entries_.erase(std::remove(entries_.begin(), entries_.end(), entry), entries_.end());
    entries_.insert(entries_.begin(), entry);
    // A maximum of 0 empties the list again; a negative one does not trim.
    if (maximum_ >= 0 && entries_.size() > static_cast<std::size_t>(maximum_))
        entries_.resize(static_cast<std::size_t>(maximum_));
    Write();
}

void RecentList::Clear()
{
    entries_.clear();
    if (wxConfigBase* store = Config()) {
        store->DeleteGroup(path_);
        store->Flush();
    }
}

void RecentList::Write()
{
    wxConfigBase* store = Config();
    if (!store)
        return;
    // Entries beyond the new end would be read back as part of the list.
    store->DeleteGroup(path_);
    // Deleting the group removed the maximum too, so it is written back.
    store->Write(path_ + "/Number", maximum_);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        store->Write(EntryKey(path_, i), entries_[i]);
    store->Flush();
}

} // namespace zkx
