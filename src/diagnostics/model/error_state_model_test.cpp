/*
 * Checks how ErrorStateModel turns drive values into the error history, the counter list and the
 * columns and buttons of the panel. A test puts values into a fake document under the ids the
 * model reads, builds a model for a viewer and compares what comes back. The feature byte, the
 * family and the thread are set before the model is constructed, since the constructor takes the
 * document. Tests that loop over whole documents build a new shell and document per case, so that
 * no value from one case reaches the next.
 */
#include "diagnostics/model/error_state_model.h"

#include "diagnostics/model/error_state_ids.h"
#include "drives/dravik/document/dravik_family.h"
#include "model/fake_family_document_test_support.h"
#include "model/parameter_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using diagnostics::ErrorHistoryEntry;
using diagnostics::ErrorStateModel;
using diagnostics::ErrorStateViewer;
using zkx::NativeID;

// The index is added to kFirstHistoryEntryId to get the entry's id. Leaving visible out of the
// braces gives an entry without that property.
struct EntryData {
    int index;
    uint32_t number;
    uint32_t timeStamp;
    // -1: the entry has no such property.
    int64_t visible = -1;
};

// Once it says it is a Dravik document, it answers as one.
class DravikOrOtherDocument : public zktest::FakeFamilyDocument {
public:
    using FakeFamilyDocument::FakeFamilyDocument;
    // The flag is read on each call, so a test can change the family after the fixture has built
    // the document.
    const zkx::DriveFamily& Family() const override
    {
        return dravik ? dravik::DravikFamily::Instance() : FakeFamilyDocument::Family();
    }
};

// The shell has to stay declared before the document: members are constructed in that order, and
// the document's initialiser uses the shell.
struct ErrorStateDocument : ::testing::Test {
    zktest::RecordingDocumentShell shell;
    DravikOrOtherDocument document{shell};

    void PutEntry(const EntryData& data)
    {
        const NativeID id = diagnostics::kFirstHistoryEntryId + static_cast<NativeID>(data.index);
        // The value is widened from unsigned, so 0xFFFFFFFF is stored as 4294967295 and not as -1.
        document.Put(id, zkx::kValueKey, int64_t{data.number});
        document.Put(id, L"time_stamp", int64_t{data.timeStamp});
        if (data.visible >= 0)
            document.Put(id, L"visible_to_customer", data.visible);
    }
    // Replaces the whole byte, so flags from an earlier call are dropped unless they are passed
    // again.
    void SetFeatures(uint8_t byte2) { document.featureBlock[2] = byte2; }
    // The entry indexes as listed.
    std::vector<int> Listed(const ErrorStateViewer& viewer = {2, L"example.com"})
    {
        std::vector<int> indexes;
        for (const ErrorHistoryEntry& entry : ErrorStateModel(document, viewer).ReadChronology(document))
            indexes.push_back(static_cast<int>(entry.id - diagnostics::kFirstHistoryEntryId));
        return indexes;
    }
};

// Each case holds one entry, so the list has one element or none. An empty number or a zero time
// drops the entry even if it is visible and the viewer has level 5. A hidden entry appears from
// level 4 on, or below that to one vendor within a firmware range.
TEST_F(ErrorStateDocument, EmptyEntriesAndHiddenEntriesFollowTheViewer)
{
    struct Case {
        const char* what;
        EntryData entry;
        ErrorStateViewer viewer;
        uint32_t firmware;
        bool listed;
    };
    // The range includes both ends: 0x10017 and 0x1001D list the hidden entry at level 2, 0x10016
    // and 0x1001E do not. The vendor's name matches in capitals and in mixed case.
    const Case cases[] = {
        {"an empty number", {0, 0xFFFFFFFF, 100, 1}, {5, L""}, 0, false},
        {"time 0", {0, 7, 0, 1}, {5, L""}, 0, false},
        {"visible", {0, 7, 100, 1}, {2, L""}, 0, true},
        {"no visible property counts as visible", {0, 7, 100}, {2, L""}, 0, true},
        {"hidden at level 3", {0, 7, 100, 0}, {3, L""}, 0, false},
        {"hidden shown at level 4", {0, 7, 100, 0}, {4, L""}, 0, true},
        {"the vendor's last firmware", {0, 7, 100, 0}, {2, L"VANTRELLICO"}, 0x1001D, true},
        {"the vendor's first firmware", {0, 7, 100, 0}, {2, L"Vantrellico"}, 0x10017, true},
        {"the vendor before its firmware", {0, 7, 100, 0}, {2, L"vantrellico"}, 0x10016, false},
        {"the vendor after its firmware", {0, 7, 100, 0}, {2, L"VANTRELLICO"}, 0x1001E, false},
        {"another vendor", {0, 7, 100, 0}, {2, L"example.com"}, 0x1001D, false},
    };
    for (const Case& c : cases) {
        zktest::RecordingDocumentShell caseShell;
        zktest::FakeFamilyDocument caseDocument(caseShell);
        const NativeID id = diagnostics::kFirstHistoryEntryId;
        caseDocument.Put(id, zkx::kValueKey, int64_t{c.entry.number});
        caseDocument.Put(id, L"time_stamp", int64_t{c.entry.timeStamp});
        if (c.entry.visible >= 0)
            caseDocument.Put(id, L"visible_to_customer", c.entry.visible);
        caseDocument.Device().SetFirmwareVersion(c.firmware);
        const auto listed = ErrorStateModel(caseDocument, c.viewer).ReadChronology(caseDocument);
        // EXPECT lets the remaining cases run after a failure, and the text names the one that
        // failed.
        EXPECT_EQ(listed.size(), c.listed ? 1u : 0u) << c.what;
    }
}

