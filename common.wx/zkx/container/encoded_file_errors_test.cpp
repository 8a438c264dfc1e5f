#include "zkx/container/encoded_file_errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace zkx {
namespace {

TEST(EncodedFileErrorsTest, EveryCodeHasItsMessage)
{
    const struct {
        uint32_t code;
        const char* message;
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
        {10, "E10501 Unable to decrypt file 'a.inv'!"},
        {11, "E10502 Unable to decrypt file 'a.inv'!"},
        {12, "E10503 Unable to decrypt file 'a.inv'!"},
        {13, "Internal error."},
        {14, "Internal error."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodedFileResultText(c.code, "a.inv"), c.message) << c.code;
        EXPECT_EQ(FormatEncodedFileError("a.inv", c.code, 0), c.message) << c.code;
    }
}

TEST(EncodedFileErrorsTest, ASystemErrorAddsItsLine)
{
    EXPECT_EQ(FormatEncodedFileError("a.inv", 3, ENOENT),
              "E10203 Unable to open file 'a.inv'!\nSystem error #00000002H - 'No such file or directory'.");
}

TEST(EncodedFileErrorsTest, AnXmlFailureShowsItsCodeAsAPlainNumber)
{
    EXPECT_EQ(FormatEncodedXMLFileError("a.inv", 13, 9), "E10601 XML decode failure (9). File = 'a.inv'");
    EXPECT_EQ(FormatEncodedXMLFileError("a.inv", 5, 0), "E10200 File 'a.inv' not found!");
}

TEST(EncodedFileErrorsTest, MessagesFollowTheirTranslation)
{
    texts::encoded_file::ErrorZipsize.SetTranslation(L"E10502 Datei '$1' nicht lesbar!");
    EXPECT_EQ(EncodedFileResultText(11, "a.inv"), "E10502 Datei 'a.inv' nicht lesbar!");
    texts::encoded_file::ErrorZipsize.ClearTranslation();
}

} // namespace
} // namespace zkx
