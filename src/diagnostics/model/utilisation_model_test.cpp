/*
 * Checks the utilisation model against a fake document that holds only what a test puts in: class
 * times in seconds and class labels, each by id. The static table and bar chart functions work on
 * the document passed to them, while a UtilisationModel keeps slice lists that show the state of
 * their last rebuild. In the tests on slices the order of puts, construction and OnRecord
 * therefore matters. Many ids are spelled out as numbers, so a record or class that moves to
 * another id fails here.
 */
#include "diagnostics/model/utilisation_model.h"

#include "model/fake_family_document_test_support.h"
#include "model/parameter_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using diagnostics::UtilisationModel;
using diagnostics::UtilisationReference;
using diagnostics::UtilisationUpdate;
using zkx::NativeID;

struct UtilisationDocument : ::testing::Test {
    // Declared before the document, which is built on it: members are constructed in this order
    // and destroyed in reverse, so the shell outlives the document.
    zktest::RecordingDocumentShell shell;
    zktest::FakeFamilyDocument document{shell};

    // Times go in as whole seconds; the tables format them, while slices and bar charts carry the
    // plain number as a double.
    void PutValue(NativeID id, int64_t seconds) { document.Put(id, zkx::kValueKey, seconds); }
    void PutLabel(NativeID id, const std::wstring& label) { document.Put(id, zkx::kLabelKey, label); }
    // 0xDF is every bit except 0x20, so the off case also proves that no other bit of this byte
    // switches the extended table on.
    void SetExtension(bool on) { document.featureBlock[6] = on ? 0x20 : 0xDF; }
    // Every load class labelled, each set's values distinct: set s, class i holds 1000 s + 100 s * i.
    void PutLoadSets()
    {
        // The set index starts at zero, so the second set's fourth class gets 1000 * 2 + 100 * 3 =
        // 2300. No two classes share a value, which makes a mixed-up set or class visible.
        for (size_t set = 0; set < diagnostics::kFirstLoadClassIds.size(); ++set)
            for (NativeID i = 0; i < diagnostics::kLoadClasses; ++i)
                PutValue(diagnostics::kFirstLoadClassIds[set] + i, 1000 * (set + 1) + 100 * i);
        // Only the first set gets labels; the other three stay unnamed, so that a test can see
        // them take over the first set's names.
        for (NativeID i = 0; i < diagnostics::kLoadClasses; ++i)
            PutLabel(diagnostics::kFirstLoadClassIds[0] + i, L"class " + std::to_wstring(i + 1));
    }
    static std::vector<double> Values(const UtilisationModel::Slices& slices)
    {
        std::vector<double> values;
        for (const charts::ChartSliceData& slice : slices)
            values.push_back(slice.GetValue());
        return values;
    }
    static std::vector<std::wstring> Labels(const UtilisationModel::Slices& slices)
    {
        std::vector<std::wstring> labels;
        for (const charts::ChartSliceData& slice : slices)
            labels.push_back(slice.GetLabel());
        return labels;
    }
};

// Hours neither wrap at a day nor get a leading zero, while minutes and seconds have two digits:
// 3725 s is 1 * 3600 + 2 * 60 + 5, shown as 1:02:05, and 360000 s is 100:00:00.
TEST_F(UtilisationDocument, EveryTableShowsItsSecondsAsHoursMinutesSeconds)
{
    struct Case {
        NativeID id;
        int64_t seconds;
        const wchar_t* shown;
    };
    // In order: the first and the eighth temperature row, the seventh load class in the motor
    // current and in the frequency column, and the last extended row. Taking the ends of the
    // tables ties the row order to the id order.
    const Case cases[] = {
        {0x1E000B, 3725, L"1:02:05"},
        {0x1E0012, 360000, L"100:00:00"},
        {0x1E0025, 0, L"0:00:00"},
        {0x1E0043, 59, L"0:00:59"},
        {0x1E0055, 86399, L"23:59:59"},
    };
    for (const Case& c : cases)
        PutValue(c.id, c.seconds);
    SetExtension(true);
    const auto temperature = UtilisationModel::TemperatureCells(document);
    const auto load = UtilisationModel::LoadCells(document);
    const auto extended = UtilisationModel::ExtendedCells(document);
    // The sizes are asserted, not just expected, because the indexing below would run past the end
    // of a shorter table.
    ASSERT_EQ(temperature.size(), 8u);
    ASSERT_EQ(load.size(), 7u);
    ASSERT_EQ(extended.size(), 15u);
    EXPECT_EQ(temperature[0], cases[0].shown);
    EXPECT_EQ(temperature[7], cases[1].shown);
    EXPECT_EQ(load[6][1], cases[2].shown);
    EXPECT_EQ(load[6][3], cases[3].shown);
    EXPECT_EQ(extended[14], cases[4].shown);
    EXPECT_EQ(temperature[1], L"0:00:00") << "a missing value";
}

