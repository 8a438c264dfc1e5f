#pragma once

#include <wx/string.h>

#include <vector>

namespace zkx {

// What Save As proposes: a folder and a file name in it, the name empty
// where the document's own name would be wrong anywhere.
struct SaveProposal {
    wxString folder;
    wxString fileName;
};

// The document's own folder and name, unless the file lies below one of
// programFolders or is programFile (the simulator's, whose name would start
// the simulator when reopened): saving there would change what the program
// ships. Then the last folder the user chose, unless it is the program's
// too, else home; a programFile's name is never proposed.
SaveProposal ProposedSaveFolder(const wxString& documentPath, bool programFile,
                                const std::vector<wxString>& programFolders, const wxString& lastFolder,
                                const wxString& homeFolder);

// The folders this program reads its own files from: the program's folder,
// and the source tree when it runs where it was built (its fixtures).
std::vector<wxString> ProgramOwnFolders();

} // namespace zkx
