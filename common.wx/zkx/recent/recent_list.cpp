#include "zkx/recent/recent_list.h"

#include <wx/confbase.h>

#include <algorithm>

namespace zkx {
namespace {

constexpr long kDefaultMaximum = 10;

wxString EntryKey(const wxString& path, std::size_t index)
{
    return wxString::Format("%s/Entry%d", path, static_cast<int>(index + 1));
}

} // namespace

RecentList::RecentList(const wxString& path, wxConfigBase* config) : m_path(path), m_config(config)
{
    wxConfigBase* store = Config();
    if (!store)
        return;
    m_maximum = store->ReadLong(m_path + "/Number", kDefaultMaximum);
    wxString entry;
    for (std::size_t i = 0; static_cast<long>(i) < m_maximum && store->Read(EntryKey(m_path, i), &entry); ++i)
        m_entries.push_back(entry);
}

wxConfigBase* RecentList::Config() const
{
    return m_config ? m_config : wxConfigBase::Get();
}

void RecentList::Add(const wxString& entry)
{
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), entry), m_entries.end());
    m_entries.insert(m_entries.begin(), entry);
    if (m_maximum >= 0 && m_entries.size() > static_cast<std::size_t>(m_maximum))
        m_entries.resize(static_cast<std::size_t>(m_maximum));
    Write();
}

void RecentList::Clear()
{
    m_entries.clear();
    if (wxConfigBase* store = Config()) {
        store->DeleteGroup(m_path);
        store->Flush();
    }
}

void RecentList::Write()
{
    wxConfigBase* store = Config();
    if (!store)
        return;
    // Entries beyond the new end would be read back as part of the list.
    store->DeleteGroup(m_path);
    store->Write(m_path + "/Number", m_maximum);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        store->Write(EntryKey(m_path, i), m_entries[i]);
    store->Flush();
}

} // namespace zkx
