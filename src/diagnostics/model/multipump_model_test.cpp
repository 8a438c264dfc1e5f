/*
 * Each test writes drive values by id into a fake document, lets the model read them, and compares
 * the resulting cells or texts with literals. The fixture starts as a master of three pumps, and a
 * test overrides what it needs before the model reads the document. Cells show the document as it
 * was at the last Fill, so a value changed later needs another Fill. The mode, error text,
 * pressure text and acknowledge checks call static methods that take the document directly,
 * without a filled table.
 */
#include "diagnostics/model/multipump_model.h"

#include "diagnostics/model/multipump_ids.h"
#include "diagnostics/model/multipump_test_support.h"
#include "drives/dravik/link/dravik_ids.h"
#include "support/user_locale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using diagnostics::MultiPumpCell;
using diagnostics::MultiPumpModel;
using diagnostics::MultiPumpView;
using Row = MultiPumpModel::Row;

// The expected backgrounds are written out as numbers, so a changed colour in the model fails a
// test here.
constexpr zk::Colour kOrange{255, 128, 0};
constexpr zk::Colour kGreen{0, 255, 0};
constexpr zk::Colour kDarkGreen{0, 176, 80};
constexpr zk::Colour kRed{255, 64, 64};
constexpr zk::Colour kWhite{255, 255, 255};
constexpr zk::Colour kGrey{192, 192, 192};

// Cuts each wide character down to one char, which keeps the text intact for plain ASCII such as
// the English texts compared here.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// A master of three pumps that run without errors, speeds in Hz.
struct PumpGroup : ::testing::Test, zktest::PumpGroupDocument {
    PumpGroup()
    {
        // Mode 4 with function 1 is the combination for which the model shows the grid from the
        // master's view; without it Fill would not fill the table.
        SetMode(4, 1, 0);
        Set(diagnostics::kPumpCountId, 3);
        SetDouble(diagnostics::kTargetSpeedId, 40.0);
        SetUnit(diagnostics::kTargetSpeedId, L"Hz");
        // Pump 0, 1 and 2 get speeds 0, 10 and 20 and times of 3661, 7322 and 10983 seconds, which
        // read 1:01:01, 2:02:02 and 3:03:03. The values differ per pump, so a column that reads
        // its neighbour's values is noticed.
        for (uint32_t pump = 0; pump < 3; ++pump)
            SetPump(pump, 2, 10.0 * pump, 3661 * (pump + 1));
    }
    // Expects the fill to succeed, so it suits tests whose mode shows the grid. A failed
    // expectation is reported but does not stop the test, and the model is returned all the same.
    MultiPumpModel Filled()
    {
        MultiPumpModel model;
        EXPECT_TRUE(model.Fill(document));
        return model;
    }
    // Collects a column's texts from firstRow down to the last row. Starting at the target speed
    // row gives five texts: target speed, actual speed, operating hours, target pressure and
    // actual pressure.
    static std::vector<std::wstring> ColumnTexts(const MultiPumpModel& model, int column, int firstRow)
    {
        std::vector<std::wstring> texts;
        for (int row = firstRow; row < MultiPumpModel::kRows; ++row)
            texts.push_back(model.GetCell(row, column).text);
        return texts;
    }
};

TEST_F(PumpGroup, ModeFollowsOperatingModeFunctionAndSecondMasterSetting)
{
    struct Case {
        uint32_t mode, function, secondMaster;
        bool grid;
        const char* message;
        MultiPumpView view;
    };
    // The setting is judged together with the function: 3 makes function 2 a second master, but
    // with function 0 it gives the emergency slave message. Mode 3 hides the grid and still yields
    // the master view, because mode and view are decided separately.
    const Case cases[] = {
        {3, 1, 0, false, "Not in multipump mode.", MultiPumpView::kMaster},
        {4, 1, 0, true, "", MultiPumpView::kMaster},
        {4, 2, 0, false, "Configured as slave.", MultiPumpView::kNone},
        {4, 2, 2, false, "Configured as slave with emergency mode.", MultiPumpView::kNone},
        {4, 2, 1, true, "", MultiPumpView::kSecondMaster},
        {4, 2, 3, true, "", MultiPumpView::kSecondMaster},
        {4, 0, 3, false, "Configured as slave with emergency mode.", MultiPumpView::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "," << c.function << "," << c.secondMaster);
        SetMode(c.mode, c.function, c.secondMaster);
        const diagnostics::MultiPumpMode mode = MultiPumpModel::DecideMode(document);
        EXPECT_EQ(mode.grid, c.grid);
        EXPECT_EQ(Narrow(mode.message), c.message);
        EXPECT_EQ(MultiPumpModel::DecideView(document), c.view);
    }
}

