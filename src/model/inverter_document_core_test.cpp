/*
 * Tests the document core without windows or a drive: a recording shell stores the events that the
 * listener lists post and counts view updates, and the tests compare whole event lists, order
 * included. The first group registers value listeners, scope listeners and pending writes,
 * notifies them, and checks who was told and what stays registered. The second covers state,
 * flags, parameter queries and taking parameters from another document. The last builds a bare
 * core with neither a family nor templates. The shell keeps adding to its events, so tests clear
 * them between steps.
 */
#include "inverter_document_test_support.h"
#include "model/document_notification_ids.h"
#include "zkx/container/encoded_file_header.h"
#include "support/recording_app_services.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <unistd.h>

namespace {

using zkx::DocumentState;
using zkx::NativeID;
using zktest::RecordingDocumentShell;
using zktest::TestDocument;
using Event = RecordingDocumentShell::Event;

// Only the addresses of these two are used, as two distinct handler handles; their values are
// never read.
int handlerA;
int handlerB;
zkx::ListenerHandle const kA = &handlerA;
zkx::ListenerHandle const kB = &handlerB;

// Members are destroyed in reverse order, so the document goes first, while the shell it refers to
// and the installed services still exist.
struct DocumentFixture : ::testing::Test {
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    RecordingDocumentShell shell;
    TestDocument document{shell};
};

using DocumentListeners = DocumentFixture;

// A subscription is the combination of handler, event id and parameter id: repeating all three
// adds nothing, while a second event id from the same handler is a subscription of its own.
TEST_F(DocumentListeners, EachSubscriptionGetsOneEventPerChange)
{
    document.Listeners().AddValueListener(kA, 100, 0x20005);
    document.Listeners().AddValueListener(kA, 100, 0x20005);  // duplicate
    document.Listeners().AddValueListener(kA, 101, 0x20005);  // second event id
    document.Listeners().AddValueListener(kB, 100, 0x20006);
    document.Listeners().AddValueListener(nullptr, 102, 0x20005);  // the toolkit refuses it
    document.Listeners().NotifyValueListeners(0x20005);
    EXPECT_EQ(shell.events, (std::vector<Event>{{kA, 100, 0x20005, 0}, {kA, 101, 0x20005, 0}}));

    shell.events.clear();
    document.Listeners().NotifyValueListeners(0x20007);  // nobody listens
    EXPECT_TRUE(shell.events.empty());
    // Events follow the order of the ids in the call, so kB is told before kA although it
    // registered later.
    document.Listeners().NotifyValueListenersForIds({0x20006, 0x20005});
    EXPECT_EQ(shell.events,
              (std::vector<Event>{{kB, 100, 0x20006, 0}, {kA, 100, 0x20005, 0}, {kA, 101, 0x20005, 0}}));
}

// The bulk path passes ids through a bit filter and a hash table; its events
// must be those of the plain definition: each id of the list in list order,
// duplicates again, each of its entries in subscription order. Ids from
// several groups and far apart, listener counts on both sides of the list's
// length, and a removal between two notifications.
TEST_F(DocumentListeners, BulkNotificationPostsInIdOrderThenSubscriptionOrder)
{
    // The fixed seed makes every run use the same ids, so a failure can be repeated.
    std::mt19937 random(22);
    const auto someId = [&] {
        static constexpr NativeID kGroups[] = {0x10000, 0x20000, 0x60000, 0x180000, 0x230000};
        // Five groups with 700 numbers each give 3500 possible ids, so in the larger runs some ids
        // have several listeners and others have none.
        return kGroups[random() % std::size(kGroups)] | static_cast<NativeID>(random() % 700);
    };
    static int handlers[8];
    // The id list below has 601 entries, so these counts run from no listeners through 600, just
    // under its length, to 3000, far above it.
    for (const int subscriptions : {0, 1, 7, 100, 600, 3000}) {
        SCOPED_TRACE(subscriptions);
        RecordingDocumentShell shell;
        TestDocument document{shell};
        for (int i = 0; i < subscriptions; ++i)
            document.Listeners().AddValueListener(&handlers[random() % 8], static_cast<int32_t>(random() % 4), someId());
        std::vector<NativeID> ids;
        for (int i = 0; i < 600; ++i)
            ids.push_back(someId());
        ids.push_back(ids.front());  // told twice
        // The second round repeats the same ids after one handler was removed, so whatever speeds
        // up the lookup must have followed the removal.
        for (int round = 0; round < 2; ++round) {
            // The expected events come from the plain definition, ids outside and entries inside.
            // Reading the list also drops repeated registrations, so a random repeat is not
            // expected twice.
            std::vector<Event> expected;
            for (const NativeID id : ids) {
                for (const zkx::ValueListenerEntry& entry : document.Listeners().GetValueListeners()) {
                    if (entry.id == id)
                        expected.push_back({entry.handler, entry.eventId, static_cast<int32_t>(id), 0});
                }
            }
            shell.events.clear();
            document.Listeners().NotifyValueListenersForIds(ids);
            EXPECT_EQ(shell.events, expected);
            document.Listeners().RemoveListener(&handlers[3]);
        }
    }
}

// A grid registers each of its rows; a registration made again, among many
// and after removals of other handlers, is still refused, and one removed
// may be made anew.
TEST_F(DocumentListeners, DuplicatesAreRefusedAmongManyAndAfterRemovals)
{
    for (NativeID id = 0x20000; id < 0x20000 + 2000; ++id) {
        document.Listeners().AddValueListener(kA, 6001, id);
        document.Listeners().AddValueListener(kB, 6001, id);
    }
    // Every seventh id is registered once more for kA; all of these are refused, and the size
    // stays at 2 times 2000.
    for (NativeID id = 0x20000; id < 0x20000 + 2000; id += 7)
        document.Listeners().AddValueListener(kA, 6001, id);
    EXPECT_EQ(document.Listeners().GetValueListeners().size(), 4000u);

    // This leaves the 2000 entries of kA. Its repeat for 0x20005 is refused, and of the two new
    // ones for kB only the first counts, which makes 2001.
    document.Listeners().RemoveListener(kB);
    document.Listeners().AddValueListener(kA, 6001, 0x20005);
    document.Listeners().AddValueListener(kB, 6001, 0x20005);
    document.Listeners().AddValueListener(kB, 6001, 0x20005);
    EXPECT_EQ(document.Listeners().GetValueListeners().size(), 2001u);
    document.Listeners().NotifyValueListeners(0x20005);
    EXPECT_EQ(shell.events, (std::vector<Event>{{kA, 6001, 0x20005, 0}, {kB, 6001, 0x20005, 0}}));
}

// Room made ahead for many registrations moves the entries already there:
// each is still refused a second time, and each is still told once.
TEST_F(DocumentListeners, AReservationKeepsEveryEarlierRegistration)
{
    for (NativeID id = 0x20000; id < 0x20000 + 300; ++id)
        document.Listeners().AddValueListener(kA, 6001, id);
    document.Listeners().ReserveValueListeners(5000);
    // The first 300 ids are already registered and are refused; the other 300 are new, which makes
    // 600.
    for (NativeID id = 0x20000; id < 0x20000 + 600; ++id)
        document.Listeners().AddValueListener(kA, 6001, id);
    // A reservation smaller than the 600 entries already there must not drop any of them.
    document.Listeners().ReserveValueListeners(10);
    document.Listeners().AddValueListener(kA, 6001, 0x20005);
    EXPECT_EQ(document.Listeners().GetValueListeners().size(), 600u);
    document.Listeners().NotifyValueListeners(0x20005);
    EXPECT_EQ(shell.events, (std::vector<Event>{{kA, 6001, 0x20005, 0}}));
}

// Registrations only append; whichever reads the list first drops the
// repeats, among entries read before and since, and around a removal made
// before any read.
TEST_F(DocumentListeners, RepeatsMadeSinceTheLastReadReachNoReader)
{
    using Reader = void (*)(TestDocument&);
    // These are the events of the two registrations that remain at the end; each reader tells
    // those that its own ids cover.
    const Event a{kA, 1, 0x20005, 0};
    const Event b{kB, 1, 0x20006, 0};
    // Each way of reading the list gets its own run, since any of them may be the first to meet
    // the repeats. The last one only reads and tells nobody.
    const struct {
        const char* name;
        Reader read;
        std::vector<Event> told;
    } readers[] = {
        {"one id", [](TestDocument& d) { d.Listeners().NotifyValueListeners(0x20005); }, {a}},
        {"bulk", [](TestDocument& d) { d.Listeners().NotifyValueListenersForIds({0x20006, 0x20005}); }, {b, a}},
        {"all parameters", [](TestDocument& d) { d.Listeners().NotifyParameterListeners(); }, {a, b}},
        {"the list", [](TestDocument& d) { (void)d.Listeners().GetValueListeners(); }, {}},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        RecordingDocumentShell recording;
        TestDocument fresh{recording};
        fresh.Listeners().AddValueListener(kA, 1, 0x20005);
        fresh.Listeners().AddValueListener(kA, 1, 0x20005);
        // The first read happens with a repeat already in the list, so the later registrations are
        // checked against entries that have been read.
        reader.read(fresh);
        fresh.Listeners().AddValueListener(kB, 1, 0x20006);
        fresh.Listeners().AddValueListener(kA, 1, 0x20005);  // read before
        fresh.Listeners().AddValueListener(kB, 1, 0x20006);  // not yet read
        fresh.Listeners().AddValueListener(kB, 2, 0x20005);
        // Takes out both the repeated entry and the one with event id 2 before anything has read
        // them. The registrations that follow must count as new for kB but still as repeats for
        // kA.
        fresh.Listeners().RemoveListener(kB);
        fresh.Listeners().AddValueListener(kB, 1, 0x20006);
        fresh.Listeners().AddValueListener(kA, 1, 0x20005);
        fresh.Listeners().AddValueListener(kB, 1, 0x20006);
        // Drops what the first read told, so only the second read is compared.
        recording.events.clear();
        reader.read(fresh);
        EXPECT_EQ(recording.events, reader.told);
        // The entry of kA keeps its first place, and kB comes after it because its surviving entry
        // was made after the removal.
        EXPECT_EQ(fresh.Listeners().GetValueListeners(),
                  (std::vector<zkx::ValueListenerEntry>{{kA, 1, 0x20005}, {kB, 1, 0x20006}}));
    }
}

TEST_F(DocumentListeners, RemoveListenerClearsAllThreeListsAndKeepsTheOrder)
{
    document.Listeners().AddValueListener(kA, 1, 0x20005);
    document.Listeners().AddValueListener(kB, 2, 0x20005);
    document.Listeners().AddValueListener(kA, 3, 0x20006);
    document.Listeners().AddValueListener(kB, 4, 0x20006);
    document.Listeners().AddScopeListener(kA, 5);
    document.Listeners().AddScopeListener(kA, 5);  // the scope list keeps duplicates
    document.Listeners().AddScopeListener(kB, 6);
    document.Listeners().AddPendingWrite(kA, 7, 0x20005, 1);
    document.Listeners().AddPendingWrite(kB, 8, 0x20005, 2);
    // Only the address is used: a handler that was never registered, whose removal must leave the
    // lists as they are.
    int never;
    document.Listeners().RemoveListener(&never);
    EXPECT_EQ(document.Listeners().GetValueListeners().size(), 4u);
    // Two entries of kA and one of kB, as repeats are kept here.
    EXPECT_EQ(document.Listeners().GetScopeListeners().size(), 3u);

    // One call has to clear kA from the value, scope and pending write lists, including both of
    // its scope entries, while the entries of kB keep their order.
    document.Listeners().RemoveListener(kA);
    EXPECT_EQ(document.Listeners().GetValueListeners(),
              (std::vector<zkx::ValueListenerEntry>{{kB, 2, 0x20005}, {kB, 4, 0x20006}}));
    EXPECT_EQ(document.Listeners().GetScopeListeners(), (std::vector<zkx::ValueListenerEntry>{{kB, 6, 0}}));
    EXPECT_EQ(document.Listeners().GetPendingWrites(), (std::vector<zkx::PendingWrite>{{kB, 8, 0x20005, 2}}));
}

// Two writes of one id queued before the drive answered either: each reply
// answers, once, only those who wait for its own write.
TEST_F(DocumentListeners, AWriteResultAnswersOnlyThoseWaitingForThatWrite)
{
    const zkx::WriteToken first = document.Listeners().NextWriteToken();
    const zkx::WriteToken second = document.Listeners().NextWriteToken();
    // Numbers rise with each write, which is what lets a reply tell earlier writes from later
    // ones.
    EXPECT_LT(first, second);
    EXPECT_NE(first, zkx::kNoWriteToken);
    document.Listeners().AddPendingWrite(kA, 1, 0x20005, first);
    document.Listeners().AddPendingWrite(kB, 2, 0x20005, first);
    document.Listeners().AddPendingWrite(kA, 3, 0x20005, second);
    document.Listeners().AddPendingWrite(kA, 4, 0x20006, second);
    // Both handlers wait for the first write and are told; the entry with the second number stays
    // although its parameter id is the same.
    document.Listeners().NotifyWriteResult(0x20005, first, 0);
    EXPECT_EQ(shell.events, (std::vector<Event>{{kA, 1, 0x20005, 0}, {kB, 2, 0x20005, 0}}));
    shell.events.clear();
    document.Listeners().NotifyWriteResult(0x20005, first, 0);
    document.Listeners().NotifyWriteResult(0x20005, zkx::kNoWriteToken, 0);
    EXPECT_TRUE(shell.events.empty()) << "answered once; a write nobody numbered answers nobody";
    // The listener receives 30 for the drive's result 40, so results are translated on this path
    // before they are posted.
    document.Listeners().NotifyWriteResult(0x20005, second, 40);  // login required
    EXPECT_EQ(shell.events, (std::vector<Event>{{kA, 3, 0x20005, 30}}));
    // Same number but another parameter id: an entry is answered only when both match.
    EXPECT_EQ(document.Listeners().GetPendingWrites(), (std::vector<zkx::PendingWrite>{{kA, 4, 0x20006, second}}));
}

// A write whose command took the place of earlier ones still queued answers
// their writers too, and none of a later write or of another id.
TEST_F(DocumentListeners, AWriteThatTookTheEarlierOnesPlaceAnswersThemToo)
{
    const zkx::WriteToken earlier = document.Listeners().NextWriteToken();
    const zkx::WriteToken own = document.Listeners().NextWriteToken();
    const zkx::WriteToken later = document.Listeners().NextWriteToken();
    document.Listeners().AddPendingWrite(kA, 1, 0x2000D, earlier);
    document.Listeners().AddPendingWrite(kB, 2, 0x2000D, own);
    document.Listeners().AddPendingWrite(kA, 3, 0x2000D, later);
    document.Listeners().AddPendingWrite(kB, 4, 0x2000E, earlier);
    // Entries for the same id with this number or a lower one are answered with 5. The later write
    // of 0x2000D stays, and so does 0x2000E, whose number is earlier but whose id differs.
    document.Listeners().NotifyPendingWrite(0x2000D, own, 5, zkx::WriteMatch::kOwnAndEarlier);
    EXPECT_EQ(shell.events, (std::vector<Event>{{kA, 1, 0x2000D, 5}, {kB, 2, 0x2000D, 5}}));
    EXPECT_EQ(document.Listeners().GetPendingWrites(),
              (std::vector<zkx::PendingWrite>{{kA, 3, 0x2000D, later}, {kB, 4, 0x2000E, earlier}}));
}

TEST_F(DocumentListeners, ParameterAndScopeNotifications)
{
    document.Listeners().AddValueListener(kA, 1, 0x20005);
    document.Listeners().AddValueListener(kA, 2, 0x60005);
    document.Listeners().AddValueListener(kB, 3, 0x2FFFF);
    // Only listeners of ids from 0x20000 to 0x2FFFF are told here: 0x20005 and 0x2FFFF get an
    // event, 0x60005 does not.
    document.Listeners().NotifyParameterListeners();
    EXPECT_EQ(shell.events, (std::vector<Event>{{kA, 1, 0x20005, 0}, {kB, 3, 0x2FFFF, 0}}));

    shell.events.clear();
    document.Listeners().AddScopeListener(kB, 9);
    // Code 3 reaches the listener as 5, whereas the 17 given to NotifyScopeListeners arrives
    // unchanged.
    document.Listeners().NotifyScopeResult(3);  // link lost: offline
    document.Listeners().NotifyScopeListeners(17);
    EXPECT_EQ(shell.events, (std::vector<Event>{{kB, 9, 5, 0}, {kB, 9, 17, 0}}));
}

using DocumentAccessors = DocumentFixture;

TEST_F(DocumentAccessors, GroupsAndFlags)
{
    EXPECT_EQ(document.GetState(), DocumentState::kNew);
    EXPECT_TRUE(document.IsAutoWrite());
    EXPECT_FALSE(document.Values().HasParameters());
    document.Put(0x20005, L"value", 1.0);
    document.Put(0x180001, L"value", 1);
    document.Put(0xD0001, L"manual override", false);
    EXPECT_TRUE(document.Values().HasParameters());
    // Neither the entry in group 0x18 nor an override that is present but false counts; the
    // entries put next, in group 0x19 and with a true override, do.
    EXPECT_FALSE(document.Values().HasLutData());
    EXPECT_FALSE(document.Values().HasManualOverride());
    document.Put(0x190001, L"value", 1);
    document.Put(0xD0002, L"manual override", true);
    EXPECT_TRUE(document.Values().HasLutData());
    EXPECT_TRUE(document.Values().HasManualOverride());
    EXPECT_FALSE(document.Values().HasModifiedParameters());
    // A modified value in this group does not make the document's parameters count as modified,
    // while one in group 0x0E does.
    document.GetParameters()->SetModified(0x180001, L"value");
    EXPECT_FALSE(document.Values().HasModifiedParameters());
    document.Put(0xE0003, L"value", 1);
    document.GetParameters()->SetModified(0xE0003, L"value");
    EXPECT_TRUE(document.Values().HasModifiedParameters());

    EXPECT_FALSE(document.Values().HasDataSetSelection());
    document.Put(0x2008A, L"value", 1);
    EXPECT_TRUE(document.Values().HasDataSetSelection());

    document.SetAutoWrite(false);
    EXPECT_FALSE(document.IsAutoWrite());
    // The single update comes from SetAutoWrite; filling in parameters above caused none.
    EXPECT_EQ(shell.viewUpdates, 1);
    EXPECT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.GetState(), DocumentState::kReady);
}

