/*
 * Runs the writers of the plain files against real files in a temporary folder and compares the
 * bytes they leave there. A test fills the document through Put, calls a writer through Files()
 * and reads the target back, often over old content that must be gone or kept. Messages land in
 * the recording services, and the recording shell notes the busy changes.
 */
#include "inverter_document_file_test_support.h"
#include "support/file_bytes.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "support/user_locale.h"
#include "model/parameter_list_xml.h"
#include "zk/xml/xml_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using zktest::ReadBytes;
using zkx::NativeID;
using zktest::FileDocument;
using zktest::RecordingDocumentShell;

// Spelled out again with its CR LF instead of shared with the writer, so a renamed or moved column
// fails the tests.
constexpr char kCsvHeader[] =
    "Number;Name;Read Level;Write Level;Acceptance;local Name;English Name;Unit;Min Value;Max Value;Value 1;Value 2\r\n";

// The order of the members matters: installation is built from services and document from shell,
// and destruction runs backwards, so the document goes before what it refers to.
struct PlainFiles : ::testing::Test {
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::TempFolder folder;
    RecordingDocumentShell shell;
    FileDocument document{shell};

    std::filesystem::path PathOf(const char* name) const { return folder.Path() / name; }
    // The one message of a failure, shown or reported.
    std::wstring OnlyMessage()
    {
        // Posted tasks run before the count, so a message that waits in the queue is counted too.
        services.RunPostedTasks();
        EXPECT_EQ(services.messageBoxes.size(), 1u);
        // A wrong count does not stop the function, so the empty list must be caught before the
        // first message is read.
        return services.messageBoxes.empty() ? std::wstring() : services.messageBoxes[0].message;
    }
};

TEST_F(PlainFiles, ParameterVectorXmlIsADeclarationAndTheTree)
{
    // With everything false the writer keeps two groups: 0x20001 and 0xE0001 pass, 0x50001 is left
    // out. With true all three are written.
    document.Put(0x20001, L"value", 1);
    document.Put(0x50001, L"value", L"\u00e4");
    document.Put(0xE0001, L"value", 2);
    const std::filesystem::path path = PathOf("vector.xml");
    // Far longer than the new file, so a write in place that did not shorten the file would leave
    // a tail of z.
    std::ofstream(path) << std::string(10000, 'z');

    ASSERT_TRUE(document.Files().WriteParameterVectorXml(path.wstring(), false));
    const std::string parametersOnly = ReadBytes(path);
    ASSERT_TRUE(document.Files().WriteParameterVectorXml(path.wstring(), true));
    const std::string everything = ReadBytes(path);

    // The writer adds CR LF after the declaration itself; the plain LF after the root's start tag
    // is the formatted text's own.
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<DevParameterVector>\n";
    EXPECT_TRUE(parametersOnly.starts_with(declaration)) << parametersOnly;
    EXPECT_TRUE(parametersOnly.ends_with("</DevParameterVector>\r\n"));
    EXPECT_NE(parametersOnly.find("#00020001"), std::string::npos);
    EXPECT_NE(parametersOnly.find("#000e0001"), std::string::npos);
    EXPECT_EQ(parametersOnly.find("#00050001"), std::string::npos);
    EXPECT_NE(everything.find("#00050001"), std::string::npos);
    EXPECT_NE(everything.find("\xC3\xA4"), std::string::npos);  // UTF-8
    EXPECT_EQ(everything.find('z'), std::string::npos);
    // Two writes, each setting busy and clearing it again on return.
    EXPECT_EQ(shell.busyChanges, (std::vector<bool>{true, false, true, false}));
}