// Equal times are not settled by the index alone: entry 0 precedes 19 when just these two tie, but
// follows it once entry 1 ties as well.
TEST_F(ErrorStateDocument, LatestFirstAndEqualTimesByTheWalk)
{
    struct Case {
        const char* what;
        std::vector<EntryData> entries;
        std::vector<int> order;
    };
    // In the last case 0x80000000 has to count as 2147483648 and precede 5. Compared as a signed
    // 32-bit number it would be negative and come last.
    const Case cases[] = {
        {"latest first", {{0, 1, 10}, {1, 2, 30}, {2, 3, 20}}, {1, 2, 0}},
        {"entries 0 and 1 equal", {{0, 1, 50}, {1, 2, 50}}, {1, 0}},
        {"entries 0 and 19 equal", {{0, 1, 50}, {19, 2, 50}}, {0, 19}},
        {"entries 0, 1 and 19 equal", {{0, 1, 50}, {1, 2, 50}, {19, 3, 50}}, {19, 1, 0}},
        {"unsigned times", {{0, 1, 0x80000000}, {1, 2, 5}}, {0, 1}},
    };
    for (const Case& c : cases) {
        zktest::RecordingDocumentShell caseShell;
        zktest::FakeFamilyDocument caseDocument(caseShell);
        std::vector<int> order;
        for (const EntryData& entry : c.entries) {
            const NativeID id = diagnostics::kFirstHistoryEntryId + static_cast<NativeID>(entry.index);
            caseDocument.Put(id, zkx::kValueKey, int64_t{entry.number});
            caseDocument.Put(id, L"time_stamp", int64_t{entry.timeStamp});
        }
        for (const ErrorHistoryEntry& entry : ErrorStateModel(caseDocument, {2, L""}).ReadChronology(caseDocument))
            order.push_back(static_cast<int>(entry.id - diagnostics::kFirstHistoryEntryId));
        EXPECT_EQ(order, c.order) << c.what;
    }
}

