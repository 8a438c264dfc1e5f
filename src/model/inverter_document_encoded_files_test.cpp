/*
 * Exercises the writing and reading of a document's encoded parameter, motor and download files,
 * using real files in a temporary folder. The tests fill a document through Put, call one of its
 * Write methods, and then decode the result with the fixture's Written helper instead of the
 * document's own reader, so what reached the disk is judged apart from ReadFile. Tests of reading
 * start from such a file, or from one encoded by hand, and open it in a second or still empty
 * document. Recording services and a recording shell stand in for the user interface, so dialogs,
 * log entries, notifications and title changes can be counted. Loops that share these recorders
 * clear them before the next case.
 */
#include "inverter_document_file_test_support.h"
#include "model/document_notification_ids.h"
#include "model/parameter_list_xml.h"
#include "support/file_bytes.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/app/version_text.h"
#include "zk/xml/xml_parser.h"
#include "zkx/container/encoded_file.h"
#include "zkx/container/encoded_file_errors.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using zktest::ReadBytes;
using zkx::NativeID;
using zktest::FileDocument;
using zktest::RecordingDocumentShell;
using zktest::kHandler;

// Member order matters here: the installation refers to services and the document to shell, so
// both must be built before and destroyed after what uses them. GoogleTest creates a new fixture
// for each test, so neither files nor recorded calls carry over from one test to another.
struct EncodedFiles : ::testing::Test {
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::TempFolder folder;
    RecordingDocumentShell shell;
    FileDocument document{shell};

    // The program folder is the test's own temporary folder, so the result does not depend on what
    // is installed on the machine. FailedSavesChangeNeitherFileNorDocument counts the entries of
    // this folder, so setting it must not leave extra files there.
    EncodedFiles() { document.Files().SetProgramFolder(folder.Path()); }

    std::wstring PathOf(const char* name) const { return (folder.Path() / name).wstring(); }

    // The objects a file holds, read back as they were written.
    std::unique_ptr<zkx::ParameterObjectVector> Written(const std::wstring& path, const zkx::EncodedFileHeader& header)
    {
        // The checks below use EXPECT rather than ASSERT, because ASSERT returns without a value
        // and so cannot be used in a function that returns one. After a failed step the helper
        // therefore goes on and may return an empty or partly filled vector, and the caller's own
        // checks will then fail as well.
        auto vector = std::make_unique<zkx::ParameterObjectVector>();
        std::wstring text;
        const zkx::EncodedFileResult result = zkx::ReadEncodedFileText(path, header, text);
        EXPECT_TRUE(result.Ok()) << static_cast<int>(result.code);
        zk::XmlParseResult parsed;
        // The text is moved into the parser and must not be used after this line.
        const zk::XmlTreeNode root = zk::ParseXmlString(std::move(text), L"Device", parsed);
        EXPECT_EQ(parsed.code, zk::XmlError::kNone);
        // The kind is stated twice, in the encoded header and as the root element's type
        // attribute. Comparing the two catches a writer that picks the right header but the wrong
        // document text.
        EXPECT_EQ(root.GetAttribute(L"type").value_or(L""), header.GetKindName().ToStdWstring());
        EXPECT_TRUE(zkx::ReadParameterList(root, *vector));
        return vector;
    }
    // Returns the ids in the order the vector holds them, without sorting. Expectations built on
    // it therefore check the order of the parameters as well as which ones are there.
    static std::vector<NativeID> Ids(const zkx::ParameterObjectVector& vector)
    {
        std::vector<NativeID> ids;
        vector.CollectIds(ids, nullptr);
        return ids;
    }
    // Motor and download files take their header from the document's features, so the tests must
    // ask the same source to decode them. Parameter files are different: there the caller passes
    // the header in.
    zkx::EncodedFileHeader Header(zkx::InverterDocumentCore::FileKind kind) const
    {
        zkx::EncodedFileHeader header;
        document.Features().MakeFileHeader(kind, header);
        return header;
    }
};

