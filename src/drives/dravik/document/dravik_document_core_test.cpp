/*
 * Runs a test document with a recording shell and recording application services, so that boxes,
 * log entries and thread requests can be counted instead of shown or sent. A test usually puts
 * values in by native id and key, calls one part of the document, and compares its answer or what
 * was recorded. No drive is needed: the connection state is set by hand, and a recording thread
 * stands in where requests matter. Many tests walk a table of rows over one shared document, so a
 * row also proves that nothing of the row before it lingers.
 */
#include "drives/dravik/document/dravik_document_core.h"

#include "drives/dravik/document/dravik_document_test_support.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/connect_failure_report.h"
#include "support/recording_app_services.h"
#include "zk/restext/error_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zkx::DocumentState;
using zkx::NativeID;
using zktest::TestDravikDocument;

class DravikDocumentCoreTest : public ::testing::Test {
protected:
    // Collects the set bits of 0 to 511 in ascending order. Comparing this whole list also catches
    // bits that should not be set, which single checks of expected bits would miss.
    std::vector<int> SetBits() const
    {
        std::vector<int> bits;
        for (int bit = 0; bit < 512; ++bit) {
            if (document.Ids().HasFeatureBit(bit))
                bits.push_back(bit);
        }
        return bits;
    }

    // The order of these members matters: the services are installed before the document is built,
    // and reverse destruction removes the document while they are still installed.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::RecordingDocumentShell shell;
    TestDravikDocument document{shell};
};

TEST_F(DravikDocumentCoreTest, StartsWithEveryTableMapSetAndTypeM)
{
    for (const auto& map : document.Features().GetTableAccessMaps())
        EXPECT_TRUE(map.all());
    EXPECT_EQ(document.ConnectSequence().GetReportedDeviceType(), L"M");
    EXPECT_EQ(document.MmiReads().GetMmiReadIndex(), -1);
    EXPECT_EQ(document.ConnectSequence().GetApplBoardType(), 0u);
    EXPECT_FALSE(document.Features().GetFeaturesChanged());
    EXPECT_TRUE(document.Family().IsDravikFamily());
    EXPECT_EQ(document.Features().GetFeatureBlock(), zkx::InverterDocumentCore::FeatureBlock{});
}

// One failure, one box: the connect's own cause is shown, and E122 for the
// document left without data only goes to the log. A document that went
// offline without a shown failure still gets its E122 box.
TEST_F(DravikDocumentCoreTest, AFailedConnectShowsOneBoxAndOnlyLogsThatNoDataCame)
{
    // Held in a local because the third case keeps a pointer into its characters; a temporary
    // would leave that pointer dangling.
    const std::wstring e122 = zkx::texts::application::E122.GetText();
    struct Case {
        int result;  // 0: no connect result, the document just goes offline
        const wchar_t* box;
    };
    for (const Case& c : {Case{2, L"E102 Cannot open serial port 'COM3'!"},
                          Case{7, L"E103 No answer received at serial port 'COM3'!"},
                          Case{0, e122.c_str()}}) {
        SCOPED_TRACE(c.result);
        // Emptied for each case, so that the count of one box below is the count of this case
        // alone.
        services.messageBoxes.clear();
        services.loggedErrors.clear();
        // A new document for each case starts without the connect result of the case before.
        TestDravikDocument connecting(shell);
        connecting.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        connecting.SetState(DocumentState::kConnecting);
        // Results 2 and 7 go through the connect sequence, which has a cause to show. Case 0 stops
        // the communication directly, so no cause has been shown when the missing data is
        // reported.
        if (c.result != 0)
            connecting.ConnectSequence().OnConnectInfo(c.result);
        else
            connecting.Connection().StopCommunication(DocumentState::kDisconnected);
        // Both ways must end offline before the report is made; otherwise the report would be
        // tested on a document that is still connecting.
        ASSERT_EQ(connecting.GetState(), DocumentState::kDisconnected);
        zkx::ReportDocumentWithoutData(connecting, nullptr);

        ASSERT_EQ(services.messageBoxes.size(), 1u);
        EXPECT_EQ(services.messageBoxes[0].message, c.box);
        ASSERT_FALSE(services.loggedErrors.empty());
        // Only the last entry is compared, so the connect may log entries of its own before it.
        EXPECT_EQ(services.loggedErrors.back(), e122) << "logged in every case";
    }
}

