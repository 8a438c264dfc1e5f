/*
 * Checks that importing definition rows creates the right objects, properties, report lines,
 * listener events and names. The fixture writes bytes to a temporary file and imports them into
 * its own document, while helpers build rows of fourteen fields so that a test spells out just the
 * fields it varies. The simpler tests compare with literal results. The others fill a second
 * document by another route and demand the same end state: first column by column, then one
 * creation call against create-and-edit, then texts parsed from fields against the same texts as
 * values. Each of these routes serves as reference for a faster-looking combined one, so a change
 * of rule has to reach both sides.
 */
#include "parameters/model/config_import.h"

#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "model/description_sources.h"
#include "model/detached_document_shell.h"
#include "model/document_ids.h"
#include "model/drive_naming.h"
#include "model/inverter_document_test_support.h"
#include "parameters/model/parameter_frame_rules.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/format/number_parsing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zkx::ConfigImportStatus;

// Object groups as the import functions take them; the group decides how columns 10 to 13 are read
// and under which keys they are stored.
constexpr uint16_t kParameters = 2;
constexpr uint16_t kPanel = 14;

// Thirteen columns after the index, the last four free to vary.
std::string Row(const std::string& first, const std::string& limits = "0;100;1;2", const std::string& name = "Name")
{
    // The index is column 0, the name column 7 and the limits columns 10 to 13. Row("5") thus
    // gives limit_lo 0, limit_hi 100, value_2 1 and value 2, both values inside the limits, so
    // that a default row brings no E604 line. Nothing is quoted here; a name with a separator must
    // bring its own quotes.
    return first + ";1;2;2;0;0;7;" + name + ";User;V;" + limits + "\n";
}

// Counts as row 1 of a file, so the first row appended to it is row 2 in results and reports.
const std::string kSignatureRow = Row("PLK 1.0");

// Gives each test a fresh document, temporary folder and recording services, and points the
// process-wide description sources at the source tree while the test runs.
class ConfigImportTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so previous_ already holds the
    // former sources when this body replaces them.
    ConfigImportTest() : installation_(services_)
    {
        // The tables come from the source tree, so table defaults and labels do not depend on what
        // is installed on the machine.
        zkx::SetDescriptionSources(
            {fs::path(ZK_SOURCE_RESOURCES).wstring(), fs::path(ZK_SOURCE_DEVELOPER).wstring(), L""});
        // Templates built from the former sources must not be reused with the new ones; the
        // destructor does the same after its own switch.
        dravik::InvalidateDravikTemplates();
    }
    // The body runs before the members are destroyed, so previous_ is still there to restore.
    // Without this, a later test in the same process would read this fixture's sources.
    ~ConfigImportTest() override
    {
        zkx::SetDescriptionSources(previous_);
        dravik::InvalidateDravikTemplates();
    }

    // Runs the whole path from file bytes to document, decoding included. The file is overwritten
    // by each call, but the document is not emptied: a second import into it meets the objects of
    // the first.
    zkx::ConfigImportResult Import(const std::string& bytes, uint16_t group)
    {
        const fs::path path = folder_.Path() / "import.csv";
        // Binary mode keeps line ends and non-ASCII bytes as given. The stream is a temporary, so
        // it is flushed and closed at the end of this statement, before the import opens the file.
        std::ofstream(path, std::ios::binary) << bytes;
        return zkx::ImportConfigFile(document_, group, path.wstring());
    }
    // Returns the indexes in the order of creation and checks on the way that each reported id
    // really exists in the document, so a result that merely claims an object fails too.
    std::vector<uint32_t> CreatedIndexes(const zkx::ConfigImportResult& result) const
    {
        std::vector<uint32_t> indexes;
        for (const zkx::ConfigImportCreated& created : result.created) {
            EXPECT_TRUE(document_.Values().HasParameter(created.id));
            indexes.push_back(created.index);
        }
        return indexes;
    }

    // The order of these members matters: installation_ takes services_ and document_ takes
    // shell_, so each must be declared after the one it uses and is destroyed before it.
    zktest::TempFolder folder_{"config-import"};
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_;
    // Saved before the constructor body changes the sources; moving this into the body after the
    // change would restore the wrong ones.
    const zkx::DescriptionSources previous_ = zkx::GetDescriptionSources();
    zkx::DetachedDocumentShell shell_;
    dravik::DravikDocumentCore document_{shell_};
};

