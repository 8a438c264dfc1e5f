/*
 * Runs ParseXmlFile and SaveXmlDocument on real files, pipes and folders inside a temporary
 * folder. The reading tests write chosen bytes and compare the tree, the error code and the
 * position. The saving tests also look at the raw bytes and at what is left in the folder after a
 * failure. The fixture is built anew for each test, so the directory counts see only what that
 * test made.
 */
#include "zk/xml/xml_file.h"

#include "support/child_process.h"
#include "support/temp_folder.h"
#include "zk/text_encoding/utf8.h"
#include "zk/text_encoding/utf16.h"
#include "zk/xml/xml_entities.h"
#include "zk/xml/xml_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace zk {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

class XmlFile : public testing::Test {
protected:

    std::wstring Write(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary, so the file is closed before its path is returned; binary
        // mode keeps the bytes as given.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return Path(name);
    }
    std::wstring Path(const std::string& name) const { return Utf8ToWide((folder_ / name).string()); }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    zktest::TempFolder temp_{"zk_xml_file"};
    // Refers into temp_, so it must be declared after it.
    const fs::path& folder_ = temp_.Path();
};

TEST_F(XmlFile, ReadsEveryEncodingItMeets)
{
    const std::wstring text = L"<r v=\"\u00e9\u20ac\">\u00fc</r>";
    const std::string utf8 = WideToUtf8(text);
    // The same document in five forms: UTF-16LE and UTF-8, each with and without a mark, and last
    // a single-byte form. There E9, 80 and FC are no valid UTF-8 and must read as the Windows-1252
    // characters.
    const std::string cases[] = {
        "\xFF\xFE" + EncodeUtf16Le(text),
        EncodeUtf16Le(text),
        "\xEF\xBB\xBF" + utf8,
        utf8,
        "<r v=\"\xE9\x80\">\xFC</r>",
    };
    for (const auto& bytes : cases) {
        XmlParseResult result;
        const XmlTreeNode r = ParseXmlFile(Write("in.xml", bytes), L"r", result);
        EXPECT_EQ(result.code, XmlError::kNone) << testing::PrintToString(bytes);
        EXPECT_EQ(r.GetAttribute(L"v"), L"\u00e9\u20ac") << testing::PrintToString(bytes);
        EXPECT_EQ(r.GetText(0), L"\u00fc") << testing::PrintToString(bytes);
    }
}

// Controls XML 1.0 forbids travel as their pictures and come back on
// reading, in any encoding; TAB, LF and CR are never pictured, and NUL, which
// ends a text, is never restored.
TEST_F(XmlFile, ControlPicturesComeBackAsTheirCharacters)
{
    std::wstring controls;
    // Starts at 1 because NUL is pictured but never restored, so it is checked by itself below.
    for (wchar_t c = 1; c < 0x20; ++c)
        controls += c;
    std::wstring pictured = controls;
    PictureXmlForbiddenControls(pictured);
    for (size_t i = 0; i < controls.size(); ++i) {
        const wchar_t c = controls[i];
        const bool allowed = c == L'\t' || c == L'\n' || c == L'\r';
        EXPECT_EQ(pictured[i], allowed ? c : static_cast<wchar_t>(0x2400 + c)) << int(c);
    }
    std::wstring nul(1, L'\0');
    PictureXmlForbiddenControls(nul);
    EXPECT_EQ(nul, L"\u2400");

    const std::wstring text = L"<r v=\"a\u241Fb\u2409\u2400\u2401\u2420\">x\u241Ey</r>";
    for (const std::string& bytes : {WideToUtf8(text), "\xFF\xFE" + EncodeUtf16Le(text)}) {
        XmlParseResult result;
        const XmlTreeNode r = ParseXmlFile(Write("in.xml", bytes), L"r", result);
        ASSERT_EQ(result.code, XmlError::kNone);
        // The literal is split after \x1F because the "b" behind it is a hex digit and would join
        // the escape. Of the pictures, only U+241F and U+2401 come back here.
        EXPECT_EQ(r.GetAttribute(L"v"), L"a\x1F" L"b\u2409\u2400\x01\u2420");
        EXPECT_EQ(r.GetText(0), L"x\x1Ey");
    }
}

