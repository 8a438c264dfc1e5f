#pragma once

#include "zk/platform/atomic_file.h"

#include <wx/fileconf.h>
#include <wx/string.h>

#include <memory>

namespace zkx {

// The program's settings file, replaced whole and synced on each flush that
// changes it, so a crash leaves the old file or the new one, never none. A
// flush that cannot write it reports E10202 (no file can be made beside it)
// or E10205 once for the store's life (a run); the values stay in memory and
// the next flush tries again.
class SettingsFile : public wxFileConfig {
public:
    SettingsFile(const wxString& name, const wxString& localFile, const wxString& globalFile);
    // Writes what is left without a report: the services may be gone by then.
    ~SettingsFile() override;

    bool Flush(bool currentOnly = false) override;
    // The user's file, where the program writes.
    const wxString& GetLocalFile() const { return localFile_; }

private:
    void MakeFolder() const;
    zk::AtomicWriteResult WriteFile();

    wxString localFile_;
    bool failureReported_ = false;
};

// The user's $XDG_CONFIG_HOME/<name>.conf (~/.config when unset), with
// /etc/<name>.conf answering the keys the user has not set. Characters of
// the name other than letters, digits, ".", "-" and "_" become "_", so a
// brand name cannot lead the file into another folder.
std::unique_ptr<SettingsFile> OpenSettingsFile(const wxString& name);

// The user's file of the global settings store, for messages that tell where
// to change a setting; empty when the store is none of the program's files.
wxString GetUserSettingsFile();

} // namespace zkx