TEST(ErrorTime, HoursAreNotWrapped)
{
    // 3725 is 1 * 3600 + 2 * 60 + 5. 90061 is more than a day and still gives hour 25. The largest
    // 32-bit value is 1193046 hours and 1695 seconds, which is 28:15.
    const std::pair<uint32_t, const wchar_t*> cases[] = {
        {0, L"0:00:00"}, {3725, L"1:02:05"}, {90061, L"25:01:01"}, {0xFFFFFFFF, L"1193046:28:15"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(diagnostics::FormatErrorTime(seconds), text) << seconds;
}

// Compares two models over the same entry, without and with the extended history. The feature puts
// Active Time at index 2, which moves Number to 3, and raises the recorded values from nine to
// twelve.
TEST_F(ErrorStateDocument, TheExtendedHistoryAddsActiveTimeAndThreeRecordedValues)
{
    document.dravik = true;
    // Every candidate gets a label and one decimal, but only 0x6004E, the id of f_soll, gets a
    // unit. So 49.5 reads "49.5 Hz", while the next column, for which the entry has no value,
    // reads "0.0".
    for (const auto& candidate : diagnostics::kRecordedValueCandidates) {
        document.Put(candidate.id, zkx::kLabelKey, std::wstring(candidate.key) + L" label");
        document.Put(candidate.id, zkx::kPrecKey, int64_t{1});
    }
    document.Put(0x6004E, zkx::kUnitKey, L"Hz");
    PutEntry({0, 12, 3725, 1});
    document.Put(diagnostics::kFirstHistoryEntryId, L"drive_active", int64_t{61});
    document.Put(diagnostics::kFirstHistoryEntryId, L"f_soll", 49.5);

    SetFeatures(0);
    const ErrorStateModel plain(document, {2, L""});
    EXPECT_FALSE(plain.HasActiveTimeColumn());
    ASSERT_EQ(plain.GetRecordedValueColumns().size(), 9u);
    for (const auto& column : plain.GetRecordedValueColumns())
        EXPECT_TRUE(column.key != L"f_soll_ramp" && column.key != L"n_act" && column.key != L"torque") << column.key;
    const auto plainColumns = plain.GetChronologyColumns();
    EXPECT_EQ(plainColumns[2].heading, L"Number");
    EXPECT_EQ(plainColumns[4].heading, L"f_soll label");
    const auto plainRow = plain.ChronologyRow(document, plain.ReadChronology(document).at(0));
    // ASSERT ends the test here if the row is short, before the lines below index into it.
    ASSERT_EQ(plainRow.size(), plainColumns.size());
    EXPECT_EQ(plainRow[1], L"1:02:05");
    EXPECT_EQ(plainRow[2], L"12");
    EXPECT_EQ(plainRow[4], L"49.5 Hz");
    EXPECT_EQ(plainRow[5], L"0.0");

    // The byte changes only after the last use of the plain model, and a second model is built for
    // the new setting.
    SetFeatures(diagnostics::kExtendedHistoryFeature);
    const ErrorStateModel extended(document, {2, L""});
    EXPECT_TRUE(extended.HasActiveTimeColumn());
    EXPECT_EQ(extended.GetRecordedValueColumns().size(), 12u);
    const auto columns = extended.GetChronologyColumns();
    EXPECT_EQ(columns[2].heading, L"Active Time");
    EXPECT_EQ(columns[3].heading, L"Number");
    EXPECT_EQ(columns[6].heading, L"f_soll_ramp label");
    const auto row = extended.ChronologyRow(document, extended.ReadChronology(document).at(0));
    EXPECT_EQ(row[2], L"0:01:01");
    EXPECT_EQ(row.size(), columns.size());
    EXPECT_EQ(extended.ChronologyNoErrorRow().at(2), L"No error");
}

// In the first check the level is 5 and the feature is on, so only the family can be what leaves
// the columns empty.
TEST_F(ErrorStateDocument, RecordedValuesOnlyForDravikAndOnlyWhenReadable)
{
    SetFeatures(diagnostics::kExtendedHistoryFeature);
    EXPECT_TRUE(ErrorStateModel(document, {5, L""}).GetRecordedValueColumns().empty()) << "another family";

    document.dravik = true;
    // A read level of 5 against a viewer of level 2 removes f_soll, which leaves 11 of 12 columns
    // with f_soll_ramp first. No precision was put for that one, so it reports -1.
    document.Put(0x6004E, L"pwl_rd", int64_t{5});
    const ErrorStateModel model(document, {2, L""});
    ASSERT_EQ(model.GetRecordedValueColumns().size(), 11u) << "f_soll needs level 5; missing ids count as readable";
    EXPECT_EQ(model.GetRecordedValueColumns()[0].key, L"f_soll_ramp");
    EXPECT_EQ(model.GetRecordedValueColumns()[0].precision, -1);
}

// Both answers need level 3 or more. Beyond that, the counter list needs a count property, and the
// clear button needs the feature bit and a started thread.
TEST_F(ErrorStateDocument, CounterListAndClearButtonFollowLevelFeatureAndThread)
{
    struct Case {
        const char* what;
        int level;
        bool counters;
        uint8_t features;
        bool thread;
        bool hasCounterList;
        bool hasClearButton;
    };
    const Case cases[] = {
        {"level 2", 2, true, diagnostics::kClearHistoryFeature, true, false, false},
        {"level 3", 3, true, diagnostics::kClearHistoryFeature, true, true, true},
        {"no counters", 3, false, diagnostics::kClearHistoryFeature, true, false, true},
        {"no clear feature", 4, true, 0, true, true, false},
        {"no thread", 4, true, diagnostics::kClearHistoryFeature, false, true, false},
    };
    for (const Case& c : cases) {
        zktest::RecordingDocumentShell caseShell;
        zktest::FakeFamilyDocument caseDocument(caseShell);
        // A count of zero is enough, because the list depends on the property being present and
        // not on an error having occurred.
        if (c.counters)
            caseDocument.Put(diagnostics::kErrorCountersId, L"count", int64_t{0});
        caseDocument.featureBlock[2] = c.features;
        if (c.thread) {
            ASSERT_TRUE(caseDocument.StartThread());
        }
        const ErrorStateModel model(caseDocument, {c.level, L""});
        EXPECT_EQ(model.HasCounterList(), c.hasCounterList) << c.what;
        EXPECT_EQ(model.HasClearButton(), c.hasClearButton) << c.what;
    }
}

TEST_F(ErrorStateDocument, CountersThatCountedInIdOrder)
{
    // Error 0 gets a count of 9, so its absence from the result cannot come from the rule that
    // skips zero counts.
    document.Put(diagnostics::kErrorCountersId, zkx::kValueKey, int64_t{0});
    document.Put(diagnostics::kErrorCountersId, L"count", int64_t{9});
    // Listed out of id order on purpose. The id is 0x130001 plus the error number, so 0x130003
    // belongs to error 2 and 0x13003F to error 62. Error 1 has a count of zero and drops out.
    const std::tuple<NativeID, int64_t, int64_t> counters[] = {
        {0x130005, 4, 2}, {0x130002, 1, 0}, {0x130003, 2, 7}, {0x13003F, 62, 1}};
    for (const auto& [id, number, count] : counters) {
        document.Put(id, zkx::kValueKey, number);
        document.Put(id, L"count", count);
    }
    const auto read = ErrorStateModel::ReadCounters(document);
    ASSERT_EQ(read.size(), 3u) << "no zero count, never error 0's counter";
    EXPECT_EQ(read[0], (diagnostics::ErrorCounterEntry{2, 7, 0x130003}));
    EXPECT_EQ(read[1].id, 0x130005u);
    EXPECT_EQ(read[2].number, 62u);
    // The message comes from the function passed in, which receives the entry's number, here 2.
    const auto row = ErrorStateModel::CounterRow(read[0], [](uint32_t n) { return L"text " + std::to_wstring(n); });
    EXPECT_EQ(row, (std::vector<std::wstring>{L" ", L"2", L"text 2", L"7"}));
    EXPECT_EQ(ErrorStateModel::CounterNoErrorRow().at(1), L"No error");
}

// Each Take call compares with the list handed over by the call before it, so the order of these
// lines matters.
TEST_F(ErrorStateDocument, OnlyADifferenceOrNothingRebuilds)
{
    PutEntry({0, 1, 10});
    PutEntry({1, 2, 20});
    ErrorStateModel model(document, {2, L""});
    EXPECT_TRUE(model.TakeChronology(model.ReadChronology(document))) << "the first reading";
    EXPECT_FALSE(model.TakeChronology(model.ReadChronology(document))) << "the same entries again";
    // Entry 1 keeps its number and time and gains only an active time, which already counts as a
    // difference.
    document.Put(diagnostics::kFirstHistoryEntryId + 1, L"drive_active", int64_t{5});
    EXPECT_TRUE(model.TakeChronology(model.ReadChronology(document))) << "one field differs";
    EXPECT_TRUE(model.TakeChronology({}));
    EXPECT_TRUE(model.TakeChronology({})) << "the empty list is built every time";

    // Counters follow the same rule: with number and id unchanged, a count going from 1 to 2 is a
    // difference.
    EXPECT_TRUE(model.TakeCounters({{3, 1, 0x130004}}));
    EXPECT_FALSE(model.TakeCounters({{3, 1, 0x130004}}));
    EXPECT_TRUE(model.TakeCounters({{3, 2, 0x130004}}));
    EXPECT_TRUE(model.TakeCounters({}));
    EXPECT_TRUE(model.TakeCounters({}));
}

TEST_F(ErrorStateDocument, ARequestCycleEndsWithItsMarker)
{
    // The lists are compared whole, so the order of the requests is checked too: these four come
    // first and 0x10003 last, with the history's requests between them when it is wanted.
    const std::vector<std::string> words{"request 0x7008D", "request 0x70076", "request 0x70075", "request 0x70077"};
    ErrorStateModel::RequestValues(document, true);
    std::vector<std::string> withHistory = words;
    withHistory.insert(withHistory.end(),
                       {"request 0x130000", "request history", "request 0x40001", "request 0x10003"});
    EXPECT_EQ(document.TakeHooks(), withHistory);

    // The list expected here holds nothing from the first cycle, which relies on TakeHooks having
    // emptied the record.
    ErrorStateModel::RequestValues(document, false);
    std::vector<std::string> withoutHistory = words;
    withoutHistory.push_back("request 0x10003");
    EXPECT_EQ(document.TakeHooks(), withoutHistory);
}

} // namespace