// The device type is the text at 0x5000C. "MC/PC" and "M" both count as type M, while "mp" and "MP
// " with a trailing blank match no type: neither case folding nor trimming takes place.
TEST_F(DravikDocumentCoreTest, TypePredicatesCompareTheWholeTextWithCase)
{
    struct Row {
        const wchar_t* type;
        bool m, mp, mpm, mpp, mc1;
        // The rules the type brings: the pump value, the paced internal oscilloscope.
        bool pump, paced;
    };
    const Row rows[] = {
        {L"MC/PC", true, false, false, false, false, false, false},
        {L"M", true, false, false, false, false, false, false},
        {L"MP", false, true, false, false, false, false, true},
        {L"MPM", false, false, true, false, false, true, false},
        {L"MPP", false, false, false, true, false, true, false},
        {L"MC1", false, false, false, false, true, false, false},
        {L"mp", false, false, false, false, false, false, false},
        {L"MP ", false, false, false, false, false, false, false},
        {L"???", false, false, false, false, false, false, false},
        {L"", false, false, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        // The same document takes every row, so the predicates have to follow the text as it
        // stands at the call and not an answer kept from an earlier type.
        document.Put(0x5000C, L"value", std::wstring(row.type));
        EXPECT_EQ(document.Family().IsTypeM(document), row.m) << row.type;
        EXPECT_EQ(document.Family().IsTypeMP(document), row.mp) << row.type;
        EXPECT_EQ(document.Family().IsTypeMPM(document), row.mpm) << row.type;
        EXPECT_EQ(document.Family().IsTypeMPP(document), row.mpp) << row.type;
        EXPECT_EQ(document.Family().IsTypeMC1(document), row.mc1) << row.type;
        EXPECT_EQ(document.Family().GetDeviceTypeRules(document).readsPumpValue, row.pump) << row.type;
        EXPECT_EQ(document.Family().GetDeviceTypeRules(document).pacesInternalScope, row.paced) << row.type;
    }
}

// Checks the bits worked out from device type and firmware when the drive has given no feature
// text.
TEST_F(DravikDocumentCoreTest, DerivedFeatureBitsFollowTypeAndFirmwareEdges)
{
    struct Row {
        const wchar_t* type;
        uint32_t firmware;
        std::vector<int> set;
        std::vector<int> clear;
    };
    // Rows are placed on both sides of a firmware edge. For "M", bit 2 is clear at 0x30004 and set
    // at 0x30005. Some bits hold for a narrow range only: for "MPM", bit 37 is clear at 0x1001E,
    // set at 0x1001F and clear again at 0x10020. When an edge moves, change the rows on both sides
    // of it.
    const Row rows[] = {
        {L"M", 0x30004, {28, 29}, {2, 3, 18}},
        {L"M", 0x30005, {2}, {3}},
        {L"MC/PC", 0x30058, {2, 3, 4, 5, 6, 7, 8, 44, 45}, {9, 10, 11}},
        {L"MC/PC", 0x30059, {7, 8}, {6, 9}},
        {L"???", 0x3005A, {9, 10}, {11, 24}},
        {L"M", 0x30057, {7}, {6}},
        {L"MP", 0x1001D, {16, 18, 24, 47}, {13, 17, 30}},
        {L"MP", 0x1001E, {13, 14, 15, 17, 22, 25, 27, 30}, {37, 38}},
        {L"MPM", 0x1001E, {13, 22}, {17, 30, 37, 16, 24}},
        {L"MPM", 0x1001F, {37}, {17}},
        {L"MPM", 0x10020, {2, 46}, {37, 33}},
        {L"MPP", 0x10014, {12, 33}, {13}},
        {L"MPP", 0x10028, {17, 38, 39, 42}, {41}},
        {L"MC1", 0x10028, {28, 29}, {2, 17, 18}},
        {L"XYZ", 0x3005A, {28, 29}, {2}},
    };
    for (const Row& row : rows) {
        document.Put(0x5000C, L"value", std::wstring(row.type));
        document.Device().SetFirmwareVersion(row.firmware);
        ASSERT_TRUE(document.Features().ComputeFeatureBlock());
        for (const int bit : row.set)
            EXPECT_TRUE(document.Ids().HasFeatureBit(bit)) << row.type << " " << std::hex << row.firmware << " bit " << bit;
        // The clear lists also show that a computation replaces the block: "MP" at 0x1001E sets
        // bits 17 and 30, and the "MPM" row after it expects both to be gone.
        for (const int bit : row.clear)
            EXPECT_FALSE(document.Ids().HasFeatureBit(bit)) << row.type << " " << std::hex << row.firmware << " bit " << bit;
        // A derived block never says it came from the drive.
        EXPECT_FALSE(document.Ids().HasFeatureBit(0));
        EXPECT_FALSE(document.Ids().HasFeatureBit(1));
    }
    // The firmware is still 0x3005A from the last row. The exact list shows that "MC1" gets bits
    // 28 and 29 and nothing else there.
    document.Put(0x5000C, L"value", std::wstring(L"MC1"));
    document.Features().ComputeFeatureBlock();
    EXPECT_EQ(SetBits(), (std::vector<int>{28, 29}));
}

// The text at 0x230002 replaces the derived block only at exactly 512 characters, one for each
// bit.
TEST_F(DravikDocumentCoreTest, OnlyA512CharacterTextGivesTheBlock)
{
    document.Put(0x5000C, L"value", std::wstring(L"MC1"));
    // One character too few or too many falls back to the derived block, which for "MC1" is bits
    // 28 and 29, although the text is full of ones.
    for (const size_t length : {511u, 513u}) {
        document.Put(0x230002, L"value", std::wstring(length, L'1'));
        document.Features().ComputeFeatureBlock();
        EXPECT_EQ(SetBits(), (std::vector<int>{28, 29})) << length;
    }
    // A text of 512 zeros is a valid block with nothing set. Bits 28 and 29 disappear, so the text
    // is not merged with the derived bits.
    document.Put(0x230002, L"value", std::wstring(512, L'0'));
    document.Features().ComputeFeatureBlock();
    EXPECT_TRUE(SetBits().empty());

    std::wstring text(512, L'0');
    // The position in the text is the bit number, counted from the left: the first character is
    // bit 0 and the last is bit 511.
    for (const size_t bit : {0u, 1u, 9u, 40u, 511u})
        text[bit] = L'1';
    // A character other than '0' or '1' leaves its own bit clear and does not reject the block,
    // unlike in the feature info text.
    text[100] = L'x';
    document.Put(0x230002, L"value", text);
    document.Features().ComputeFeatureBlock();
    EXPECT_EQ(SetBits(), (std::vector<int>{0, 1, 9, 40, 511}));
}

TEST_F(DravikDocumentCoreTest, FeatureInfoTakesOnlyZerosAndOnes)
{
    document.Put(0x230001, L"value", std::wstring(L"1101"));
    document.Put(0x230001, L"value_2", 7u);
    EXPECT_TRUE(document.Features().ReadFeatureInfo());
    zkx::InverterDocumentCore::FeatureInfo info = document.Features().GetFeatureInfo();
    EXPECT_EQ(info.number, 7u);
    // The text reads like a binary number, its last character being bit 0. "1101" therefore sets
    // bits 3, 2 and 0, which are the last four characters of the 200 that to_string gives.
    EXPECT_EQ(info.bits.to_string().substr(196), "1101");

    // A "2" fails the whole text: the info read before stays.
    document.Put(0x230001, L"value", std::wstring(L"1021"));
    document.Put(0x230001, L"value_2", 9u);
    EXPECT_FALSE(document.Features().ReadFeatureInfo());
    info = document.Features().GetFeatureInfo();
    // The number stays 7 although 9 was put in: text and number are taken together or not at all.
    // The three bits counted below are those of "1101".
    EXPECT_EQ(info.number, 7u);
    EXPECT_EQ(info.bits.count(), 3u);

    // Beyond 200 characters only the last 200 count.
    document.Put(0x230001, L"value", L"1" + std::wstring(200, L'0'));
    // The text has 201 characters. Its only '1' is the first one and falls outside the last 200,
    // so no bit is left.
    EXPECT_TRUE(document.Features().ReadFeatureInfo());
    EXPECT_TRUE(document.Features().GetFeatureInfo().bits.none());
}

TEST_F(DravikDocumentCoreTest, FeatureOptionsFollowStateThreadAndBits)
{
    zkx::InverterDocumentCore::FeatureBlock block{};
    // Bit n is in byte n / 8 under the mask 1 << (n % 8): these two lines set bits 7 and 9.
    block[0] = 1u << 7;
    block[1] = 1u << 1;
    document.DravikFeatures().SetFeatureBlock(block);
    document.Put(0x700C1, L"value", 4711u);
    document.DravikFeatures().SetFeatureOptions();
    // The write and extended options are already on with neither a thread nor the ready state;
    // this option stays off.
    EXPECT_FALSE(document.Values().GetOption(L"FeatureProfiNetName"));
    EXPECT_TRUE(document.Values().GetOption(L"FeatureWriteProfiNetName"));
    EXPECT_TRUE(document.Values().GetOption(L"FeatureProfiNetNameExtended"));
    EXPECT_FALSE(document.Values().GetOption(L"FeatureEthercatFile"));

    document.UseRecordingThread();
    document.SetReady();
    document.DravikFeatures().SetFeatureOptions();
    // A thread and the ready state are not enough while 0x700C1 holds 4711; with 5 the option
    // turns on below.
    EXPECT_FALSE(document.Values().GetOption(L"FeatureProfiNetName"));
    document.Put(0x700C1, L"value", 5u);
    document.DravikFeatures().SetFeatureOptions();
    EXPECT_TRUE(document.Values().GetOption(L"FeatureProfiNetName"));
    // An empty block turns the option off again for the value 5, whereas the value 21 turns it on
    // without any feature bit.
    document.DravikFeatures().SetFeatureBlock({});
    document.DravikFeatures().SetFeatureOptions();
    EXPECT_FALSE(document.Values().GetOption(L"FeatureProfiNetName"));
    EXPECT_FALSE(document.Values().GetOption(L"FeatureWriteProfiNetName"));
    document.Put(0x700C1, L"value", 21u);
    document.DravikFeatures().SetFeatureOptions();
    EXPECT_TRUE(document.Values().GetOption(L"FeatureProfiNetName"));
}

// Looks for an id at any position, for tests where the order of the list is not the point.
bool Holds(const std::vector<NativeID>& ids, NativeID id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST_F(DravikDocumentCoreTest, ReadIdsAddWhatTheFeatureBitsOffer)
{
    const std::vector<NativeID> plain = document.Drive().GetReadIds();
    std::vector<NativeID> full;
    ZIV::AddFullReadIds(full);
    // With no feature bits the list equals the full read list, order included. The rows below
    // count their additions from this base.
    EXPECT_EQ(plain, full);

    struct Row {
        int bit;
        std::vector<NativeID> ids;
    };
    const Row rows[] = {
        {6, {0x700C1, 0x1D0001}},
        {11, {0x180000, 0x190051, 0x190190}},
        {12, {0x1C0000}},
        {13, {0x1E000A, 0x1E001E, 0x1E0032}},
        {53, {0x1E0046}},
    };
    for (const Row& row : rows) {
        zkx::InverterDocumentCore::FeatureBlock block{};
        // Bit 53, for example, is byte 6 with the mask 1 << 5. Each row sets a block of its own,
        // so additions do not add up across rows.
        block[static_cast<size_t>(row.bit / 8)] = static_cast<uint8_t>(1u << (row.bit % 8));
        document.DravikFeatures().SetFeatureBlock(block);
        const std::vector<NativeID> ids = document.Drive().GetReadIds();
        for (const NativeID id : row.ids)
            EXPECT_TRUE(Holds(ids, id)) << row.bit << " " << std::hex << id;
        // The size catches ids that the row does not name. Bit 11 adds 13 ids, of which the row
        // lists three, so it needs a count of its own.
        EXPECT_EQ(ids.size() - full.size(), row.bit == 11 ? 13u : row.ids.size()) << row.bit;
    }
}

TEST_F(DravikDocumentCoreTest, ReconnectingReadsOnlyWhatIsMissing)
{
    document.Put(0x20005, L"value", 1);
    document.Put(0x60001, L"value", 1.0);
    // While reconnecting, 0x20005 is left out because it has a value, and 0x20006 is still asked
    // for. In the connected state the list is complete again, whatever is present.
    document.SetState(zkx::DocumentState::kReconnecting);
    std::vector<NativeID> ids = document.Drive().GetReadIds();
    EXPECT_FALSE(Holds(ids, 0x20005));
    EXPECT_TRUE(Holds(ids, 0x20006));
    document.SetState(zkx::DocumentState::kConnected);
    ids = document.Drive().GetReadIds();
    EXPECT_TRUE(Holds(ids, 0x20005));
}

TEST_F(DravikDocumentCoreTest, PolledIdsAppendPresentIdsAndTheirCompanions)
{
    for (const NativeID id : {0x90002u, 0x90005u, 0x80005u, 0x30001u})
        document.Put(id, L"value", 0.0);
    // The entry 0x12345 is not in the result, so the caller's list is started afresh and not
    // extended.
    std::vector<NativeID> ids{0x12345};
    document.DravikDrive().GetPolledValueIds(ids);
    // 0x60091 was never put in: it comes along as the companion of 0x90002, directly behind it.
    // The order is the function's own, with 0x80005 last although it was put in before 0x30001.
    EXPECT_EQ(ids, (std::vector<NativeID>{0x90002, 0x60091, 0x90005, 0x30001, 0x80005}));
}

TEST_F(DravikDocumentCoreTest, RequestValueTable)
{
    const auto thread = document.UseRecordingThread();
    document.Put(0x700C2, L"value", 1u);
    // Hexadecimal and decimal entries are both taken. "abc", the empty entry, "-1" and a bare "0x"
    // are skipped without stopping the rest, so two requests remain: 0x60090 and 12.
    document.Put(0x2A0000, L"request_ids", std::wstring(L"0x60090|12|abc||-1|0x"));
    struct Row {
        const char* what;
        NativeID id;
        bool ready;
        bool answer;
        std::vector<NativeID> requested;
    };
    // The answer and the requests are separate results: the object with request ids answers false
    // though two ids were requested. The analog inputs ask for the active data set 0x700C2 first,
    // under its plain id, and then for the value they depend on.
    const Row rows[] = {
        {"not ready", 0x60001, false, false, {}},
        {"plain value", 0x60001, true, true, {ZIV::GetRequestId(0x60001)}},
        {"control value", 0xD0001, true, false, {}},
        {"group 17", 0x110401, true, false, {}},
        {"analog input 2", 0x90006, true, true, {0x700C2, ZIV::GetRequestId(0x60091)}},
        {"analog input 3", 0x90009, true, true, {0x700C2, ZIV::GetRequestId(0x600EB)}},
        {"request ids", 0x2A0000, true, false, {ZIV::GetRequestId(0x60090), ZIV::GetRequestId(12)}},
    };
    for (const Row& row : rows) {
        // Requests pile up in the thread, so they are emptied before each row.
        thread->requested.clear();
        document.SetState(row.ready ? zkx::DocumentState::kReady : zkx::DocumentState::kConnected);
        EXPECT_EQ(document.Drive().RequestValue(row.id), row.answer) << row.what;
        EXPECT_EQ(std::vector<NativeID>(thread->requested.begin(), thread->requested.end()), row.requested)
            << row.what;
    }
    // Value requests must not take the way of queued commands; the count covers all rows.
    EXPECT_EQ(thread->queuedCommands, 0);
}

TEST_F(DravikDocumentCoreTest, RequestWithoutThreadOrActiveDataSet)
{
    document.SetReady();
    // Being ready is not enough: without a thread the request is refused.
    EXPECT_FALSE(document.Drive().RequestValue(0x60001));
    const auto thread = document.UseRecordingThread();
    EXPECT_TRUE(document.Drive().RequestValue(0x90005));
    // 0x700C2 was not put into this document, so only the value behind the analog input is
    // requested and no data set.
    EXPECT_EQ(thread->requested, (std::vector<int32_t>{static_cast<int32_t>(ZIV::GetRequestId(0x60090))}));
}

TEST_F(DravikDocumentCoreTest, RequestIdsThatRequestEachOtherEndAndAreLoggedOnce)
{
    const auto thread = document.UseRecordingThread();
    document.SetReady();
    // In decimal, 2752513 is 0x2A0001, 2752514 is 0x2A0002 and 393217 is 0x60001. The two objects
    // name each other, and the first also names a plain value.
    document.Put(0x2A0001, L"request_ids", std::wstring(L"2752514|393217"));
    document.Put(0x2A0002, L"request_ids", std::wstring(L"2752513"));
    EXPECT_FALSE(document.Drive().RequestValue(0x2A0001));
    EXPECT_FALSE(document.Drive().RequestValue(0x2A0002));
    // Each call goes round the ring once, stops at the object it started from and still requests
    // 0x60001. Two calls therefore give two requests.
    EXPECT_EQ(thread->requested, (std::vector<int32_t>{static_cast<int32_t>(ZIV::GetRequestId(0x60001)),
                                                        static_cast<int32_t>(ZIV::GetRequestId(0x60001))}));
    // The second call meets the same ring from the other side and adds no further entry.
    ASSERT_EQ(services.loggedErrors.size(), 1u);
    EXPECT_EQ(services.loggedErrors[0], L"Formula of 0x002A0001 depends on itself.");
}

TEST_F(DravikDocumentCoreTest, UnknownDriveStatesAreLoggedOncePerStateNeverShown)
{
    document.connected = true;
    document.Put(0x70058, L"value", 7u);
    // The state is shown again on each refresh, so an entry per call would flood the log. Three
    // refreshes with 7 give one entry, and the change to 12 gives the second.
    for (int refresh = 0; refresh < 3; ++refresh) {
        const zkx::DriveStateDisplay display = document.ConnectSequence().ShowDriveState();
        EXPECT_TRUE(display.text.empty());
        EXPECT_EQ(display.background, (zk::Colour{255, 255, 255}));
    }
    document.Put(0x70058, L"value", 12u);
    document.ConnectSequence().ShowDriveState();
    ASSERT_EQ(services.loggedErrors.size(), 2u);
    EXPECT_TRUE(services.loggedErrors[0].starts_with(L"E99998 ")) << services.loggedErrors[0];
    // The blank after the number is part of the search, so that 7 is not found in a longer number
    // such as 70.
    EXPECT_NE(services.loggedErrors[0].find(L"value=7 "), std::wstring::npos);
    EXPECT_NE(services.loggedErrors[1].find(L"value=12 "), std::wstring::npos);
    EXPECT_TRUE(services.messageBoxes.empty());

    // Another document has its own memory.
    TestDravikDocument other(shell);
    other.Put(0x70058, L"value", 7u);
    other.ConnectSequence().ShowDriveState();
    // The value 7 is logged again for the other document, which makes the third entry.
    EXPECT_EQ(services.loggedErrors.size(), 3u);
}

} // namespace

namespace {

TEST_F(DravikDocumentCoreTest, MakesTheDravikHeaderOfEachFileKind)
{
    using FileKind = zkx::InverterDocumentCore::FileKind;
    const std::pair<FileKind, const char*> cases[] = {
        {FileKind::kMotorParameters, "DravikMotorParameter"},
        {FileKind::kParameterUpdate, "DravikParameterUpdate"},
        {FileKind::kScope, "DravikScope"},
    };
    for (const auto& [kind, name] : cases) {
        zkx::EncodedFileHeader header;
        // The header starts empty for each kind, so the name can only come from this call.
        ASSERT_TRUE(document.Features().MakeFileHeader(kind, header)) << name;
        EXPECT_EQ(header.GetKindName(), name);
    }
}

TEST_F(DravikDocumentCoreTest, RequiresTheCurrentLevelUntilAFileDocumentFixesOne)
{
    services.SetAccessLevel(2);
    // With no fixed level the answer follows the application's current access level, here 2.
    EXPECT_EQ(document.Features().GetRequiredWriteLevel(), 2);
    document.DravikFeatures().SetRequiredWriteLevel(5);
    EXPECT_EQ(document.Features().GetRequiredWriteLevel(), 5);
    // Fixing a level also reaches the document's values, so both places must agree on 5. Passing
    // nullopt returns to the current level.
    EXPECT_EQ(document.Values().GetWriteAccessLevel(), 5);
    document.DravikFeatures().SetRequiredWriteLevel(std::nullopt);
    EXPECT_EQ(document.Features().GetRequiredWriteLevel(), 2);
}

} // namespace