// Fixed cells exist from construction on, and a refused Fill must leave the whole table as it was,
// not just return false.
TEST_F(PumpGroup, ANewModelShowsTheFixedCellsAndASlaveFillsNothing)
{
    SetMode(4, 2, 0);
    MultiPumpModel model;
    // A copy taken before the fill lets the whole table be compared, so a single cell written by
    // the refused fill would show.
    const MultiPumpModel before = model;
    EXPECT_FALSE(model.Fill(document));
    EXPECT_EQ(model.GetTable(), before.GetTable());
    const char* const functions[] = {"Master", "Slave", "Slave", "Slave", "Slave", "Slave"};
    for (int column = 0; column < MultiPumpModel::kColumns; ++column) {
        EXPECT_EQ(Narrow(model.GetCell(Row::kFunctionRow, column).text), functions[column]);
        EXPECT_EQ(model.GetCell(Row::kAddressRow, column).text, std::to_wstring(column + 1));
        // Columns 0 and 1 can belong to a master and start with empty pressure cells; the columns
        // from 2 on hold a dash from the start.
        const std::wstring pressure = column >= 2 ? L"-" : L"";
        EXPECT_EQ(model.GetCell(Row::kTargetPressureRow, column).text, pressure);
        EXPECT_EQ(model.GetCell(Row::kActualPressureRow, column).text, pressure);
    }
}

TEST_F(PumpGroup, ErrorPartCountsEveryBitAndNamesBitsZeroToThirty)
{
    struct Case {
        uint32_t flag, first, second;
        const wchar_t* text;
    };
    // A flag of 0 hides the part even if bits are set, and a set flag without bits counts as one
    // timeout. Bit b of the first word names error b + 1, and bit b of the second names error 32 +
    // b: 0x5 and 0x1 give 1, 3 and 32. Bit 31 of either word is counted but has no name, so
    // 0x40000000 with 0xC0000000 counts three and lists 31 and 62.
    const Case cases[] = {
        {0, 0x5, 0x1, L""},
        {1, 0, 0, L" (1):\nTimeout"},
        {1, 0x5, 0x1, L" (3):\n1: error 1\n3: error 3\n32: error 32"},
        {1, 0x80000000, 0, L" (1):"},
        {1, 0x40000000, 0xC0000000, L" (3):\n31: error 31\n62: error 62"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        SetErrors(2, c.flag, c.first, c.second);
        EXPECT_EQ(MultiPumpModel::PumpErrorText(document, 2), c.text);
    }
}

TEST_F(PumpGroup, StatusColourAndStateFollowTheTable)
{
    struct Case {
        uint32_t state;
        double speed;
        zk::Colour colour;
        const wchar_t* text;
    };
    // State 3 is the one that depends on speed in this table: at 0.0 it stays state 3 in green, at
    // 12.5 it is shown as state 7 in dark green.
    const Case cases[] = {
        {0, 0.0, kOrange, L"state 0"},       {1, 0.0, kOrange, L"state 1"},
        {2, 0.0, {152, 255, 152}, L"state 2"}, {3, 0.0, kGreen, L"state 3"},
        {3, 12.5, kDarkGreen, L"state 7"},   {4, 0.0, {0, 255, 255}, L"state 4"},
        {5, 0.0, kRed, L"state 5"},          {6, 0.0, kOrange, L"state 6"},
        {8, 0.0, kRed, L"state 8"},          {9, 0.0, kOrange, L"state 9"},
        {10, 0.0, kOrange, L"state 10"},     {11, 0.0, kOrange, L"state 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " at " << c.speed);
        // Pump 2 lies within the group of three and is not this drive's own column, so its speed
        // comes from the pump table.
        SetPump(2, c.state, c.speed, 0);
        const MultiPumpModel model = Filled();
        const MultiPumpCell& cell = model.GetCell(Row::kStatusRow, 2);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.background, c.colour);
    }
}

TEST_F(PumpGroup, OwnStatusTestsTheDrivesSpeedAndIgnoresItsErrorFlag)
{
    // The pump table speed stays 0.0 in both cases, so a change to state 7 can come only from the
    // value set in the loop.
    SetPump(0, 3, 0.0, 0);
    // Bit 1 of the first word gives "2: error 2". The flag adds this text but leaves the state and
    // colour of the drive's own column alone, whereas another pump's column turns to state 5.
    SetErrors(0, 1, 0x2, 0);
    struct Case {
        double ownSpeed;
        zk::Colour colour;
        const wchar_t* text;
    };
    for (const Case& c : {Case{0.0, kGreen, L"state 3 (1):\n2: error 2"}, Case{12.5, kDarkGreen, L"state 7 (1):\n2: error 2"}}) {
        SCOPED_TRACE(c.ownSpeed);
        SetDouble(dravik::kMotorCurrentId, c.ownSpeed);
        const MultiPumpModel model = Filled();
        const MultiPumpCell& cell = model.GetCell(Row::kStatusRow, 0);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.background, c.colour);
    }
}

