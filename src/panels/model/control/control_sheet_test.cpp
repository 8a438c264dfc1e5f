/*
 * Checks the column lists against literal parameter ids, so a changed constant shows up as a
 * failure. The first test varies the family and the remote parameters and compares column one
 * alone. The second passes no document and compares all five columns. The third uses a document of
 * neither family and counts the message boxes that two builds leave behind.
 */
#include "panels/model/control/control_sheet.h"

#include "drives/named_family_test_support.h"
#include "model/inverter_document_test_support.h"
#include "support/recording_app_services.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = panels::ControlSheetEntry::Kind;
using panels::ControlSheetColumn;
using panels::ControlSheetEntry;

// Answers Family() from the flags at the time of the call, so a test can construct the document
// first and choose its family afterwards.
class SheetDocument : public zktest::TestDocument {
public:
    using TestDocument::TestDocument;
    const zkx::DriveFamily& Family() const override { return zktest::FamilyNamed(dravik, solvane, variant3); }
};

ControlSheetEntry Item(zkx::NativeID id)
{
    return {Kind::kItem, id};
}

// The id is 0 because entries compare by kind and id together, and the sheet pushes its spacer
// with 0.
const ControlSheetEntry kSpacer{Kind::kSpacer, 0};

TEST(ControlSheet, ColumnOneFollowsTheFamilyAndTheRemoteParameters)
{
    enum class Family { kDravik, kSolvaneStandard, kSolvaneE };
    // Each row gives a family, which of the two remote parameters exist, and the exact first
    // column expected. The last row has the on/off item without a command source before it, while
    // the Dravik rows with on/off have one.
    const struct {
        Family family;
        bool setpoint;
        bool onOff;
        ControlSheetColumn column;
    } rows[] = {
        {Family::kDravik, true, true,
         {Item(0xD005B), Item(0x20005), Item(0xD005D), kSpacer, Item(0x20007), Item(0xD005E)}},
        {Family::kDravik, false, false, {Item(0xD005B)}},
        {Family::kDravik, false, true, {Item(0xD005B), Item(0x20007), Item(0xD005E)}},
        {Family::kSolvaneStandard, true, false, {Item(0xD005B), Item(0x2000C), Item(0xD005D), kSpacer}},
        {Family::kSolvaneE, true, true, {Item(0xD005B), Item(0x20070), Item(0xD005D), kSpacer, Item(0xD005E)}},
    };
    // Shell and document are new for each row, so parameters put for one row cannot reach the
    // next.
    for (const auto& row : rows) {
        zktest::RecordingDocumentShell shell;
        SheetDocument document(shell);
        document.dravik = row.family == Family::kDravik;
        document.solvane = !document.dravik;
        document.variant3 = row.family == Family::kSolvaneE;
        // The column does not depend on this parameter being there: the setpoint controller is
        // also listed when there is no document.
        document.Put(0xD005B, L"value", 0.0);
        if (row.setpoint)
            document.Put(0xD005D, L"value", 0.0);
        if (row.onOff)
            document.Put(0xD005E, L"value", false);
        EXPECT_EQ(panels::ControlSheetColumns(&document)[0], row.column)
            << static_cast<int>(row.family) << " " << row.setpoint << row.onOff;
    }
}

TEST(ControlSheet, TheOtherColumnsAreFixedWithTheGapInColumnThree)
{
    const auto columns = panels::ControlSheetColumns(nullptr);
    EXPECT_EQ(columns[0], ControlSheetColumn{Item(0xD005B)});
    EXPECT_EQ(columns[1], (ControlSheetColumn{Item(0xD000B), Item(0xD000C), Item(0xD000D), Item(0xD000E),
                                              Item(0xD000F), Item(0xD0010)}));
    EXPECT_EQ(columns[2], (ControlSheetColumn{Item(0xD0001), Item(0xD0002), Item(0xD0003), {Kind::kGap, 0},
                                              Item(0xD0015)}));
    EXPECT_EQ(columns[3],
              (ControlSheetColumn{Item(0xD001F), Item(0xD0020), Item(0xD0021), Item(0xD0029), Item(0xD002A)}));
    EXPECT_EQ(columns[4], ControlSheetColumn{Item(0xD005C)});
}

TEST(ControlSheet, ADocumentOfNeitherFamilyReportsTheSetpointSourceOnce)
{
    // The recording services are installed before the first build, so that the report lands in
    // messageBoxes.
    zktest::RecordingAppServices services;
    const zk::AppServicesInstallation installation(services);
    zktest::RecordingDocumentShell shell;
    SheetDocument document(shell);
    document.Put(0xD005D, L"value", 0.0);
    // Both builds must give the same column. The second one runs into the same cause and must add
    // no further message box.
    for (int build = 0; build < 2; ++build)
        EXPECT_EQ(panels::ControlSheetColumns(&document)[0],
                  (ControlSheetColumn{Item(0xD005B), Item(0xD005D), kSpacer}));
    // Stops the test on a wrong count, since the lines below index the first box.
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_TRUE(services.messageBoxes[0].message.starts_with(L"E99998 ")) << services.messageBoxes[0].message;
    EXPECT_NE(services.messageBoxes[0].message.find(L"value=-1"), std::wstring::npos);
}

} // namespace
