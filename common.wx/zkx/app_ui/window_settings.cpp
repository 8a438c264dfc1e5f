/*
 * Reads and writes single values in the settings group of a window. The typed functions go through
 * the templates, which call SettingsAt to move the store's path to the window's group and then use
 * the bare key. That path belongs to the global store and is shared by all its users, so it is set
 * anew on every call. Integers travel as long and are range-checked on reading; writes are flushed
 * at once.
 */
#include "zkx/app_ui/window_settings.h"

#include "zk/app/window_geometry.h"

#include <wx/confbase.h>
#include <wx/window.h>

#include <limits>

namespace zkx {
namespace {

template <typename T>
bool ReadWindowValue(const wxWindow* window, const wxString& key, T& value)
{
    wxConfigBase* settings = SettingsAt(window);
    return settings && settings->Read(key, &value);
}

// Integers are stored as the store's long; one outside T is no T.
template <typename T>
bool ReadWindowInteger(const wxWindow* window, const wxString& key, T& value)
{
    long stored = 0;
    // Without the check a stored 4294967296 would be cut to 0 for a 32-bit T. The braces make the
    // compiler refuse a long too narrow for T's limits, as a 32-bit one would be for
    // std::uint32_t.
    if (!ReadWindowValue(window, key, stored) || stored < long{std::numeric_limits<T>::min()} ||
        stored > long{std::numeric_limits<T>::max()})
        return false;
    value = static_cast<T>(stored);
    return true;
}

template <typename T>
bool WriteWindowValue(const wxWindow* window, const wxString& key, const T& value)
{
    wxConfigBase* settings = SettingsAt(window);
    // True needs both steps: a failed flush answers false although the store has already taken the
    // value.
    return settings && settings->Write(key, value) && settings->Flush();
}

} // namespace

wxConfigBase* SettingsAt(const wxWindow* window)
{
    // Get(true) makes a missing store unless creation on demand was switched off, so null remains
    // possible even with a window.
    wxConfigBase* settings = window ? wxConfigBase::Get(true) : nullptr;
    if (settings)
        settings->SetPath(GetWindowConfigPath(window));
    return settings;
}

wxConfigBase* SettingsAtGroup(const wxString& root, const wxString& name)
{
    wxConfigBase* settings = wxConfigBase::Get(true);
    if (settings) {
        wxString group = name;
        // A separator in the name would open a deeper group; "a/b" becomes "a_b" and stays one
        // level below root.
        group.Replace("/", "_");
        group.Replace("\\", "_");
        settings->SetPath(root + "/" + group);
    }
    return settings;
}

wxString GetWindowConfigPath(const wxWindow* window)
{
    if (!window)
        return zk::WindowGroupPath(L"", L"");
    // Both names are handed on and WindowGroupPath chooses between them; a missing class name goes
    // in as empty text, not as null.
    const wxChar* className = window->GetClassInfo() ? window->GetClassInfo()->GetClassName() : nullptr;
    return zk::WindowGroupPath(window->GetName().ToStdWstring(), className ? className : L"");
}

bool ReadWindowString(wxWindow* window, const wxString& key, wxString& value)
{
    return ReadWindowValue(window, key, value);
}

bool WriteWindowString(wxWindow* window, const wxString& key, const wxString& value)
{
    return WriteWindowValue(window, key, value);
}

bool ReadWindowULong(wxWindow* window, const wxString& key, std::uint32_t& value)
{
    return ReadWindowInteger(window, key, value);
}

bool WriteWindowULong(wxWindow* window, const wxString& key, std::uint32_t value)
{
    return WriteWindowValue(window, key, long{value});
}

bool ReadWindowLong(wxWindow* window, const wxString& key, std::int32_t& value)
{
    return ReadWindowInteger(window, key, value);
}

bool WriteWindowLong(wxWindow* window, const wxString& key, std::int32_t value)
{
    return WriteWindowValue(window, key, long{value});
}

bool ReadWindowInt(wxWindow* window, const wxString& key, int& value)
{
    // Not the toolkit's int read: it asserts on a number beyond int.
    return ReadWindowInteger(window, key, value);
}

bool WriteWindowInt(wxWindow* window, const wxString& key, int value)
{
    return WriteWindowValue(window, key, long{value});
}

bool ReadWindowDouble(wxWindow* window, const wxString& key, double& value)
{
    return ReadWindowValue(window, key, value);
}

bool WriteWindowDouble(wxWindow* window, const wxString& key, double value)
{
    return WriteWindowValue(window, key, value);
}

bool ReadWindowBool(wxWindow* window, const wxString& key, bool& value)
{
    return ReadWindowValue(window, key, value);
}

bool WriteWindowBool(wxWindow* window, const wxString& key, bool value)
{
    return WriteWindowValue(window, key, value);
}

} // namespace zkx
