/*
 * Runs the grid's copy, menu, drag and export functions against a small test document and checks
 * their answers. A fixture fills the document with four parameters. A typical test then changes
 * properties, calls Show on the model, and only then looks up rows and columns and calls the
 * function, because the model answers for what it last showed. Results are compared with error
 * texts the document itself formats, with values read back from it, with the writes it recorded,
 * or with the bytes of an exported file. The export tests add a temporary folder to the same
 * fixture, and the last test builds its own document because it needs no grid.
 */
#include "drives/dravik/document/dravik_file_kinds.h"
#include "model/document_notification_ids.h"
#include "parameters/model/parameter_compare_file.h"
#include "parameters/model/parameter_grid_export.h"
#include "parameters/model/parameter_grid_test_support.h"
#include "parameters/model/parameter_grid_transfers.h"
#include "support/file_bytes.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/csv/csv_file_sequential.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using zkx::NativeID;
using zkx::ParameterGridModel;
using zkx::ParameterGridRequest;
using zktest::GridTestDocument;
using zktest::RecordingDocumentShell;
namespace cmd = zkx::parameter_grid_commands;

// Only the address of this variable is used. It gives the model a handle that no other object
// shares, so a recorded write can be traced back to this grid by comparing pointers.
int transferGridTarget;
zkx::ListenerHandle const kTransferGrid = &transferGridTarget;

// The upper half of an id holds the group and the lower half the number within it: 0x20001 is
// number 1 of group 2. The number is what the grid shows in its first column.
constexpr NativeID kCopySpeed = 0x20001;
constexpr NativeID kCopyMode = 0x20002;
constexpr NativeID kCopySingle = 0x20003;
constexpr NativeID kCopyLocked = 0x20004;

// The order of the members matters, as they are built from top to bottom and destroyed in reverse.
// The services must exist before they are installed and the shell before the document that takes
// it. The model, which is handed the document's address in Show, goes first at the end.
struct TransferFixture : ::testing::Test {
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    RecordingDocumentShell shell;
    GridTestDocument document{shell};
    ParameterGridModel model{kTransferGrid};

    // The values are chosen so that each parameter meets a different check. Speed takes 10 to 100
    // and shows one decimal, Mode takes only the numbers 1 and 2 of its table, Single has a
    // "no_data_set" property, and Locked has a write level that makes the grid refuse it. Tests
    // rely on these numbers, so a change here moves many expected results.
    TransferFixture()
    {
        document.PutParameter(kCopySpeed, L"Speed", 50.0, 1);
        document.Put(kCopySpeed, L"value_2", 40.0);
        document.Put(kCopySpeed, L"unit", L"Hz");
        document.Put(kCopySpeed, L"prec", 1);
        document.Put(kCopySpeed, L"limit_lo", 10.0);
        document.Put(kCopySpeed, L"limit_hi", 100.0);
        document.PutParameter(kCopyMode, L"Mode", 2, 2);
        document.Put(kCopyMode, L"value_2", 1);
        // The literal is split in two because a hex escape takes every hex digit that follows:
        // written in one piece, "\x1F2" would be read as a single character and the separator
        // would be lost.
        document.Put(kCopyMode, L"value_table", L"1:One\x1F" L"2:Two");
        document.PutParameter(kCopySingle, L"Single", 5.0, 3);
        document.Put(kCopySingle, L"value_2", 9.0);
        document.Put(kCopySingle, L"no_data_set", false);
        document.PutParameter(kCopyLocked, L"Locked", 7.0, 4);
        document.Put(kCopyLocked, L"value_2", 8.0);
        document.Put(kCopyLocked, L"pwl_wr", 5);
    }

    // Makes the grid show the columns of the second data set. Every caller runs Show afterwards,
    // since the columns are looked up in what the model showed last.
    void SelectSecondDataSet()
    {
        document.Put(0x2008A, L"value", 1);
        document.Put(0x2008A, L"group", 31);
    }
    // Copies the present values of the four fixture parameters, so the compare values equal the
    // values at the time of the call. A value put later makes the two differ. Parameters that a
    // test adds itself are not touched.
    void AddCompareValues()
    {
        for (const NativeID id : {kCopySpeed, kCopyMode, kCopySingle, kCopyLocked}) {
            document.Put(id, L"compare_value", document.Values().GetValue(id, L"value", {}));
            document.Put(id, L"compare_value_2", document.Values().GetValue(id, L"value_2", {}));
        }
    }
    int Row(NativeID id) const { return model.FindRow(id); }
    int Column(std::wstring_view key) const { return model.FindColumn(key); }
    // Lets the document format the expected text from an error number and an id, so the tests pin
    // which error is given and for which parameter, not its wording.
    std::wstring Error(int error, NativeID id) const { return document.Values().FormatParameterError(error, id); }
};

// Works on its own copy and keeps the order of the commands: {6003, 0, 6026, 0, 6028} becomes
// {6003, 6026, 6028}. No command is lost, because a separator is 0 and no command id is.
std::vector<int> WithoutSeparators(std::vector<int> items)
{
    std::erase(items, zkx::kMenuSeparator);
    return items;
}

