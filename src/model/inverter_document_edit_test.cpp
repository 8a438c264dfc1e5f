/*
 * Checks how edits to a drive document change its stored properties and what they set off around
 * it. A test puts properties into the document, edits them through Editing(), and reads the
 * outcome back through Values(). Side effects are read from recordings: posted events, dialogs and
 * the modified flag on the shell, drive writes and dependent updates on the document. Later tests
 * compare a batch of edits with the same edits made singly, and check which ids a write request
 * hands to its dialog. The recordings pile up within a test, so steps that count them clear them
 * first.
 */
#include "inverter_document_test_support.h"
#include "model/document_notification_ids.h"
#include "model/modified_or_created_collector.h"
#include "support/recording_app_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zkx::NativeID;
using zktest::RecordingDocumentShell;
using zktest::TestDocument;
using Event = RecordingDocumentShell::Event;
using What = zkx::ParameterEditing::WhatToWrite;
using zktest::kHandler;

// Member order matters: members are built from top to bottom and destroyed in reverse. The
// services are installed before the document exists, and the document goes away before the shell
// it was built on.
struct DocumentEdit : ::testing::Test {
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    RecordingDocumentShell shell;
    TestDocument document{shell};

    // With a port set, an edit made with the send flag reaches document.writes. Tests that need no
    // drive set an empty port themselves.
    DocumentEdit() { document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM1")); }
};

// Editing "value" copies the new number to "value_2", except when 0x2008A holds 1 and the object's
// "no_data_set" is false.
TEST_F(DocumentEdit, SecondDataSetFollowsUnlessTheDriveChoosesBetweenThem)
{
    struct Case {
        bool selection;
        bool noDataSet;
        double expectedValue2;
    };
    // Both properties start at 1.0 and "value" is set to 7.0. In the third row the copy is held
    // back, so "value_2" keeps 1.0; in the other rows it becomes 7.0.
    const Case cases[] = {{false, false, 7.0}, {false, true, 7.0}, {true, false, 1.0}, {true, true, 7.0}};
    for (const Case& c : cases) {
        // A fresh shell and document for each row, so no value or flag carries over from the row
        // before.
        RecordingDocumentShell caseShell;
        TestDocument doc(caseShell);
        doc.Put(0x2008A, L"value", c.selection ? 1 : 0);
        doc.Put(0x20005, L"value", 1.0);
        doc.Put(0x20005, L"value_2", 1.0);
        doc.Put(0x20005, L"no_data_set", c.noDataSet);
        EXPECT_EQ(doc.Editing().SetParameterValue(0x20005, L"value", 7.0, false, nullptr, 0), 0);
        EXPECT_EQ(doc.Values().GetDouble(0x20005, L"value_2", 0), c.expectedValue2) << c.selection << c.noDataSet;
    }
    document.Put(0x20006, L"value", 1.0);  // no "value_2": nothing to follow
    EXPECT_EQ(document.Editing().SetParameterValue(0x20006, L"value", 2.0, false, nullptr, 0), 0);
    EXPECT_FALSE(document.Values().HasProperty(0x20006, L"value_2"));
}

// Only the change to "ipv4" touches the limits here: "mA" leaves them at 1 and 2, while "ipv4"
// sets 0 and 4294967295, the largest unsigned 32-bit number.
TEST_F(DocumentEdit, Ipv4UnitWidensTheLimits)
{
    document.Put(0x20005, L"unit", L"V");
    document.Put(0x20005, L"limit_lo", 1.0);
    document.Put(0x20005, L"limit_hi", 2.0);
    document.Editing().SetParameterValue(0x20005, L"unit", L"mA", false, nullptr, 0);
    EXPECT_EQ(document.Values().GetDouble(0x20005, L"limit_hi", 0), 2.0);
    document.Editing().SetParameterValue(0x20005, L"unit", L"ipv4", false, nullptr, 0);
    // The default of 9 differs from the expected 0, so a missing "limit_lo" could not pass for a
    // zero one.
    EXPECT_EQ(document.Values().GetDouble(0x20005, L"limit_lo", 9), 0.0);
    EXPECT_EQ(document.Values().GetDouble(0x20005, L"limit_hi", 0), 4294967295.0);
}

// An equal value is still written to the drive when sending is asked for, but the listener, the
// modified flag and the dependent updates react only to a change.
TEST_F(DocumentEdit, ACleanValueSetAgainIsSentButTellsNobody)
{
    document.Put(0x20005, L"value", 5.0);
    document.Listeners().AddValueListener(kHandler, 1, 0x20005);
    EXPECT_EQ(document.Editing().SetParameterValue(0x20005, L"value", 5.0, true, nullptr, 2), 0);
    ASSERT_EQ(document.writes.size(), 1u);
    EXPECT_EQ(document.writes[0].key, L"value");
    EXPECT_TRUE(shell.events.empty());
    EXPECT_FALSE(shell.modified);
    EXPECT_TRUE(document.dependentUpdates.empty());

    // This edit names a handler and message 2 for the write result. Message 1 is the value
    // listener's, so the two kinds of event can be told apart.
    EXPECT_EQ(document.Editing().SetParameterValue(0x20005, L"value", 6.0, true, kHandler, 2), 0);
    EXPECT_TRUE(shell.modified);
    EXPECT_EQ(shell.events, (std::vector<Event>{{kHandler, 1, 0x20005, 0}}));
    EXPECT_EQ(document.dependentUpdates, (std::vector<NativeID>{0x20005}));
    // The write result reaches the handler the hook registered.
    shell.events.clear();
    // Two writes have gone out, but only the second named a handler, so one entry is pending.
    ASSERT_EQ(document.Listeners().GetPendingWrites().size(), 1u);
    // The token ties the answer to its pending write. The posted event then carries message 2, the
    // id and the error passed here.
    document.Listeners().NotifyWriteResult(0x20005, document.Listeners().GetPendingWrites()[0].token, 0);
    EXPECT_EQ(shell.events, (std::vector<Event>{{kHandler, 2, 0x20005, 0}}));
}

// Nothing is written if either the send flag or the port is missing: the first edit lacks the
// flag, the second has it but finds an empty port.
TEST_F(DocumentEdit, NotSentWithoutSendOrWithoutADrive)
{
    document.Put(0x20005, L"value", 5.0);
    document.Editing().SetParameterValue(0x20005, L"value", 6.0, false, nullptr, 0);
    document.Connection().SetDevicePort(zkx::DevicePort());
    document.Editing().SetParameterValue(0x20005, L"value", 7.0, true, nullptr, 0);
    EXPECT_TRUE(document.writes.empty());
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM1"));
    // The answer of the drive write becomes the result of the edit, so a caller can get a number
    // other than the 0 and 1 of the local checks.
    document.writeAnswer = 4;
    EXPECT_EQ(document.Editing().SetParameterValue(0x20005, L"value", 8.0, true, nullptr, 0), 4);
}

// With a simulator port the property still gets its own modified mark, but the document as a whole
// does not ask to be saved.
TEST_F(DocumentEdit, TheSimulatorNeverBecomesModified)
{
    document.Connection().SetDevicePort(zkx::DevicePort(L"simulator.ziv:"));
    ASSERT_TRUE(document.Connection().IsSimulator());
    document.Put(0x20005, L"value", 5.0);
    EXPECT_EQ(document.Editing().SetParameterValue(0x20005, L"value", 6.0, false, nullptr, 0), 0);
    EXPECT_FALSE(shell.modified);
    EXPECT_TRUE(document.Values().IsPropertyModified(0x20005, L"value"));
}

// The group is the part of the id above the low 16 bits: 0x60005 is in group 6, 0xD0001 in 13 and
// 0x110001 in 17. Edits in these three leave the document unmodified, while one in group 14
// (0xE0001) marks it.
TEST_F(DocumentEdit, OnlyDocumentGroupsMarkTheDocumentModified)
{
    for (const NativeID id : {0x60005u, 0xD0001u, 0x110001u}) {
        document.Put(id, L"value", 1.0);
        document.Editing().SetParameterValue(id, L"value", 2.0, false, nullptr, 0);
    }
    // Checked before the 0xE0001 edit, because the shell's flag is shared by all the edits of this
    // test.
    EXPECT_FALSE(shell.modified);
    document.Put(0xE0001, L"value", 1.0);
    document.Editing().SetParameterValue(0xE0001, L"value", 2.0, false, nullptr, 0);
    EXPECT_TRUE(shell.modified);
}

// Switching manual override on asks a warning first. Cancelling counts as no error, yet keeps the
// old state; accepting is remembered by the document, so later switches do not ask again.
TEST_F(DocumentEdit, ManualOverrideWarnsOncePerDocument)
{
    document.Put(0xD0001, L"manual override", false);
    document.Put(0xD0001, L"value", 0.0);
    document.Listeners().AddValueListener(kHandler, 1, 0xD0001);
    shell.controlWarningAnswer = zk::message_id::kCancel;
    // Sending is requested here, so the empty writes below show that the cancel also stops the
    // drive write.
    EXPECT_EQ(document.Editing().SetParameterValue(0xD0001, L"manual override", true, true, nullptr, 0), 0);
    // The default is true, so this passes only if the property is still there and still false.
    EXPECT_FALSE(document.Values().GetBool(0xD0001, L"manual override", true));
    EXPECT_TRUE(document.writes.empty());
    EXPECT_EQ(shell.events, (std::vector<Event>{{kHandler, 1, 0xD0001, 0}}));  // the control shows the old state

    // An answer other than cancel lets the edit through.
    shell.controlWarningAnswer = 5106;
    EXPECT_EQ(document.Editing().SetParameterValue(0xD0001, L"manual override", true, false, nullptr, 0), 0);
    EXPECT_TRUE(document.Values().GetBool(0xD0001, L"manual override", false));
    // "value" was not edited itself; switching the override on marks it modified as well.
    EXPECT_TRUE(document.Values().IsPropertyModified(0xD0001, L"value"));
    document.Editing().SetParameterValue(0xD0001, L"manual override", false, false, nullptr, 0);
    document.Editing().SetParameterValue(0xD0001, L"manual override", true, false, nullptr, 0);
    // One warning for the cancelled attempt and one for the accepted one. The last switch-on adds
    // none, and a cancelled warning does not count as confirmation.
    EXPECT_EQ(shell.controlWarnings, 2);
    EXPECT_TRUE(document.Editing().IsManualOverrideConfirmed());
}

// Refusals return 1 and leave the stored number as it was. Limits are checked only if both are
// numbers in ascending order, and they hold for "value_2" as well as "value".
TEST_F(DocumentEdit, RefusedValuesChangeNothing)
{
    document.Put(0x20005, L"value", 5.0);
    document.Put(0x20005, L"limit_lo", -10.0);
    document.Put(0x20005, L"limit_hi", 100.0);
    document.Put(0x20005, L"value_2", 5.0);
    document.Put(0x20006, L"value", 5.0);  // no limits
    document.Put(0x20007, L"value", 5.0);
    document.Put(0x20007, L"limit_lo", 10.0);  // reversed: not checked
    document.Put(0x20007, L"limit_hi", 0.0);
    document.Put(0x20008, L"value", 5.0);
    document.Put(0x20008, L"limit_lo", L"low");  // not numbers: not checked
    document.Put(0x20008, L"limit_hi", 0.0);
    document.Listeners().AddValueListener(kHandler, 1, 0x20005);
    struct Case {
        NativeID id;
        const wchar_t* key;
        zk::VariantValue value;
        zkx::ParameterError expected;
    };
    // The rows run in order on one document, so an accepted row changes the start value of the
    // next. The tolerance row sets 100 * (1 + 2^-24), about 100.000006, which passes above a limit
    // of 100, while 100.5 does not.
    const Case cases[] = {
        {0x20009, L"value", 1.0, 1},                     // no such object
        {0x20005, L"nothing", 1.0, 1},                   // no such key
        {0x20005, L"value", L"abc", 1},                  // not a number
        {0x20005, L"value", 100.5, 1},                   // above the limit
        {0x20005, L"value", -10.5, 1},                   // below
        {0x20005, L"value_2", 101.0, 1},                 // the second data set too
        {0x20005, L"value", L"200", 1},                  // a number as text
        {0x20005, L"value", 100.0 * (1 + 1.0 / (1 << 24)), 0},  // within the tolerance
        {0x20005, L"value", -10.0, 0},
        {0x20006, L"value", 1e9, 0},
        {0x20007, L"value", 50.0, 0},
        {0x20008, L"value", 50.0, 0},
    };
    for (const Case& c : cases) {
        // Read anew for each row because of the accepted edits before it. A missing object or key
        // reads as -1 both times, so creating one by mistake would show as a difference.
        const double before = document.Values().GetDouble(c.id, c.key, -1);
        const zkx::ParameterError error = document.Editing().SetParameterValue(c.id, c.key, c.value, false, nullptr, 0);
        EXPECT_EQ(error, c.expected) << std::hex << c.id << " " << c.key << " " << c.value.ToDouble(0);
        if (error != 0) {
            EXPECT_EQ(document.Values().GetDouble(c.id, c.key, -1), before);
        }
    }
    EXPECT_EQ(document.Values().FormatParameterError(1, 0x20005), L"E201 Parameter  ???: Invalid value!");
}

// The events without repeats, in the order first posted.
std::vector<Event> FirstOfEach(const std::vector<Event>& events)
{
    // Keeps the first of equal events and their order: a, b, a becomes a, b. This is what a batch
    // should post when the single edits post the full sequence.
    std::vector<Event> first;
    for (const Event& event : events) {
        if (std::find(first.begin(), first.end(), event) == first.end())
            first.push_back(event);
    }
    return first;
}

// Runs the same edits singly on one document and as a batch on another, then compares errors,
// stored properties, modified state, dependent updates and warnings. Only the events may differ:
// the batch posts each of them once.
TEST_F(DocumentEdit, SeveralPropertiesSetTogetherAsEachAlone)
{
    namespace n = zkx::document_notification;
    struct Edit {
        const wchar_t* key;
        zk::VariantValue value;
    };
    // The two flags come last and default to false, so most rows can leave them out. They decide
    // whether "value_2" follows "value".
    struct Case {
        const char* name;
        NativeID id;
        std::vector<Edit> edits;
        std::vector<zkx::ParameterError> expected;
        bool dataSetSelection = false;
        bool noDataSet = false;
    };
    const NativeID kLimited = 0x20005;
    // Edits take effect in order within a row. In the first, raising "limit_hi" to 200 lets 150
    // in, then "limit_lo" at 160 makes the same 150 too small for "value_2", hence 0, 0, 0, 1. A
    // refused edit does not stop the later ones, as the second row shows with 1, 1, 1, 0, 0.
    const std::vector<Case> cases = {
        {"limits set earlier in the row hold for its value", kLimited,
         {{L"limit_hi", 200.0}, {L"value", 150.0}, {L"limit_lo", 160.0}, {L"value_2", 150.0}},
         {0, 0, 0, 1}},
        {"refused values leave the rest", kLimited,
         {{L"value", L"abc"}, {L"nothing", 1.0}, {L"value", 100.5}, {L"unit", L"A"}, {L"value", L"7"}},
         {1, 1, 1, 0, 0}},
        {"the second data set follows", kLimited, {{L"value", 8.0}}, {0}},
        {"the second data set follows without a choice", kLimited, {{L"value", 8.0}}, {0}, false, true},
        {"the drive chooses: the second data set stays", kLimited, {{L"value", 8.0}, {L"value_2", 9.0}}, {0, 0},
         true},
        {"no data set of its own", kLimited, {{L"value", 8.0}}, {0}, true, true},
        {"an ipv4 unit widens the limits for the next value", kLimited,
         {{L"value", 1e9}, {L"unit", L"ipv4"}, {L"value", 1e9}}, {1, 0, 0}},
        {"equal values stay clean", kLimited, {{L"value", 5.0}, {L"unit", L"V"}}, {0, 0}},
        {"a named filter group tells the names", 0x20040, {{L"group", 31}, {L"label", L"Outlet"}}, {0, 0}},
        {"a group-17 value is marked", 0x110402, {{L"value", 3}, {L"unit", L"s"}}, {0, 0}},
        {"the data-set choice tells its listeners", zkx::kDataSetSelectionId, {{L"value", 1}}, {0}},
        {"manual override marks the value modified", 0xD0001, {{L"manual override", true}}, {0}},
        {"a started spc marks the value modified", 0xD0001, {{L"spc is started", true}}, {0}},
        {"no such object", 0x20999, {{L"value", 1.0}, {L"unit", L"V"}}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Separate shells keep the events and warnings of the two ways apart.
        RecordingDocumentShell aloneShell;
        RecordingDocumentShell togetherShell;
        TestDocument alone(aloneShell);
        TestDocument together(togetherShell);
        // Both documents get identical contents, including objects the row does not edit, so that
        // any difference in the snapshots comes from the way of editing.
        for (TestDocument* doc : {&alone, &together}) {
            doc->Put(zkx::kDataSetSelectionId, L"value", c.dataSetSelection ? 1 : 0);
            doc->Put(kLimited, L"value", 5.0);
            doc->Put(kLimited, L"value_2", 5.0);
            doc->Put(kLimited, L"limit_lo", 0.0);
            doc->Put(kLimited, L"limit_hi", 100.0);
            doc->Put(kLimited, L"unit", L"V");
            doc->Put(kLimited, L"no_data_set", c.noDataSet);
            doc->Put(0x20040, L"group", 30);
            doc->Put(0x20040, L"label", L"Inlet");
            doc->Put(0x110402, L"value", 0);
            doc->Put(0x110402, L"unit", L"ms");
            doc->Put(0xD0001, L"value", 0.0);
            doc->Put(0xD0001, L"manual override", false);
            doc->Put(0xD0001, L"spc is started", false);
            // Message 1 stands for the edited object, 2 and 3 for the two pseudo-ids, so an event
            // tells which registration it came from.
            doc->Listeners().AddValueListener(kHandler, 1, c.id);
            doc->Listeners().AddValueListener(kHandler, 2, n::kNamesOrParameterSet);
            doc->Listeners().AddValueListener(kHandler, 3, n::kCompareValuesOrDataSet);
        }
        std::vector<zkx::ParameterError> aloneResults;
        for (const Edit& edit : c.edits)
            aloneResults.push_back(alone.Editing().SetParameterValue(c.id, edit.key, edit.value, false, nullptr, -1));
        std::vector<zkx::ParameterEditing::ParameterValueEdit> edits;
        for (const Edit& edit : c.edits)
            edits.push_back({zk::PropertyKey(edit.key), edit.value});
        // Filled with -1, which no row expects, so an entry the batch failed to set would be
        // noticed.
        std::vector<zkx::ParameterError> togetherResults(edits.size(), -1);
        together.Editing().SetParameterValues(c.id, edits, togetherResults);

        // The single edits are held against the table first. Comparing the two ways only with each
        // other would pass if both were wrong alike.
        EXPECT_EQ(aloneResults, c.expected);
        EXPECT_EQ(togetherResults, aloneResults);
        EXPECT_EQ(zktest::PropertySnapshot(together), zktest::PropertySnapshot(alone));
        EXPECT_EQ(togetherShell.modified, aloneShell.modified);
        EXPECT_EQ(together.dependentUpdates, alone.dependentUpdates);
        EXPECT_EQ(togetherShell.controlWarnings, aloneShell.controlWarnings);
        // Told once each, after the row.
        EXPECT_EQ(togetherShell.events, FirstOfEach(aloneShell.events));
    }
}

// Two changed properties of one object give one event rather than two. The batch call takes no
// send flag, and nothing reaches the drive although a port is set.
TEST_F(DocumentEdit, SeveralPropertiesTellTheirListenersOnceAfterTheLast)
{
    document.Put(0x20005, L"value", 5.0);
    document.Put(0x20005, L"unit", L"V");
    document.Put(0xD0001, L"manual override", false);
    document.Listeners().AddValueListener(kHandler, 1, 0x20005);
    document.Listeners().AddValueListener(kHandler, 1, 0xD0001);
    std::vector<zkx::ParameterEditing::ParameterValueEdit> edits = {{zk::PropertyKey(L"value"), 6.0},
                                                                        {zk::PropertyKey(L"unit"), L"A"}};
    std::vector<zkx::ParameterError> results(edits.size());
    document.Editing().SetParameterValues(0x20005, edits, results);
    EXPECT_EQ(shell.events, (std::vector<Event>{{kHandler, 1, 0x20005, 0}}));
    EXPECT_TRUE(document.writes.empty());

    // A refused warning keeps manual override off and shows the control's state again.
    shell.events.clear();
    shell.controlWarningAnswer = zk::message_id::kCancel;
    edits = {{zk::PropertyKey(L"manual override"), true}};
    document.Editing().SetParameterValues(0xD0001, edits, results);
    // The vector still has two entries from the first batch; only the first belongs to this single
    // edit. As with a single edit, a cancelled warning yields 0.
    EXPECT_EQ(results[0], 0);
    EXPECT_FALSE(document.Values().GetBool(0xD0001, L"manual override", true));
    EXPECT_EQ(shell.events, (std::vector<Event>{{kHandler, 1, 0xD0001, 0}}));
}

// Some edits concern more than their own object and are told under pseudo-ids: names under one,
// the data-set choice under the other. Three messages show who hears of what.
TEST_F(DocumentEdit, NamesAndSelectionsTellTheirPseudoIds)
{
    namespace n = zkx::document_notification;
    document.Put(0x20101, L"def_name", L"Pump");
    document.Put(0x2008A, L"value", 0);
    document.Put(0x20040, L"group", 31);
    document.Put(0x20040, L"label", L"Inlet");
    document.Listeners().AddValueListener(kHandler, 1, n::kNamesOrParameterSet);
    document.Listeners().AddValueListener(kHandler, 2, n::kCompareValuesOrDataSet);
    document.Listeners().AddValueListener(kHandler, 3, 0x20005);

    document.Editing().SetParameterValue(0x20101, L"def_name", L"Fan", false, nullptr, 0);
    EXPECT_EQ(document.GetParameters()->Naming().GetDeviceName(), L"Fan");
    // Renaming the device also tells the listener of 0x20005, an object this test neither edits
    // nor creates. The parameter listeners come first, the names pseudo-id last.
    EXPECT_EQ(shell.events, (std::vector<Event>{{kHandler, 3, 0x20005, 0}, {kHandler, 1, n::kNamesOrParameterSet, 0}}));
    EXPECT_FALSE(document.Values().IsPropertyModified(0x20101, L"label"));

    shell.events.clear();
    document.Editing().SetParameterValue(0x20040, L"label", L"Outlet", false, nullptr, 0);
    // A label in group 31 tells the names listener alone; the listener of 0x20005 is left out,
    // unlike with the device name.
    EXPECT_EQ(shell.events, (std::vector<Event>{{kHandler, 1, n::kNamesOrParameterSet, 0}}));
    EXPECT_FALSE(document.Values().IsPropertyModified(0x20040, L"label"));  // marked: the document made it

    shell.events.clear();
    document.Editing().SetParameterValue(0x2008A, L"value", 1, false, nullptr, 0);
    // The data-set choice goes to the other pseudo-id, and the names listener hears nothing.
    EXPECT_EQ(shell.events, (std::vector<Event>{{kHandler, 2, n::kCompareValuesOrDataSet, 0}}));
}

// Covers both keys through both ways of editing, four runs in all, with "value" itself left
// unedited in each.
TEST_F(DocumentEdit, ManualOverrideAndAStartedSpcMarkTheValueModifiedAloneOrTogether)
{
    for (const wchar_t* key : {L"manual override", L"spc is started"}) {
        for (const bool together : {false, true}) {
            SCOPED_TRACE(testing::Message() << (together ? "together " : "alone ") << key);
            // A new document per run, since a mark left by an earlier run would make the check
            // pass without the edit.
            RecordingDocumentShell editShell;
            TestDocument edited(editShell);
            edited.Put(0xD0001, L"value", 0.0);
            edited.Put(0xD0001, key, false);
            if (together) {
                std::vector<zkx::ParameterEditing::ParameterValueEdit> edits = {{zk::PropertyKey(key), true}};
                std::vector<zkx::ParameterError> results(edits.size());
                edited.Editing().SetParameterValues(0xD0001, edits, results);
            } else {
                edited.Editing().SetParameterValue(0xD0001, key, true, false, nullptr, -1);
            }
            EXPECT_TRUE(edited.Values().IsPropertyModified(0xD0001, L"value"));
        }
    }
}

// A device rename must reach the names listeners from a batch too, where the events are held back
// until the last edit.
TEST_F(DocumentEdit, ADriveRenamedInABulkEditTellsTheNames)
{
    namespace n = zkx::document_notification;
    document.Put(0x20101, L"def_name", L"Pump");
    document.Listeners().AddValueListener(kHandler, 1, n::kNamesOrParameterSet);
    std::vector<zkx::ParameterEditing::ParameterValueEdit> edits = {{zk::PropertyKey(L"def_name"), L"Fan"}};
    std::vector<zkx::ParameterError> results(edits.size());
    document.Editing().SetParameterValues(0x20101, edits, results);
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(document.GetParameters()->Naming().GetDeviceName(), L"Fan");
    EXPECT_EQ(shell.events, (std::vector<Event>{{kHandler, 1, n::kNamesOrParameterSet, 0}}));

    // The renamed parameter's listener is told once, as one of every parameter's listeners.
    shell.events.clear();
    // This listener qualifies twice, as that of the edited object and as one of the parameter
    // listeners told of a rename. One event is expected, ahead of the one for the names.
    document.Listeners().AddValueListener(kHandler, 2, 0x20101);
    edits = {{zk::PropertyKey(L"def_name"), L"Pump"}};
    document.Editing().SetParameterValues(0x20101, edits, results);
    EXPECT_EQ(shell.events,
              (std::vector<Event>{{kHandler, 2, 0x20101, 0}, {kHandler, 1, n::kNamesOrParameterSet, 0}}));
}

// Text set on 0x110401 is stored there and also split into one character code per object, closed
// by a zero.
TEST_F(DocumentEdit, CharacterTextSpreadsOverItsCharacters)
{
    const NativeID characters[] = {0x20046, 0x20047, 0x20048};
    // All three start at 65, so the 63 and the 0 expected below can only come from the edit.
    for (const NativeID id : characters)
        document.Put(id, L"value", 65);
    document.Put(0x110401, L"value", L"");
    // The second character has no place in the character set used and becomes "?", code 63, in the
    // stored text as well as in its character object.
    EXPECT_EQ(document.Editing().SetParameterValue(0x110401, L"value", L"A\u00e9", false, nullptr, 0), 0);
    EXPECT_EQ(document.Values().GetString(0x110401, L"value", L""), L"A?");
    EXPECT_EQ(document.Values().GetLong(0x20046, L"value", -1), 65);
    EXPECT_EQ(document.Values().GetLong(0x20047, L"value", -1), 63);
    EXPECT_EQ(document.Values().GetLong(0x20048, L"value", -1), 0);
}

// The reverse direction: codes are joined up to the first zero, and the text takes its modified
// mark from the characters it was read from.
TEST_F(DocumentEdit, CharactersJoinToTheirText)
{
    document.Put(0x110401, L"value", L"");
    // The zero in third place ends the text, so the "C" behind it is ignored and "AB" results.
    const int codes[] = {'A', 'B', 0, 'C'};
    const NativeID ids[] = {0x20046, 0x20047, 0x20048, 0x20049};
    for (int i = 0; i < 4; ++i)
        document.Put(ids[i], L"value", codes[i]);
    document.Listeners().AddValueListener(kHandler, 1, 0x110401);
    document.Editing().JoinCharacterText();
    EXPECT_EQ(document.Values().GetString(0x110401, L"value", L""), L"AB");
    // None of the characters is marked yet, so the joined text stays unmarked although its value
    // changed. Its listener is told all the same.
    EXPECT_FALSE(document.Values().IsPropertyModified(0x110401, L"value"));
    EXPECT_EQ(shell.events.size(), 1u);
    document.GetParameters()->SetModified(0x20048, L"value");  // the terminating one counts
    // Emptied so that the second join has to store "AB" again.
    document.Put(0x110401, L"value", L"");
    document.Editing().JoinCharacterText();
    EXPECT_TRUE(document.Values().IsPropertyModified(0x110401, L"value"));
}

// A level is enough if it is at least the one the object names. At level 3 the first object can be
// written but not yet read, since reading needs 4.
TEST_F(DocumentEdit, AccessLevels)
{
    document.Put(0x20005, L"pwl_wr", 3);
    document.Put(0x20005, L"pwl_rd", 4);
    // This object names no levels: it is readable but not writable at each level tried.
    document.Put(0x20006, L"value", 1);
    for (const int level : {2, 3, 4, 5}) {
        services.SetAccessLevel(level);
        EXPECT_EQ(document.Values().IsWritable(0x20005), level >= 3) << level;
        EXPECT_EQ(document.Values().IsReadable(0x20005), level >= 4) << level;
        EXPECT_FALSE(document.Values().IsWritable(0x20006)) << level;
        EXPECT_TRUE(document.Values().IsReadable(0x20006)) << level;
    }
}

// Three operations share one document, so objects added by the earlier ones are still present when
// RetainParameters runs.
TEST_F(DocumentEdit, SmallerOperations)
{
    document.Put(0x30004, L"value", 1);
    // The first id is the reference that must exist for the second to be added. 0x30004 was put
    // above, so 0xD000E is created with 0.5; 0x30005 was not, so 0xD000F is not created.
    document.Editing().AddParameterWithValue(0x30004, 0xD000E, 0.5);
    document.Editing().AddParameterWithValue(0x30005, 0xD000F, 0.5);  // the drive lacks the reference
    document.Editing().AddParameterWithValue(0, 0xD000E, 0.7);         // present values stay
    EXPECT_EQ(document.Values().GetDouble(0xD000E, L"value", 0), 0.5);
    // The new object also gets "manual override", set to false. The default of true rules out a
    // missing property.
    EXPECT_FALSE(document.Values().GetBool(0xD000E, L"manual override", true));
    EXPECT_FALSE(document.Values().HasParameter(0xD000F));

    services.SetAccessLevel(4);
    document.Editing().StampUserAccessLevel();
    EXPECT_EQ(document.Values().GetLong(0xF0001, L"pwl_user", 0), 4);
    // The stamp stores the level in "pwl_user" and a 0 in "value"; the default of 9 shows that the
    // 0 is really stored.
    EXPECT_EQ(document.Values().GetLong(0xF0001, L"value", 9), 0);

    document.Put(0x20005, L"value", 1);
    document.Put(0x20006, L"value", 1);
    // Leaves only the updates that come from RetainParameters.
    document.dependentUpdates.clear();
    document.Editing().RetainParameters({0x20006, 0x30004});
    EXPECT_EQ(document.Ids().GetAllParameterIds(), (std::vector<NativeID>{0x20006}));
    // The updates follow the order in which the objects were put, 0x30004 before 0x20006, not the
    // order of the list passed in.
    EXPECT_EQ(document.dependentUpdates, (std::vector<NativeID>{0x30004, 0x20006}));
}

// The number in 0x20019 selects the input's type, and limits, unit and slope are set to match: 2
// gives an upper limit of 20 and mA, 1 gives a lower limit of -10 and V.
TEST_F(DocumentEdit, AnalogInputScaling)
{
    zkx::ModifiedOrCreatedCollector collector;
    // Returns false, and at this point none of the objects put below exist.
    EXPECT_FALSE(document.Editing().UpdateAnalogInputScaling(0x20005, &collector));
    document.Put(0x20019, L"value", 2.0);
    document.Put(0xD0001, L"analog input type", 0);
    // Starts away from zero so that the reset to 0.0 checked below can be seen.
    document.Put(0xD0001, L"value", 3.0);
    document.Put(0x60090, L"value", 3.0);
    EXPECT_TRUE(document.Editing().UpdateAnalogInputScaling(0x20019, &collector));
    EXPECT_EQ(document.Values().GetLong(0xD0001, L"analog input type", 0), 2);
    EXPECT_EQ(document.Values().GetDouble(0xD0001, L"limit_hi", 0), 20.0);
    EXPECT_EQ(document.Values().GetString(0x90001, L"unit", L""), L"mA");
    EXPECT_EQ(document.Values().GetDouble(0x60090, L"phys slop", 0), 2.0);
    EXPECT_EQ(document.Values().GetDouble(0xD0001, L"value", 9), 0.0);
    document.Put(0x20019, L"value", 1.0);
    EXPECT_TRUE(document.Editing().UpdateAnalogInputScaling(0x20019, &collector));
    EXPECT_EQ(document.Values().GetDouble(0xD0001, L"limit_lo", 0), -10.0);
    EXPECT_EQ(document.Values().GetString(0x90001, L"unit", L""), L"V");
}

// Runs after the base constructor, so the port is already set. The objects differ in the level
// they need: 4 for 0x20006, 3 for 0x2016E, 2 for the others that name one. 0x180001 and 0x1C0001
// name none.
struct WriteParameters : DocumentEdit {
    WriteParameters()
    {
        document.Put(0x20005, L"pwl_wr", 2);
        document.Put(0x20006, L"pwl_wr", 4);
        document.Put(0x20006, L"value", 1.0);
        document.Put(0x2000E, L"pwl_wr", 2);
        document.Put(0xE0001, L"pwl_wr", 2);
        document.Put(0xE0001, L"group", 0);
        document.Put(0xE0002, L"pwl_wr", 2);
        document.Put(0xE0002, L"group", 2);
        document.Put(0x2016E, L"pwl_wr", 3);
        document.Put(0x180001, L"value", 0);
        document.Put(0x1C0001, L"value", 0);
    }
};

// The access level filters the ids of a request. For kAllData it also picks the write mode: 0 at
// level 2, 1 at levels 3 and 4, and 2 at level 5.
TEST_F(WriteParameters, KindsAndLevels)
{
    struct Case {
        What what;
        int level;
        int32_t mode;
        std::vector<NativeID> ids;
    };
    const std::vector<NativeID> all2 = {0x20005, 0x2000E};  // 0x2016E needs level 3
    // Going from level 2 to 3 adds 0x2016E and the two objects without a level; level 4 adds
    // 0x20006. Level 5 adds no id, only the mode changes. kAllParameters leaves out group 14 and
    // keeps mode 0 even at level 5.
    const Case cases[] = {
        {What::kAllData, 2, 0, {0x20005, 0x2000E, 0xE0001, 0xE0002}},
        {What::kAllData, 3, 1, {0x20005, 0x2000E, 0x2016E, 0xE0001, 0xE0002, 0x180001, 0x1C0001}},
        {What::kAllData, 4, 1, {0x20005, 0x20006, 0x2000E, 0x2016E, 0xE0001, 0xE0002, 0x180001, 0x1C0001}},
        {What::kAllData, 5, 2, {0x20005, 0x20006, 0x2000E, 0x2016E, 0xE0001, 0xE0002, 0x180001, 0x1C0001}},
        {What::kAllParameters, 5, 0, {0x20005, 0x20006, 0x2000E, 0x2016E, 0x180001, 0x1C0001}},
        {What::kAllParameters, 2, 0, all2},
    };
    for (const Case& c : cases) {
        services.SetAccessLevel(c.level);
        shell.writeDialogs.clear();
        EXPECT_EQ(document.Editing().WriteParameters(nullptr, c.what, 7), zk::message_id::kOk);
        ASSERT_EQ(shell.writeDialogs.size(), 1u);
        const zkx::WriteDialogRequest& request = shell.writeDialogs[0];
        EXPECT_EQ(request.ids, c.ids) << static_cast<int>(c.what) << " " << c.level;
        EXPECT_EQ(request.writeMode, c.mode) << static_cast<int>(c.what) << " " << c.level;
        EXPECT_EQ(request.writeLevel, c.level);
        // The options are handed on to the dialog request unchanged, as are the level and the
        // port.
        EXPECT_EQ(request.options, 7u);
        EXPECT_EQ(request.portString, L"serial.ziv:COM1");
    }
}

// With something modified of the kind asked for, just those ids are written and no question comes
// up. Level 5 keeps 0x20006, which needs 4, from being filtered out.
TEST_F(WriteParameters, ModifiedKindsAndTheirQuestions)
{
    services.SetAccessLevel(5);
    document.GetParameters()->SetModified(0x20006, L"value");
    // A property other than "value" is marked here, which is enough for the object to count as
    // modified MMI data.
    document.GetParameters()->SetModified(0xE0002, L"pwl_wr");
    struct Case {
        What what;
        std::vector<NativeID> ids;
    };
    const Case cases[] = {
        {What::kModifiedData, {0x20006, 0xE0002}},
        {What::kModifiedDataSets, {0x20006}},
        {What::kModifiedDataSetsOrAll, {0x20006}},
        {What::kModifiedParametersOrAll, {0x20006}},
        {What::kModifiedMmiOrAll, {0xE0002}},
    };
    for (const Case& c : cases) {
        shell.writeDialogs.clear();
        document.Editing().WriteParameters(nullptr, c.what, 0);
        ASSERT_EQ(shell.writeDialogs.size(), 1u);
        EXPECT_EQ(shell.writeDialogs[0].ids, c.ids) << static_cast<int>(c.what);
    }
    EXPECT_TRUE(shell.yesNoQuestions.empty());
}

// The kinds ending in OrAll ask before falling back to everything. No returns kNo without a
// dialog; yes writes the full set of that kind.
TEST_F(WriteParameters, NothingModifiedAsks)
{
    services.SetAccessLevel(5);
    struct Case {
        What what;
        const wchar_t* question;
        std::vector<NativeID> ids;
    };
    // The two parameter kinds offer the same ids but word the question differently. 0x180001 and
    // 0x1C0001 are not among them, although kAllParameters includes them at this level.
    const Case cases[] = {
        {What::kModifiedDataSetsOrAll, L"No modified parameter values found.\nWrite all parameter values to device?",
         {0x20005, 0x20006, 0x2000E, 0x2016E}},
        {What::kModifiedParametersOrAll, L"No modified parameters found.\nWrite all parameters to device?",
         {0x20005, 0x20006, 0x2000E, 0x2016E}},
        {What::kModifiedMmiOrAll, L"No modified MMI data found.\nWrite all MMI data to device?", {0xE0001, 0xE0002}},
    };
    for (const Case& c : cases) {
        shell.yesNoQuestions.clear();
        shell.writeDialogs.clear();
        shell.yesNoAnswer = zk::message_id::kNo;
        EXPECT_EQ(document.Editing().WriteParameters(nullptr, c.what, 0), zk::message_id::kNo);
        EXPECT_TRUE(shell.writeDialogs.empty());
        shell.yesNoAnswer = zk::message_id::kYes;
        EXPECT_EQ(document.Editing().WriteParameters(nullptr, c.what, 0), zk::message_id::kOk);
        // One question from each of the two calls: the answer is not remembered.
        ASSERT_EQ(shell.yesNoQuestions.size(), 2u);
        EXPECT_EQ(shell.yesNoQuestions[0], c.question);
        ASSERT_EQ(shell.writeDialogs.size(), 1u);
        EXPECT_EQ(shell.writeDialogs[0].ids, c.ids) << static_cast<int>(c.what);
    }
    // Nothing modified and nothing to ask: cancelled.
    EXPECT_EQ(document.Editing().WriteParameters(nullptr, What::kModifiedData, 0), zk::message_id::kCancel);
}

// Both cases return kCancel without opening a dialog. An unknown kind also logs an error, counted
// before the second call is made.
TEST_F(WriteParameters, CancelledWithoutADriveOrForAnUnknownKind)
{
    EXPECT_EQ(document.Editing().WriteParameters(nullptr, static_cast<What>(9), 0), zk::message_id::kCancel);
    EXPECT_EQ(services.loggedErrors.size(), 1u);
    document.Connection().SetDevicePort(zkx::DevicePort());
    EXPECT_EQ(document.Editing().WriteParameters(nullptr, What::kAllData, 0), zk::message_id::kCancel);
    EXPECT_TRUE(shell.writeDialogs.empty());
}

// At level 2 the same request otherwise lists 0x20005 and 0x2000E; with variant2 set, 0x2000E
// drops out.
TEST_F(WriteParameters, VariantIdsAreNotWrittenWithAllParameters)
{
    services.SetAccessLevel(2);
    document.variant2 = true;
    document.Editing().WriteParameters(nullptr, What::kAllParameters, 0);
    ASSERT_EQ(shell.writeDialogs.size(), 1u);
    EXPECT_EQ(shell.writeDialogs[0].ids, (std::vector<NativeID>{0x20005}));
}

} // namespace
