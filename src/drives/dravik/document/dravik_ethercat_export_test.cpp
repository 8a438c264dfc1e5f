/*
 * Runs the EtherCAT export through the document's drive operations, on a small template and a few
 * selections set up by the fixture. One test compares the whole file byte for byte and one has
 * xmllint check the result of the shipped template. The others provoke a failure each and check
 * that the old target is unchanged and that one exact message was shown.
 */
#include "drives/dravik/document/dravik_document_test_support.h"
#include "model/description_tables_test_support.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "zk/property/value_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using zktest::ReadBytes;
using zkx::NativeID;

// A template in ISO 8859-1 with both placeholders, and process-data
// selections of which one has no name.
class EtherCatExportTest : public ::testing::Test {
protected:
    EtherCatExportTest()
    {
        // Holds what the export has to even out: LF and CR LF ends mixed, a one-byte "\xfc",
        // indents of tabs and of spaces, and text after a placeholder.
        templatePath = folders.WriteResource("EtherCatTemplate.xml",
                                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                             "<Info>\r\n"
                                             "\t<Name>Umrichter f\xfcr Pumpen</Name>\n"
                                             "\t<TxPdo>\n"
                                             "\t\t<ZkxInputEntry/>\n"
                                             "\t</TxPdo>\n"
                                             "\t<RxPdo>\n"
                                             "    <ZkxOutputEntry/> trailing\n"
                                             "\t</RxPdo>\n"
                                             "</Info>\n");
        Selection(0x20070, 1, {{1, L"Speed"}, {2, L"Current"}}, {{1, L"REAL"}, {2, L"DINT"}});
        // Value 0 has no row in the name table, so this selection gives no entry and its sub-index
        // 4 is left out between 3 and 5.
        Selection(0x20071, 0, {{1, L"Speed"}}, {{1, L"REAL"}});
        Selection(0x20072, 2, {{1, L"Speed"}, {2, L"Current"}}, {{1, L"REAL"}, {2, L"DINT"}});
        // Contains "<", ">" and "&", which must reach the file escaped.
        Selection(0x20086, 1, {{1, L"Set <point> & co"}}, {{1, L"UDINT"}});
        target = folders.Resources().parent_path() / "out" / "drive.xml";
        std::filesystem::create_directories(target.parent_path());
    }

    // The value picks its row in both tables. Leaving that row out of the names makes the
    // selection unnamed; leaving it out of the types makes its data type unknown.
    void Selection(NativeID id, int32_t value, std::initializer_list<std::pair<int32_t, const wchar_t*>> names,
                   std::initializer_list<std::pair<int32_t, const wchar_t*>> types)
    {
        zk::ValueTable nameTable;
        for (const auto& [key, text] : names)
            nameTable.Set(key, text);
        zk::ValueTable typeTable;
        for (const auto& [key, text] : types)
            typeTable.Set(key, text);
        document.Put(id, L"value", value);
        document.Put(id, L"value_table", nameTable.ToString());
        document.Put(id, L"ethercat_data_types", typeTable.ToString());
    }

    // A known content lets the failure tests tell an untouched target from a rewritten one.
    void WriteOldTarget() { zktest::DescriptionTableFolders::Write(target, "old target\n"); }

    zktest::DescriptionTableFolders folders;
    // Has to stay ahead of the document, which takes it in its constructor; members are built in
    // the order of declaration.
    zktest::RecordingDocumentShell shell;
    zktest::TestDravikDocument document{shell};
    std::wstring templatePath;
    std::filesystem::path target;
};

TEST_F(EtherCatExportTest, EntriesByPositionInUtf8WithCrLf)
{
    // With a file already there, the test also proves that a successful export replaces it.
    WriteOldTarget();
    ASSERT_TRUE(document.Drive().ExportEtherCatFile(target.wstring()));
    EXPECT_TRUE(folders.services.messageBoxes.empty());
    // Spells out the seven lines of an entry by hand, so the comparison does not lean on the code
    // under test.
    const auto entry = [](const std::string& indent, const char* index, int sub, const char* name,
                          const char* type) {
        return indent + "<Entry>\r\n" + indent + "\t<Index>" + index + "</Index>\r\n" + indent + "\t<SubIndex>" +
               std::to_string(sub) + "</SubIndex>\r\n" + indent + "\t<BitLen>32</BitLen>\r\n" + indent +
               "\t<Name>" + name + "</Name>\r\n" + indent + "\t<DataType>" + type + "</DataType>\r\n" + indent +
               "</Entry>\r\n";
    };
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "<Info>\r\n"
                                 "\t<Name>Umrichter f\xc3\xbcr Pumpen</Name>\r\n"
                                 "\t<TxPdo>\r\n" +
                                 entry("\t\t", "#x3000", 3, "Speed", "REAL") +
                                 entry("\t\t", "#x3000", 5, "Current", "DINT") +
                                 "\t</TxPdo>\r\n"
                                 "\t<RxPdo>\r\n" +
                                 entry("    ", "#x2000", 3, "Set &lt;point&gt; &amp; co", "UDINT") +
                                 "\t</RxPdo>\r\n"
                                 "</Info>\r\n";
    EXPECT_EQ(ReadBytes(target), expected);
}

