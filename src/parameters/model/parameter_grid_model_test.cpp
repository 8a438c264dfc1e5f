/*
 * Drives a ParameterGridModel through its public calls against an in-memory document and checks
 * columns, cell texts and colours, row order, notifications and edits. Each test gets a fresh
 * fixture of five parameters, changes the document or the access level, calls Show and then reads
 * the model back by parameter id and column key. Order matters: what decides the columns and rows
 * has to be in the document before Show, while texts and colours are read from the document as it
 * stands at the moment of asking. The suites are aliases of one fixture, so they differ in name
 * and topic but not in starting state.
 */
#include "parameters/model/parameter_grid_model.h"
#include "parameters/model/parameter_grid_test_support.h"
#include "model/document_notification_ids.h"
#include "support/recording_app_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using zkx::NativeID;
using zkx::ParameterGridModel;
using zkx::ParameterGridRequest;
using zktest::ColumnLabels;
using zktest::GridTestDocument;
using zktest::RecordingDocumentShell;
using zktest::RowIds;
using Effect = zkx::ParameterGridNotice::Effect;
using Labels = std::vector<std::wstring>;
namespace colours = zkx::parameter_grid_colours;

// Only the address is used: it is the handle the model registers at the document, and the listener
// and write tests compare against it. The integer itself is not read or written.
int gridTarget;
zkx::ListenerHandle const kGrid = &gridTarget;

// The fixture puts these five ids into the document in this order, which is also their index
// order. Tests that need an absent or additional parameter pick other ids.
constexpr NativeID kSpeed = 0x20001;
constexpr NativeID kMode = 0x20002;
constexpr NativeID kAddress = 0x20003;
constexpr NativeID kCount = 0x20004;
constexpr NativeID kSingle = 0x20005;

// The member order carries the lifetimes. The document is built on the shell, and the model comes
// last so that it is destroyed first: its destructor removes its listener from the document it
// shows, which must still exist then.
struct GridFixture : ::testing::Test {
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    RecordingDocumentShell shell;
    GridTestDocument document{shell};
    ParameterGridModel model{kGrid};

    // Each parameter stands for one kind of cell: limits with a unit, a value table, an address, a
    // rounded integer, and a value without a second data set. The last argument of PutParameter is
    // the group index. It differs from the index order so that the two sort criteria give
    // different row orders.
    GridFixture()
    {
        // Index order 1, 2, 3, 4, 5; group-index order 3, 1, 4, 5, 2.
        document.PutParameter(kSpeed, L"Speed", 50.0, 3);
        document.Put(kSpeed, L"value_2", 50.0);
        document.Put(kSpeed, L"unit", L"Hz");
        document.Put(kSpeed, L"prec", 1);
        document.Put(kSpeed, L"limit_lo", 10.0);
        document.Put(kSpeed, L"limit_hi", 100.0);
        document.PutParameter(kMode, L"Mode", 2, 1);
        document.Put(kMode, L"value_2", 2);
        // Table entries are "number:text", separated by the character 0x1F. The literal is split
        // after \x1F because a hex escape takes every hex digit that follows, so a joined "\x1F2"
        // would be read as one character, 0x1F2.
        document.Put(kMode, L"value_table", L"1:One\x1F" L"2:Two");
        // 3232235521 is 192 * 2^24 + 168 * 2^16 + 0 * 2^8 + 1, so with the ipv4 unit the cell
        // reads 192.168.0.1.
        document.PutParameter(kAddress, L"Address", 3232235521.0, 4);
        document.Put(kAddress, L"unit", L"ipv4");
        document.PutParameter(kCount, L"Count", 12.7, 5);
        document.Put(kCount, L"unit", L"int");
        document.PutParameter(kSingle, L"Single", 5.0, 2);
        document.Put(kSingle, L"value_2", 9.0);
        // The 9.0 stays stored under value_2 although the flag says there is no second data set,
        // so tests can tell a suppressed cell from one that merely has no value. The limit of 1.0
        // below lies under both 5.0 and 9.0, so a cell of this parameter that is judged turns red.
        document.Put(kSingle, L"no_data_set", true);
        document.Put(kSingle, L"limit_hi", 1.0);
    }

    void SetLevel(int level) { services.SetAccessLevel(level); }
    // Gives the document a second data set. The model asks for this once per mode switch, row
    // choice or data-set notice and keeps the answer, so call this before Show or follow it with
    // the notification, as the relabelling test does.
    void SelectSecondDataSet()
    {
        document.Put(0x2008A, L"value", 1);
        document.Put(0x2008A, L"group", 31);
    }
    // Looks up row and column on each call, so it stays right after a sort or a mode switch. An id
    // or key that is not shown is passed on as -1, an invalid cell.
    std::wstring Text(NativeID id, std::wstring_view key) const
    {
        return model.GetCellText(model.FindRow(id), model.FindColumn(key));
    }
    zkx::ParameterGridCellStyle Style(NativeID id, std::wstring_view key) const
    {
        return model.GetCellStyle(model.FindRow(id), model.FindColumn(key));
    }
};

using ParameterGridColumns = GridFixture;

