/*
 * Checks the proposal with a table of paths and then with the folders of the running test program.
 * The table passes a fixed folder list and needs none of its files to exist, since resolving
 * accepts missing ones. The second test feeds the result of ProgramOwnFolders back into
 * ProposedSaveFolder.
 */
#include "zkx/paths/save_folder.h"

#include <gtest/gtest.h>

namespace zkx {
namespace {

// A build run from its source tree: both are the program's.
const std::vector<wxString> kProgramFolders{"/src/build/debug/bin", "/src"};

// Each row gives a document, the programFile flag and a last folder, then the expected folder and
// name. Home is /home/u throughout, so that folder in a result means the last folder was empty or
// refused. The climbing path resolves to /src/build/debug/bin/a.inv, which only shows once its
// dots are folded.
TEST(ProposedSaveFolder, NeverStartsOnTheProgramsOwnFiles)
{
    struct Row {
        const char* what;
        wxString document;
        bool programFile;
        wxString lastFolder;
        wxString folder;
        wxString fileName;
    };
    const Row rows[] = {
        {"a user's file stays where it is", "/home/u/work/pump.inv", false, "/home/u/last", "/home/u/work", "pump.inv"},
        {"the simulator's file", "/src/build/debug/bin/files/@SIMULATOR@.inv", true, "/home/u/last", "/home/u/last",
         ""},
        {"the simulator's file, no last folder", "/src/build/debug/bin/files/@SIMULATOR@.inv", true, "", "/home/u",
         ""},
        {"the simulator's name outside the program", "/tmp/x/@SIMULATOR@.inv", true, "", "/home/u", ""},
        {"a fixture keeps its name elsewhere", "/src/tools/dravik-emu/fixtures/m.inv", false, "/home/u/last",
         "/home/u/last", "m.inv"},
        {"a last folder of the program's own", "/src/build/debug/bin/files/a.inv", false,
         "/src/build/debug/bin/files", "/home/u", "a.inv"},
        {"a path that climbs back into the program", "/home/u/../../src/build/debug/bin/../bin/a.inv", false, "",
         "/home/u", "a.inv"},
        {"a folder whose name only starts like the program's", "/srcs/a.inv", false, "", "/srcs", "a.inv"},
        {"a new document", "", false, "/home/u/last", "/home/u/last", ""},
    };
    for (const Row& row : rows) {
        const SaveProposal proposal =
            ProposedSaveFolder(row.document, row.programFile, kProgramFolders, row.lastFolder, "/home/u");
        // EXPECT lets the remaining rows run after a mismatch, and the row's text tells which one
        // failed.
        EXPECT_EQ(proposal.folder, row.folder) << row.what;
        EXPECT_EQ(proposal.fileName, row.fileName) << row.what;
    }
}

TEST(ProposedSaveFolder, TheProgramsFolderIsItsOwn)
{
    const std::vector<wxString> folders = ProgramOwnFolders();
    // ASSERT stops the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(folders.empty());
    // The last folder is empty, so refusing the program's folder leaves only home.
    const SaveProposal proposal =
        ProposedSaveFolder(folders.front() + "/files/factory.inv", false, folders, "", "/home/u");
    EXPECT_EQ(proposal.folder, "/home/u");
}

} // namespace
} // namespace zkx