TEST_F(PumpGroup, OwnStatusReadsTheMotorCurrentOfTheDrivesFamily)
{
    // A Solvane E drive counts its running pumps under the number a Dravik
    // drive gives its motor current: it tells no standstill there.
    SetPump(0, 3, 0.0, 0);
    // The same number and value serve both families, so the difference in the result comes from
    // the family alone.
    SetDouble(dravik::kMotorCurrentId, 2.0);
    struct Case {
        zktest::NamedDriveFamily family;
        zk::Colour colour;
        const wchar_t* text;
    };
    for (const Case& c : {Case{zktest::NamedDriveFamily::kDravik, kDarkGreen, L"state 7"},
                          Case{zktest::NamedDriveFamily::kSolvaneE, kGreen, L"state 3"}}) {
        SCOPED_TRACE(static_cast<int>(c.family));
        // The document's Family() looks this field up at each call, so setting it before the fill
        // is enough.
        document.family = c.family;
        const MultiPumpModel model = Filled();
        EXPECT_EQ(model.GetCell(Row::kStatusRow, 0), (MultiPumpCell{c.text, c.colour}));
    }
}

TEST_F(PumpGroup, ASlavesErrorFlagShowsItsStateAsFaultedWithTimeout)
{
    // Without the error flag, state 3 at 25.0 would read state 7 in dark green. The flag takes
    // precedence and turns it into state 5 in red, and the empty error words add the timeout text.
    SetPump(2, 3, 25.0, 0);
    SetErrors(2, 1, 0, 0);
    const MultiPumpModel model = Filled();
        const MultiPumpCell& cell = model.GetCell(Row::kStatusRow, 2);
    EXPECT_EQ(cell.text, L"state 5 (1):\nTimeout");
    EXPECT_EQ(cell.background, kRed);
}

TEST_F(PumpGroup, ColumnsShowSpeedsHoursAndPressuresOfTheirPump)
{
    // Source 2 shows both pressures in percent, without any sensor range or unit having to be set.
    Set(diagnostics::kPressureSourceId, 2);
    SetDouble(diagnostics::kTargetPressureId, 58.0);
    SetDouble(diagnostics::kActualPressureId, 24.0);
    const MultiPumpModel model = Filled();
    // Column 0 is the master's own and carries the pressures. The target speed is common to the
    // group, so it is 40.00 Hz in column 2 as well, while the actual speed and the hours belong to
    // the pump.
    EXPECT_EQ(ColumnTexts(model, 0, Row::kTargetSpeedRow),
              (std::vector<std::wstring>{L"40.00 Hz", L"0.00 Hz", L"1:01:01", L"58.00 %", L"24.00 %"}));
    EXPECT_EQ(ColumnTexts(model, 2, Row::kTargetSpeedRow),
              (std::vector<std::wstring>{L"40.00 Hz", L"20.00 Hz", L"3:03:03", L"-", L"-"}));
}