TEST_F(XmlFile, MissingEmptyAndBrokenFiles)
{
    // One result serves all three parses, so each must clear what the one before it left.
    XmlParseResult result;
    EXPECT_TRUE(ParseXmlFile(Path("missing.xml"), L"", result).IsEmpty());
    EXPECT_EQ(result.code, XmlError::kFileNotFound);
    EXPECT_EQ(result.line, 0);

    EXPECT_TRUE(ParseXmlFile(Write("empty.xml", ""), L"", result).IsEmpty());
    EXPECT_EQ(result.code, XmlError::kNoXmlData);

    EXPECT_TRUE(ParseXmlFile(Write("bad.xml", "\xFF\xFE" + EncodeUtf16Le(L"<a>\n</b>")), L"", result).IsEmpty());
    EXPECT_EQ(result.code, XmlError::kEndTagWithoutElement);
    EXPECT_EQ(result.line, 2);
    // The end tag fills columns 1 to 4 of the second line, so column 5 is the place just behind
    // it.
    EXPECT_EQ(result.column, 5);
}

// A file of several read pieces, its characters cut by a piece's end at
// some shift or other: what the file gives is what its bytes give, with the
// first malformed byte or NUL far into it or with none.
TEST_F(XmlFile, ALargeFileReadsAsItsBytes)
{
    // Values of three-byte characters with little between them: of three
    // shifts in a row, two cut a character wherever a piece ends.
    std::string euros;
    for (int i = 0; i < 300; ++i)
        euros += "\xE2\x82\xAC";
    std::string elements;
    // An element takes 6 + 900 + 4 = 910 bytes, so the loop stops at 770 elements, or 700700
    // bytes.
    while (elements.size() < 700000)
        elements += "<p v=\"" + euros + "\"/>\n";
    const struct {
        const char* what;
        size_t at;
        std::string put;
    } faults[] = {
        {"clean", 0, ""},
        {"a malformed byte far in", 600000, "\xFF"},
        {"a NUL far in", 500000, std::string(1, '\0')},
    };
    for (const auto& fault : faults) {
        for (size_t shift = 0; shift < 3; ++shift) {
            // Declared UTF-8: read as such whatever the survey finds, which then gives the figures.
            std::string bytes =
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>" + std::string(shift, ' ') + elements + "</r>";
            // The fault goes behind the first line feed at or after its offset, so it stands
            // between two elements and never inside a value. The clean case inserts an empty
            // string.
            bytes.insert(bytes.find('\n', fault.at) + 1, fault.put);
            const std::string where = std::string(fault.what) + ", shift " + std::to_string(shift);
            XmlParseResult fromFile;
            const XmlTreeNode read = ParseXmlFile(Write("large.xml", bytes), L"r", fromFile);
            XmlParseResult fromBytes;
            const XmlTreeNode parsed = ParseXmlBytes(bytes, L"r", fromBytes);
            EXPECT_EQ(fromFile.code, fromBytes.code) << where;
            EXPECT_EQ(fromFile.firstMalformedByte, fromBytes.firstMalformedByte) << where;
            // Only the FF byte counts as malformed; a NUL is valid UTF-8 and must not be reported
            // as such a byte.
            EXPECT_EQ(fromFile.firstMalformedByte == kNoMalformedByte, fault.put != "\xFF") << where;
            ASSERT_EQ(read.GetChildCount(), parsed.GetChildCount()) << where;
            // A tree without children gives last = -1, and there is no value to compare.
            if (const int last = read.GetChildCount() - 1; last >= 0) {
                EXPECT_EQ(read.GetChildByIndex(last).GetAttribute(L"v"),
                          parsed.GetChildByIndex(last).GetAttribute(L"v"))
                    << where;
            }
        }
    }
}

TEST_F(XmlFile, SavesInTheProgramsOwnForm)
{
    XmlTreeNode root = XmlTreeNode::CreateElement(L"Device");
    // The character lies beyond U+FFFF, so it takes a surrogate pair in the saved UTF-16.
    root.AddAttribute(L"type", L"Dravik \U0001F600");

    ASSERT_EQ(SaveXmlDocument(Path("out.xml"), root), XmlError::kNone);
    EXPECT_EQ(Read("out.xml"), "\xFF\xFE" + EncodeUtf16Le(L"<Device type=\"Dravik \U0001F600\"/>\n"));

    XmlParseResult result;
    // The root is asked for as "device" though the file says "Device", so this also holds the
    // match to ignoring case.
    EXPECT_EQ(ParseXmlFile(Path("out.xml"), L"device", result).GetAttribute(L"type"), L"Dravik \U0001F600");
}