// The listened ids are the exception to the flag: the static list names the extended record in
// either case, and OnRecord answers its report with kNothing when the table does not exist.
TEST_F(UtilisationDocument, TheExtensionFlagAddsTheThirdTableItsRequestAndItsReport)
{
    struct Case {
        bool flag;
        std::vector<std::string> requests;
        UtilisationUpdate extendedReport;
    };
    const Case cases[] = {
        {false, {"request 0x1E000A", "request 0x1E001E", "request 0x1E0032"}, UtilisationUpdate::kNothing},
        {true,
         {"request 0x1E000A", "request 0x1E001E", "request 0x1E0032", "request 0x1E0046"},
         UtilisationUpdate::kExtended},
    };
    for (const Case& c : cases) {
        SetExtension(c.flag);
        UtilisationModel model(document);
        EXPECT_EQ(model.HasExtendedTable(), c.flag);
        // Drops what the document has recorded up to here, so that the comparison sees the
        // requests of RequestRecords alone.
        document.TakeHooks();
        model.RequestRecords(document);
        EXPECT_EQ(document.TakeHooks(), c.requests) << c.flag;
        EXPECT_EQ(model.OnRecord(document, diagnostics::kUtilisationExtendedRecordId), c.extendedReport) << c.flag;
        // Flips the flag under the living model, which must keep its first reading; otherwise its
        // table, requests and reports could disagree with each other.
        SetExtension(!c.flag);
        EXPECT_EQ(model.HasExtendedTable(), c.flag) << "read once";
    }
    EXPECT_EQ(UtilisationModel::GetListenedIds(), (std::vector<NativeID>{0x1E000A, 0x1E0032, 0x1E0046}));
}

// The cases build on each other and must run in this order. The new values are put after the model
// was built, so a slice list shows its old value until the report that concerns it arrives.
TEST_F(UtilisationDocument, EachReportRebuildsOnlyItsSlicesAndTheFirstLoadRecordWaitsForTheSecond)
{
    PutLoadSets();
    UtilisationModel model(document);
    const auto before = Values(model.GetSlices(UtilisationReference::kMotorCurrent));
    // 0x1E001F is the first motor current class, 1000 until now; 0x1E000C is the second internal
    // temperature class, which had no value and so counted as 0.
    PutValue(0x1E001F, 7);
    PutValue(0x1E000C, 8);

    struct Case {
        NativeID report;
        UtilisationUpdate update;
        double motorClass1;
        double internalClass2;
    };
    // The first load record and the id of a single class change nothing. The temperature record
    // brings in the 8 but leaves the motor current at 1000, and only the second load record brings
    // in the 7.
    const Case cases[] = {
        {0x1E001E, UtilisationUpdate::kNothing, before[0], 0},
        {0x1E000B, UtilisationUpdate::kNothing, before[0], 0},
        {0x1E000A, UtilisationUpdate::kTemperature, before[0], 8},
        {0x1E0032, UtilisationUpdate::kLoad, 7, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.OnRecord(document, c.report), c.update) << std::hex << c.report;
        EXPECT_EQ(model.GetSlices(UtilisationReference::kMotorCurrent)[0].GetValue(), c.motorClass1)
            << std::hex << c.report;
        EXPECT_EQ(model.GetSlices(UtilisationReference::kInternalTemperature)[1].GetValue(), c.internalClass2)
            << std::hex << c.report;
    }
}