TEST_F(EtherCatExportTest, TheShippedTemplateGivesWellFormedXml)
{
    // The shell answers with a nonzero status when it finds no xmllint; the test is then skipped
    // and does not fail.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint is missing (scripts/setup installs libxml2-utils)";
    // Overwriting must be allowed, as the fixture has already written a template of this name.
    std::filesystem::copy_file(std::filesystem::path(ZK_SOURCE_RESOURCES) / "EtherCatTemplate.xml",
                               folders.Resources() / "EtherCatTemplate.xml",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(document.Drive().ExportEtherCatFile(target.wstring()));
    const std::string bytes = ReadBytes(target);
    // Shows that entries were really made; the absence of "Zkx" alone would also hold for a
    // template without placeholders.
    EXPECT_NE(bytes.find("<SubIndex>5</SubIndex>"), std::string::npos);
    EXPECT_EQ(bytes.find("Zkx"), std::string::npos);
    const std::string command = "xmllint --noout '" + target.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(EtherCatExportTest, UnknownDataTypeLeavesTheOldTarget)
{
    WriteOldTarget();
    // Value 4 has a name but no type. The output selections and 0x20086 come earlier and are
    // already in the text by then, so this also shows that a partial result is not written.
    Selection(0x20087, 4, {{4, L"Torque"}}, {{1, L"REAL"}});
    EXPECT_FALSE(document.Drive().ExportEtherCatFile(target.wstring()));
    EXPECT_EQ(ReadBytes(target), "old target\n");
    ASSERT_EQ(folders.services.messageBoxes.size(), 1u);
    // 0x20087 is shown by its low 16 bits, 0x87, which is 135.
    EXPECT_EQ(folders.services.messageBoxes[0].message,
              L"E1403 Unknown EtherCAT data type, ID='135', value='4'.\nCheck file '" +
                  (folders.Resources() / "EtherCatDataTypes.csv").wstring() + L"'. !");
}

TEST_F(EtherCatExportTest, MissingTemplateIsNamed)
{
    std::filesystem::remove(templatePath);
    WriteOldTarget();
    EXPECT_FALSE(document.Drive().ExportEtherCatFile(target.wstring()));
    EXPECT_EQ(ReadBytes(target), "old target\n");
    ASSERT_EQ(folders.services.messageBoxes.size(), 1u);
    EXPECT_EQ(folders.services.messageBoxes[0].message,
              L"E1402 EtherCAT template file '" + templatePath + L"' is missing!");
}

TEST_F(EtherCatExportTest, UnwritableFolderLeavesTheOldTarget)
{
    WriteOldTarget();
    // The folder is locked and not the file, so that no new file can be created beside the old
    // target.
    std::filesystem::permissions(target.parent_path(), std::filesystem::perms::owner_write |
                                                           std::filesystem::perms::group_write |
                                                           std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // Permission bits do not hold back root, hence the run without privileges. The outcome comes
    // back as a number: 0 only if the export failed and exactly the expected message was shown.
    const int code = zktest::RunUnprivileged([&] {
        const bool written = document.Drive().ExportEtherCatFile(target.wstring());
        const bool told = folders.services.messageBoxes.size() == 1 &&
                          folders.services.messageBoxes[0].message ==
                              L"E10202 Unable to create file '" + target.wstring() + L"'!";
        return !written && told ? 0 : 1;
    });
    // Restored before the checks, because a failing ASSERT leaves the test at once and would leave
    // the folder locked.
    std::filesystem::permissions(target.parent_path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    // Keeps a failure to drop privileges from being taken for a result of the export.
    ASSERT_NE(code, zktest::kCouldNotDropPrivileges);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(target), "old target\n");
}

} // namespace