TEST_F(ConfigImportTest, SignatureAndStartOfData)
{
    // One file with the status and the created indexes it must give.
    struct Case {
        const char* name;
        std::string bytes;
        ConfigImportStatus status;
        std::vector<uint32_t> created;
    };
    // The data starts at the first full row whose index is "0", and that row is itself imported.
    // In the first case row "5" comes before the start and is dropped, leaving 0 and 6. "00" does
    // not start the data, while blanks after the "0" do no harm.
    const Case cases[] = {
        {"short first row is not checked", "Nr;Name;Unit\n" + Row("5") + Row("0") + Row("6"),
         ConfigImportStatus::kImported, {0, 6}},
        {"signature may go on", Row("PLKabc") + Row("0") + Row("7"), ConfigImportStatus::kImported, {0, 7}},
        {"anything before the signature", Row("xPLK") + Row("0"), ConfigImportStatus::kNoSignature, {}},
        {"blanks after the start", kSignatureRow + Row("0   ") + Row("8  "), ConfigImportStatus::kImported, {0, 8}},
        {"short rows are skipped anywhere", kSignatureRow + "0;1;2\n" + Row("0") + "9;1\n" + Row("10"),
         ConfigImportStatus::kImported, {0, 10}},
        {"no start", kSignatureRow + Row("3") + Row("00"), ConfigImportStatus::kNoDataStart, {}},
        {"empty file", "", ConfigImportStatus::kNoDataStart, {}},
        {"an empty index is passed over", kSignatureRow + Row("0") + Row("   ") + Row("11"),
         ConfigImportStatus::kImported, {0, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeping no ids empties the document. Otherwise index 0 of the former case would still be
        // taken and its row reported as E602.
        document_.Editing().RetainParameters({});
        const zkx::ConfigImportResult result = Import(c.bytes, kParameters);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(CreatedIndexes(result), c.created);
        // Rows that are too short or have a blank index leave no line in the report; they are
        // passed over, not refused.
        EXPECT_EQ(result.report, L"");
    }
}

TEST_F(ConfigImportTest, BadIndexesAreReportedAndTheOtherRowsImported)
{
    // The signature is row 1 and the start row 2, so "70000" stands in row 3 and the good "12" in
    // row 6. The second "0" in row 5 is refused because the index is taken, and 1024 shows that a
    // readable number can still be no usable index.
    const zkx::ConfigImportResult result =
        Import(kSignatureRow + Row("0") + Row("70000") + Row("-1") + Row("0") + Row("12") + Row("12x") + Row("1024"),
               kParameters);
    EXPECT_EQ(result.status, ConfigImportStatus::kImported);
    EXPECT_EQ(CreatedIndexes(result), (std::vector<uint32_t>{0, 12}));
    EXPECT_EQ(result.report, L"E602 Invalid index '70000' in row '3'\n"
                             L"E602 Invalid index '-1' in row '4'\n"
                             L"E602 Invalid index '0' in row '5'\n"
                             L"E602 Invalid index '12x' in row '7'\n"
                             L"E602 Invalid index '1024' in row '8'");
    // Rows count from the top of the file, refused ones included: the second object created comes
    // from row 6.
    EXPECT_EQ(result.created[1].row, 6u);
}

TEST_F(ConfigImportTest, ColumnsBecomePropertiesUnderTheirKeys)
{
    // The start row becomes created[0], so the row under test is created[1].
    const zkx::ConfigImportResult result = Import(kSignatureRow + Row("0") + Row("14", "-5;250;4;4"), kParameters);
    ASSERT_EQ(result.created.size(), 2u);
    const zkx::NativeID id = result.created[1].id;
    EXPECT_EQ(id, ZIV::MakeParameterId(14));
    // Listed in the order of the columns, from column 1 to column 13. The two equal values 4 lie
    // within the row's own limits of -5 and 250.
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {
        {L"group", L"1"},  {L"pwl_rd", L"2"},     {L"pwl_wr", L"2"},   {L"ucsel", L"0"},    {L"status", L"0"},
        {L"group_index", L"7"}, {L"def_name", L"Name"}, {L"usr_name", L"User"}, {L"unit", L"V"},
        {L"limit_lo", L"-5"}, {L"limit_hi", L"250"}, {L"value_2", L"4"}, {L"value", L"4"},
    };
    for (const auto& [key, text] : expected) {
        SCOPED_TRACE(testing::Message() << std::wstring(key));
        // The fallback text tells a property that was never created from one that is there but
        // empty.
        EXPECT_EQ(document_.Values().GetString(id, key, L"missing"), text);
    }
    EXPECT_TRUE(document_.Values().IsPropertyModified(id, L"def_name"));
}

TEST_F(ConfigImportTest, PanelIntegersAreReadByTheirBaseAndBadOnesReported)
{
    // A text for the upper limit column and the integer it must store; without a number the column
    // must be refused and the table's value stay.
    struct Case {
        const char* text;
        std::optional<int32_t> stored;
    };
    // Decimal, or hexadecimal after "#" or "0X" or before a final "H", in
    // either letter case; a leading zero is no mark of octal.
    const Case cases[] = {
        {"31", 31},           {"0X1F", 31},          {"0x1f", 31},           {"#1f", 31},
        {"#1F  ", 31},        {"1Fh", 31},           {"1fH", 31},            {"ABh", 171},
        {"017", 17},          {"010", 10},           {"09", 9},              {"+12", 12},
        {" 31", 31},          {"31\t", 31},          {"# 1f", 31},
        {"1F", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},     {"12abc", std::nullopt},
        {"#", std::nullopt},  {"h", std::nullopt},   {"0x", std::nullopt},   {"4294967296", std::nullopt},
        {"2147483648", std::nullopt}, {"  ", std::nullopt},
    };
    // Index 0 belongs to the start row, so case i gets index i + 1 and stands in row i + 3.
    uint32_t index = 1;
    std::string rows = kSignatureRow + Row("0");
    // Column 10 is 0 and column 11 is the text under test, so a refusal must name column 11.
    for (const Case& c : cases)
        rows += Row(std::to_string(index++), std::string("0;") + c.text + ";0;0");
    const zkx::ConfigImportResult result = Import(rows, kPanel);
    // What the table gives an entry that no file fills.
    const zkx::NativeID untouched = document_.Editing().CreateParameterFromTable(kPanel, 900, false);
    // Index 900 lies far beyond those given to the cases, so this creation cannot collide with an
    // imported entry.
    ASSERT_NE(untouched, 0u);
    const int32_t tableLimit = document_.Values().GetLong(untouched, L"mmi_limit_hi", -1);
    // If the table's limit were 31 too, a column that was silently not set would look the same as
    // one that was read as 31.
    ASSERT_NE(tableLimit, 31);
    // One object for each case and one for the start row: a refused column does not cost the row
    // its object.
    ASSERT_EQ(result.created.size(), std::size(cases) + 1);
    std::wstring report;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        const zkx::ConfigImportCreated& created = result.created[i + 1];
        EXPECT_EQ(created.id, ZIV::MakeMmiId(created.index));
        // The column before the refused one is still stored, so the other columns of a row do not
        // depend on the bad one.
        EXPECT_EQ(document_.Values().GetLong(created.id, L"mmi_limit_lo", -1), 0);
        if (cases[i].stored) {
            EXPECT_EQ(document_.Values().GetLong(created.id, L"mmi_limit_hi", -1), *cases[i].stored);
        } else {
            EXPECT_EQ(document_.Values().GetLong(created.id, L"mmi_limit_hi", -1), tableLimit);
            // An integer text that cannot be read is reported with error 1. The expected report is
            // built with the import's own line function, in row order, so that the comparison
            // below covers the number and the order of the lines.
            zkx::AppendImportError(report, std::to_wstring(created.index), created.row, 11, 1);
        }
    }
    EXPECT_EQ(result.report, report);
    // Spells out one line as text, since the lines above come from the code under test. Fifteen
    // readable cases come before "1F", so it has index 16 and, after the signature and the start
    // row, stands in row 18.
    EXPECT_NE(report.find(L"E604 Error in line '18', column '11', index '16', 'E201"), std::wstring::npos) << report;
}

// The import row by row as single edits: each column set alone, its
// refusal reported as the import reports it.
class ColumnByColumnImport {
public:
    // Keeps a reference to the document, which must outlive this object. The report starts empty
    // and grows over the calls of Row, just as that of one import does.
    ColumnByColumnImport(zkx::InverterDocumentCore& document, uint16_t group) : document_(document), group_(group) {}

    // Creates the object from the table, then sets columns 1 to 13 in turn, so limits are in place
    // before the values they bound. A refused column is reported and the next one still set. It
    // needs fourteen fields and an index that std::stoul can read, which throws otherwise;
    // checking indexes is not modelled here beyond what the creation refuses.
    void Row(const std::vector<std::string>& fields, uint32_t row)
    {
        // Position n holds the key of column n + 1, because column 0 is the index. The panel keys
        // differ from these in the last four places.
        static const wchar_t* const kParameterKeys[] = {
            L"group",    L"pwl_rd",   L"pwl_wr", L"ucsel",    L"status",   L"group_index", L"def_name",
            L"usr_name", L"unit",     L"limit_lo", L"limit_hi", L"value_2", L"value"};
        static const wchar_t* const kPanelKeys[] = {
            L"group",    L"pwl_rd", L"pwl_wr",       L"ucsel",        L"status",        L"group_index", L"def_name",
            L"usr_name", L"unit",   L"mmi_limit_lo", L"mmi_limit_hi", L"mmi_value_def", L"mmi_value"};
        const bool panel = group_ == kPanel;
        const std::wstring indexText = Wide(fields[0]);
        const zkx::NativeID id = document_.Editing().CreateParameterFromTable(group_, std::stoul(fields[0]), true);
        // Id 0 means that nothing was created, for example because the index is taken. The row
        // then ends here, so the object that already has the index keeps its properties.
        if (id == 0) {
            Append(L"E602 Invalid index '" + indexText + L"' in row '" + std::to_wstring(row) + L"'");
            return;
        }
        for (uint32_t column = 1; column < 14; ++column) {
            const wchar_t* key = (panel ? kPanelKeys : kParameterKeys)[column - 1];
            // Stays 1 when a panel integer cannot be read: no value is set then, and the column is
            // reported with this error.
            zkx::ParameterError error = 1;
            // Parameters get all their columns as text, and the document converts them. For panel
            // entries this holds for columns 1 to 9 only; 10 to 13 are parsed first and handed
            // over as integers, so "0x10" arrives as 16.
            if (!panel || column < 10) {
                error = document_.Editing().SetParameterValue(id, key, Wide(fields[column]), false, nullptr, -1);
            } else if (const std::optional<int32_t> number = Integer(fields[column])) {
                error = document_.Editing().SetParameterValue(id, key, *number, false, nullptr, -1);
            }
            if (error != 0)
                zkx::AppendImportError(report_, indexText, row, column, error);
        }
    }
    const std::wstring& Report() const { return report_; }

private:
    // Widens byte by byte, which is right for ASCII only. Rows with other characters would differ
    // here from the decoded file.
    static std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
    // Decimal, or hexadecimal with its mark.
    static std::optional<int32_t> Integer(const std::string& text)
    {
        // The parser reports failure through this flag, so a text that reads as 0 is kept apart
        // from one that cannot be read.
        bool error = false;
        const int32_t number = zk::ParseLongAuto(Wide(text), &error);
        return error ? std::nullopt : std::optional<int32_t>(number);
    }
    void Append(const std::wstring& line)
    {
        // The line feed goes before a line, not after it, so the report has none at its end and
        // can be compared with the import's as a whole.
        if (!report_.empty())
            report_ += L'\n';
        report_ += line;
    }

    zkx::InverterDocumentCore& document_;
    uint16_t group_;
    std::wstring report_;
};

TEST_F(ConfigImportTest, ARowSetTogetherEndsAsItsColumnsSetOneByOne)
{
    using Fields = std::vector<std::string>;
    // Rows for one import; dataSetSelection sets the selection parameter in both documents
    // beforehand.
    struct Case {
        const char* name;
        uint16_t group;
        bool dataSetSelection;
        std::vector<Fields> rows;
    };
    // Every case needs a refused column and an index used twice, since both E604 and E602 are
    // demanded below. In the first two cases row "14" offers 300 as value while its own limit_hi
    // is 250, and a later row repeats an index; the panel case has "abc" as a limit and index 3
    // twice.
    const std::vector<Case> cases = {
        {"parameters, one data set", kParameters, false,
         {
             {"0", "1", "2", "2", "0", "0", "7", "Start", "User", "V", "0", "100", "1", "2"},
             // Limits of the same row hold for its values.
             {"14", "1", "2", "2", "0", "0", "8", "Lim", "Lim", "A", "-5", "250", "4", "300"},
             {"15", "1", "2", "2", "0", "0", "9", "Lim", "Lim", "A", "-5", "250", "240", "200"},
             // Refused numbers and texts where numbers belong.
             {"16", "abc", "2", "x", "0", "0", "10", "Bad", "Bad", "Hz", "low", "10", "abc", "5"},
             {"17", "31", "2", "2", "1", "0", "3", "Names", "Names", "", "0", "9", "1", "1"},
             // An index already there.
             {"14", "1", "2", "2", "0", "0", "8", "Again", "Again", "A", "0", "1", "0", "0"},
             {"18", "1", "2", "2", "0", "0", "11", "Ip", "Ip", "ipv4", "0", "10", "20", "3000000000"},
         }},
        {"parameters, the drive chooses the data set", kParameters, true,
         {
             {"0", "1", "2", "2", "0", "0", "7", "Start", "User", "V", "0", "100", "1", "2"},
             {"14", "1", "2", "2", "0", "0", "8", "Lim", "Lim", "A", "-5", "250", "4", "300"},
             {"15", "1", "2", "2", "0", "0", "9", "Sets", "Sets", "A", "0", "50", "40", "20"},
             {"15", "1", "2", "2", "0", "0", "9", "Again", "Again", "A", "0", "1", "0", "0"},
         }},
        {"panel entries", kPanel, false,
         {
             {"0", "1", "2", "2", "0", "0", "7", "Start", "User", "V", "0", "100", "1", "2"},
             {"3", "1", "2", "2", "0", "0", "8", "Hex", "Hex", "%", "0x10", "0X1F", "017", "-4"},
             {"4", "1", "2", "2", "0", "0", "9", "Bad", "Bad", "%", "abc", "", "12abc", "5"},
             {"3", "1", "2", "2", "0", "0", "8", "Again", "Again", "%", "0", "1", "0", "0"},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference is new for each case, whereas the fixture's document is reused and has to
        // be brought back to the same start.
        zkx::DetachedDocumentShell referenceShell;
        dravik::DravikDocumentCore reference(referenceShell);
        document_.Editing().RetainParameters({});
        // Emptying the document may leave its shell marked as modified, which would hide an import
        // that fails to set the mark.
        shell_.SetModified(false);
        // Comes after the document was emptied, as the selection parameter would be removed with
        // the rest, and before the import, whose values are to meet it.
        if (c.dataSetSelection) {
            for (zkx::InverterDocumentCore* doc : {static_cast<zkx::InverterDocumentCore*>(&document_),
                                                   static_cast<zkx::InverterDocumentCore*>(&reference)})
                doc->GetParameters()->CreateAndSet(zkx::kDataSetSelectionId, L"value", 1,
                                                   zk::PropertySetMode::kCreateOrStore, nullptr);
        }
        std::string bytes = kSignatureRow;
        ColumnByColumnImport oneByOne(reference, c.group);
        // Starts at the signature row; the increment before each call gives the first data row the
        // number 2, as the import counts it.
        uint32_t row = 1;
        for (const Fields& fields : c.rows) {
            // Both ways get the same fields. They are joined without quotes, so a field here must
            // hold neither a semicolon nor a quotation mark.
            for (size_t i = 0; i < fields.size(); ++i)
                bytes += (i == 0 ? "" : ";") + fields[i];
            bytes += "\n";
            oneByOne.Row(fields, ++row);
        }
        const zkx::ConfigImportResult result = Import(bytes, c.group);
        EXPECT_EQ(result.status, ConfigImportStatus::kImported);
        EXPECT_EQ(result.report, oneByOne.Report());
        // Guards the comparison above: two empty reports would be equal without showing anything
        // about refusals.
        EXPECT_NE(result.report.find(L"E604"), std::wstring::npos);
        EXPECT_NE(result.report.find(L"E602"), std::wstring::npos);
        EXPECT_EQ(zktest::PropertySnapshot(document_), zktest::PropertySnapshot(reference));
        EXPECT_EQ(shell_.IsModified(), referenceShell.IsModified());
    }
}

// A grid, side bar or value item shows a new object once its row is in:
// it hears each row once, what it would have heard from the row's columns
// set one by one, and reads the same document, derived texts and modified
// marks included.
TEST_F(ConfigImportTest, ListenersHearEachRowOnceWhatTheColumnsOneByOneTellThem)
{
    using Event = zktest::RecordingDocumentShell::Event;
    using Fields = std::vector<std::string>;
    // listened pairs an event number with the id it listens to, so that a recorded event tells
    // which listener heard it.
    struct Case {
        const char* name;
        uint16_t group;
        std::vector<Fields> rows;
        std::vector<std::pair<int32_t, zkx::NativeID>> listened;
        std::wstring deviceName;
    };
    // The row with index 257 is meant to hit the parameter that holds the drive's name; if the id
    // were formed differently, the case would check nothing.
    ASSERT_EQ(ZIV::MakeParameterId(257), zkx::kTextLanguageId);
    // The last parameter listeners include index 15 and the panel ones index 5, which no row
    // creates. A notice sent to them by the import alone would therefore show up as a difference.
    const Case cases[] = {
        {"parameters", kParameters,
         {
             {"0", "1", "2", "2", "0", "0", "7", "Start", "User", "V", "0", "100", "1", "2"},
             // The drive's name: the names are told beside the object.
             {"257", "1", "2", "2", "0", "0", "8", "Fan", "Fan", "", "0", "0", "0", "0"},
             {"14", "abc", "2", "2", "0", "0", "9", "Lim", "Lim", "A", "-5", "250", "4", "300"},
             // A group name: the names are told, its filter group named.
             {"20", "31", "2", "2", "0", "0", "3", "Pumps", "Pumps", "", "0", "9", "5", "5"},
         },
         {{1, ZIV::MakeParameterId(0)},
          {2, zkx::kTextLanguageId},
          {3, ZIV::MakeParameterId(14)},
          {4, zkx::document_notification::kNamesOrParameterSet},
          {5, ZIV::MakeParameterId(15)},
          {6, ZIV::MakeParameterId(20)}},
         L"Fan"},
        {"panel entries", kPanel,
         {
             {"0", "1", "2", "2", "0", "0", "7", "Start", "User", "V", "0", "100", "1", "2"},
             {"3", "31", "2", "2", "1", "0", "8", "Hex", "Hex", "%", "0x10", "0X1F", "017", "-4"},
             {"4", "abc", "2", "2", "0", "0", "9", "Bad", "Bad", "%", "abc", "", "12abc", "5"},
         },
         {{1, ZIV::MakeMmiId(0)},
          {2, ZIV::MakeMmiId(3)},
          {3, ZIV::MakeMmiId(4)},
          {4, zkx::document_notification::kNamesOrParameterSet},
          {5, ZIV::MakeMmiId(5)}},
         L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zktest::RecordingDocumentShell importShell;
        zktest::RecordingDocumentShell referenceShell;
        dravik::DravikDocumentCore imported(importShell);
        dravik::DravikDocumentCore reference(referenceShell);
        // Both documents get the same listeners before any row is filled, so the events of the
        // creations are recorded as well.
        for (zkx::InverterDocumentCore* doc : {static_cast<zkx::InverterDocumentCore*>(&imported),
                                               static_cast<zkx::InverterDocumentCore*>(&reference)}) {
            for (const auto& [eventId, id] : c.listened)
                doc->Listeners().AddValueListener(zktest::kHandler, eventId, id);
        }

        std::string bytes = kSignatureRow;
        ColumnByColumnImport oneByOne(reference, c.group);
        // What the import is expected to send: the reference's events of each row, with repeats
        // within the row removed and the first hearing kept. The same event in two rows stays
        // twice.
        std::vector<Event> oncePerRow;
        uint32_t row = 1;
        for (const Fields& fields : c.rows) {
            for (size_t i = 0; i < fields.size(); ++i)
                bytes += (i == 0 ? "" : ";") + fields[i];
            bytes += "\n";
            // Cleared before each row, so that repeats are dropped within one row and not across
            // rows.
            referenceShell.events.clear();
            oneByOne.Row(fields, ++row);
            std::vector<Event> heard;
            for (const Event& event : referenceShell.events) {
                if (std::find(heard.begin(), heard.end(), event) == heard.end())
                    heard.push_back(event);
            }
            // Column by column, some event must come more than once; otherwise the row would not
            // show that the import tells it once.
            EXPECT_GT(referenceShell.events.size(), heard.size()) << "row " << row;
            oncePerRow.insert(oncePerRow.end(), heard.begin(), heard.end());
        }
        // Written here and not through Import, which would fill the fixture's document instead of
        // the one with the recording shell.
        const fs::path path = folder_.Path() / "listened.csv";
        std::ofstream(path, std::ios::binary) << bytes;
        const zkx::ConfigImportResult result = zkx::ImportConfigFile(imported, c.group, path.wstring());

        EXPECT_EQ(result.created.size(), c.rows.size());
        EXPECT_EQ(result.report, oneByOne.Report());
        // Each listener keeps its own order; between listeners none is promised.
        const auto byListener = [](std::vector<Event> events) {
            // The sort must be stable: it groups the events by listener and leaves the order
            // within one listener as it was heard. A plain sort could swap them and hide a wrong
            // order.
            std::stable_sort(events.begin(), events.end(),
                             [](const Event& a, const Event& b) { return a.eventId < b.eventId; });
            return events;
        };
        EXPECT_EQ(byListener(importShell.events), byListener(oncePerRow));
        EXPECT_EQ(zktest::PropertySnapshot(imported), zktest::PropertySnapshot(reference));
        EXPECT_TRUE(importShell.modified);
        EXPECT_EQ(importShell.modified, referenceShell.modified);
        // The names are told through a notice, but their content is checked here: "Fan" after the
        // row with index 257, empty for panel entries.
        EXPECT_EQ(imported.GetParameters()->Naming().GetDeviceName(), c.deviceName);
    }
}

// A group-name row names the filter group of its finished row only, never
// the one its table values and first columns point to on the way.
TEST_F(ConfigImportTest, AGroupNameRowNamesOnlyItsOwnFilterGroup)
{
    zkx::DriveNaming& naming = document_.GetParameters()->Naming();
    // Groups 0 and 5 have names beforehand, so that both an unwanted overwriting and the wanted
    // one can be seen.
    naming.SetFilterGroupNames({L"Basics", L"", L"", L"", L"", L"Old"});
    const zkx::ConfigImportResult result =
        Import(kSignatureRow + Row("0") + "20;31;2;2;0;0;3;Pumps;Pumps;;0;9;5;5\n", kParameters);
    ASSERT_EQ(result.created.size(), 2u);
    EXPECT_EQ(result.report, L"");
    EXPECT_EQ(naming.GetFilterGroupName(0), L"Basics");
    EXPECT_EQ(naming.GetFilterGroupName(5), L"Pumps");
}

// Two Dravik documents whose listeners hear one object and the names: one
// filled one way, the reference the other.
struct MadeAndReference {
    // The documents are already built when this body runs, as members are initialised first. Event
    // 1 is the object, event 2 the names, and the listeners are in place before the caller creates
    // anything.
    explicit MadeAndReference(zkx::NativeID id)
    {
        for (dravik::DravikDocumentCore* doc : {&made, &reference}) {
            doc->Listeners().AddValueListener(zktest::kHandler, 1, id);
            doc->Listeners().AddValueListener(zktest::kHandler, 2, zkx::document_notification::kNamesOrParameterSet);
        }
    }

    // Both heard the same, hold the same properties and name the same filter groups.
    void ExpectAlike() const
    {
        // Compared in the exact order, across both listeners; this is stricter than the file
        // import's check, which compares the order for each listener by itself.
        EXPECT_EQ(madeShell.events, referenceShell.events);
        EXPECT_EQ(zktest::PropertySnapshot(made), zktest::PropertySnapshot(reference));
        // Names are compared one group at a time, so that an overwritten name of a group the
        // object does not point to is found as well.
        for (int32_t group = 0; group < 64; ++group) {
            EXPECT_EQ(made.GetParameters()->Naming().GetFilterGroupName(group),
                      reference.GetParameters()->Naming().GetFilterGroupName(group))
                << group;
        }
    }

    // The shells come before the documents that refer to them, so that they are built first and
    // destroyed last.
    zktest::RecordingDocumentShell madeShell;
    zktest::RecordingDocumentShell referenceShell;
    dravik::DravikDocumentCore made{madeShell};
    dravik::DravikDocumentCore reference{referenceShell};
};

// An object made with its values, its texts derived once from them, ends as
// one made from the table and then edited, also when no edit runs a rule
// (none given, or all refused) or the last edit is no value.
TEST_F(ConfigImportTest, AnObjectMadeWithItsValuesEndsAsOneMadeAndThenEdited)
{
    struct Edit {
        const wchar_t* key;
        zk::VariantValue value;
    };
    struct Case {
        const char* name;
        uint16_t group;
        std::vector<Edit> edits;
    };
    // The order of the edits matters. In "a group name, its value last" the 5 is the last value
    // but ucsel follows it, so the derivation must also run when the final edit is no value.
    // Without limit_hi 9 the same 5 would meet the table's upper limit of 0.
    const Case cases[] = {
        {"no edit", kParameters, {}},
        {"no edit, a panel entry", kPanel, {}},
        // The table's limits are 0 and 0.
        {"a refused value", kParameters, {{L"value", 5.0}}},
        {"a group name without its value", kParameters, {{L"group", L"31"}, {L"usr_name", L"Pumps"}}},
        {"a group name, its value last", kParameters,
         {{L"group", L"31"}, {L"usr_name", L"Pumps"}, {L"limit_hi", L"9"}, {L"value", L"5"}, {L"ucsel", L"0"}}},
        {"a panel entry", kPanel, {{L"group", L"31"}, {L"usr_name", L"Hex"}, {L"mmi_value", 4}}},
    };
    // Each at an index the description tables describe, and at one they do
    // not, whose label the derivation makes new.
    std::vector<std::pair<const Case*, uint32_t>> runs;
    // The runs hold pointers into the array of cases, which outlives them.
    for (const Case& c : cases) {
        runs.emplace_back(&c, 20);
        runs.emplace_back(&c, 1000);
    }
    for (const auto& [run, index] : runs) {
        const Case& c = *run;
        SCOPED_TRACE(testing::Message() << c.name << ", index " << index);
        const zkx::NativeID id = c.group == kPanel ? ZIV::MakeMmiId(index) : ZIV::MakeParameterId(index);
        MadeAndReference documents(id);
        dravik::DravikDocumentCore& made = documents.made;
        dravik::DravikDocumentCore& reference = documents.reference;
        std::vector<zkx::ParameterEditing::ParameterValueEdit> edits;
        // Builds a new list for each call, so that neither call depends on what an earlier one
        // left in the list it was given.
        const auto editsOf = [&c] {
            std::vector<zkx::ParameterEditing::ParameterValueEdit> list;
            for (const Edit& edit : c.edits)
                list.push_back({zk::PropertyKey(edit.key), edit.value});
            return list;
        };
        // Filled with -1 so that a result that one way writes and the other leaves alone is seen
        // as a difference.
        std::vector<zkx::ParameterError> madeResults(c.edits.size(), -1);
        std::vector<zkx::ParameterError> referenceResults(c.edits.size(), -1);
        edits = editsOf();
        EXPECT_EQ(made.Editing().CreateParameterWithValues(c.group, index, edits, madeResults), id);
        // Stops the test when this fails, since the edits that follow need an object to act on.
        ASSERT_EQ(reference.Editing().CreateParameterFromTable(c.group, index, true), id);
        edits = editsOf();
        reference.Editing().SetParameterValues(id, edits, referenceResults);

        EXPECT_EQ(madeResults, referenceResults);
        documents.ExpectAlike();
        // An index taken already makes nothing and sets nothing.
        edits = editsOf();
        // The index was taken by the first call, so this returns 0. The reference was not touched
        // in between, which makes it the measure for an unchanged document.
        EXPECT_EQ(made.Editing().CreateParameterWithValues(c.group, index, edits, madeResults), 0u);
        EXPECT_EQ(zktest::PropertySnapshot(made), zktest::PropertySnapshot(reference));
    }
}

// A row's fields, each text parsed straight into its property's kind, end as
// the same texts given as text values, at every form a file may hold: the
// plain numbers read in one pass, the forms only the general parse reads,
// refusals, limits and their second data set, and the rows that take the
// single edits' way.
TEST_F(ConfigImportTest, FieldsEndAsTheSameTextsGivenAsValues)
{
    // Either a text or, when text is null, an integer: the panel's limits and default arrive
    // already parsed, as in the import.
    struct Field {
        const wchar_t* key;
        const wchar_t* text;  // null: the number
        int32_t number = 0;
    };
    struct Case {
        const char* name;
        uint16_t group;
        std::vector<Field> fields;
        bool dataSetSelection = false;
    };
    // The texts go straight to the editing calls with no file between them, so "User; 7" may hold
    // the separator. The forms are chosen at the edges: "-1e1" is -10 and "1.5e3" is 1500,
    // "3000000000" is beyond a signed 32-bit integer, and "10.00001" is just above its limit of
    // 10.
    const Case cases[] = {
        {"a row of plain forms", kParameters,
         {{L"group", L"1"}, {L"pwl_rd", L"2"}, {L"pwl_wr", L"3"}, {L"ucsel", L"0"}, {L"status", L"1"},
          {L"group_index", L"7"}, {L"def_name", L"Name"}, {L"usr_name", L"User; 7"}, {L"unit", L"Hz"},
          {L"limit_lo", L"-10"}, {L"limit_hi", L"1000"}, {L"value_2", L"4"}, {L"value", L"12.5"}}},
        {"the same with a second data set to choose", kParameters,
         {{L"limit_lo", L"-10"}, {L"limit_hi", L"1000"}, {L"value_2", L"4"}, {L"value", L"12.5"}}, true},
        {"forms only the general parse reads", kParameters,
         {{L"group", L"+3"}, {L"pwl_rd", L" 2"}, {L"ucsel", L"007"}, {L"limit_lo", L"-1e1"}, {L"limit_hi", L"1.5e3"},
          {L"value_2", L".5"}, {L"value", L"-0"}}},
        {"numbers too long for one pass", kParameters,
         {{L"group_index", L"123456789012345678901"}, {L"limit_lo", L"-12345678901234567"},
          {L"limit_hi", L"1234567890.123456789"}, {L"value", L"12345.6789012345678"}}},
        {"refused texts", kParameters,
         {{L"group", L"abc"}, {L"pwl_rd", L"3000000000"}, {L"status", L""}, {L"unit", L""}, {L"limit_lo", L"0"},
          {L"limit_hi", L"10"}, {L"value_2", L"11"}, {L"value", L"1,5"}}},
        {"a value just outside its limits", kParameters,
         {{L"limit_lo", L"0"}, {L"limit_hi", L"10"}, {L"value_2", L"10"}, {L"value", L"10.00001"}}},
        {"a value that is no number", kParameters, {{L"limit_hi", L"10"}, {L"value", L"nan"}}},
        {"an address unit", kParameters,
         {{L"unit", L"ipv4"}, {L"value_2", L"3000000000"}, {L"value", L"4000000000"}}},
        {"a group name", kParameters,
         {{L"group", L"31"}, {L"usr_name", L"Pumps"}, {L"limit_hi", L"9"}, {L"value", L"5"}}},
        {"a value before the last field", kParameters, {{L"limit_hi", L"9"}, {L"value", L"5"}, {L"unit", L"A"}}},
        {"no field", kParameters, {}},
        {"a panel entry", kPanel,
         {{L"group", L"2"}, {L"unit", L"%"}, {L"mmi_limit_lo", nullptr, 0}, {L"mmi_limit_hi", nullptr, 31},
          {L"mmi_value_def", nullptr, -4}, {L"mmi_value", L"0x1f"}}},
    };
    for (const Case& c : cases) {
        for (const uint32_t index : {20u, 1000u}) {
            SCOPED_TRACE(testing::Message() << c.name << ", index " << index);
            const zkx::NativeID id = c.group == kPanel ? ZIV::MakeMmiId(index) : ZIV::MakeParameterId(index);
            MadeAndReference documents(id);
            dravik::DravikDocumentCore& made = documents.made;
            dravik::DravikDocumentCore& reference = documents.reference;
            // The fields point at these strings, so the vector must be complete before the first
            // address is taken and must stay alive and unchanged through both creation calls.
            // Growing it later would move the strings.
            std::vector<std::wstring> texts;
            for (const Field& field : c.fields)
                texts.emplace_back(field.text != nullptr ? field.text : L"");
            std::vector<zkx::ParameterEditing::ParameterFieldEdit> fields;
            std::vector<zkx::ParameterEditing::ParameterValueEdit> edits;
            for (size_t i = 0; i < c.fields.size(); ++i) {
                const Field& field = c.fields[i];
                // A null text pointer marks the number as the source, which keeps an empty text,
                // itself a case here, apart from no text.
                fields.push_back({zk::PropertyKey(field.key), field.text != nullptr ? &texts[i] : nullptr,
                                  field.number});
                edits.push_back({zk::PropertyKey(field.key), field.text != nullptr ? zk::VariantValue(texts[i])
                                                                                   : zk::VariantValue(field.number)});
            }
            // Set in both documents before the object is made, so that the values of the two ways
            // meet the same data set choice.
            for (dravik::DravikDocumentCore* doc : {&made, &reference}) {
                if (c.dataSetSelection)
                    doc->GetParameters()->CreateAndSet(zkx::kDataSetSelectionId, L"value", 1,
                                                       zk::PropertySetMode::kCreateOrStore, nullptr);
            }
            std::vector<zkx::ParameterError> madeResults(c.fields.size(), -1);
            std::vector<zkx::ParameterError> referenceResults(c.fields.size(), -1);
            EXPECT_EQ(made.Editing().CreateParameterFromFields(c.group, index, fields, madeResults), id);
            // The reference is the creation with values, which the test before this one compares
            // with creating and then editing. The field way is thus tied to the single edits
            // through two steps.
            EXPECT_EQ(reference.Editing().CreateParameterWithValues(c.group, index, edits, referenceResults), id);

            // The test demands the same result for each field from both ways, not a particular
            // error; a rule that changes on both sides passes here.
            EXPECT_EQ(madeResults, referenceResults);
            EXPECT_EQ(documents.madeShell.modified, documents.referenceShell.modified);
            documents.ExpectAlike();
            // An index taken already makes nothing and sets nothing.
            EXPECT_EQ(made.Editing().CreateParameterFromFields(c.group, index, fields, madeResults), 0u);
            EXPECT_EQ(zktest::PropertySnapshot(made), zktest::PropertySnapshot(reference));
        }
    }
}

TEST_F(ConfigImportTest, TextsAreDecodedAsUtf8OrWindows1252)
{
    // The first two files spell the same name in two encodings. C3 A4 and E2 82 AC are valid UTF-8
    // for U+00E4 and U+20AC. In the second, E4 would have to open a three-byte sequence but is
    // followed by "x", so the file is not valid UTF-8 and its bytes E4 and 80 are read as
    // Windows-1252. The third adds quotes, which must not end up in the name.
    const std::pair<std::string, const char*> files[] = {
        {kSignatureRow + Row("0") + Row("15", "0;1;1;1", "M\xC3\xA4x \xE2\x82\xAC"), "utf-8"},
        {kSignatureRow + Row("0") + Row("15", "0;1;1;1", "M\xE4x \x80"), "windows-1252"},
        {kSignatureRow + Row("0") + Row("15", "0;1;1;1", "\"M\xC3\xA4x \xE2\x82\xAC\""), "quoted"},
    };
    for (const auto& [bytes, name] : files) {
        SCOPED_TRACE(name);
        // The three files use the same indexes, so the objects of the former one have to go first.
        document_.Editing().RetainParameters({});
        const zkx::ConfigImportResult result = Import(bytes, kParameters);
        ASSERT_EQ(result.created.size(), 2u);
        EXPECT_EQ(document_.Values().GetString(result.created[1].id, L"def_name", L""), L"M\u00E4x \u20AC");
    }
}

TEST_F(ConfigImportTest, FailuresAndFrameTypes)
{
    // Nothing writes "none.csv", and the folder is the test's own, so the open must fail.
    const zkx::ConfigImportResult missing =
        zkx::ImportConfigFile(document_, kParameters, (folder_.Path() / "none.csv").wstring());
    EXPECT_EQ(missing.status, ConfigImportStatus::kCannotOpen);
    // The failure text only quotes the path, so it needs no file there. E1003 has the path within
    // its one line, while E601 and E603 name it on a second line.
    EXPECT_EQ(zkx::ConfigImportFailureText(missing.status, L"/x/a.csv"), L"E1003 Can not open '/x/a.csv'!");
    EXPECT_EQ(zkx::ConfigImportFailureText(ConfigImportStatus::kNoSignature, L"a.csv"),
              L"E601 Invalid file format.\nFile 'a.csv'!");
    EXPECT_EQ(zkx::ConfigImportFailureText(ConfigImportStatus::kNoDataStart, L"a.csv"),
              L"E603 Unable to detect start of data.\nFile 'a.csv'!");
    EXPECT_EQ(zkx::ConfigImportFailureText(ConfigImportStatus::kImported, L"a.csv"), L"");

    using parameter_frame::FrameType;
    EXPECT_EQ(zkx::ImportObjectGroupOf(static_cast<int32_t>(FrameType::kAdministration)), 2);
    EXPECT_EQ(zkx::ImportObjectGroupOf(static_cast<int32_t>(FrameType::kMmiAdministration)), 14);
    // Group 0 stands for a frame type that imports nothing; it must not be passed on to the import
    // functions as a group.
    EXPECT_EQ(zkx::ImportObjectGroupOf(static_cast<int32_t>(FrameType::kValues)), 0);
    EXPECT_EQ(zkx::ImportObjectGroupOf(static_cast<int32_t>(FrameType::kSelection)), 0);
    // An unknown type is reported and imports nothing.
    EXPECT_EQ(zkx::ImportObjectGroupOf(9), 0);
}

} // namespace