TEST_F(UtilisationDocument, TemperatureReferencesHaveFourSlicesInTheFirstFourColours)
{
    const wchar_t* const labels[] = {L"cool", L"warm", L"hot", L"very hot"};
    // The eight temperature classes lie in a row: 0x1E000B to 0x1E000E internal, 0x1E000F to
    // 0x1E0012 IGBT. Only the internal ones get labels, so the IGBT slices must fall back to their
    // class numbers instead of borrowing names as the load sets do.
    for (NativeID i = 0; i < 4; ++i) {
        PutLabel(0x1E000B + i, labels[i]);
        PutValue(0x1E000B + i, 10 + i);
        PutValue(0x1E000F + i, 20 + i);
    }
    const UtilisationModel model(document);
    const auto& internal = model.GetSlices(UtilisationReference::kInternalTemperature);
    ASSERT_EQ(internal.size(), 4u);
    const zk::Colour colours[] = {{247, 70, 74, 255}, {70, 191, 189, 255}, {245, 242, 66, 255}, {148, 159, 177, 255}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(internal[i].GetLabel(), labels[i]);
        EXPECT_EQ(internal[i].GetColour(), colours[i]) << i;
        EXPECT_EQ(internal[i].GetValue(), 10.0 + i);
    }
    const auto& igbt = model.GetSlices(UtilisationReference::kIgbtTemperature);
    EXPECT_EQ(Values(igbt), (std::vector<double>{20, 21, 22, 23}));
    EXPECT_EQ(Labels(igbt), (std::vector<std::wstring>{L"1", L"2", L"3", L"4"})) << "the IGBT classes' own labels";
    EXPECT_EQ(UtilisationModel::TemperatureRowLabels(document)[3], L"very hot");
}