TEST_F(DocumentAccessors, TakeParametersFromAnotherDocument)
{
    RecordingDocumentShell otherShell;
    TestDocument other(otherShell);
    other.Put(0x20005, L"value", 5);
    other.Put(0x20006, L"value", 6);
    document.Put(0x20009, L"value", 9);
    // A null source is refused, and the call answers false.
    EXPECT_FALSE(document.Editing().TakeParametersFrom(nullptr, {}));
    // The listed 0x20006 moves over and is gone from the source, which keeps 0x20005. The taker's
    // own 0x20009 does not survive.
    EXPECT_TRUE(document.Editing().TakeParametersFrom(&other, {0x20006}));
    EXPECT_FALSE(document.Values().HasParameter(0x20009));
    EXPECT_TRUE(document.Values().HasParameter(0x20006));
    EXPECT_TRUE(other.Values().HasParameter(0x20005));
    EXPECT_FALSE(other.Values().HasParameter(0x20006));
    // Dependent values are brought up to date for both ids the source had, not only for the listed
    // one.
    EXPECT_EQ(document.dependentUpdates, (std::vector<NativeID>{0x20005, 0x20006}));
}

// A document no family made (a file's) answers the family's questions as
// one without a drive: no feature bits, no file of its own, nothing to send.
TEST(DocumentWithoutFamily, AnswersAsAFileWithoutADrive)
{
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    services.SetAccessLevel(3);
    RecordingDocumentShell shell;
    zkx::InverterDocumentCore document(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr);
    // Put there so that the check of HasIotData means something: the value exists, and the answer
    // is still false without a family.
    document.GetParameters()->CreateAndSet(0x1E0001, L"value", 1, zk::PropertySetMode::kCreateOrStore, nullptr);
    document.GetParameters()->CreateAndSet(0x20005, L"value", 1.0, zk::PropertySetMode::kCreateOrStore, nullptr);

    EXPECT_FALSE(document.Features().IsDeviceDocument());
    EXPECT_EQ(document.Features().GetFeatureBlock(), zkx::FeatureBlock{});
    EXPECT_FALSE(document.Values().HasIotData());
    zkx::EncodedFileHeader header;
    EXPECT_FALSE(document.Features().MakeFileHeader(zkx::DocumentFileKind::kMotorParameters, header));
    // With no family to say otherwise, this is the level the application services report.
    EXPECT_EQ(document.Values().GetWriteAccessLevel(), 3);
    // The edit succeeds with 0 and is stored in the document, although there is no drive to send
    // it to.
    EXPECT_EQ(document.Editing().SetParameterValue(0x20005, L"value", 2.0, true, kA, 1), 0);
    EXPECT_EQ(document.Values().GetDouble(0x20005, L"value", 0.0), 2.0);
    // An unknown state reads as a question mark, while an unknown error gives an empty text.
    EXPECT_EQ(document.Device().GetDeviceStateText(3), L"?");
    EXPECT_EQ(document.Device().GetDeviceErrorText(3), L"");
}

} // namespace