TEST_F(PumpGroup, ColumnsBeyondTheCountAreInactiveButNeverThisDrivesOwn)
{
    struct Case {
        const char* what;
        uint32_t function, secondMaster, count;
        std::vector<int> inactive;
    };
    // A column is inactive if its index is at or above the count, except the drive's own: column 0
    // for a master, column 1 for a second master. With a count of 0 the second master therefore
    // keeps column 1 and loses 0 and 2 to 5. A count of 10 exceeds the six columns and leaves none
    // inactive.
    const Case cases[] = {
        {"master of 3", 1, 0, 3, {3, 4, 5}},
        {"second master of 3", 2, 1, 3, {3, 4, 5}},
        {"master of 0", 1, 0, 0, {1, 2, 3, 4, 5}},
        {"second master of 0", 2, 3, 0, {0, 2, 3, 4, 5}},
        {"master of 10", 1, 0, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMode(4, c.function, c.secondMaster);
        Set(diagnostics::kPumpCountId, c.count);
        // All six pumps report a known state, so a column reads as inactive because of the count
        // and not for want of a value.
        for (uint32_t pump = 0; pump < 6; ++pump)
            SetPump(pump, 2, 0.0, 0);
        const MultiPumpModel model = Filled();
        for (int column = 0; column < MultiPumpModel::kColumns; ++column) {
            SCOPED_TRACE(column);
            const bool inactive = std::find(c.inactive.begin(), c.inactive.end(), column) != c.inactive.end();
            const MultiPumpCell& status = model.GetCell(Row::kStatusRow, column);
            EXPECT_EQ(status.text == L"Inactive", inactive);
            EXPECT_EQ(status.background == kGrey, inactive);
            // An inactive column must show dashes in all five rows below the status and not the
            // values the document still holds.
            if (inactive)
                EXPECT_EQ(ColumnTexts(model, column, Row::kTargetSpeedRow),
                          (std::vector<std::wstring>(5, L"-")));
            else
                EXPECT_EQ(status.text, L"state 2");
        }
    }
}

TEST_F(PumpGroup, AnUnknownStateLeavesItsCellEmptyAndTheFillGoesOn)
{
    // With four pumps, column 3 is the last active one. It lies behind the unknown state and shows
    // whether the fill carries on.
    Set(diagnostics::kPumpCountId, 4);
    SetPump(2, 7, 0.0, 60);
    SetPump(3, 4, 30.0, 7200);
    MultiPumpModel model = Filled();
    Set(diagnostics::kFirstPumpStateId + 2, 12);
    Set(diagnostics::kFirstOperatingTimeId + 2, 120);
    // The same model is filled a second time, so that a text or colour left over from the first
    // fill would show in the cell.
    model.Fill(document);
    EXPECT_EQ(model.GetCell(Row::kStatusRow, 2), (MultiPumpCell{L"", kWhite}));
    EXPECT_EQ(model.GetCell(Row::kOperatingHoursRow, 2).text, L"0:02:00");
    EXPECT_EQ(model.GetCell(Row::kStatusRow, 3).text, L"state 4");
    EXPECT_EQ(model.GetCell(Row::kActualSpeedRow, 3).text, L"30.00 Hz");
    EXPECT_EQ(model.GetCell(Row::kStatusRow, 4).text, L"Inactive");

    // The drive's own column follows the same rule: state 15 empties its status cell, and column 1
    // is still filled after it.
    SetPump(0, 15, 0.0, 0);
    model.Fill(document);
    EXPECT_EQ(model.GetCell(Row::kStatusRow, 0), (MultiPumpCell{L"", kWhite}));
    EXPECT_EQ(model.GetCell(Row::kStatusRow, 1).text, L"state 2");
}

TEST_F(PumpGroup, FunctionRowShowsWhichMasterLeads)
{
    struct Case {
        const char* what;
        uint32_t function, secondMaster, masterLeads, secondLeads;
        const char* secondText;
        zk::Colour master, second;
    };
    // The lead colours appear only with a second master: the leading one is dark green, the other
    // orange. With setting 0 both cells stay white even though the master's lead value is 1. The
    // two lead values name the same columns from either drive's view, so they are not swapped for
    // the second master.
    const Case cases[] = {
        {"master, no second master", 1, 0, 1, 0, "Slave", kWhite, kWhite},
        {"master leads", 1, 1, 1, 0, "Secound Master", kDarkGreen, kOrange},
        {"second master leads", 1, 3, 0, 1, "Secound Master", kOrange, kDarkGreen},
        {"seen from the second master, it leads", 2, 1, 0, 1, "Secound Master", kOrange, kDarkGreen},
        {"seen from the second master, the master leads", 2, 3, 1, 0, "Secound Master", kDarkGreen, kOrange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMode(4, c.function, c.secondMaster);
        Set(diagnostics::kMasterLeadsId, c.masterLeads);
        Set(diagnostics::kSecondMasterLeadsId, c.secondLeads);
        const MultiPumpModel model = Filled();
        EXPECT_EQ(Narrow(model.GetCell(Row::kFunctionRow, 0).text), "Master");
        EXPECT_EQ(Narrow(model.GetCell(Row::kFunctionRow, 1).text), c.secondText);
        EXPECT_EQ(model.GetCell(Row::kFunctionRow, 0).background, c.master);
        EXPECT_EQ(model.GetCell(Row::kFunctionRow, 1).background, c.second);
    }
}

TEST_F(PumpGroup, TheSecondMastersOwnColumnIsColumnOne)
{
    SetMode(4, 2, 1);
    SetPump(1, 3, 0.0, 90);
    // The second master is judged by its own motor current, like a master in column 0: the pump
    // table says 0.0, yet 5.0 here turns state 3 into state 7.
    SetDouble(dravik::kMotorCurrentId, 5.0);
    // A flag with empty words adds the timeout text, but the own column keeps state 7 and does not
    // become state 5.
    SetErrors(1, 1, 0, 0);
    const MultiPumpModel model = Filled();
    EXPECT_EQ(model.GetCell(Row::kStatusRow, 1), (MultiPumpCell{L"state 7 (1):\nTimeout", kDarkGreen}));
    EXPECT_EQ(model.GetCell(Row::kOperatingHoursRow, 1).text, L"0:01:30");
    EXPECT_EQ(model.GetCell(Row::kStatusRow, 0).text, L"state 2");
    // From the second master's view column 0 belongs to another drive, so its pressure cell shows
    // a dash.
    EXPECT_EQ(model.GetCell(Row::kTargetPressureRow, 0).text, L"-");
}

TEST_F(PumpGroup, PressuresComeFromTheSourcesSensorOrInPercent)
{
    SetDouble(diagnostics::kTargetPressureId, 50.0);
    SetDouble(diagnostics::kActualPressureId, 20.0);
    struct Case {
        uint32_t source;
        const wchar_t* target;
        const wchar_t* actual;
    };
    // The target is a percentage of the sensor's range, counted from its lower end: 50 % of 4 to
    // 24 psi is 4 + 0.5 x 20 = 14. The actual pressure is the sensor's own reading, so 4.256 reads
    // 4.26 and the 20.0 set above appears only for source 2. Source 4 belongs to the third sensor.
    const Case cases[] = {
        {0, L"2.50 m", L"1.25 m"},
        {1, L"14.00 psi", L"3.00 psi"},
        {4, L"5.00 bar", L"4.26 bar"},
        {2, L"50.00 %", L"20.00 %"},
    };
    const diagnostics::PressureSensor sensors[] = {diagnostics::kPressureSensors[0], diagnostics::kPressureSensors[1],
                                                   diagnostics::kPressureSensors[2]};
    const struct {
        double low, high, value;
        const wchar_t* unit;
    } readings[] = {{0.0, 5.0, 1.25, L"m"}, {4.0, 24.0, 3.0, L"psi"}, {0.0, 10.0, 4.256, L"bar"}};
    // Sensors and readings are paired by index, so both arrays must keep the same order.
    for (size_t i = 0; i < std::size(sensors); ++i) {
        SetDouble(sensors[i].rangeLow, readings[i].low);
        SetDouble(sensors[i].rangeHigh, readings[i].high);
        SetDouble(sensors[i].value, readings[i].value);
        SetUnit(sensors[i].value, readings[i].unit);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Set(diagnostics::kPressureSourceId, c.source);
        const diagnostics::PressureTexts texts = MultiPumpModel::MakePressureTexts(document);
        EXPECT_EQ(texts.target, c.target);
        EXPECT_EQ(texts.actual, c.actual);
    }
    // Comes after the loop, as the cases above expect a decimal point. The document needs no
    // change for the comma to appear.
    ZK_USE_GERMAN_LOCALE(german);
    Set(diagnostics::kPressureSourceId, 4);
    EXPECT_EQ(MultiPumpModel::MakePressureTexts(document).target, L"5,00 bar");
}

TEST_F(PumpGroup, TheRangeFactorIsTheSinglePrecisionHundredth)
{
    // 2.5 x 1 x 0.01 in double precision prints as 0.03; the widened float
    // factor leaves it just below the half.
    Set(diagnostics::kPressureSourceId, 0);
    SetDouble(diagnostics::kTargetPressureId, 1.0);
    SetDouble(diagnostics::kPressureSensors[0].rangeLow, 0.0);
    SetDouble(diagnostics::kPressureSensors[0].rangeHigh, 2.5);
    // The widened factor is about 0.0099999998, so the product is about 0.0249999994 and rounds
    // down to 0.02. The text ends in a space because no unit is set for this sensor.
    EXPECT_EQ(MultiPumpModel::MakePressureTexts(document).target, L"0.02 ");
}

TEST_F(PumpGroup, AcknowledgeNeedsAnErrorWordOfAPumpInTheGroup)
{
    struct Case {
        const char* what;
        uint32_t count;
        zkx::NativeID word;
        bool enabled;
    };
    // Pumps count from 0, so a group of two ends at pump 1 and a word of pump 2 does not enable
    // the button. In the last case a count of 20 must not make the search run on from the error
    // words into the speeds.
    const Case cases[] = {
        {"first word of pump 2 of 3", 3, diagnostics::kFirstErrorWordId + 2, true},
        {"second word of pump 2 of 3", 3, diagnostics::kFirstSecondErrorWordId + 2, true},
        {"pump 2 of 2", 2, diagnostics::kFirstErrorWordId + 2, false},
        {"no pumps", 0, diagnostics::kFirstErrorWordId, false},
        {"pump 9 of 20", 20, diagnostics::kFirstErrorWordId + 9, true},
        {"no word, 20 pumps, the speeds behind the words", 20, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document per case, since an error word set for one case would otherwise still be
        // there in the next.
        zktest::PumpGroupDocument group;
        group.Set(diagnostics::kPumpCountId, c.count);
        // Gives the last case a nonzero value outside the error words that must not be taken for
        // an error.
        group.SetDouble(diagnostics::kFirstPumpSpeedId, 12.5);
        if (c.word != 0)
            group.Set(c.word, 0x10);
        // No error flag is set in any case: the words alone decide.
        EXPECT_EQ(MultiPumpModel::CanAcknowledge(group.document), c.enabled);
    }
}

TEST_F(PumpGroup, TheRefreshAsksForSensorsPressuresSpeedAndThePumpTable)
{
    document.requestsSucceed = true;
    MultiPumpModel::RequestValues(document);
    // The whole list is compared, so a request that is added, dropped, repeated or moved fails the
    // test.
    EXPECT_EQ(document.TakeHooks(), (std::vector<std::string>{"request 0x90005", "request 0x90006", "request 0x6008B",
                                                              "request 0x6008A", "request 0x6004E",
                                                              "request 0x200000"}));
    // The two calls must yield iterators into the same sequence, so ListenedIds has to refer to
    // lasting data and not build a new container each time.
    const std::vector<zkx::NativeID> listened(MultiPumpModel::ListenedIds().begin(),
                                              MultiPumpModel::ListenedIds().end());
    EXPECT_EQ(listened, (std::vector<zkx::NativeID>{0x200000, 0x20008, 0x20063, 0x200D9, 0x200D5}));
    // Three of the five ids affect the mode; 0x200000 and 0x200D5 are listened to as well but must
    // not be taken for mode ids.
    for (zkx::NativeID id : listened)
        EXPECT_EQ(MultiPumpModel::IsModeId(id), id == 0x20008 || id == 0x20063 || id == 0x200D9) << id;
}

} // namespace
