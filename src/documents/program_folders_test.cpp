/*
 * Runs ListManualsIn on temporary folders, one holding files that narrowly miss the rules and one
 * without the manuals folder.
 */
#include "documents/program_folders.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(ListManuals, RegularVisiblePdfFilesDirectlyInTheFolderSortedByName)
{
    const zktest::TempFolder folder;
    const fs::path manuals = folder.Path() / "manuals";
    fs::create_directories(manuals / "sub");
    // The first two names qualify. The others are hidden, of another type, in a subfolder or
    // without a dot.
    for (const char* name : {"b.pdf", "a.PDF", ".hidden.pdf", "notes.txt", "sub/c.pdf", "pdf"})
        std::ofstream(manuals / name) << "%PDF";
    // Passes the name check, so only the regular file check keeps it out.
    fs::create_directory(manuals / "folder.pdf");

    wxArrayString list;
    list.Add("kept");
    ListManualsIn(manuals, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], "kept");
    EXPECT_EQ(list[1], (manuals / "a.PDF").string());
    EXPECT_EQ(list[2], (manuals / "b.pdf").string());
}

TEST(ListManuals, NoFolderAddsNothing)
{
    const zktest::TempFolder folder;
    wxArrayString list;
    ListManualsIn(folder.Path() / "manuals", list);
    EXPECT_TRUE(list.empty());
}

} // namespace