// A value table joins its items with U+001F, which XML 1.0 cannot hold even
// as a reference: the file must pass a strict parser and still read back.
TEST_F(PlainFiles, ParameterVectorXmlCarriesControlCharactersAsPictures)
{
    // The literals are split because a hex escape takes every hex digit that follows: in one
    // piece, \x1F and the 1 of "1:On" would be read as \x1F1.
    const std::wstring table = L"0:Off\x1F" L"1:On\x1F" L"2:Auto";
    const std::wstring mixed = L"a\x01" L"b\tc\nd\x7F" L"\u241F";
    document.Put(0x20005, L"value_table", table);
    document.Put(0x50001, L"value", mixed);
    const std::filesystem::path path = PathOf("vector.xml");
    // Everything must be true here, as 0x50001 belongs to neither group of the shorter file.
    ASSERT_TRUE(document.Files().WriteParameterVectorXml(path.wstring(), true));

    const std::string bytes = ReadBytes(path);
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and fail
    // the comparison.
    for (const char c : bytes)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') << int(c);
    // E2 90 9F is U+241F in UTF-8, the picture of U+001F.
    EXPECT_NE(bytes.find("0:Off\xE2\x90\x9F" "1:On"), std::string::npos);
    // The strict parser is asked only where xmllint is installed; elsewhere the byte check above
    // has to do.
    if (std::system("xmllint --version >/dev/null 2>&1") == 0) {
        const std::string lint = "xmllint --noout '" + path.string() + "'";
        EXPECT_EQ(std::system(lint.c_str()), 0) << bytes;
    }

    zk::XmlParseResult parsed;
    const zk::XmlTreeNode root = zk::ParseXmlFile(path.wstring(), L"DevParameterVector", parsed);
    ASSERT_EQ(parsed.code, zk::XmlError::kNone);
    zkx::ParameterObjectVector read;
    ASSERT_TRUE(zkx::ReadParameterList(root, read));
    EXPECT_EQ(read.GetString(0x20005, L"value_table", L""), table);
    // A picture the file held as such is taken for its control character:
    // only U+241F of the text comes back changed.
    EXPECT_EQ(read.GetString(0x50001, L"value", L""), L"a\x01" L"b\tc\nd\x7F" L"\x1F");
}

