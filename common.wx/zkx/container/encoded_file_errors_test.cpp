/*
 * Checks the texts that the result codes of the container reader and writer turn into. Some tests
 * hand a code and a detail straight to the formatting functions, which covers errors that are hard
 * to cause, such as a full disk. Others provoke the failure with real files in a temporary folder
 * and format the result that comes back. The expected strings spell out the English messages, so a
 * changed wording has to be changed here too. The message texts are global objects shared by the
 * tests, so a test that replaces one has to restore it.
 */
#include "zkx/container/encoded_file_errors.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace zkx {
namespace {

TEST(EncodedFileErrorsTest, EveryCodeHasItsMessage)
{
    // Rows without a third value keep the empty cause, so for them the short and the full message
    // must be equal. Codes 10 and 11 add the damage line, while 12 has a similar text and adds
    // nothing.
    const struct {
        uint32_t code;
        const char* message;
        const char* cause = "";  // the line the full message adds
    } cases[] = {
        {0, ""},
        {1, "E10202 Unable to create file 'a.inv'!"},
        {2, "E10205 Unable to write to file 'a.inv'!"},
        {3, "E10203 Unable to open file 'a.inv'!"},
        {4, "E10204 Unable to read from file 'a.inv'!"},
        {5, "E10200 File 'a.inv' not found!"},
        {6, "E10211 Incorrect file system object. 'a.inv' is not a file!"},
        {7, "E10207 Invalid size. File = 'a.inv'!"},
        {8, "E10208 Invalid type. File = 'a.inv'!"},
        {9, "E10210 Invalid file header. File = 'a.inv'!"},
        {10, "E10501 Unable to decrypt file 'a.inv'!", "\nThe file is damaged or truncated."},
        {11, "E10502 Unable to decrypt file 'a.inv'!", "\nThe file is damaged or truncated."},
        {12, "E10503 Unable to decrypt file 'a.inv'!"},
        {13, "Internal error."},
        {14, "Internal error."},
    };
    for (const auto& c : cases) {
        // The detail is 0 in the full message below, so no system error line may appear there.
        EXPECT_EQ(EncodedFileResultText(c.code, "a.inv"), c.message) << c.code;
        EXPECT_EQ(FormatEncodedFileError("a.inv", c.code, 0), wxString(c.message) + c.cause) << c.code;
    }
}

TEST(EncodedFileErrorsTest, ASystemErrorAddsItsLine)
{
    // The detail is printed as eight hex digits with a trailing H: ENOENT is 2 on Linux and
    // becomes #00000002H.
    EXPECT_EQ(FormatEncodedFileError("a.inv", 3, ENOENT),
              "E10203 Unable to open file 'a.inv'!\nSystem error #00000002H - 'No such file or directory'.");
}

// A file cut short keeps its number's text and says it is damaged.
TEST(EncodedFileErrorsTest, ATruncatedFileSaysItIsDamaged)
{
    zktest::TempFolder folder;
    const wxString path = (folder.Path() / "drive.inv").string();
    const EncodedFileHeader header("*HD*", "Dravik", 0xE7);
    // Text that hardly compresses, so a cut goes through the entry's data.
    std::wstring text;
    // A small generator whose uint32_t arithmetic wraps around, so the text is the same on each
    // run. The first state 1 gives 1 >> 16 = 0 and the letter 'a'; the next state 1103527590 gives
    // 16838, and 16838 % 26 = 16 is 'q'.
    for (uint32_t next = 1; text.size() < 4000; next = next * 1103515245u + 12345u)
        text += static_cast<wchar_t>(L'a' + (next >> 16) % 26);
    ASSERT_TRUE(WriteEncodedFile(path, header, text).Ok());
    const auto size = std::filesystem::file_size(path.ToStdString());
    // The same file is cut again and again, so the sizes must fall; a larger one would extend it
    // with zero bytes instead. The smallest, 12, keeps the 11 bytes of tag and magic and one byte
    // of the archive, so the failure concerns the archive and not the size check.
    for (const auto kept : {size / 2, uintmax_t{40}, uintmax_t{12}}) {
        SCOPED_TRACE(kept);
        std::filesystem::resize_file(path.ToStdString(), kept);
        wxString read;
        const EncodedFileResult result = ReadEncodedFile(path, header, read);
        ASSERT_FALSE(result.Ok());
        const wxString message = FormatEncodedFileError(path, result);
        EXPECT_TRUE(message.StartsWith("E1050")) << message;
        // Of the codes whose number starts with E1050, only 10 and 11 carry this line, so it also
        // rules out code 12.
        EXPECT_TRUE(message.Contains("'" + path + "'!\nThe file is damaged or truncated.")) << message;
    }
}

// A failed save says why, with the path: the target is a folder or a FIFO
// (refused, so nothing is written into it), or the disk is full.
TEST(EncodedFileErrorsTest, AFailedSaveSaysItsCauseWithThePath)
{
    zktest::TempFolder folder;
    const std::filesystem::path sub = folder.Path() / "sub.inv";
    std::filesystem::create_directory(sub);
    const std::filesystem::path fifo = folder.Path() / "fifo.inv";
    // Nobody reads from this FIFO, so an ordinary blocking open for writing would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const EncodedFileHeader header("*HD*", "Dravik", 0xE7);
    struct Case {
        std::string path;
        std::string cause;
    };
    for (const Case& c : {Case{sub.string(), "'" + sub.string() + "' is a folder, not a file."},
                          Case{fifo.string(), "'" + fifo.string() +
                                                  "' is no regular file (a FIFO, device or socket) and is not replaced."}}) {
        SCOPED_TRACE(c.path);
        const EncodedFileResult result = WriteEncodedFile(c.path, header, "<a/>");
        ASSERT_FALSE(result.Ok());
        const wxString message = FormatEncodedFileError(c.path, result);
        // Only the start is compared, which leaves room for a system error line after the cause.
        EXPECT_TRUE(message.StartsWith("E10205 Unable to write to file '" + c.path + "'!\n" + c.cause)) << message;
    }
    // A full disk fails as the temporary file is written or created.
    const std::string file = (folder.Path() / "a.inv").string();
    // Codes 1 and 2 differ in their first line, but both end it with '! and a line break, so one
    // expectation fits both. ENOSPC is 28 on Linux, which is 1C in hex.
    for (const uint32_t code : {1u, 2u}) {
        const wxString message = FormatEncodedFileError(file, code, ENOSPC);
        EXPECT_TRUE(message.Contains("'!\nThe disk is full: '" + file + "' does not fit.\nSystem error #0000001CH"))
            << message;
    }
}

TEST(EncodedFileErrorsTest, AnXmlFailureShowsItsCodeAsAPlainNumber)
{
    // For code 13 the detail is an XML error code and not a system error, so it stands in the
    // message as a decimal number and adds no system line. Other codes read as they do in the
    // plain formatter.
    EXPECT_EQ(FormatEncodedXMLFileError("a.inv", 13, 9), "E10601 XML decode failure (9). File = 'a.inv'");
    EXPECT_EQ(FormatEncodedXMLFileError("a.inv", 5, 0), "E10200 File 'a.inv' not found!");
}

TEST(EncodedFileErrorsTest, MessagesFollowTheirTranslation)
{
    // Code 11 takes its text from this object, and $1 marks the place of the file name.
    texts::encoded_file::ErrorZipsize.SetTranslation(L"E10502 Datei '$1' nicht lesbar!");
    EXPECT_EQ(EncodedFileResultText(11, "a.inv"), "E10502 Datei 'a.inv' nicht lesbar!");
    // The text object outlives the test, so a translation left in place would break the tests that
    // expect the English text. The check before it is an EXPECT, which lets this line run even
    // when it fails.
    texts::encoded_file::ErrorZipsize.ClearTranslation();
}

} // namespace
} // namespace zkx