TEST_F(XmlFile, FailedSavesAreReported)
{
    const XmlTreeNode node = XmlTreeNode::CreateElement(L"new");
    EXPECT_EQ(SaveXmlDocument(Path("no-folder/out.xml"), node), XmlError::kCannotOpenForWriting);

    // A folder in the way cannot be replaced; nothing is left behind.
    fs::create_directory(folder_ / "taken");
    EXPECT_EQ(SaveXmlDocument(Path("taken"), node), XmlError::kCannotWrite);
    EXPECT_TRUE(fs::is_directory(folder_ / "taken"));
    // The one entry is the folder "taken"; a temporary file left by the failed save would make it
    // two.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);

    Write("doc.xml", "<old/>");
    XmlTreeNode big = XmlTreeNode::CreateElement(L"big");
    // In UTF-16LE the value alone takes 200000 bytes.
    big.AddAttribute(L"fill", std::wstring(100000, L'x'));
    EXPECT_EQ(zktest::RunOnFullDisk([&] { return static_cast<int>(SaveXmlDocument(Path("doc.xml"), big)); }),
              static_cast<int>(XmlError::kCannotWrite));
    // Without write permission on the folder no new file can be made in it. The save runs
    // unprivileged because root would pass over the permission bits.
    fs::permissions(folder_, fs::perms(0555));
    const int locked = zktest::RunUnprivileged([&] { return static_cast<int>(SaveXmlDocument(Path("doc.xml"), node)); });
    // Given back before the checks, so the folder can be read and removed whatever they find.
    fs::permissions(folder_, fs::perms(0755));
    EXPECT_EQ(locked, static_cast<int>(XmlError::kCannotOpenForWriting));
    // Both failed saves, on the full disk and in the locked folder, must leave the old content
    // whole.
    EXPECT_EQ(Read("doc.xml"), "<old/>");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_F(XmlFile, WhatIsNoRegularFileIsNotRead)
{
    // An ordinary open of a pipe for reading waits until a writer comes, and none does here, so a
    // reader that did not check the file's kind would hang.
    ASSERT_EQ(mkfifo((folder_ / "fifo").c_str(), 0644), 0);
    const struct {
        std::wstring path;
        FileReadResult read;
        std::wstring text;  // what the user is told: the cause, never "not found" for a file that is there
    } cases[] = {
        {Path("missing.xml"), FileReadResult::kNotFound, L"Error: File not found"},
        {Path("fifo"), FileReadResult::kNotAFile, L"Error: not a regular file"},
        {Utf8ToWide(folder_.string()), FileReadResult::kNotAFile, L"Error: not a regular file"},
        {L"/dev/zero", FileReadResult::kNotAFile, L"Error: not a regular file"},
    };
    for (const auto& c : cases) {
        XmlParseResult result;
        EXPECT_TRUE(ParseXmlFile(c.path, L"", result).IsEmpty());
        EXPECT_EQ(result.code, XmlError::kFileNotFound);
        EXPECT_EQ(result.read, c.read) << WideToUtf8(c.path);
        EXPECT_EQ(XmlErrorText(result), c.text) << WideToUtf8(c.path);
    }
    // The other causes a file read gives; any other code keeps its own text.
    XmlParseResult refused;
    refused.code = XmlError::kFileNotFound;
    refused.read = FileReadResult::kNoPermission;
    EXPECT_EQ(XmlErrorText(refused), L"Error: permission denied");
    refused.read = FileReadResult::kTooLarge;
    EXPECT_EQ(XmlErrorText(refused), L"Error: file too large");
    // read still says kTooLarge, but it counts only together with kFileNotFound.
    refused.code = XmlError::kUnexpectedToken;
    EXPECT_EQ(XmlErrorText(refused), L"Error: Unexpected token found");
}

} // namespace
} // namespace zk