TEST_F(PlainFiles, ParameterVectorXmlThatCannotReplaceKeepsTheOldFile)
{
    document.Put(0x20001, L"value", 1);
    const std::filesystem::path readOnly = PathOf("read-only.xml");
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the mode changes.
    std::ofstream(readOnly) << "old";
    ::chmod(readOnly.c_str(), 0444);
    std::filesystem::create_directory(PathOf("folder.xml"));
    const std::filesystem::path missingFolder = PathOf("missing") / "vector.xml";
    struct Case {
        std::filesystem::path path;
        std::wstring message;
    };
    const std::wstring folderXml = PathOf("folder.xml").wstring();
    // The first two targets exist and stay, which gives the "remove" text; in a missing folder
    // there is nothing to keep, which gives the "create" text.
    const Case cases[] = {
        {readOnly, L"E10213 Unable to remove file '" + readOnly.wstring() + L"'!\nNo permission to write '" +
                       readOnly.wstring() + L"'."},
        {PathOf("folder.xml"),
         L"E10213 Unable to remove file '" + folderXml + L"'!\n'" + folderXml + L"' is a folder, not a file."},
        {missingFolder, L"E10202 Unable to create file '" + missingFolder.wstring() + L"'!"},
    };
    for (const Case& c : cases) {
        services.messageBoxes.clear();
        EXPECT_FALSE(document.Files().WriteParameterVectorXml(c.path.wstring(), true));
        EXPECT_EQ(OnlyMessage(), c.message);
    }
    EXPECT_EQ(ReadBytes(readOnly), "old");
    // Just the read-only file and the folder: a temporary file left by a failed write would make
    // it three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

TEST_F(PlainFiles, CsvExportOfTheReadableParametersSorted)
{
    // Level 3 lets read level 3 through and stops 4.
    services.SetAccessLevel(3);
    // German writes a decimal comma; the limit must still come out as 1.5.
    const zktest::UserLocale german(zktest::kGermanLocale);
    document.Put(0x20002, L"filter_group", 1);
    document.Put(0x20002, L"group_index", 2);
    document.Put(0x20002, L"pwl_rd", 3);
    document.Put(0x20002, L"dravik_id", L"P-2");
    document.Put(0x20002, L"label", L"a;b \"c\"");
    document.Put(0x20002, L"limit_lo", 1.5);
    document.Put(0x20002, L"value", 2);
    // Without a dravik_id the number is the low word taken as signed: 0x8001 gives -32767. Its
    // group_index 1 puts it ahead of 0x20002 despite the higher id.
    document.Put(0x28001, L"filter_group", 1);
    document.Put(0x28001, L"group_index", 1);
    document.Put(0x28001, L"pwl_rd", 2);
    document.Put(0x28001, L"unit", L"\u00b0C");
    document.Put(0x20003, L"pwl_rd", 4);  // above the level
    // A missing read level counts as 10, above level 3.
    document.Put(0x20004, L"value", 1);    // no read level: never exported
    document.Put(0xE0001, L"pwl_rd", 0);   // no parameter
    const std::filesystem::path path = PathOf("export.csv");
    std::ofstream(path) << "old line\r\nold line\r\n";

    ASSERT_TRUE(document.Files().ExportParameterCsv(path.wstring()));

    EXPECT_EQ(ReadBytes(path), std::string(kCsvHeader) +
                                   "-32767;;2;;;;;\xC2\xB0" "C;;;;\r\n"
                                   "P-2;\"a;b \"\"c\"\"\";3;;;;;;1.5;;2;\r\n");
    EXPECT_TRUE(shell.busyChanges.empty());
}

TEST_F(PlainFiles, CsvExportWithoutParametersSaysNoData)
{
    document.Put(0x20004, L"value", 1);
    const std::filesystem::path path = PathOf("export.csv");
    ASSERT_TRUE(document.Files().ExportParameterCsv(path.wstring()));
    EXPECT_EQ(ReadBytes(path), std::string(kCsvHeader) + "NO_DATA;;;;;;;\r\n");
}

// Each failure names its path, and its cause where the system tells one: a
// folder or a FIFO as the target is refused and says so.
TEST_F(PlainFiles, FailedPlainWritesAreReported)
{
    const std::filesystem::path missing = PathOf("missing") / "out.txt";
    const std::filesystem::path folderTarget = PathOf("folder.txt");
    std::filesystem::create_directory(folderTarget);
    // A plain open of a FIFO for writing waits for a reader, so a writer that did not refuse it
    // could hang here.
    const std::filesystem::path fifo = PathOf("fifo.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::filesystem::path path;
        std::wstring cause;
    };
    const Case cases[] = {
        {missing, L""},
        {folderTarget, L"\n'" + folderTarget.wstring() + L"' is a folder, not a file."},
        {fifo, L"\n'" + fifo.wstring() + L"' is no regular file (a FIFO, device or socket) and is not replaced."},
    };
    using Write = bool (*)(FileDocument&, const std::wstring&);
    // Lambdas without captures convert to the plain function pointer, so both writers go through
    // the same cases.
    const Write writes[] = {
        [](FileDocument& d, const std::wstring& p) { return d.Files().ExportParameterCsv(p); },
        [](FileDocument& d, const std::wstring& p) { return d.Files().WriteEolFile(p); },
    };
    for (const Case& c : cases) {
        for (const Write write : writes) {
            SCOPED_TRACE(c.path);
            services.messageBoxes.clear();
            services.loggedErrors.clear();
            EXPECT_FALSE(write(document, c.path.wstring()));
            const std::wstring message = L"E10202 Unable to create file '" + c.path.wstring() + L"'!" + c.cause;
            EXPECT_EQ(OnlyMessage(), message);
            EXPECT_EQ(services.loggedErrors, std::vector<std::wstring>{message});
        }
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << "the FIFO stays as it was";
}

TEST_F(PlainFiles, EolFileHoldsOneBlockOfThePresentObjects)
{
    document.Put(0x5000C, L"value", L"type");
    document.Put(0x50006, L"value", 12345);
    document.Put(0xC0002, L"value", L"2.1");
    // Present but without a value: its tag PARAMETER is written with nothing after the tab. Ids
    // that are absent get no line.
    document.Put(0x50003, L"label", L"no value");
    const std::filesystem::path path = PathOf("eol.txt");
    ASSERT_TRUE(document.Files().WriteEolFile(path.wstring()));
    // The second write must replace the first block, not append to it.
    ASSERT_TRUE(document.Files().WriteEolFile(path.wstring()));

    const std::string text = ReadBytes(path);
    ASSERT_TRUE(text.starts_with("DATETIME\t"));
    const size_t firstEnd = text.find("\r\n");
    ASSERT_NE(firstEnd, std::string::npos);
    // "DATETIME" and its tab take 9 bytes, so a later line end proves that some date follows; its
    // text depends on clock and locale and is not compared.
    EXPECT_GT(firstEnd, 9u);
    EXPECT_EQ(text.substr(firstEnd + 2), "VERSION\ttype\r\nSERIAL\t12345\r\nPARAMETER\t\r\nPCSVERSION\t2.1\r\n");
}

} // namespace
