/*
 * Checks the pane's rules against plain numbers and against a test document filled by Put. The
 * fixture gives each document test a fresh shell and document, so no values carry over from one
 * test to the next.
 */
#include "parameters/model/parameter_pane_rules.h"

#include "model/inverter_document_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using parameter_pane::LookupRow;

TEST(ParameterPaneRules, TheDriveTypeDecidesTheLookupTableRows)
{
    struct Case {
        int32_t driveType;
        bool shown;
        bool third;
    };
    // The neighbours 41, 111 and 200 show that types are compared one by one and not as ranges.
    const Case cases[] = {
        {40, true, false},  {110, true, true}, {120, true, true}, {210, true, true},
        {0, false, false},  {-1, false, false}, {41, false, false}, {111, false, false}, {200, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driveType);
        EXPECT_EQ(parameter_pane::ShowsLookupTable(c.driveType), c.shown);
        EXPECT_EQ(parameter_pane::HasThirdLookupRow(c.driveType), c.third);
    }
}

class LookupDocument : public testing::Test {
protected:
    // Declared before the document, which is built on it and must be destroyed first.
    zktest::RecordingDocumentShell shell;
    zktest::TestDocument document{shell};
};

TEST_F(LookupDocument, RowsShowTheNumberUnsignedTheNameAndTheRmsValueWithItsUnit)
{
    document.Put(0x180001, L"label", L"Table");
    // Lies above 2147483647, the largest signed 32-bit number, so a signed read would fail here.
    document.Put(0x180001, L"value", 3000000000.0);
    document.Put(0x180006, L"label", L"Name");
    document.Put(0x180006, L"value", L"motor A");
    document.Put(0x192710, L"label", L"RMS");
    document.Put(0x192710, L"value", 12.345);
    document.Put(0x192710, L"prec", 2);
    document.Put(0x192710, L"unit", L"A");
    const std::vector<LookupRow> two = {{0x180001, L"Table", L"3000000000"}, {0x180006, L"Name", L"motor A"}};
    // The RMS values are already stored at this point, so only the argument keeps the third row
    // out.
    EXPECT_EQ(parameter_pane::LookupRows(document, false), two);
    std::vector<LookupRow> three = two;
    three.push_back({0x192710, L"RMS", L"12.35 A"});
    EXPECT_EQ(parameter_pane::LookupRows(document, true), three);
}

TEST_F(LookupDocument, AVanishedGroupFallsBackToAllParameters)
{
    // This one parameter brings group 33 into the table; no parameter here names group 7.
    document.Put(0x20001, L"filter_group", 33);
    document.Put(0x20001, L"group_index", 1);
    EXPECT_EQ(parameter_pane::KeptFilterGroup(document, 33), 33);
    EXPECT_EQ(parameter_pane::KeptFilterGroup(document, -1), -1);
    EXPECT_EQ(parameter_pane::KeptFilterGroup(document, 7), -1);
}

} // namespace