using ParameterGridTransfers = TransferFixture;

TEST_F(ParameterGridTransfers, TheContextMenuFollowsColumnModeDataSetsAndWritability)
{
    struct Case {
        const char* what;
        bool device;
        bool dataSets;
        NativeID id;
        const wchar_t* column;
        bool open;
        std::vector<int> items;
    };
    // The locked parameter shows that the two copy commands are judged apart: the copy of its own
    // cell is gone, while the copy for the whole column stays. The compare cells offer no side bar
    // command even on a device, and the name cell offers both side bar commands but no copy.
    const Case cases[] = {
        {"value of a device", true, false, kCopySpeed, L"value", true, {cmd::kAddValueToSideBar}},
        {"value of a device with data sets", true, true, kCopySpeed, L"value", true,
         {cmd::kAddValueToSideBar, cmd::kCopyValueTo2, cmd::kCopyAllValueTo2}},
        {"value of a file", false, true, kCopySpeed, L"value", true, {cmd::kCopyValueTo2, cmd::kCopyAllValueTo2}},
        {"value 2 of a device", true, true, kCopySpeed, L"value_2", true,
         {cmd::kAddValue2ToSideBar, cmd::kCopyValue2To1, cmd::kCopyAllValue2To1}},
        {"name of a device", true, true, kCopySpeed, L"label", true,
         {cmd::kAddValueToSideBar, cmd::kAddValue2ToSideBar}},
        {"not writable", true, true, kCopyLocked, L"value", true, {cmd::kAddValueToSideBar, cmd::kCopyAllValueTo2}},
        {"compare 1", true, true, kCopySpeed, L"compare_value", true, {cmd::kCopyCompareTo1, cmd::kCopyAllCompareTo1}},
        {"compare 2", true, true, kCopySpeed, L"compare_value_2", true,
         {cmd::kCopyCompare2To2, cmd::kCopyAllCompare2To2}},
        {"compare 1 without data sets", true, false, kCopySpeed, L"compare_value", true,
         {cmd::kCopyCompareTo1, cmd::kCopyAllCompareTo1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document.device = c.device;
        // Written as 0 as well as 1, because all cases share one document. The last case runs
        // after several with data sets and would otherwise inherit their setting.
        document.Put(0x2008A, L"value", c.dataSets ? 1 : 0);
        AddCompareValues();
        ASSERT_TRUE(model.Show(&document, ParameterGridRequest::Values(-1)));
        const int column = Column(c.column);
        // A missing column must not reach PlanCellMenu as an index. A failure here leaves the
        // whole test, so the cases after it do not run.
        ASSERT_GE(column, 0);
        const zkx::ParameterGridMenuPlan plan = zkx::PlanCellMenu(model, Row(c.id), column);
        EXPECT_EQ(plan.open, c.open);
        // Separators are left out of the table so that it only pins the commands and their order.
        // Where the separators stand is checked once, after the loop.
        EXPECT_EQ(WithoutSeparators(plan.items), c.items);
        EXPECT_EQ(plan.frameRow, std::wstring_view(c.column) == L"label");
    }
    // The parts stay apart; surplus separators are the window's to drop.
    document.device = true;
    SelectSecondDataSet();
    model.Show(&document, ParameterGridRequest::Values(-1));
    EXPECT_EQ(zkx::PlanCellMenu(model, Row(kCopySpeed), Column(L"value")).items,
              (std::vector<int>{cmd::kAddValueToSideBar, 0, cmd::kCopyValueTo2, 0, cmd::kCopyAllValueTo2}));
    // No menu off the name and value columns, nor in MMI administration.
    model.Show(&document, ParameterGridRequest::Administration(-1));
    EXPECT_FALSE(zkx::PlanCellMenu(model, Row(kCopySpeed), Column(L"pwl_rd")).open);
    model.Show(&document, ParameterGridRequest::MmiAdministration(0));
    EXPECT_FALSE(zkx::PlanCellMenu(model, 0, 0).open);
}

TEST_F(ParameterGridTransfers, ANumberPassesTheChecksOfATypedValue)
{
    document.Put(0x60001, L"value", 3.0);
    document.Put(0x60001, L"pwl_wr", 1);
    // Changes the property from false to true. Either way it stands for a parameter with a single
    // set, so a write to "value_2" is answered with error 2 although the value itself would be
    // fine.
    document.Put(kCopySingle, L"no_data_set", true);
    model.Show(&document, ParameterGridRequest::Values(-1));
    struct Case {
        const char* what;
        NativeID id;
        const wchar_t* target;
        double value;
        int error;
    };
    // Error 2 means the target may not be written, error 1 that the value does not fit. Speed
    // takes 10 to 100, so 100.5 is refused, and 9 is refused in the second set too, which shares
    // the limits. The order of the cases counts: the last one raises "limit_hi" to 1000, after
    // which 100.5 would pass.
    const Case cases[] = {
        {"no parameter", 0x60001, L"value", 4.0, 2},
        {"not writable", kCopyLocked, L"value", 4.0, 2},
        {"second data set of a single set", kCopySingle, L"value_2", 4.0, 2},
        {"above the limit", kCopySpeed, L"value", 100.5, 1},
        {"below the limit, second set", kCopySpeed, L"value_2", 9.0, 1},
        {"not in the table", kCopyMode, L"value", 3.0, 1},
        {"not a number", kCopySpeed, L"value", std::numeric_limits<double>::quiet_NaN(), 1},
        {"within", kCopySpeed, L"value_2", 60.0, 0},
        {"limits are not checked against themselves", kCopySpeed, L"limit_hi", 1000.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring text = zkx::SetValueFromNumber(model, c.id, c.target, c.value);
        EXPECT_EQ(text, c.error == 0 ? std::wstring() : Error(c.error, c.id));
    }
    // An empty text alone would not prove a write, so the accepted values are read back. The 9
    // refused for "value_2" has left no trace, as the 60 that came after it is what remains.
    EXPECT_EQ(document.Values().GetDouble(kCopySpeed, L"value_2", 0), 60.0);
    EXPECT_EQ(document.Values().GetDouble(kCopySpeed, L"limit_hi", 0), 1000.0);
}

TEST_F(ParameterGridTransfers, ACopyIsSentWithTheGridAsTheWaiterForTheDrivesAnswer)
{
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM1"));
    struct Case {
        ParameterGridRequest request;
        size_t sent;
    };
    // The mode of the grid decides whether the write goes out: the values view sends one, the
    // administration view none. The document's own value changes to 40 in both.
    const Case cases[] = {{ParameterGridRequest::Values(-1), 1}, {ParameterGridRequest::Administration(-1), 0}};
    for (const Case& c : cases) {
        document.writes.clear();
        model.Show(&document, c.request);
        EXPECT_EQ(zkx::CopyCellValue(model, Row(kCopySpeed), L"value_2", L"value"), L"");
        // Stops the test on a wrong count, so the access to the first write below cannot run past
        // the end of the list.
        ASSERT_EQ(document.writes.size(), c.sent);
        if (c.sent) {
            EXPECT_EQ(document.writes[0].handler, kTransferGrid);
            EXPECT_EQ(document.writes[0].eventId, ParameterGridModel::kWriteResultEventId);
        }
        EXPECT_EQ(document.Values().GetDouble(kCopySpeed, L"value", 0), 40.0);
        // Puts the starting value back. Without it the second round would find 40 already there,
        // and the check above would pass even if nothing was copied.
        document.Put(kCopySpeed, L"value", 50.0);
    }
    // The drive's refusal comes back as its text.
    model.Show(&document, ParameterGridRequest::Values(-1));
    // From here the document answers a write with error 3, and CopyCellValue must hand that error
    // on as text instead of reporting success.
    document.writeAnswer = 3;
    EXPECT_EQ(zkx::CopyCellValue(model, Row(kCopySpeed), L"value_2", L"value"), Error(3, kCopySpeed));
}

TEST_F(ParameterGridTransfers, ACellCopyRefusesWhatTheRowCannotTake)
{
    SelectSecondDataSet();
    document.Put(kCopySingle, L"no_data_set", false);
    model.Show(&document, ParameterGridRequest::Values(-1));
    struct Case {
        const char* what;
        NativeID id;
        const wchar_t* source;
        const wchar_t* target;
        int error;
    };
    // A target that cannot be written gives error 2, a source that offers no usable value gives
    // error 1. Locked has a good value 8 in its second set and still fails, because of its target.
    // Speed has no compare value, as this test never adds any.
    const Case cases[] = {
        {"read-only target", kCopyLocked, L"value_2", L"value", 2},
        {"no compare value", kCopySpeed, L"compare_value", L"value", 1},
        {"second set of a single-set parameter", kCopySingle, L"value_2", L"value", 1},
        {"second set out of the limits", kCopySpeed, L"value", L"value_2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(zkx::CopyCellValue(model, Row(c.id), c.source, c.target),
                  c.error == 0 ? std::wstring() : Error(c.error, c.id));
    }
    // The row count is the first index past the last row. Searching backwards from position 0 can
    // only match at the very start, so this asks whether the text begins with the error number.
    EXPECT_EQ(zkx::CopyCellValue(model, model.GetRowCount(), L"value", L"value_2").rfind(L"E99999", 0), 0u);
    // A model that was never shown has no document. It must answer with the same error as a bad
    // row, even for row 0.
    ParameterGridModel empty(kTransferGrid);
    EXPECT_EQ(zkx::CopyCellValue(empty, 0, L"value", L"value_2").rfind(L"E99999", 0), 0u);
}

TEST_F(ParameterGridTransfers, AColumnCopyTakesTheWritableRowsAndNamesEachFailure)
{
    SelectSecondDataSet();
    // Below Speed's lower limit of 10, so copying it to "value" must fail. Torque gets 200 against
    // an upper limit of 100 and fails at the other end.
    document.Put(kCopySpeed, L"value_2", 5.0);
    document.PutParameter(0x20005, L"Torque", 1.0, 5);
    document.Put(0x20005, L"value_2", 200.0);
    document.Put(0x20005, L"limit_hi", 100.0);
    model.Show(&document, ParameterGridRequest::Values(-1));
    const std::vector<std::wstring> errors = zkx::CopyColumnValues(model, L"value_2", L"value");
    // A "no_data_set" property refuses the second set whatever its value.
    EXPECT_EQ(errors, (std::vector<std::wstring>{Error(1, kCopySpeed), Error(1, kCopySingle), Error(1, 0x20005)}));
    // Speed fails first and Mode is copied all the same, going from 2 to 1, so one refused row
    // does not end the run. The other checks show that refused rows keep their old value: Single
    // stays at 5, not 9.
    EXPECT_EQ(document.Values().GetLong(kCopyMode, L"value", 0), 1);
    EXPECT_EQ(document.Values().GetDouble(kCopySingle, L"value", 0), 5.0);
    EXPECT_EQ(document.Values().GetDouble(kCopyLocked, L"value", 0), 7.0) << "a read-only row is left out";
    EXPECT_EQ(document.Values().GetDouble(kCopySpeed, L"value", 0), 50.0);
}

TEST_F(ParameterGridTransfers, TheDragTextReadsNumberNameValuesAndCompareValues)
{
    document.device = true;
    SelectSecondDataSet();
    model.Show(&document, ParameterGridRequest::Values(-1));
    EXPECT_EQ(zkx::BuildDragText(model, Row(kCopySpeed)), L"1 Speed = 50.0 Hz | 40.0 Hz \n");
    AddCompareValues();
    // AddCompareValues has just made both compare values equal to the values. A different number
    // shows that the part in brackets is read from the compare value and not from "value", which
    // is 50.
    document.Put(kCopySpeed, L"compare_value", 45.0);
    model.Show(&document, ParameterGridRequest::Values(-1));
    EXPECT_EQ(zkx::BuildDragText(model, Row(kCopySpeed)),
              L"1 Speed = 50.0 Hz | 40.0 Hz ( Compare = 45.0 Hz | 40.0 Hz ) \n");

    const zkx::ParameterGridCellDrag value2 = zkx::PlanCellDrag(model, Row(kCopySpeed), Column(L"value_2"));
    EXPECT_TRUE(value2.carriesId);
    EXPECT_TRUE(value2.carriesValue);
    // The group is replaced and the number kept: 0x20001 of group 2 turns into 0x100001 of group
    // 16.
    EXPECT_EQ(value2.id, 0x100001u) << "the second data set's id";
    EXPECT_EQ(value2.value, 40.0);
    EXPECT_EQ(value2.unit, L"Hz");
    const zkx::ParameterGridCellDrag table = zkx::PlanCellDrag(model, Row(kCopyMode), Column(L"value"));
    EXPECT_EQ(table.unit, L"1:One\x1F" L"2:Two");
    EXPECT_EQ(table.id, kCopyMode);
    // No Show follows this change, so the drag plan has to go by the document as it is at the time
    // of the call.
    document.device = false;
    const zkx::ParameterGridCellDrag file = zkx::PlanCellDrag(model, Row(kCopySpeed), Column(L"label"));
    EXPECT_FALSE(file.carriesId || file.carriesValue) << "a name of a file document goes nowhere";
}

TEST_F(ParameterGridTransfers, ColumnDropsCopyWithinTheTableOfPairs)
{
    SelectSecondDataSet();
    AddCompareValues();
    model.Show(&document, ParameterGridRequest::Values(-1));
    struct Case {
        const wchar_t* source;
        const wchar_t* target;
        int command;
    };
    // The six pairs that have a command come first. The rest must give 0: a column dropped on
    // itself, a compare column as the target, and the name column on either side.
    const Case cases[] = {
        {L"value", L"value_2", cmd::kCopyAllValueTo2},
        {L"value_2", L"value", cmd::kCopyAllValue2To1},
        {L"compare_value", L"value", cmd::kCopyAllCompareTo1},
        {L"compare_value", L"value_2", cmd::kCopyAllCompareTo2},
        {L"compare_value_2", L"value", cmd::kCopyAllCompare2To1},
        {L"compare_value_2", L"value_2", cmd::kCopyAllCompare2To2},
        {L"value", L"value", 0},
        {L"value", L"compare_value", 0},
        {L"value", L"label", 0},
        {L"label", L"value", 0},
    };
    for (const Case& c : cases) {
        const int source = Column(c.source);
        EXPECT_EQ(zkx::ColumnDropCommand(model, source, Column(c.target), source), c.command)
            << std::wstring(c.source) << " on " << c.target;
    }
    // Indexes outside the grid must be refused and not looked up. The column count is the first
    // index past the end, and -1 stands for no column.
    EXPECT_EQ(zkx::ColumnDropCommand(model, Column(L"value"), model.GetColumnCount(), -1), 0);
    EXPECT_EQ(zkx::ColumnDropCommand(model, -1, Column(L"value"), -1), 0);
    // Counts through the six commands from 6028 to 6033 and turns each into its pair and back.
    // This works only while their numbers stay next to each other and each pair belongs to one
    // copy-for-all command.
    for (int command = cmd::kCopyAllValueTo2; command <= cmd::kCopyAllCompare2To1; ++command) {
        const auto pair = zkx::CopyPairOfCommand(command);
        ASSERT_TRUE(pair);
        EXPECT_EQ(zkx::CopyAllCommandOf(pair->source, pair->target), command);
    }
}

TEST_F(ParameterGridTransfers, ADroppedUnitMatchesTheUnitOrTheValueTableText)
{
    // Ten entries of 9 characters and ten of 11, each with its separator, make 200 characters,
    // about twice what a payload holds. The cut at 99 falls inside the eleventh entry, which then
    // reads "10:Entry1".
    const std::wstring longTable = [] {
        std::wstring table;
        for (int i = 0; i < 20; ++i)
            table += std::to_wstring(i) + L":Entry" + std::to_wstring(i) + L"\x1F";
        return table;
    }();
    document.Put(kCopyMode, L"value_table", longTable);
    model.Show(&document, ParameterGridRequest::Values(-1));
    EXPECT_TRUE(zkx::DroppedUnitFits(model, kCopySpeed, L"Hz", false));
    EXPECT_FALSE(zkx::DroppedUnitFits(model, kCopySpeed, L"kHz", false));
    EXPECT_TRUE(zkx::DroppedUnitFits(model, kCopyMode, longTable, false));
    EXPECT_FALSE(zkx::DroppedUnitFits(model, kCopyMode, longTable.substr(0, 99), false));
    EXPECT_TRUE(zkx::DroppedUnitFits(model, kCopyMode, longTable.substr(0, 99), true)) << "a payload holds 99";
}

struct ExportFixture : TransferFixture {
    zktest::TempFolder folder{"grid-export"};
    std::wstring PathOf(const char* name) const { return (folder.Path() / name).wstring(); }
};

using ParameterGridExport = ExportFixture;

std::string Utf16(const std::wstring& text)
{
    std::string bytes("\xFF\xFE", 2);
    for (const wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

TEST_F(ParameterGridExport, TheTableIsWrittenWithUnitsBesideTheNumbers)
{
    document.Put(kCopySpeed, L"value", 62.5);
    SelectSecondDataSet();
    // Only the two listed parameters become rows, which keeps the expected table short.
    model.Show(&document, ParameterGridRequest::DifferentValues({kCopySpeed, kCopyMode}));
    const std::wstring path = PathOf("table.csv");
    EXPECT_TRUE(zkx::ExportParameterGrid(model, path, L"\t").written);
    std::wstring expected;
    // Each numeric column is followed by a column for its unit, so the header has more fields than
    // the grid has columns. The literal below pins the result, in case the loop and the export
    // should go wrong in the same way.
    for (int c = 0; c < model.GetColumnCount(); ++c) {
        expected += (c ? L"\t" : L"") + model.GetColumn(c).label;
        if (model.GetColumn(c).kind.numeric)
            expected += L"\tUnit";
    }
    EXPECT_EQ(expected, L"Number\tName\tValue 1\tUnit\tValue 2\tUnit");
    // Mode has no unit, but its unit fields are still written as empty ones. Its row therefore
    // ends with a separator, and all rows have the same number of fields.
    expected += L"\r\n1\tSpeed\t62.5\tHz\t40.0\tHz\r\n2\tMode\t2: Two\t\t1: One\t\r\n";
    EXPECT_EQ(zktest::ReadBytes(folder.Path() / "table.csv"), Utf16(expected));

    EXPECT_TRUE(zkx::ExportParameterGrid(model, path, L",").written);
    // The first two bytes are cut off, because the mark stands only at the start of the file and
    // this text is looked for further in.
    EXPECT_NE(zktest::ReadBytes(folder.Path() / "table.csv").find(Utf16(L"Speed,62.5,Hz").substr(2)),
              std::string::npos);
}

// What the grid shows for every cell, written by the CSV writer alone.
bool WriteGridCellsAsShown(const ParameterGridModel& model, const std::wstring& path)
{
    zkx::CsvFileSequential file;
    file.SetSeparator(L"\t");
    bool ok = file.Create(path);
    for (int c = 0; c < model.GetColumnCount(); ++c) {
        // The write stands before "&& ok" so that it runs even after an earlier failure, while a
        // failure once seen is kept to the end.
        ok = file.WriteField(model.GetColumn(c).label) && ok;
        if (model.GetColumn(c).kind.numeric)
            ok = file.WriteField(L"Unit") && ok;
    }
    ok = file.EndLine() && ok;
    for (int r = 0; r < model.GetRowCount(); ++r) {
        for (int c = 0; c < model.GetColumnCount(); ++c) {
            // A new map for each cell, so no unit or precision of the cell before can show up in
            // this one.
            zk::PropertyMap properties;
            model.GetCellTextProperties(r, c, properties);
            ok = file.WriteField(ParameterGridModel::FormatCellText(properties, true)) && ok;
            if (model.GetColumn(c).kind.numeric)
                ok = file.WriteField(properties.GetString(L"unit", L"")) && ok;
        }
        ok = file.EndLine() && ok;
    }
    // Close comes first in the expression, so the file is closed even when a field could not be
    // written, and a failing close counts as a failure too.
    return file.Close() && ok;
}

// The export formats most cells from the parameter's own properties; every
// cell must still read as the grid shows it, the reworked ones included.
TEST_F(ParameterGridExport, EveryCellIsWrittenAsTheGridShowsIt)
{
    zktest::PutAwkwardParameters(document, 0x20100);
    SelectSecondDataSet();
    AddCompareValues();
    for (const ParameterGridRequest& request :
         {ParameterGridRequest::Values(-1), ParameterGridRequest::Administration(-1)}) {
        SCOPED_TRACE(static_cast<int>(request.mode));
        ASSERT_TRUE(model.Show(&document, request));
        ASSERT_TRUE(WriteGridCellsAsShown(model, PathOf("shown.csv")));
        ASSERT_TRUE(zkx::ExportParameterGrid(model, PathOf("exported.csv"), L"\t").written);
        EXPECT_EQ(zktest::ReadBytes(folder.Path() / "exported.csv"), zktest::ReadBytes(folder.Path() / "shown.csv"));
    }
}

// An export over every kind of row, byte for byte: numbers of each
// precision and their ties, choices, texts, units, quotes and umlauts. Any
// change in how a cell is made or written shows here.
TEST_F(ParameterGridExport, AnExportOfEveryKindOfRowKeepsItsBytes)
{
    zktest::PutAwkwardParameters(document, 0x20100);
    // The numbers sit on or near the middle between two results. A tie that a double holds exactly
    // goes to the even digit: 0.5 gives 0, while 1.5 and 2.5 both give 2. Others are not true
    // ties: 2.675 is stored slightly too low and gives 2.67, and 0.05 is stored slightly too high
    // and gives 0.1. Another way of rounding would change these bytes.
    const struct {
        const wchar_t* label;
        int32_t precision;
        double values[4];  // value, value_2, compare_value, compare_value_2
        const wchar_t* unit;
    } numbers[] = {
        {L"Drehzahl \u00DCberwachung", 0, {0.5, 1.5, 2.5, -1234567.5}, L"1/min"},
        {L"Temperatur \"K\u00FChlk\u00F6rper\"", 1, {0.05, 0.25, -0.15, 99999.95}, L"\u00B0C"},
        {L"Stromgrenze", 2, {0.125, 0.375, 2.675, 123456789.125}, L"A"},
        {L"Zeit", 3, {0.0625, 1.0005, -0.0005, 1e-3}, L"\u00B5s"},
        {L"Spannung", 5, {1.0 / 7.0, -2.000005, 1e6, 0.0}, L"V"},
    };
    // Starts well above the ids put from 0x20100 on, which reach number 280 in the expected table,
    // so neither group overwrites the other.
    NativeID id = 0x20200;
    for (const auto& number : numbers) {
        // The last argument sets the place in the list, while the number shown comes from the id.
        // 0x20200 gets place 0 and is listed before Speed, yet reads 512; the next one gets place
        // 1 and reads 513, after Speed and before Mode.
        document.PutParameter(id, number.label, number.values[0], static_cast<int>(id & 0xFF));
        document.Put(id, L"prec", number.precision);
        document.Put(id, L"unit", number.unit);
        document.Put(id, L"value_2", number.values[1]);
        document.Put(id, L"compare_value", number.values[2]);
        document.Put(id, L"compare_value_2", number.values[3]);
        ++id;
    }
    // The text holds a tab, which is also the separator. The export writes it as a backslash and a
    // "t", so the row keeps its fields. The quotes in the compare value are doubled and the whole
    // field is quoted again.
    document.PutParameter(id, L"Gr\u00FC\u00DFe", L"gr\u00FCn\tblau", static_cast<int>(id & 0xFF));
    document.Put(id, L"compare_value", L"\"rot\"");
    SelectSecondDataSet();
    // Fills in only the four fixture parameters, so the compare values put above stay as they are.
    AddCompareValues();
    ASSERT_TRUE(model.Show(&document, ParameterGridRequest::Values(-1)));
    ASSERT_TRUE(zkx::ExportParameterGrid(model, PathOf("every kind.csv"), L"\t").written);
    // Each row has ten fields: number, name, and four pairs of value and unit. A missing value or
    // unit leaves an empty field, so every row has nine tabs outside its texts.
    const std::wstring expected =
        L"Number\tName\tValue 1\tUnit\tValue 2\tUnit\tCompare 1\tUnit\tCompare 2\tUnit\r\n"
        L"256\tsecond unit\t1.25\tHz\t\tkHz\t\tHz\t\tHz\r\n"
        L"512\tDrehzahl \u00DCberwachung\t0\t1/min\t2\t1/min\t2\t1/min\t-1234568\t1/min\r\n"
        L"1\tSpeed\t50.0\tHz\t40.0\tHz\t50.0\tHz\t40.0\tHz\r\n"
        L"257\tsecond unit of another kind\t3\tV\t\tV\t\tV\t\tV\r\n"
        L"513\t\"Temperatur \"\"K\u00FChlk\u00F6rper\"\"\"\t0.1\t\u00B0C\t0.2\t\u00B0C\t-0.1\t\u00B0C"
        L"\t99999.9\t\u00B0C\r\n"
        L"2\tMode\t2: Two\t\t1: One\t\t2: Two\t\t1: One\t\r\n"
        L"258\tonly a second unit\t3\t\t\tA\t\t\t\t\r\n"
        L"514\tStromgrenze\t0.12\tA\t0.38\tA\t2.67\tA\t123456789.12\tA\r\n"
        L"3\tSingle\t5\t\t9\t\t5\t\t9\t\r\n"
        L"259\tsecond unit equal to the first\t\t0\t1.5\t0\t\t0\t\t0\r\n"
        L"515\tZeit\t0.062\t\u00B5s\t1.000\t\u00B5s\t-0.001\t\u00B5s\t0.001\t\u00B5s\r\n"
        L"4\tLocked\t7\t\t8\t\t7\t\t8\t\r\n"
        L"260\twhole number\t4\t\t2\t\t\t\t\t\r\n"
        L"516\tSpannung\t0.14286\tV\t-2.00000\tV\t1000000.00000\tV\t0.00000\tV\r\n"
        L"261\taddress\t192.168.1.1\t\t\t\t\t\t\t\r\n"
        L"517\tGr\u00FC\u00DFe\tgr\u00FCn\\tblau\t\t\t\t\"\"\"rot\"\"\"\t\t\t\r\n"
        L"262\ttext value\t\"on; off\"\tx\t\tx\t\tx\t\tx\r\n"
        L"263\t64-bit value\t1099511627776\t\t\t\t\t\t\t\r\n"
        L"264\tunsigned value\t7.0\t\t\t\t\t\t\t\r\n"
        L"265\tno second data set\t4\ts\t\t\t\ts\t\t\r\n"
        L"266\tendless precision\t0.33333333333333331483\t\t\t\t\t\t\t\r\n"
        L"267\tnegative precision\t0.333 333 3\t\t\t\t\t\t\t\r\n"
        L"268\tnull unit\t2\t\t\t\t\t\t\t\r\n"
        L"269\tempty unit\t2.5\t\t\t\t\t\t\t\r\n"
        L"270\tnumber as unit\t2.5\t7\t\t7\t\t7\t\t7\r\n"
        L"271\tunit from a digit\t1500\t1/min\t0\t1/min\t\t1/min\t\t1/min\r\n"
        L"272\tvalue table\t1: One\t\t\t\t\t\t\t\r\n"
        L"273\tno value\t\tm\t\tm\t\tm\t\tm\r\n"
        L"274\tno precision\t1 234 567\tW\t0.001 234\tW\t\tW\t\tW\r\n"
        L"275\tnegative zero and ties\t0.00\t%\t0.12\t%\t\t%\t\t%\r\n"
        L"276\trounded to zero\t0.00\t\t-0.00\t\t\t\t\t\r\n"
        L"277\thuge and tiny\t"
        L"100000000000000005250476025520442024870446858110815915491585411551180245798890819578637137508044"
        L"786404370444383288387817694252323536043057564479218478670698284838720092657580373783023379478809"
        L"005936895323497079994508111903896764088007465274278014249457925878882005684283811566947219638686"
        L"5459400540160.000\tJ\t0.000\tJ\t\tJ\t\tJ\r\n"
        L"278\thuge and tiny without precision\t-2.5 E+015\t\t1.234 567 E-021\t\t\t\t\t\r\n"
        L"279\tcompare values\t2.0\tHz\t\tkHz\t2.2\tHz\t0.0\tHz\r\n"
        L"280\tnot a number\t\tV\t1.5\tV\t\tV\t\tV\r\n";
    EXPECT_EQ(zktest::ReadBytes(folder.Path() / "every kind.csv"), Utf16(expected));
}

TEST_F(ParameterGridExport, AFailedExportKeepsTheOldFileAndNamesIt)
{
    model.Show(&document, ParameterGridRequest::Values(-1));
    const std::wstring path = PathOf("old.csv");
    // The stream is a temporary that ends with this statement, so the text is written and the file
    // closed before its mode is changed to read-only.
    std::ofstream(folder.Path() / "old.csv") << "old";
    ::chmod((folder.Path() / "old.csv").c_str(), 0444);
    const zkx::ParameterGridExportResult result = zkx::ExportParameterGrid(model, path, L"\t");
    EXPECT_FALSE(result.written);
    EXPECT_EQ(zktest::ReadBytes(folder.Path() / "old.csv"), "old");
    EXPECT_EQ(zkx::ExportErrorText(path, result),
              L"E10213 Unable to remove file '" + path + L"'!\nNo permission to write '" + path + L"'.");
    // The folder in this path does not exist. There is no old file to remove, so the failure comes
    // at the creation of the new one and has another error number.
    const std::wstring missing = PathOf("missing/table.csv");
    const zkx::ParameterGridExportResult none = zkx::ExportParameterGrid(model, missing, L"\t");
    EXPECT_FALSE(none.written);
    EXPECT_EQ(zkx::ExportErrorText(missing, none), L"E10202 Unable to create file '" + missing + L"'!");
}

TEST_F(ParameterGridExport, ACompareFileOfTheFamilySetsTheCompareValuesAndAFailureKeepsThem)
{
    document.dravik = true;
    const std::wstring dravikFile = PathOf("set.inv");
    const std::wstring scopeFile = PathOf("scope.osc");
    // Both files are written while the value is 70, and it is set back to 50 afterwards. A compare
    // value of 70 can then only have come from the file.
    document.Put(kCopySpeed, L"value", 70.0);
    ASSERT_TRUE(document.Files().WriteParameterFile(dravikFile, dravik::MakeDravikFileHeader()));
    ASSERT_TRUE(document.Files().WriteParameterFile(scopeFile, dravik::MakeDravikScopeFileHeader()));
    document.Put(kCopySpeed, L"value", 50.0);
    document.Listeners().AddValueListener(kTransferGrid, 6001, zkx::document_notification::kCompareValuesOrDataSet);
    // Drops what the preparations have reported, so the events checked below come from the
    // comparison.
    shell.events.clear();

    EXPECT_EQ(zkx::CompareWithFile(document, dravikFile), L"");
    EXPECT_EQ(document.Values().GetDouble(kCopySpeed, L"compare_value", 0), 70.0);
    EXPECT_EQ(document.Values().GetDouble(kCopySpeed, L"compare_value_2", 0), 40.0);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(shell.events.empty()) << "the windows are told to show the list anew";
    for (const auto& event : shell.events)
        EXPECT_EQ(event.integer, static_cast<int32_t>(zkx::document_notification::kCompareValuesOrDataSet));

    struct Case {
        const char* what;
        std::wstring path;
        bool dravik;
        std::wstring messageStart;
    };
    // Each case must give a message and leave the 70 from the successful read in place. The second
    // one uses the very file that was accepted above; only the document's family has changed. For
    // the missing file the expected start is empty, which matches every text, so only the presence
    // of a message is checked.
    const Case cases[] = {
        {"a kind that is no compare file", scopeFile, true, L"E10208"},
        {"a Dravik file for another family", dravikFile, false, L"E10208"},
        {"no file", PathOf("missing.inv"), true, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document.dravik = c.dravik;
        const std::wstring message = zkx::CompareWithFile(document, c.path);
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(message.rfind(c.messageStart, 0), 0u) << message;
        EXPECT_EQ(document.Values().GetDouble(kCopySpeed, L"compare_value", 0), 70.0);
    }
    document.dravik = true;
    EXPECT_FALSE(zkx::HasFactorySettingsFile(document));
    EXPECT_NE(zkx::CompareWithFactorySettings(document), L"x");
    EXPECT_EQ(document.Values().GetDouble(kCopySpeed, L"compare_value", 0), 70.0);
}

TEST(ParameterCompareFile, OnlyTheDocumentsOwnFamilysKindsAreRead)
{
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    RecordingDocumentShell shell;
    GridTestDocument document(shell);
    const wxArrayString magics = zkx::CompareFileKindMagics();
    ASSERT_EQ(magics.size(), 4u);
    EXPECT_EQ(magics[0], "*HM*");
    EXPECT_EQ(magics[3], "*HL*");
    for (const bool dravik : {false, true}) {
        document.dravik = dravik;
        // Goes one step past the accepted range on both sides. A document of the family gets a
        // header for 0, 1 and 2. Index 3 has an entry in the list of kinds but gives no header,
        // and a document of another family gets none at all.
        for (int kind = -1; kind < 4; ++kind) {
            const auto header = zkx::ChooseCompareFileHeader(kind, document);
            EXPECT_EQ(header.has_value(), dravik && kind >= 0 && kind < 3) << dravik << " " << kind;
            if (header) {
                // Ties the two lists together: the header chosen for an index must carry the mark
                // at the same index, so reordering one list means reordering the other.
                EXPECT_EQ(header->GetKindMagic(), magics[kind]);
            }
        }
    }
}

} // namespace
