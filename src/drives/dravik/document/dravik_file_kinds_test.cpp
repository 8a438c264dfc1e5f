/*
 * Checks the four Dravik file headers against literal values, then writes real files to a
 * temporary folder to see that detection finds each kind and refuses other files. The table of
 * kinds drives the first two tests, so a new kind needs a row there to be covered. The last test
 * keeps apart two ways to fail: a container of another kind, and a file that does not read as a
 * container.
 */
#include "drives/dravik/document/dravik_file_kinds.h"

#include "support/temp_folder.h"
#include "zkx/container/encoded_file.h"

#include <gtest/gtest.h>

#include <fstream>

namespace dravik {
namespace {

struct Kind {
    zkx::EncodedFileHeader (*make)();
    const char* magic;
    const char* name;
    uint8_t key;
};

// Magics, names and keys are written out here instead of taken from the constants, so a change to
// one of them, which would stop existing files from reading, fails the test.
const Kind kKinds[] = {
    {MakeDravikFileHeader, "*HD*", "Dravik", 0xE7},
    {MakeDravikMotorParameterFileHeader, "*HM*", "DravikMotorParameter", 0xC3},
    {MakeDravikParameterUpdateFileHeader, "*U2*", "DravikParameterUpdate", 0xB5},
    {MakeDravikScopeFileHeader, "*HS*", "DravikScope", 0x5B},
};

TEST(DravikFileKinds, HeadersKeepTheContainerDefaults)
{
    for (const Kind& kind : kKinds) {
        const zkx::EncodedFileHeader header = kind.make();
        EXPECT_EQ(header.GetKindMagic(), kind.magic);
        EXPECT_EQ(header.GetKindName(), kind.name);
        EXPECT_EQ(header.GetKey(), kind.key) << kind.name;
        // The Make functions pass only magic, name and key; these four values come from the
        // container's own defaults.
        EXPECT_EQ(header.GetContainerTag(), "zkXDPV1");
        EXPECT_EQ(header.GetEntryName(), "file.xml");
        EXPECT_EQ(header.GetRootName(), "Device");
        EXPECT_EQ(header.GetAttributeName(), "type");
    }
}

TEST(DravikFileKinds, DetectsEachKindAndItsFileReadsWithTheHeaderFound)
{
    zktest::TempFolder folder;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const wxString path = (folder.Path() / kind.name).string();
        const wxString xml = wxString("<Device type=\"") + kind.name + "\"/>";
        ASSERT_TRUE(zkx::WriteEncodedFile(path, kind.make(), xml).Ok());

        zkx::EncodedFileHeader found;
        // The marker text shows that a successful detection does not write to the error text.
        wxString error = "untouched";
        ASSERT_TRUE(DetectFileKind(path, found, &error));
        EXPECT_EQ(error, "untouched");
        EXPECT_EQ(found.GetKindMagic(), kind.magic);
        EXPECT_EQ(found.GetKindName(), kind.name);
        EXPECT_EQ(found.GetKey(), kind.key);
        wxString text;
        // Reads with the header that was found, not with a fresh one from kind.make(), so a wrong
        // key or name in the detection's answer would show here.
        ASSERT_TRUE(zkx::ReadEncodedFile(path, found, text).Ok());
        EXPECT_EQ(text, xml);
    }
}

TEST(DravikFileKinds, OtherFilesAreRefused)
{
    zktest::TempFolder folder;
    const wxString solvane = (folder.Path() / "solvane").string();
    // A well-formed container whose magic is none of the four, so the detection reads it without
    // error and still finds no kind.
    ASSERT_TRUE(zkx::WriteEncodedFile(solvane, zkx::EncodedFileHeader("*HL*", "Solvane", 0x11), "<Device/>").Ok());
    const wxString plain = (folder.Path() / "plain.xml").string();
    std::ofstream(plain.utf8_string()) << "<Device type=\"Dravik\"/>\n";
    const wxString missing = (folder.Path() / "missing").string();

    // Starts as the scope header so that a refused file which changed it would be noticed; a
    // default header could hide that.
    zkx::EncodedFileHeader found = MakeDravikScopeFileHeader();
    wxString error = "untouched";
    EXPECT_FALSE(DetectFileKind(solvane, found, &error));
    EXPECT_EQ(error, "untouched") << "a container of another kind is no read failure";
    EXPECT_EQ(found.GetKindMagic(), "*HS*") << "the header stays as it was";

    // One file exists but is plain XML, the other does not exist; both count as read failures, so
    // the error text is filled and names the path.
    for (const wxString& path : {plain, missing}) {
        error.clear();
        EXPECT_FALSE(DetectFileKind(path, found, &error)) << path;
        EXPECT_TRUE(error.StartsWith("E10")) << error;
        EXPECT_NE(error.Find(path), wxNOT_FOUND) << error;
        // Leaves out the error text, so the failure path runs with its null default.
        EXPECT_FALSE(DetectFileKind(path, found)) << "no text asked for";
    }
}

} // namespace
} // namespace dravik