TEST_F(EncodedFiles, ParameterFileCarriesPseudoParametersAndLongKinds)
{
    // Small integer types are chosen so that a wrong widening shows up. All must arrive as Long
    // with the same number: -7 keeps its sign, while 200 and 65535 would turn into -56 and -1 if
    // their top bit were taken for a sign.
    document.Put(0x20001, L"value", zk::VariantValue(int16_t{-7}));
    document.Put(0x20001, L"unit", L"V");
    document.Put(0x20001, L"compare_value", 3.5);
    document.Put(0x20002, L"flags", zk::VariantValue(uint8_t{200}));
    document.Put(0xE0001, L"value", zk::VariantValue(uint16_t{65535}));
    // The upper 16 bits of an id are its group, so 0xD0001 lies in group 13 and 0x1C0001 in group
    // 28. No feature bit is set in this test, which matters for groups 24 and 28: the next test
    // shows a bit that lets them in.
    for (const NativeID dropped : {0xD0001u, 0x110001u, 0x180001u, 0x190001u, 0x1C0001u})
        document.Put(dropped, L"value", 1);
    document.Listeners().AddValueListener(kHandler, 7, zkx::document_notification::kCompareValuesOrDataSet);
    const std::wstring path = PathOf("device.par");

    ASSERT_TRUE(document.Files().WriteParameterFile(path, zktest::DeviceFileHeader()));

    const auto written = Written(path, zktest::DeviceFileHeader());
    // Groups 13, 17, 24, 25 and 28 stay out; the access stamp and the version come in.
    EXPECT_EQ(Ids(*written), (std::vector<NativeID>{0x20001, 0x20002, 0xE0001, 0x1F0001, 0xF0001}));
    EXPECT_EQ(written->GetString(0x1F0001, L"value", L""), zk::FileVersionText());
    EXPECT_EQ(written->GetLong(0xF0001, L"pwl_user", -1), document.Values().GetWriteAccessLevel());
    EXPECT_EQ(written->GetLong(0xF0001, L"value", -1), 0);
    const zk::PropertyMap& first = written->GetPropertyMap(0x20001);
    // Three properties were put in, in the order value, unit, compare_value. The comparison value
    // is dropped, which leaves two, and unit moves to the front because value was taken out and
    // added again.
    ASSERT_EQ(first.GetCount(), 2);
    EXPECT_EQ(first.GetAt(0)->key, L"unit");
    EXPECT_EQ(first.GetAt(1)->key, L"value");  // converted, so it moved to the end
    EXPECT_TRUE(written->HasKind(0x20001, L"value", zk::VariantKind::Long));
    EXPECT_EQ(written->GetLong(0x20001, L"value", 0), -7);
    EXPECT_EQ(written->GetLong(0x20002, L"flags", 0), 200);
    EXPECT_EQ(written->GetLong(0xE0001, L"value", 0), 65535);
    EXPECT_FALSE(written->HasProperty(0x20001, L"compare_value"));
    // After the write the document holds what the file holds.
    EXPECT_TRUE(document.Values().HasPropertyKind(0x20001, L"value", zk::VariantKind::Long));
    EXPECT_FALSE(document.Values().HasProperty(0x20001, L"compare_value"));
    EXPECT_TRUE(document.Values().HasParameter(0x1F0001));
    // The write changes several properties and parameters, yet the shell sees one event and one
    // busy period, switched on and then off.
    EXPECT_EQ(shell.events.size(), 1u);
    EXPECT_EQ(shell.busyChanges, (std::vector<bool>{true, false}));
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(EncodedFiles, FeatureBitsDecideTheFeatureParameters)
{
    struct Case {
        uint8_t byte0;
        uint8_t byte1;
        uint8_t byte5;
        bool featureInfo;
        bool featureBlock;
        bool lookupTables;
    };
    // The rows show which bits matter: both low bits of byte 0 for 0x230002, 0x04 in byte 5 for
    // 0x230001, and 0x08 in byte 1 for groups 24 and 28. The fourth row also shows that 0x02 alone
    // in byte 0 does not bring in 0x230002.
    const Case cases[] = {
        {0x00, 0x00, 0x00, false, false, false},
        {0x03, 0x00, 0x00, false, true, false},
        {0x01, 0x00, 0x00, false, false, false},  // one of the two bits is not enough
        {0x02, 0x00, 0x04, true, false, false},
        {0x00, 0x08, 0x00, false, false, true},
    };
    // A write leaves its added parameters in the document, as the first test shows, so each case
    // needs a new document. Otherwise a feature parameter from one row could still be there in the
    // next. The file itself is simply overwritten.
    for (const Case& c : cases) {
        RecordingDocumentShell caseShell;
        FileDocument caseDocument{caseShell};
        caseDocument.Files().SetProgramFolder(folder.Path());
        caseDocument.featureBlock[0] = c.byte0;
        caseDocument.featureBlock[1] = c.byte1;
        caseDocument.featureBlock[5] = c.byte5;
        // Marks the highest bit of the last byte, so that the end of the 512 character text can be
        // checked as well as its start.
        caseDocument.featureBlock[63] = 0x80;
        caseDocument.featureInfo.number = 0xFFFFFFF0;
        caseDocument.featureInfo.bits.set(199);
        caseDocument.featureInfo.bits.set(1);
        caseDocument.Put(0x20001, L"value", 1);
        caseDocument.Put(0x180001, L"value", 2);
        caseDocument.Put(0x1C0001, L"value", 3);
        const std::wstring path = PathOf("features.par");
        ASSERT_TRUE(caseDocument.Files().WriteParameterFile(path, zktest::DeviceFileHeader()));
        const auto written = Written(path, zktest::DeviceFileHeader());
        SCOPED_TRACE(testing::Message() << int{c.byte0} << " " << int{c.byte1} << " " << int{c.byte5});
        EXPECT_EQ(written->Contains(0x230001), c.featureInfo);
        EXPECT_EQ(written->Contains(0x230002), c.featureBlock);
        EXPECT_EQ(written->Contains(0x180001) && written->Contains(0x1C0001), c.lookupTables);
        if (c.featureInfo) {
            const std::wstring bits = written->GetString(0x230001, L"value", L"");
            ASSERT_EQ(bits.size(), 200u);
            EXPECT_EQ(bits.front(), L'1');  // bit 199 first
            // The text runs from bit 199 down to bit 0, so its last three characters are bits 2, 1
            // and 0. Only bit 1 is set, which gives 010.
            EXPECT_EQ(bits.substr(197), L"010");
            // The unsigned number is stored as a signed Long with the same 32 bits, so 0xFFFFFFF0
            // reads back as -16.
            EXPECT_EQ(written->GetLong(0x230001, L"value_2", 0), static_cast<int32_t>(0xFFFFFFF0));
        }
        if (c.featureBlock) {
            const std::wstring bits = written->GetString(0x230002, L"value", L"");
            ASSERT_EQ(bits.size(), 512u);
            // Bytes run upwards here and so do the bits within a byte, the opposite of the text
            // for 0x230001. Thus 0x03 in byte 0 becomes 11000000, and 0x80 in byte 63 becomes
            // 00000001 at position 504, which is 63 times 8.
            EXPECT_EQ(bits.substr(0, 8), L"11000000");  // byte 0, bit 0 first
            EXPECT_EQ(bits.substr(504), L"00000001");
        }
    }
}

TEST_F(EncodedFiles, ReadFileTakesTheFileAndMakesTheDocumentReady)
{
    document.Put(0x20001, L"value", 12);
    document.Put(0x230001, L"value", std::wstring(200, L'0'));
    document.Put(0x180001, L"value", 1);
    document.Put(0x190001, L"value", 2);
    document.featureBlock[1] = 0x08;
    const std::wstring path = PathOf("read me.par");
    ASSERT_TRUE(document.Files().WriteParameterFile(path, zktest::DeviceFileHeader()));

    RecordingDocumentShell readShell;
    FileDocument reader{readShell};
    reader.Files().SetProgramFolder(folder.Path());
    // This parameter is not in the file. It must be gone after reading, since the file replaces
    // the document's contents and is not merged into them.
    reader.Put(0x20099, L"value", 1);
    reader.SetState(zkx::DocumentState::kOpening);
    ASSERT_TRUE(reader.Files().ReadFile(path, zktest::DeviceFileHeader()));

    EXPECT_FALSE(reader.Values().HasParameter(0x20099));
    EXPECT_EQ(reader.Values().GetLong(0x20001, L"value", 0), 12);
    // No Put in this test names 0x5000C or 0x192710, so both come from the steps that follow the
    // loading. The question marks fill in for a missing text only:
    // FeatureInfoIsRebuiltOnlyFromAValue shows that a text from the file is kept.
    EXPECT_EQ(reader.Values().GetString(0x5000C, L"value", L""), L"???");
    EXPECT_TRUE(reader.Values().HasParameter(0x192710));
    EXPECT_EQ(reader.featureInfoReads, 1);
    EXPECT_EQ(reader.featureBlockComputations, 1);
    EXPECT_EQ(reader.GetState(), zkx::DocumentState::kReady);
    // The title is the file name alone, while the shell's file path keeps the folder.
    EXPECT_EQ(readShell.title, L"read me.par");
    EXPECT_EQ(readShell.filePath, path);
    EXPECT_TRUE(readShell.savedOnce);
    EXPECT_TRUE(services.messageBoxes.empty());
}

// A file made elsewhere may hold UTF-8 with bytes that are none: a number
// they spoil keeps no value, the log names its parameter with the file, and
// the document counts it as not read, as a parameter the drive did not answer.
TEST_F(EncodedFiles, AValueThatDoesNotReadIsLoggedAndCountsAsNotRead)
{
    const std::wstring path = PathOf("elsewhere.par");
    // The first literal is split after \xFF because a hex escape takes every hex digit that
    // follows, so the 5 would become part of it. The bytes give a 1, a byte that never occurs in
    // UTF-8, and a 5. In the third parameter \xC3 opens a two byte character whose second byte
    // does not follow. The entry between them is sound and shows that reading goes on past a
    // spoiled value.
    const std::string entry =
        "<Device type=\"Dravik\"><parameterlist>"
        "<parameter id=\"#00020001\"><property-map><property key=\"value\" type=\"double\" value=\"1\xFF"
        "5\"/></property-map></parameter>"
        "<parameter id=\"#00020002\"><property-map><property key=\"value\" type=\"double\" value=\"2.5\"/>"
        "</property-map></parameter>"
        "<parameter id=\"#00020003\"><property-map><property key=\"value\" type=\"long\" value=\"\xC3\"/>"
        "</property-map></parameter>"
        "</parameterlist></Device>";
    // The entry is written as raw bytes, since the invalid ones could not be expressed as wide
    // text for WriteEncodedFile.
    ASSERT_TRUE(zkx::WriteEncodedEntry(path, zktest::DeviceFileHeader(), {entry}).Ok());
    document.SetState(zkx::DocumentState::kOpening);
    ASSERT_TRUE(document.Files().ReadFile(path, zktest::DeviceFileHeader()));

    EXPECT_EQ(document.GetState(), zkx::DocumentState::kReady);
    EXPECT_EQ(document.Values().GetDouble(0x20002, L"value", 0), 2.5);
    for (const NativeID id : {0x20001u, 0x20003u})
        EXPECT_TRUE(document.GetParameters()->GetValue(id, L"value", {}).IsNull()) << id;
    EXPECT_EQ(document.Missing().GetMissingIds(), (std::vector<NativeID>{0x20001, 0x20003}));
    EXPECT_EQ(document.Missing().GetIncompleteText(), L"Incomplete: parameters not read: 2");
    // Both parameters share one log entry, so a file with many spoiled values does not flood the
    // log.
    ASSERT_EQ(services.loggedErrors.size(), 1u);
    EXPECT_EQ(services.loggedErrors[0],
              L"Values in '" + path + L"' could not be read; these parameters are left without them: #00020001, "
                                      L"#00020003");
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(EncodedFiles, FeatureInfoIsRebuiltOnlyFromAValue)
{
    struct Case {
        const wchar_t* key;
        int reads;
    };
    // The parameter 0x230001 is present in both cases and only the property it carries differs. A
    // lone value_2 must not start a rebuild, so its presence in the file is not enough.
    for (const Case c : {Case{L"value", 1}, Case{L"value_2", 0}}) {
        RecordingDocumentShell caseShell;
        FileDocument writer{caseShell};
        writer.Put(0x230001, c.key, L"01");
        writer.Put(0x5000C, L"value", L"device");
        const std::wstring path = PathOf("feature.par");
        ASSERT_TRUE(writer.Files().WriteParameterFile(path, zktest::DeviceFileHeader()));
        FileDocument reader{caseShell};
        ASSERT_TRUE(reader.Files().ReadFile(path, zktest::DeviceFileHeader()));
        EXPECT_EQ(reader.featureInfoReads, c.reads) << c.key;
        EXPECT_EQ(reader.Values().GetString(0x5000C, L"value", L""), L"device");
    }
}

TEST_F(EncodedFiles, ReadFileFailuresLeaveTheStateAndShowTheirMessage)
{
    const std::wstring parameterFile = PathOf("device.par");
    document.Put(0x20001, L"value", 1);
    ASSERT_TRUE(document.Files().WriteParameterFile(parameterFile, zktest::DeviceFileHeader()));
    const std::wstring noList = PathOf("nolist.par");
    ASSERT_TRUE(zkx::WriteEncodedFile(noList, zktest::DeviceFileHeader(), L"<Device type=\"Dravik\"/>").Ok());
    const zkx::EncodedFileHeader motor = Header(FileDocument::FileKind::kMotorParameters);
    struct Case {
        const char* what;
        std::wstring path;
        zkx::EncodedFileHeader header;
        std::wstring message;
    };
    // The cases fail at different stages. A parameter file opened with the motor header and a
    // missing file both fail while decoding, and show the text for their code. The third file
    // decodes and parses well but has no list in it, so it gets a message of its own.
    const Case cases[] = {
        {"another kind", parameterFile, motor,
         zkx::FormatEncodedXMLFileError(parameterFile, static_cast<uint32_t>(zkx::EncodedFileCode::kBadKindMagic), 0)
             .ToStdWstring()},
        {"a missing file", PathOf("missing.par"), zktest::DeviceFileHeader(),
         zkx::FormatEncodedXMLFileError(PathOf("missing.par"), static_cast<uint32_t>(zkx::EncodedFileCode::kNotFound),
                                        0)
             .ToStdWstring()},
        {"no parameter list", noList, zktest::DeviceFileHeader(), L"E1301 Unable to get parameter data from file!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDocumentShell readShell;
        readShell.hasView = true;
        readShell.documentWindow = kHandler;
        FileDocument reader{readShell};
        reader.Put(0x20099, L"value", 1);
        reader.SetState(zkx::DocumentState::kOpening);
        services.messageBoxes.clear();
        EXPECT_FALSE(reader.Files().ReadFile(c.path, c.header));
        EXPECT_EQ(reader.GetState(), zkx::DocumentState::kOpening);
        // A failed read still empties the document: the earlier parameter is gone although nothing
        // replaced it. State, title and path stay as they were, so a caller must go by the return
        // value and not expect the old contents back.
        EXPECT_FALSE(reader.Values().HasParameter(0x20099));
        EXPECT_TRUE(readShell.title.empty());
        EXPECT_TRUE(readShell.filePath.empty());
        EXPECT_FALSE(readShell.savedOnce);
        ASSERT_EQ(services.messageBoxes.size(), 1u);
        EXPECT_EQ(services.messageBoxes[0].message, c.message);
        EXPECT_EQ(services.messageBoxes[0].style, 0x20400u);
        // The box belongs to the document's window, which the shell was given above together with
        // a view.
        EXPECT_EQ(services.messageBoxes[0].parent, kHandler);
    }
}

TEST_F(EncodedFiles, MotorFileTakesTheMotorGroupsAndWhatDescribesThem)
{
    document.Put(0x20001, L"filter_group", 9);
    document.Put(0x20002, L"filter_group", 5);
    document.Put(0x20003, L"filter_group", 61);
    // The third id, 0x200CA, has no filter_group but is still expected in the file. Both values
    // are equal for all three ids, so no question about differing data sets comes up.
    for (const NativeID id : {0x20001u, 0x20003u, 0x200CAu}) {
        document.Put(id, L"value", 1);
        document.Put(id, L"value_2", 1);
    }
    // The entry has no value at all, so its group alone brings it in. The next one lies in group
    // 17, which a parameter file leaves out but a motor file keeps.
    document.Put(0x20004, L"filter_group", 31);
    document.Put(0x110001, L"filter_group", 63);
    document.Put(0x5000C, L"value", L"device");
    document.featureBlock[0] = 0x01;  // lists 0x230002, which does not exist
    const std::wstring path = PathOf("motor.mot");

    ASSERT_TRUE(document.Files().WriteMotorParameterFile(path));

    const auto written = Written(path, Header(FileDocument::FileKind::kMotorParameters));
    // In the vector's order.
    EXPECT_EQ(Ids(*written), (std::vector<NativeID>{0x20001, 0x20003, 0x200CA, 0x20004, 0x110001, 0x5000C, 0x1F0001,
                                                    0xF0001}));
    EXPECT_TRUE(shell.differentValuesDialogs.empty());
}

TEST_F(EncodedFiles, DifferingDataSetsAreConfirmedBeforeAMotorFile)
{
    // About 9.3e-10. A double holds 1 plus this amount exactly, so the two values really differ
    // and only the tolerance makes them count as equal.
    const double tiny = std::ldexp(1.0, -30);
    document.Put(0x20001, L"filter_group", 9);
    document.Put(0x20001, L"value", 1.0);
    document.Put(0x20001, L"value_2", 1.0 + tiny);  // within the tolerance
    // Both parameters have filter_group 33 and are put in against their group_index. The dialog
    // must list 0x20003, with index 1, before 0x20002, with index 2, so neither insertion order
    // nor id order would pass.
    document.Put(0x20002, L"filter_group", 33);
    document.Put(0x20002, L"group_index", 2);
    document.Put(0x20002, L"value", 1.0);
    document.Put(0x20002, L"value_2", 2.0);
    document.Put(0x20003, L"filter_group", 33);
    document.Put(0x20003, L"group_index", 1);
    document.Put(0x20003, L"value", 5);
    document.Put(0x20003, L"value_2", 6);
    document.Put(0x20004, L"value", 5);
    document.Put(0x20004, L"value_2", 6);  // no motor parameter
    const std::wstring path = PathOf("motor.mot");
    std::ofstream(std::filesystem::path(path)) << "old";
    // Taken before the cancelled write, to prove that asking the question changes nothing in the
    // document.
    const zktest::VectorRecord before = zktest::RecordVector(*document.GetParameters());

    shell.differentValuesAnswer = zk::message_id::kCancel;
    EXPECT_FALSE(document.Files().WriteMotorParameterFile(path));
    ASSERT_EQ(shell.differentValuesDialogs.size(), 1u);
    EXPECT_EQ(shell.differentValuesDialogs[0], (std::vector<NativeID>{0x20003, 0x20002}));  // sorted
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(zktest::RecordVector(*document.GetParameters()), before);
    EXPECT_TRUE(services.messageBoxes.empty());

    shell.differentValuesAnswer = zk::message_id::kOk;
    EXPECT_TRUE(document.Files().WriteMotorParameterFile(path));
    EXPECT_NE(ReadBytes(path), "old");

    // Unattended: nobody confirms, so nothing is written and the log says why.
    for (const bool batch : {true, false}) {
        // One flag is set per round, batch mode first and then quiet, so each is shown to suppress
        // the question by itself.
        services.batchMode = batch;
        services.quiet = !batch;
        services.loggedErrors.clear();
        // The confirmed write above replaced the contents, so the marker text is put back. The
        // temporary stream closes at the end of the statement, before the write begins.
        std::ofstream(std::filesystem::path(path)) << "old";
        EXPECT_FALSE(document.Files().WriteMotorParameterFile(path));
        EXPECT_EQ(ReadBytes(path), "old");
        ASSERT_EQ(services.loggedErrors.size(), 1u);
        EXPECT_NE(services.loggedErrors[0].find(path), std::wstring::npos);
        // The two dialogs are those answered with Cancel and OK above; the unattended rounds add
        // none.
        EXPECT_EQ(shell.differentValuesDialogs.size(), 2u);
    }
}

TEST_F(EncodedFiles, DownloadFileTakesWhatTheLevelMayWrite)
{
    // At level 3 a pwl_wr of 3 is accepted and 4 is refused. Other rules apply as well: 0x20003
    // stays out with a level of only 2 but group 31, 0x20101 goes in despite its 5, and a
    // parameter without pwl_wr stays out, which also removes 0x1F0001.
    services.SetAccessLevel(3);
    document.Put(0x20001, L"pwl_wr", 3);
    document.Put(0x20001, L"compare_value", 1);
    document.Put(0x20002, L"pwl_wr", 4);
    document.Put(0x20003, L"pwl_wr", 2);
    document.Put(0x20003, L"group", 31);
    document.Put(0x20101, L"pwl_wr", 5);
    document.Put(0x20005, L"value", 1);  // no "pwl_wr"
    document.Put(0xE0001, L"pwl_wr", 3);
    document.Put(0xE0001, L"group", 1);
    document.Put(0xE0002, L"pwl_wr", 3);
    document.Put(0xE0002, L"group", 2);
    document.Put(0x1F0001, L"value", L"1.00");
    const std::wstring path = PathOf("download.upd");

    ASSERT_TRUE(document.Files().WriteDownloadFile(path));

    const auto written = Written(path, Header(FileDocument::FileKind::kParameterUpdate));
    EXPECT_EQ(Ids(*written), (std::vector<NativeID>{0x20001, 0x20101, 0xE0001, 0xF0001}));
    EXPECT_EQ(written->GetLong(0xF0001, L"pwl_user", 0), 3);
    // Unlike a parameter file, a download keeps compare_value, both in the file and in the
    // document.
    EXPECT_TRUE(written->HasProperty(0x20001, L"compare_value"));
    EXPECT_TRUE(document.Values().HasProperty(0x20001, L"compare_value"));

    // Of the two parameters in group 14, the one whose group property is 2 was refused at level 3
    // although its pwl_wr is 3. The higher level lets it in.
    services.SetAccessLevel(5);
    ASSERT_TRUE(document.Files().WriteDownloadFile(path));
    EXPECT_TRUE(Written(path, Header(FileDocument::FileKind::kParameterUpdate))->Contains(0xE0002));
}

TEST_F(EncodedFiles, UnattendedDownloadIsWrittenDespiteDifferingDataSets)
{
    services.batchMode = true;
    document.Put(0x20001, L"pwl_wr", 2);
    document.Put(0x20001, L"value", 1);
    document.Put(0x20001, L"value_2", 2);
    // The same difference stops an unattended motor file, but a download goes ahead without a
    // dialog or a log entry.
    EXPECT_TRUE(document.Files().WriteDownloadFile(PathOf("download.upd")));
    EXPECT_TRUE(shell.differentValuesDialogs.empty());
    EXPECT_TRUE(services.loggedErrors.empty());
}

TEST_F(EncodedFiles, AFamilyWithoutTheKindWritesNothing)
{
    // Both writers get their header from the document, so without the file kind they must return
    // false before they create a file.
    document.hasFileKinds = false;
    document.Put(0x20001, L"filter_group", 9);
    EXPECT_FALSE(document.Files().WriteMotorParameterFile(PathOf("motor.mot")));
    EXPECT_FALSE(document.Files().WriteDownloadFile(PathOf("download.upd")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("motor.mot")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("download.upd")));
}

// A save that fails keeps the old file and the document as they were: values,
// kinds, states and the order of the properties.
TEST_F(EncodedFiles, FailedSavesChangeNeitherFileNorDocument)
{
    // The setup gives a write something to change in many ways: a small integer to widen, a
    // comparison value to drop, a group 17 parameter to leave out and feature bits that add
    // parameters. The filter_group and pwl_wr let the motor and download writers select the
    // parameter too. Each of these changes must be undone, or not yet made, when the save fails.
    document.Put(0x20001, L"value", zk::VariantValue(int8_t{-3}));
    document.Put(0x20001, L"compare_value", 2.5);
    document.Put(0x20001, L"filter_group", 9);
    document.Put(0x20001, L"pwl_wr", 2);
    document.Put(0x110001, L"value", zk::VariantValue(uint16_t{9}));
    document.GetParameters()->SetModified(0x20001, L"value");
    document.featureBlock[0] = 0x03;
    document.featureBlock[5] = 0x04;
    const zktest::VectorRecord before = zktest::RecordVector(*document.GetParameters());
    shell.hasView = true;
    shell.documentWindow = kHandler;

    const std::filesystem::path readOnly = folder.Path() / "read-only.par";
    std::ofstream(readOnly) << "old file";
    ::chmod(readOnly.c_str(), 0444);
    const std::filesystem::path directory = folder.Path() / "a folder.par";
    std::filesystem::create_directory(directory);

    using Write = bool (*)(FileDocument&, const std::wstring&);
    struct Writer {
        const char* name;
        Write write;
    };
    // Lambdas without captures convert to plain function pointers, which gives the three writers
    // one signature although their arguments differ.
    const Writer writers[] = {
        {"parameter",
         [](FileDocument& d, const std::wstring& p) { return d.Files().WriteParameterFile(p, zktest::DeviceFileHeader()); }},
        {"motor", [](FileDocument& d, const std::wstring& p) { return d.Files().WriteMotorParameterFile(p); }},
        {"download", [](FileDocument& d, const std::wstring& p) { return d.Files().WriteDownloadFile(p); }},
    };
    for (const Writer& writer : writers) {
        for (const std::filesystem::path& target : {readOnly, directory}) {
            SCOPED_TRACE(std::string(writer.name) + " to " + target.filename().string());
            services.messageBoxes.clear();
            services.loggedErrors.clear();
            EXPECT_FALSE(writer.write(document, target.wstring()));
            // Posted work is run before the checks, so anything put off until later is counted
            // too.
            services.RunPostedTasks();
            EXPECT_EQ(zktest::RecordVector(*document.GetParameters()), before);
            EXPECT_EQ(ReadBytes(readOnly), "old file");
            EXPECT_TRUE(std::filesystem::is_directory(directory));
            // Just the read-only file and the directory may remain, so a failed save must not
            // leave a temporary file behind.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
            ASSERT_EQ(services.messageBoxes.size(), 1u);
            EXPECT_TRUE(services.messageBoxes[0].message.starts_with(L"E10205")) << services.messageBoxes[0].message;
            EXPECT_EQ(services.messageBoxes[0].style, 0x20400u);
            EXPECT_EQ(services.loggedErrors.size(), 1u);
        }
    }
    // Checked once after all six attempts, three writers with two targets each: a failed save
    // sends no notification.
    EXPECT_TRUE(shell.events.empty());
}

} // namespace