// Going from level 2 to 3 adds the two name columns; level 5 also brings index, controller, group,
// group index and unit. With solvane the controller, acceptance, name-language and data-set value
// columns are gone and a single scaling factor column ends the list.
TEST_F(ParameterGridColumns, AdministrationColumnsFollowTheWriteLevelAndTheFamily)
{
    struct Case {
        int level;
        bool solvane;
        Labels labels;
    };
    // No second data set is selected in these cases, yet the lists without solvane show both Value
    // 1 and Value 2. Administration does not depend on the selection the way the value lists do.
    const Case cases[] = {
        {2, false,
         {L"Number", L"Name", L"Read Level", L"Write Level", L"Acceptance", L"Min Value", L"Max Value", L"Value 1",
          L"Value 2"}},
        {3, false,
         {L"Number", L"Name", L"Read Level", L"Write Level", L"Acceptance", L"German Name", L"English Name",
          L"Min Value", L"Max Value", L"Value 1", L"Value 2"}},
        {5, false,
         {L"Index", L"Number", L"Name", L"Controller", L"Group", L"Group Index", L"Read Level", L"Write Level",
          L"Acceptance", L"German Name", L"English Name", L"Unit", L"Min Value", L"Max Value", L"Value 1",
          L"Value 2"}},
        {3, true, {L"Number", L"Name", L"Read Level", L"Write Level", L"Min Value", L"Max Value", L"Scaling Factor"}},
        {5, true,
         {L"Index", L"Number", L"Name", L"Group", L"Group Index", L"Read Level", L"Write Level", L"Unit",
          L"Min Value", L"Max Value", L"Scaling Factor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " solvane " << c.solvane);
        // Level and family go in before Show, because the columns are replaced there and keep what
        // they were built with.
        SetLevel(c.level);
        document.solvane = c.solvane;
        // Show answers false without changing anything, so going on after a failure would compare
        // the previous case's columns.
        ASSERT_TRUE(model.Show(&document, ParameterGridRequest::Administration(-1)));
        EXPECT_EQ(ColumnLabels(model), c.labels);
        EXPECT_STREQ(model.GetWindowName(), L"ParAdmin");
    }
}

// Read level and value can be edited at both levels, names and limits at level 5 but not at 3, and
// the number column (key dravik_id) at neither.
TEST_F(ParameterGridColumns, AdministrationEditsNamesAndLimitsAtTheDeveloperLevelOnly)
{
    for (const int level : {3, 5}) {
        SetLevel(level);
        model.Show(&document, ParameterGridRequest::Administration(-1));
        const int row = model.FindRow(kSpeed);
        EXPECT_FALSE(model.IsCellReadOnly(row, model.FindColumn(L"pwl_rd"))) << level;
        EXPECT_FALSE(model.IsCellReadOnly(row, model.FindColumn(L"value"))) << level;
        EXPECT_EQ(model.IsCellReadOnly(row, model.FindColumn(L"def_name")), level < 5) << level;
        EXPECT_EQ(model.IsCellReadOnly(row, model.FindColumn(L"limit_hi")), level < 5) << level;
        EXPECT_TRUE(model.IsCellReadOnly(row, model.FindColumn(L"dravik_id"))) << level;
    }
    // The access-level table stops at the program's level.
    EXPECT_EQ(model.GetColumn(model.FindColumn(L"pwl_rd")).properties.GetString(L"value_table", L""),
              L"1:MMI\x1F" L"2:User\x1F" L"3:OEM\x1F" L"4:Application\x1F" L"5:Developer");
    // The choice table is part of the column's properties, so the new level appears in it after
    // Show has built the columns again: at level 3 the entries 4 and 5 are gone.
    SetLevel(3);
    model.Show(&document, ParameterGridRequest::Administration(-1));
    EXPECT_EQ(model.GetColumn(model.FindColumn(L"pwl_rd")).properties.GetString(L"value_table", L""),
              L"1:MMI\x1F" L"2:User\x1F" L"3:OEM");
}

// A row can be writable whatever its column says. At level 3 the same four columns are open in the
// row of 0x20046 and closed in that of kSpeed, so the read-only state has to be asked per cell and
// not per column. The status column gets no such exception.
TEST_F(ParameterGridColumns, AParameterWithTwoTextsOpensItsNamesAndLimitsBelowTheDeveloperLevel)
{
    constexpr NativeID kTwoTexts = 0x20046;
    document.PutParameter(kTwoTexts, L"Texts", 1.0, 6);
    SetLevel(3);
    model.Show(&document, ParameterGridRequest::Administration(-1));
    for (const wchar_t* key : {L"def_name", L"usr_name", L"limit_lo", L"limit_hi"}) {
        EXPECT_FALSE(model.IsCellReadOnly(model.FindRow(kTwoTexts), model.FindColumn(key))) << key;
        EXPECT_TRUE(model.IsCellReadOnly(model.FindRow(kSpeed), model.FindColumn(key))) << key;
    }
    EXPECT_TRUE(model.IsCellReadOnly(model.FindRow(kTwoTexts), model.FindColumn(L"status")));
}

// A compare value on a single parameter is enough to replace the acceptance column for the whole
// list. With a second data set both compare columns come, even though only compare_value and no
// compare_value_2 was put.
TEST_F(ParameterGridColumns, ValueListsShowDataSetsCompareValuesOrAcceptance)
{
    struct Case {
        bool secondDataSet;
        bool compare;
        bool solvane;
        Labels labels;
    };
    const Case cases[] = {
        {false, false, false, {L"Number", L"Name", L"Value", L"Acceptance"}},
        {true, false, false, {L"Number", L"Name", L"Value 1", L"Value 2", L"Acceptance"}},
        {false, true, false, {L"Number", L"Name", L"Value", L"Compare 1"}},
        {true, true, false, {L"Number", L"Name", L"Value 1", L"Value 2", L"Compare 1", L"Compare 2"}},
        {false, false, true, {L"Number", L"Name", L"Value"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.secondDataSet << c.compare << c.solvane);
        // Each case has its own document, so a compare value or data set put for one case does not
        // carry into the next. The grid is declared after the document and therefore lets go of it
        // before the document is destroyed.
        RecordingDocumentShell caseShell;
        GridTestDocument doc(caseShell);
        doc.PutParameter(kSpeed, L"Speed", 1.0, 1);
        doc.solvane = c.solvane;
        if (c.secondDataSet)
            doc.Put(0x2008A, L"value", 1);
        if (c.compare)
            doc.Put(kSpeed, L"compare_value", 1.0);
        ParameterGridModel grid(kGrid);
        grid.Show(&doc, ParameterGridRequest::Values(-1));
        EXPECT_EQ(ColumnLabels(grid), c.labels);
    }
}

// The form has one value column, that of the active data set, where a value list could show two.
// The identified flag adds a column labelled "Identified" that reads the compare_value entry, so
// identified values travel as compare values.
TEST_F(ParameterGridColumns, CommissioningFormShowsTheActiveDataSetAndWhatWasIdentified)
{
    model.Show(&document, ParameterGridRequest::Commissioning({kSpeed, kMode}, true));
    EXPECT_EQ(ColumnLabels(model), (Labels{L"Number", L"Name", L"Value", L"Identified"}));
    EXPECT_EQ(model.GetColumn(3).key, L"compare_value");
    EXPECT_TRUE(model.IsCellReadOnly(0, 2));

    // 0x700C2 carries the active data set. With 2 the form's value column becomes Value 2,
    // although no second data set was selected through 0x2008A.
    document.Put(0x700C2, L"value", 2);
    model.Show(&document, ParameterGridRequest::Commissioning({kSpeed, kMode}, false));
    EXPECT_EQ(ColumnLabels(model), (Labels{L"Number", L"Name", L"Value 2"}));
}

// Putting the values into the document does not touch the grid's stored label; the notification
// for 0x700C2 does. The effect tells the window to repaint labels, and no mode switch is needed
// for the value column to turn from "Value" into "Value 1".
TEST_F(ParameterGridColumns, TheValueColumnIsRelabelledWhenTheActiveDataSetIsAnnounced)
{
    model.Show(&document, ParameterGridRequest::Values(-1));
    EXPECT_EQ(model.GetColumn(2).label, L"Value");
    SelectSecondDataSet();
    EXPECT_EQ(model.OnDocumentNotification(0x700C2).effect, Effect::kLabelsChanged);
    EXPECT_EQ(model.GetColumn(2).label, L"Value 1");
}

// A compare column takes the picture of the data set it belongs to, so value and compare_value
// agree, as do value_2 and compare_value_2. Without a second data set there is nothing to tell
// apart and the picture is kNone.
TEST_F(ParameterGridColumns, LabelPicturesFollowTheActiveDataSet)
{
    using Picture = zkx::ParameterGridLabelPicture;
    model.Show(&document, ParameterGridRequest::Values(-1));
    EXPECT_EQ(model.GetLabelPicture(model.FindColumn(L"value")), Picture::kNone);
    SelectSecondDataSet();
    // One compare value makes the compare columns appear; without them FindColumn would answer -1
    // for the compare keys used below.
    document.Put(kSpeed, L"compare_value", 1.0);
    struct Case {
        int activeDataSet;
        Picture first;
        Picture second;
    };
    const Case cases[] = {
        // Nothing reported by the drive: the data-set selection (1) stands.
        {0, Picture::kDataSet1Active, Picture::kDataSet2Inactive},
        {1, Picture::kDataSet1Active, Picture::kDataSet2Inactive},
        {2, Picture::kDataSet1Inactive, Picture::kDataSet2Active},
    };
    for (const Case& c : cases) {
        document.Put(0x700C2, L"value", c.activeDataSet);
        model.Show(&document, ParameterGridRequest::Values(-1));
        for (const wchar_t* key : {L"value", L"compare_value"})
            EXPECT_EQ(model.GetLabelPicture(model.FindColumn(key)), c.first) << key << c.activeDataSet;
        for (const wchar_t* key : {L"value_2", L"compare_value_2"})
            EXPECT_EQ(model.GetLabelPicture(model.FindColumn(key)), c.second) << key << c.activeDataSet;
        EXPECT_EQ(model.GetLabelPicture(model.FindColumn(L"label")), Picture::kNone);
    }
}

using ParameterGridCells = GridFixture;

// The unit decides how a number reads: Hz is appended after prec decimals, int rounds 12.7 to 13
// and is not written out, ipv4 gives the dotted form. A value missing from its table keeps its
// number with an empty text, "7: ", and is still edited as a choice, so the user can pick a valid
// entry.
TEST_F(ParameterGridCells, TextsOfNumbersUnitsTablesAndAddresses)
{
    document.Put(0x20006, L"value", 7);
    document.Put(0x20006, L"value_table", L"1:One");
    document.PutParameter(0x20006, L"Missing", 7, 6);
    model.Show(&document, ParameterGridRequest::Values(-1));
    struct Case {
        NativeID id;
        std::wstring text;
        zkx::ParameterGridEditor editor;
    };
    const Case cases[] = {
        {kSpeed, L"50.0 Hz", zkx::ParameterGridEditor::kDouble},
        {kMode, L"2: Two", zkx::ParameterGridEditor::kChoice},
        {kAddress, L"192.168.0.1", zkx::ParameterGridEditor::kString},
        {kCount, L"13", zkx::ParameterGridEditor::kDouble},
        {0x20006, L"7: ", zkx::ParameterGridEditor::kChoice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Text(c.id, L"value"), c.text);
        EXPECT_EQ(model.GetCellEditor(model.FindRow(c.id), 2), c.editor);
    }
    // The ipv4 unit is used up in making the dotted text and is missing from the cell's
    // properties. If it stayed, formatting for display would have a unit to place after the
    // address.
    zk::PropertyMap address;
    ASSERT_TRUE(model.GetCellProperties(model.FindRow(kAddress), 2, address));
    EXPECT_FALSE(address.Contains(L"unit"));
    EXPECT_FALSE(address.Contains(L"limit_hi"));
    zk::PropertyMap speed;
    ASSERT_TRUE(model.GetCellProperties(model.FindRow(kSpeed), 2, speed));
    // 2^-23 is the relative spacing of single-precision numbers and 2^-126 the smallest normal
    // one. The editor receives the same kind of tolerances that the red marking works with.
    EXPECT_EQ(speed.GetDouble(L"epsilon_rel", 0), std::ldexp(1.0, -23));
    EXPECT_EQ(speed.GetDouble(L"epsilon_abs", 0), std::ldexp(1.0, -126));
    EXPECT_EQ(speed.GetDouble(L"limit_hi", 0), 100.0);
    // A precision from a file cannot ask for an endless text.
    zk::PropertyMap huge(speed);
    huge.SetLong(L"prec", 1 << 30);
    EXPECT_EQ(ParameterGridModel::FormatCellText(huge, true), L"50.00000000000000000000");
    // The export writes no unit; the acceptance shows its text only.
    EXPECT_EQ(ParameterGridModel::FormatCellText(speed, true), L"50.0");
    EXPECT_EQ(Text(kSpeed, L"status"), L"Always");
}

// Most texts are made from the parameter's own properties: each must read
// as the cell's properties make it, in every mode and column.
TEST_F(ParameterGridCells, EveryTextIsTheOneTheCellsPropertiesMake)
{
    std::vector<NativeID> ids = zktest::PutAwkwardParameters(document, 0x20100);
    ids.insert(ids.end(), {kSpeed, kMode, kAddress, kCount, kSingle});
    SelectSecondDataSet();
    const ParameterGridRequest requests[] = {
        ParameterGridRequest::Values(-1),         ParameterGridRequest::Selection(-1),
        ParameterGridRequest::Administration(-1), ParameterGridRequest::DifferentValues(ids),
        ParameterGridRequest::Commissioning(ids, true),
    };
    for (const int level : {2, 4}) {
        SetLevel(level);
        for (const ParameterGridRequest& request : requests) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(request.mode) << " level " << level);
            ASSERT_TRUE(model.Show(&document, request));
            // Guards against a pass without any check: with no rows the loops below would compare
            // nothing.
            ASSERT_GE(model.GetRowCount(), 5);
            for (int r = 0; r < model.GetRowCount(); ++r) {
                for (int c = 0; c < model.GetColumnCount(); ++c) {
                    zk::PropertyMap properties;
                    // The answer is left unchecked on purpose of coverage: for a cell without
                    // properties, such as the second data set of kSingle, the text must still
                    // equal what FormatCellText makes of the map the call left behind.
                    model.GetCellTextProperties(r, c, properties);
                    EXPECT_EQ(model.GetCellText(r, c), ParameterGridModel::FormatCellText(properties, false))
                        << document.Values().GetString(model.GetRowId(r), L"label", L"") << ", " << model.GetColumn(c).key;
                }
            }
        }
    }
}

TEST_F(ParameterGridCells, BothDataSetsOfAChoiceShowTheirTableText)
{
    SetLevel(3);
    SelectSecondDataSet();
    document.Put(kMode, L"value_2", 1);
    // 9 is in the table and stored as value_2, so the empty text expected for that cell can come
    // only from no_data_set and not from a failed table lookup.
    document.Put(kSingle, L"value_table", L"5:Five\x1F" L"9:Nine");
    model.Show(&document, ParameterGridRequest::Values(-1));
    EXPECT_EQ(Text(kMode, L"value"), L"2: Two");
    EXPECT_EQ(Text(kMode, L"value_2"), L"1: One");
    EXPECT_EQ(Text(kSingle, L"value"), L"5: Five");
    EXPECT_EQ(Text(kSingle, L"value_2"), L"");
}

TEST_F(ParameterGridCells, TheSecondDataSetOfANoDataSetParameterIsEmptyGreyAndReadOnly)
{
    // Broken limits are marked red at level 3 but not at level 2, so the last check of this test
    // needs this level.
    SetLevel(3);
    SelectSecondDataSet();
    // The first compare value brings the compare columns. The 7.0 differs from the stored value_2
    // of 9.0 and exceeds the limit of 1.0, so the second compare cell would be coloured if it were
    // judged at all.
    document.Put(kSingle, L"compare_value", 5.0);
    document.Put(kSingle, L"compare_value_2", 7.0);
    model.Show(&document, ParameterGridRequest::Values(-1));
    const int row = model.FindRow(kSingle);
    for (const wchar_t* key : {L"value_2", L"compare_value_2"}) {
        SCOPED_TRACE(key);
        const int column = model.FindColumn(key);
        zk::PropertyMap properties;
        EXPECT_FALSE(model.GetCellProperties(row, column, properties));
        EXPECT_FALSE(properties.Contains(L"value"));
        EXPECT_EQ(model.GetCellText(row, column), L"");
        EXPECT_TRUE(model.IsCellReadOnly(row, column));
        EXPECT_EQ(model.GetCellEditor(row, column), zkx::ParameterGridEditor::kNone);
        // Neither the differing data sets nor the broken limit colour it.
        EXPECT_EQ(Style(kSingle, key).background, colours::kReadOnly);
    }
    // The first data set of the same parameter is judged.
    EXPECT_EQ(Style(kSingle, L"value").background, colours::kInvalid);
}

TEST_F(ParameterGridCells, RedMarksTheLimitsWithSinglePrecisionTolerance)
{
    const double hi = 100.0;
    const double lo = 10.0;
    struct Case {
        double value;
        int level;
        bool red;
    };
    // The relative tolerance is 2^-23. A deviation of 2^-24 is half of it and passes: 100 may read
    // as about 100.000006. A deviation of 2^-21 is four times the tolerance and fails, at about
    // 100.00005. At level 2 even 500 stays unmarked. NaN has to come out red although no
    // comparison with a limit holds for it.
    const Case cases[] = {
        {hi * (1 + std::ldexp(1.0, -24)), 3, false},
        {hi * (1 + std::ldexp(1.0, -21)), 3, true},
        {lo * (1 - std::ldexp(1.0, -24)), 3, false},
        {lo * (1 - std::ldexp(1.0, -21)), 3, true},
        {50.0, 3, false},
        {500.0, 2, false},
        {500.0, 4, true},
        {NAN, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.level);
        SetLevel(c.level);
        document.Put(kSpeed, L"value", c.value);
        model.Show(&document, ParameterGridRequest::Values(-1));
        EXPECT_EQ(Style(kSpeed, L"value").background, c.red ? colours::kInvalid : colours::kBackground);
    }
    // No Show follows these puts: styles read the document's current values. 500 lies above the
    // limit of 100 but equals value_tolerable, which is enough to accept it. For kMode the table
    // decides instead, so 3, which has no entry, is red.
    SetLevel(3);
    document.Put(kSpeed, L"value", 500.0);
    document.Put(kSpeed, L"value_tolerable", 500.0);
    EXPECT_EQ(Style(kSpeed, L"value").background, colours::kBackground);
    for (const auto& [value, red] : {std::pair{2, false}, std::pair{3, true}}) {
        document.Put(kMode, L"value", value);
        EXPECT_EQ(Style(kMode, L"value").background, red ? colours::kInvalid : colours::kBackground) << value;
    }
}

// A number is cut to its integer part before the table lookup: 2.9 matches entry 2, whereas
// rounding would give 3 and fail. Values such as 1e300 must be turned down before that step,
// because converting a double beyond the integer's range is undefined behaviour in C++.
TEST_F(ParameterGridCells, AcceptableValuesOfTablesNeverTakeAnOutOfRangeNumber)
{
    model.Show(&document, ParameterGridRequest::Values(-1));
    EXPECT_TRUE(model.IsValueAcceptable(2.9, kMode));
    EXPECT_FALSE(model.IsValueAcceptable(3.0, kMode));
    EXPECT_FALSE(model.IsValueAcceptable(1e300, kMode));
    EXPECT_FALSE(model.IsValueAcceptable(-INFINITY, kMode));
    EXPECT_TRUE(model.IsValueAcceptable(1.0, 0x20999));  // not in the document: no limits to break
}

// Each compare cell is held against its own data set: compare_value 50 matches value 50 and stays
// plain although value_2 is 60, while compare_value_2 70 differs from that 60. The data-set
// colours appear for kSpeed because 50 and 60 differ, and not for kMode, where both sets hold 2.
TEST_F(ParameterGridCells, CompareAndDataSetColours)
{
    SelectSecondDataSet();
    document.Put(kSpeed, L"value_2", 60.0);
    document.Put(kSpeed, L"compare_value", 50.0);
    document.Put(kSpeed, L"compare_value_2", 70.0);
    document.Put(kMode, L"compare_value", 2);
    model.Show(&document, ParameterGridRequest::Values(-1));
    EXPECT_EQ(Style(kSpeed, L"value").background, colours::DataSet1());
    EXPECT_EQ(Style(kSpeed, L"value_2").background, colours::DataSet2());
    EXPECT_EQ(Style(kMode, L"value").background, colours::kBackground);
    EXPECT_EQ(Style(kSpeed, L"compare_value").background, colours::kReadOnly);
    EXPECT_EQ(Style(kSpeed, L"compare_value_2").background, colours::kCompareDifferent);
    EXPECT_EQ(Style(kAddress, L"compare_value").background, colours::kNoCompareValue);
    // 500 differs from the value 50 and also breaks the limit of 100; the invalid colour wins over
    // the one for a difference.
    document.Put(kSpeed, L"compare_value", 500.0);
    EXPECT_EQ(Style(kSpeed, L"compare_value").background, colours::kInvalid);
}

TEST_F(ParameterGridCells, ModifiedValuesTakeTheFontOfTheirDocumentKind)
{
    model.Show(&document, ParameterGridRequest::Values(-1));
    ASSERT_EQ(document.Editing().SetParameterValue(kSpeed, L"value", 60.0, false, nullptr, 0), 0);
    // The value is now 60 while value_2 is still 50, yet the background stays normal, since no
    // second data set is selected. Setting the device port below changes the font without another
    // Show, so the style follows the connection as it is when asked.
    EXPECT_EQ(Style(kSpeed, L"value"),
              (zkx::ParameterGridCellStyle{zkx::ParameterGridFont::kModifiedFile, colours::kModifiedFileText,
                                           colours::kBackground}));
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM1"));
    EXPECT_EQ(Style(kSpeed, L"value").font, zkx::ParameterGridFont::kModified);
    EXPECT_EQ(Style(kSpeed, L"value").text, colours::kModifiedText);
    EXPECT_EQ(Style(kMode, L"value").font, zkx::ParameterGridFont::kNormal);
}

// The same group number means a different name per controller: group 1 of controller 1 is filter
// group 33, group 1 of controller 0 is filter group 1. The cell reads ucsel each time, so moving
// the parameter to the other controller needs no new Show. Level 5 is set because the group column
// is absent at levels 2 and 3.
TEST_F(ParameterGridCells, ControllerGroupsNameTheFilterGroupOfTheirController)
{
    SetLevel(5);
    document.dravik = true;
    document.Put(kSpeed, L"ucsel", 1);
    model.Show(&document, ParameterGridRequest::Administration(-1));
    EXPECT_EQ(Text(kSpeed, L"group"), L"1: " + document.Ids().GetFilterGroupName(33));
    document.Put(kSpeed, L"ucsel", 0);
    EXPECT_EQ(Text(kSpeed, L"group"), L"1: " + document.Ids().GetFilterGroupName(1));
}

using ParameterGridRows = GridFixture;

TEST_F(ParameterGridRows, LabelClicksSortSortableGridsOnly)
{
    SetLevel(5);
    model.Show(&document, ParameterGridRequest::Administration(-1));
    // A fresh model starts with criterion 0, but the administration list comes up sorted by index.
    // A window that wants its saved criterion back has to set it between BeginMode and ChooseRows,
    // before the rows are ordered.
    EXPECT_EQ(model.GetSortCriteria(), 1);
    EXPECT_EQ(RowIds(model), (std::vector<NativeID>{kSpeed, kMode, kAddress, kCount, kSingle}));
    EXPECT_EQ(model.GetSortColumn(), model.FindColumn(L"index"));

    // The number column stands for the order by group and group index. All five share a group, so
    // the group indices 1 to 5 give kMode, kSingle, kSpeed, kAddress, kCount.
    EXPECT_EQ(model.OnLabelClick(model.FindColumn(L"dravik_id")), ParameterGridModel::LabelClick::kRowsSorted);
    EXPECT_EQ(RowIds(model), (std::vector<NativeID>{kMode, kSingle, kSpeed, kAddress, kCount}));
    EXPECT_EQ(model.GetLabelPicture(model.FindColumn(L"dravik_id")), zkx::ParameterGridLabelPicture::kSortDown);
    EXPECT_EQ(model.OnLabelClick(model.FindColumn(L"label")), ParameterGridModel::LabelClick::kNothing);
    EXPECT_EQ(model.OnLabelClick(model.FindColumn(L"index")), ParameterGridModel::LabelClick::kRowsSorted);
    EXPECT_EQ(RowIds(model).front(), kSpeed);

    // A value list is not sortable. The number label that sorted the administration list now does
    // nothing, and the value label starts a column drag instead.
    model.Show(&document, ParameterGridRequest::Values(-1));
    EXPECT_FALSE(model.IsSortable());
    EXPECT_EQ(model.OnLabelClick(model.FindColumn(L"dravik_id")), ParameterGridModel::LabelClick::kNothing);
    EXPECT_EQ(model.OnLabelClick(model.FindColumn(L"value")), ParameterGridModel::LabelClick::kColumnDrag);
    EXPECT_EQ(model.GetSortColumn(), -1);
}

TEST_F(ParameterGridRows, EachModeSortsByTheLabelsOfItsOwnSortColumns)
{
    SetLevel(5);
    model.Show(&document, ParameterGridRequest::MmiAdministration(-1));
    const int index = model.FindColumn(L"index");
    const int group = model.FindColumn(L"group");
    // Needed because GetSortColumn also answers -1 when no shown column matches: with both columns
    // missing, the comparisons below could hold as -1 against -1.
    ASSERT_GE(index, 0);
    ASSERT_GE(group, 0);
    EXPECT_EQ(model.GetSortColumn(), index);

    EXPECT_EQ(model.OnLabelClick(group), ParameterGridModel::LabelClick::kRowsSorted);
    EXPECT_EQ(model.GetSortCriteria(), 0);
    EXPECT_EQ(model.GetSortColumn(), group);
    EXPECT_EQ(model.GetLabelPicture(group), zkx::ParameterGridLabelPicture::kSortDown);
    EXPECT_EQ(model.OnLabelClick(model.FindColumn(L"label")), ParameterGridModel::LabelClick::kNothing);
    EXPECT_EQ(model.OnLabelClick(index), ParameterGridModel::LabelClick::kRowsSorted);
    EXPECT_EQ(model.GetSortColumn(), index);

    // The administration list sorts by group index through the number, not the group.
    model.Show(&document, ParameterGridRequest::Administration(-1));
    EXPECT_EQ(model.OnLabelClick(model.FindColumn(L"group")), ParameterGridModel::LabelClick::kNothing);
    EXPECT_EQ(model.GetSortColumn(), model.FindColumn(L"index"));
}

// A given list keeps the caller's order, here kMode before kSpeed against their index order. The
// unknown id is skipped without leaving a gap, so the next added row is number 2.
TEST_F(ParameterGridRows, IdsTheDocumentLacksLeaveNoRow)
{
    model.Show(&document, ParameterGridRequest::DifferentValues({kMode, 0x20777, kSpeed}));
    EXPECT_EQ(RowIds(model), (std::vector<NativeID>{kMode, kSpeed}));
    EXPECT_EQ(model.AddParameterRow(0x20778), -1);
    EXPECT_EQ(model.AddParameterRow(kMode), -1);
    EXPECT_EQ(model.AddParameterRow(kCount), 2);
    // A given list stays when the drive's type changes the document's lists.
    model.Show(&document, ParameterGridRequest::Commissioning({kCount}, false));
    EXPECT_EQ(model.OnDocumentNotification(0x2016E).effect, Effect::kRowsChosenAgain);
    EXPECT_EQ(RowIds(model), (std::vector<NativeID>{kCount}));
}

// A row remembers where its parameter stood in the document; after the
// document's parameters move, each row still shows its own parameter and a
// removed one shows nothing, in its text and in its colours.
TEST_F(ParameterGridRows, RowsShowTheirOwnParameterAfterTheDocumentsParametersMove)
{
    SetLevel(3);
    model.Show(&document, ParameterGridRequest::DifferentValues({kSingle, kSpeed, kMode, kCount}));
    ASSERT_EQ(model.GetRowCount(), 4);
    // These two reads make the rows remember where their parameters stand in the document. The
    // removal below makes those places stale, which is the situation under test; without the reads
    // each row would search afresh.
    EXPECT_EQ(Text(kSpeed, L"value"), L"50.0 Hz");
    EXPECT_EQ(Style(kSingle, L"value").background, colours::kInvalid);
    // Removing the first parameter moves every later one a place forward.
    document.GetParameters()->Remove(kSpeed);
    // The parameter put back has neither unit nor precision, so its row must read "75". A row
    // still using old properties would show the Hz unit or another parameter's value.
    document.PutParameter(kSpeed, L"Speed again", 75.0, 3);
    const struct {
        int row;
        std::wstring text;
    } cases[] = {{0, L"5"}, {1, L"75"}, {2, L"2: Two"}, {3, L"13"}};
    for (const auto& c : cases)
        EXPECT_EQ(model.GetCellText(c.row, model.FindColumn(L"value")), c.text) << c.row;
    EXPECT_EQ(Style(kSingle, L"value").background, colours::kInvalid);
    // Removing a parameter does not remove its row. Row 2 stays, empty and in the read-only
    // colour, and row 3 still finds kCount although its place has moved again.
    document.GetParameters()->Remove(kMode);
    EXPECT_EQ(model.GetCellText(2, model.FindColumn(L"value")), L"");
    EXPECT_EQ(model.GetCellText(3, model.FindColumn(L"value")), L"13");
    EXPECT_EQ(model.GetCellStyle(2, model.FindColumn(L"value")).background, colours::kReadOnly);
}

// Rows found by id follow every new choice and order of the rows, and a
// row added afterwards; ids without a row are not found.
TEST_F(ParameterGridRows, EachRowIsFoundByItsIdAfterEveryChoice)
{
    SetLevel(5);
    // Asks for each shown id and expects its own row number back, plus -1 for an id the document
    // never holds. The id index is built on the first lookup after the rows changed, so one left
    // over from the previous order would fail here.
    const auto expectFound = [&](const char* step) {
        SCOPED_TRACE(step);
        for (int row = 0; row < model.GetRowCount(); ++row)
            EXPECT_EQ(model.FindRow(model.GetRowId(row)), row);
        EXPECT_EQ(model.FindRow(0x20777), -1);
    };
    model.Show(&document, ParameterGridRequest::Administration(-1));
    expectFound("by index");
    model.OnLabelClick(model.FindColumn(L"dravik_id"));
    ASSERT_EQ(RowIds(model).front(), kMode);
    expectFound("by group index");
    // None of the parameters is in group 7, so kMode has to vanish from the lookup as well as from
    // the rows.
    model.SetGroupFilter(7);
    EXPECT_EQ(model.FindRow(kMode), -1);
    // A repeated id gives one row, at its first position, so the mapping from id to row stays
    // unique.
    model.Show(&document, ParameterGridRequest::DifferentValues({kCount, kMode, kCount}));
    EXPECT_EQ(RowIds(model), (std::vector<NativeID>{kCount, kMode}));
    expectFound("given");
    model.Show(&document, ParameterGridRequest::Values(-1));
    EXPECT_EQ(model.AddParameterRow(kSpeed), -1);
    document.PutParameter(0x20009, L"New", 1.0, 9);
    // The five fixture rows are 0 to 4, so the appended one is 5. The lookup has already been used
    // by then and must still learn of it.
    EXPECT_EQ(model.AddParameterRow(0x20009), 5);
    expectFound("added");
}

// The extra row of the E variant's first group comes only when the
// document holds its parameter.
TEST_F(ParameterGridRows, TheVariantsExtraRowNeedsItsParameter)
{
    document.variant3 = true;
    model.Show(&document, ParameterGridRequest::Values(1));
    EXPECT_EQ(model.FindRow(0x20195), -1);
    EXPECT_EQ(model.GetRowCount(), 5);
    // A label alone makes the document hold the parameter. No group is put for it, yet it appears
    // in the list for group 1, after the five rows 0 to 4.
    document.Put(0x20195, L"label", L"Extra");
    model.Show(&document, ParameterGridRequest::Values(1));
    EXPECT_EQ(model.FindRow(0x20195), 5);
}

// The expected order shows how registration runs: the active data set first, then the rows in
// their shown order, then the ids that change the whole list. A selection is ordered by group
// index, hence kMode first.
TEST_F(ParameterGridRows, TheGridListensToItsRowsAndTheListAndLetsGoOnEachSwitch)
{
    model.Show(&document, ParameterGridRequest::Selection(-1));
    std::vector<NativeID> listened;
    for (const zkx::ValueListenerEntry& entry : document.Listeners().GetValueListeners()) {
        EXPECT_EQ(entry.handler, kGrid);
        EXPECT_EQ(entry.eventId, 6001);
        listened.push_back(entry.id);
    }
    EXPECT_EQ(listened, (std::vector<NativeID>{0x700C2, kMode, kSingle, kSpeed, kAddress, kCount, 0x20170, 0x2016E,
                                               zkx::document_notification::kNamesOrParameterSet}));
    // One row and the four fixed ids make five entries. A larger number would mean that the
    // previous list's rows were still being listened to.
    model.Show(&document, ParameterGridRequest::DifferentValues({kMode}));
    EXPECT_EQ(document.Listeners().GetValueListeners().size(), 5u);
    {
        // A second handle, one past the variable and used as an address only. When this grid goes
        // out of scope its destructor must take out its own entries and leave the five of kGrid
        // alone.
        ParameterGridModel other(&gridTarget + 1);
        other.Show(&document, ParameterGridRequest::Values(-1));
    }
    EXPECT_EQ(document.Listeners().GetValueListeners().size(), 5u);
}

TEST_F(ParameterGridRows, NotificationsChangeOneRowTheListOrNothing)
{
    model.Show(&document, ParameterGridRequest::Values(-1));
    EXPECT_EQ(model.OnDocumentNotification(kSpeed).effect, Effect::kRowChanged);
    EXPECT_EQ(model.OnDocumentNotification(kSpeed).row, model.FindRow(kSpeed));
    EXPECT_EQ(model.OnDocumentNotification(0x20999).effect, Effect::kNone);
    EXPECT_EQ(model.OnDocumentNotification(zkx::document_notification::kNamesOrParameterSet).effect,
              Effect::kGroupTablesRebuilt);
    document.Put(0x20009, L"label", L"New");
    document.PutParameter(0x20009, L"New", 1.0, 9);
    EXPECT_EQ(model.OnDocumentNotification(0x20170).effect, Effect::kRowsChosenAgain);
    EXPECT_EQ(model.GetRowCount(), 6);
    // With filter 7 no row is shown, and the notice that chose the rows again a moment ago now
    // reports no effect, so the window has nothing to repaint.
    model.SetGroupFilter(7);
    EXPECT_EQ(model.OnDocumentNotification(0x20170).effect, Effect::kNone);
}

// Four notices for two ids come back as two, in the order of their first arrival. EndEdit hands
// the list over and empties it, so the caller must process what it gets: a second call returns
// nothing. Afterwards notices take effect at once again.
TEST_F(ParameterGridRows, NotificationsDuringAnEditAreHeldOncePerIdInArrivalOrder)
{
    model.Show(&document, ParameterGridRequest::Values(-1));
    model.BeginEdit();
    for (const NativeID id : {kSpeed, kMode, kSpeed, kSpeed})
        EXPECT_EQ(model.OnDocumentNotification(id).effect, Effect::kHeld);
    EXPECT_EQ(model.EndEdit(), (std::vector<NativeID>{kSpeed, kMode}));
    EXPECT_TRUE(model.EndEdit().empty());
    EXPECT_EQ(model.OnDocumentNotification(kSpeed).effect, Effect::kRowChanged);
}

using ParameterGridEdits = GridFixture;

TEST_F(ParameterGridEdits, AddressesMustHaveExactlyFourParts)
{
    // With a device connected, an accepted edit is recorded in writes, as the last lines show.
    // That gives the empty list after the refused texts its meaning.
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM1"));
    model.Show(&document, ParameterGridRequest::Values(-1));
    const int row = model.FindRow(kAddress);
    // Too few parts, too many, a part above 255, and no text at all. Each is answered with error 1
    // by the model itself, with id and key filled in for the receipt, and the stored address stays
    // as it was.
    for (const wchar_t* text : {L"1.2.3", L"1.2.3.4.5", L"1.2.3.256", L""}) {
        SCOPED_TRACE(text);
        const zkx::ParameterGridWrite write = model.SetParameterValue(row, 2, zk::VariantValue(text));
        EXPECT_TRUE(write.handled);
        EXPECT_EQ(write.error, 1);
        EXPECT_EQ(write.id, kAddress);
        EXPECT_EQ(write.key, L"value");
    }
    EXPECT_TRUE(document.writes.empty());
    EXPECT_EQ(document.Values().GetDouble(kAddress, L"value", 0), 3232235521.0);

    EXPECT_EQ(model.SetParameterValue(row, 2, zk::VariantValue(L"10.0.0.1")).error, 0);
    EXPECT_EQ(document.Values().GetDouble(kAddress, L"value", 0), 167772161.0);
    ASSERT_EQ(document.writes.size(), 1u);
    EXPECT_EQ(document.writes[0].handler, kGrid);
    EXPECT_EQ(document.writes[0].eventId, 6002);
}

// The device is connected here too, so the empty writes list comes from the administration mode:
// the value is stored and marked as modified but not sent.
TEST_F(ParameterGridEdits, AdministrationSetsWithoutSendingAndInvalidCellsAskNothing)
{
    SetLevel(5);
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM1"));
    model.Show(&document, ParameterGridRequest::Administration(-1));
    const int row = model.FindRow(kSpeed);
    EXPECT_EQ(model.SetParameterValue(row, model.FindColumn(L"value"), zk::VariantValue(70.0)).error, 0);
    EXPECT_EQ(document.Values().GetDouble(kSpeed, L"value", 0), 70.0);
    EXPECT_TRUE(document.Values().IsPropertyModified(kSpeed, L"value"));
    EXPECT_TRUE(document.writes.empty());
    // For a column or row outside the grid, handled is false. Check it before error, because error
    // stays 0 in that case and would read as success.
    EXPECT_FALSE(model.SetParameterValue(row, 99, zk::VariantValue(1.0)).handled);
    EXPECT_FALSE(model.SetParameterValue(-1, 0, zk::VariantValue(1.0)).handled);
    // A refusal comes back as the document's error.
    EXPECT_EQ(model.SetParameterValue(model.FindRow(kMode), model.FindColumn(L"value"), zk::VariantValue(L"x")).error,
              1);
}

} // namespace