// The columns do not follow the order of the sets: column 0 shows the second set and column 1 the
// first. The first class gives the set away, as 1000 s is 0:16:40, 2000 s is 0:33:20, 3000 s is
// 0:50:00 and 4000 s is 1:06:40.
TEST_F(UtilisationDocument, TheLoadTableNamesTheSetsAsTheChartsDo)
{
    PutLoadSets();
    const UtilisationModel model(document);
    const auto rows = UtilisationModel::LoadCells(document);
    const auto headings = UtilisationModel::LoadColumnHeadings();
    // Each column's heading and the set it shows, by the first class's value.
    struct Case {
        size_t column;
        const wchar_t* heading;
        UtilisationReference sameAs;
        const wchar_t* firstClass;
    };
    const Case cases[] = {
        {0, L"Inverter current", UtilisationReference::kInverterCurrent, L"0:33:20"},
        {1, L"Motor current", UtilisationReference::kMotorCurrent, L"0:16:40"},
        {2, L"Nominal power", UtilisationReference::kMotorPower, L"0:50:00"},
        {3, L"Nominal frequency", UtilisationReference::kMotorFrequency, L"1:06:40"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(headings[c.column], c.heading);
        EXPECT_EQ(rows[0][c.column], c.firstClass) << c.heading;
        // The enum values follow the order of the sets, so kInverterCurrent, which is 1, must hold
        // 1000 * (1 + 1) = 2000.
        EXPECT_EQ(model.GetSlices(c.sameAs)[0].GetValue(), 1000.0 * (static_cast<size_t>(c.sameAs) + 1))
            << c.heading;
        EXPECT_EQ(model.GetSlices(c.sameAs)[6].GetLabel(), L"class 7") << "the first set names every set's classes";
        EXPECT_EQ(model.GetSlices(c.sameAs)[6].GetColour(), (zk::Colour{245, 144, 66, 255}));
    }
}

// The pie keeps one slice per label and adds up the values of equal ones: classes 6 and 7, both
// named "over", become a slice of 6 + 7 = 13. Without labels the model names each slice by its
// class number; empty names would fall together into a single slice of 28.
TEST_F(UtilisationDocument, UnnamedClassesStayApartAndSharedNamesJoinInThePie)
{
    struct Case {
        const char* what;
        std::vector<std::wstring> labels;
        std::vector<std::wstring> pieLabels;
        double largest;
    };
    const Case cases[] = {
        {"no labels", {}, {L"1", L"2", L"3", L"4", L"5", L"6", L"7"}, 7},
        {"two share one", {L"a", L"b", L"c", L"d", L"e", L"over", L"over"}, {L"a", L"b", L"c", L"d", L"e", L"over"}, 13},
    };
    for (const Case& c : cases) {
        // Each case gets a document of its own, since labels put for one case would still be there
        // for the next.
        zktest::RecordingDocumentShell caseShell;
        zktest::FakeFamilyDocument caseDocument(caseShell);
        for (NativeID i = 0; i < 7; ++i) {
            caseDocument.Put(0x1E001F + i, zkx::kValueKey, int64_t{i + 1});
            if (!c.labels.empty())
                caseDocument.Put(0x1E001F + i, zkx::kLabelKey, c.labels[i]);
        }
        const UtilisationModel model(caseDocument);
        const auto pie = charts::PieChartData::CreateShared();
        pie->AddSlices(model.GetSlices(UtilisationReference::kMotorCurrent));
        std::vector<std::wstring> pieLabels;
        double largest = 0;
        for (const auto& [label, slice] : pie->GetValue()) {
            pieLabels.push_back(label);
            largest = std::max(largest, slice.GetValue());
        }
        EXPECT_EQ(pieLabels, c.pieLabels) << c.what;
        EXPECT_EQ(largest, c.largest) << c.what;
    }
}

// In the tables a missing label stays empty, unlike in the slices, where the class number stands
// in for it.
TEST_F(UtilisationDocument, ADocumentWithoutTheGroupShowsZeroTimesAndNoLabels)
{
    SetExtension(true);
    for (const auto& labels : {UtilisationModel::TemperatureRowLabels(document),
                               UtilisationModel::LoadRowLabels(document),
                               UtilisationModel::ExtendedRowLabels(document)})
        for (const std::wstring& label : labels)
            EXPECT_EQ(label, L"");
    for (const auto& cells : {UtilisationModel::TemperatureCells(document), UtilisationModel::ExtendedCells(document)})
        for (const std::wstring& cell : cells)
            EXPECT_EQ(cell, L"0:00:00");
    for (const auto& row : UtilisationModel::LoadCells(document))
        for (const std::wstring& cell : row)
            EXPECT_EQ(cell, L"0:00:00");
}

TEST_F(UtilisationDocument, OnlyTheSixChoicesSelectASliceList)
{
    // -1 is wxNOT_FOUND, which a wxWidgets choice reports while nothing is selected; 6 is the
    // first index past the last reference.
    const std::pair<int, std::optional<UtilisationReference>> cases[] = {
        {-1, std::nullopt},
        {0, UtilisationReference::kMotorCurrent},
        {4, UtilisationReference::kInternalTemperature},
        {5, UtilisationReference::kIgbtTemperature},
        {6, std::nullopt},
    };
    for (const auto& [selection, reference] : cases)
        EXPECT_EQ(UtilisationModel::ReferenceOfSelection(selection), reference) << selection;
}

// The load charts share the first set's labels, so the second chart has "class 7" although only
// the first set was labelled. The IGBT chart uses its own: 0x1E000F is its first class and
// 0x1E0012 its fourth, and the classes without a value count as 0.
TEST_F(UtilisationDocument, TheBarChartsTakeTheirSetsUnderFixedNames)
{
    PutLoadSets();
    PutLabel(0x1E000F, L"igbt cool");
    PutValue(0x1E0012, 44);
    const auto charts = UtilisationModel::BarCharts(document);
    ASSERT_EQ(charts.size(), 6u);
    const wchar_t* const names[] = {L"Motornennstrom",    L"Umrichternennstrom", L"Motornennleistung",
                                    L"Motornennfrequenz", L"Innentemperatur",    L"IGBT Temperatur"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(charts[i].datasetName, names[i]);
    EXPECT_EQ(charts[1].values[0], 2000.0);
    EXPECT_EQ(charts[1].labels[6], L"class 7");
    EXPECT_EQ(charts[5].labels[0], L"igbt cool");
    EXPECT_EQ(charts[5].values, (std::vector<double>{0, 0, 0, 44}));
}

} // namespace
