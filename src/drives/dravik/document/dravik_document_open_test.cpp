/*
 * Opens drive documents by path and checks what each opening and saving leaves behind: state,
 * title, file name, thread, values, overlays and message boxes. The fixture writes parameter files
 * into two temporary folders, and its Open method builds a DeviceDocument and hands it back even
 * when the opening failed. A DeviceDocument ties a shell, a core and a reply router together, so
 * thread replies reach the core once pending events are delivered. The library copy pool, the
 * simulator and the registered processor are reached through global functions, so a test has to
 * leave them as it found them.
 */
#include "drives/dravik/document/dravik_document_core.h"

#include "drives/dravik/document/dravik_reply_routing.h"
#include "drives/dravik/document/dravik_document_test_support.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "drives/dravik/link/ziv_dez_ov.h"
#include "drives/dravik/link/ziv_value_buffer.h"
#include "drives/dravik/simulator/dravik_simulator.h"
#include "model/description_sources.h"
#include "model/document_texts.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "support/thread_replies.h"
#include "zk/xml/xml_parser.h"
#include "zkx/container/encoded_xml_file.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using dravik::DravikDocumentCore;
using OpenedAs = dravik::DravikDocumentOpening::OpenedAs;
using zkx::DocumentState;
using zkx::NativeID;

// The same parameters appear in the XML texts as "#" and eight hex digits, so 0x20005 is
// "#00020005". A changed id has to be changed in DeviceParameterList, and for this one in
// WriteOverlay as well.
constexpr NativeID kLabelledId = 0x20005;
constexpr NativeID kEditedId = 0x20001;
constexpr NativeID kDriveStateId = 0x70058;
// Doubles as the default when the drive state is read, so a missing value and a value still coming
// from the file both show up as 9.
constexpr uint32_t kDriveStateInFile = 9;

// Each name serves three times: as the path below the program folder, as the label the overlay
// sets, and as the entry expected from GetAppliedOverlays.
const std::wstring kBaseOverlay = L"resources/customParameter.xml";
const std::wstring kOnlineOverlay = L"resources/customParameter.online.xml";
const std::wstring kSimulatorOverlay = L"resources/customParameter.simulator.xml";
const std::wstring kFileOverlay = L"resources/customParameter.file.xml";

// The value goes into the attribute as it is, without escaping, so a caller must not pass quotes,
// ampersands or angle brackets.
std::wstring Property(const wchar_t* key, const wchar_t* type, const std::wstring& value)
{
    return std::wstring(L"<property key=\"") + key + L"\" type=\"" + type + L"\" value=\"" + value + L"\"/>";
}

// The parameters a drive's file holds: a labelled parameter, one to edit and
// the drive state.
std::wstring DeviceParameterList()
{
    // The edited parameter starts at 1.5, and the labelled one has a user name of its own, "from
    // the file", which is the label expected when no overlay applies.
    return L"<Device type=\"list\"><parameterlist>"
           L"<parameter id=\"#00020001\"><property-map>" +
           Property(L"value", L"double", L"1.5") + Property(L"pwl_wr", L"long", L"2") +
           L"</property-map></parameter>"
           L"<parameter id=\"#00020005\"><property-map>" +
           Property(L"value", L"double", L"4") + Property(L"usr_name", L"string", L"from the file") +
           L"</property-map></parameter>"
           L"<parameter id=\"#00070058\"><property-map>" +
           Property(L"value", L"ulong", std::to_wstring(kDriveStateInFile)) +
           L"</property-map></parameter>"
           L"</parameterlist></Device>";
}

void WriteTextFile(const fs::path& path, const std::wstring& text)
{
    // The resource folder does not exist in a fresh program folder, and an output stream does not
    // create folders.
    fs::create_directories(path.parent_path());
    // Each wide character is narrowed to one char, which holds for ASCII text only. The stream is
    // a temporary, so the file is flushed and closed at the end of the statement, before a
    // document reads it.
    std::ofstream(path) << std::string(text.begin(), text.end());
}

// Returns void because the ASSERT macros need that. A failed ASSERT leaves only this function: the
// fixture's constructor carries on, with the test already marked as failed.
void WriteParameterFile(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    zkx::EncodedXMLFile file(dravik::MakeDravikFileHeader());
    zk::XmlParseResult parsed;
    // The list goes through the parser and the encoded file writer instead of being written as
    // text, so the documents read a file with a real Dravik header.
    file.GetRoot() = zk::ParseXmlString(DeviceParameterList(), L"", parsed);
    ASSERT_EQ(parsed.code, zk::XmlError::kNone);
    ASSERT_TRUE(file.Write(path.wstring()).Ok());
}

// An overlay that names the label of 0x20005 after itself. A Dravik document
// derives the label of a parameter from its user name, so both are set.
void WriteOverlay(const fs::path& programFolder, const std::wstring& relativeName)
{
    // With kFileOverlay the file sets the label to "resources/customParameter.file.xml", so the
    // label read back later names the overlay that was applied last.
    WriteTextFile(programFolder / relativeName,
                  L"<CustomParameterVector><parameterlist><parameter id=\"#00020005\"><property-map>" +
                      Property(L"label", L"string", relativeName) + Property(L"usr_name", L"string", relativeName) +
                      L"</property-map></parameter></parameterlist></CustomParameterVector>");
}

// The shell of a document whose thread replies reach its core.
class RoutedShell : public zktest::RecordingDocumentShell {
public:
    // Without a target until DeviceDocument fills it in, because the router that supplies the
    // token is built after the shell.
    zkx::ReplyToken token = zkx::kNoReplyTarget;
    zkx::ReplyToken GetReplyToken() const override { return token; }
};

// A drive's document as its toolkit document makes it, with its replies
// routed; its files are looked for in the program folder given.
struct DeviceDocument {
    // The members exist by the time the body runs, so the router's token can be given to the shell
    // here. Program folder and device flag have to be set before OpenDevicePath is called, since
    // the opening looks for overlays in that folder.
    explicit DeviceDocument(const fs::path& programFolder)
    {
        shell.token = router.GetToken();
        core.Files().SetProgramFolder(programFolder);
        core.DravikFeatures().SetDeviceDocument(true);
    }
    // The body of a destructor runs before the members go, so replies still pending are delivered
    // while router, core and shell exist.
    ~DeviceDocument() { zktest::DeliverPending(); }

    // The order matters: the core is built on the shell and the router on the core, and
    // destruction runs the other way round.
    RoutedShell shell;
    zktest::DravikCoreUnderTest core{shell};
    dravik::DravikReplyRouter router{core};
};

class DravikDocumentOpenTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so previousSources already holds the old
    // description sources when they are replaced here.
    DravikDocumentOpenTest()
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_RESOURCES).wstring(), fs::path(ZK_SOURCE_DEVELOPER).wstring(),
                                    L"en_US"});
        // The plain file lies in the program folder, the simulator's file in another one. Overlays
        // written to the program folder must still apply to the latter, so they cannot be looked
        // up beside the opened file.
        WriteParameterFile(program / "files" / "drive.HD");
        WriteParameterFile(other / "@simulator@.INV");
        WriteParameterFile(other / "@SIMULATOR@.old.HD");
    }
    // Pending replies are delivered first, while the recording services are still installed; those
    // go only after this body, with the members. Restoring the sources keeps the next test from
    // inheriting these.
    ~DravikDocumentOpenTest() override
    {
        zktest::DeliverPending();
        zkx::SetDescriptionSources(previousSources);
    }

    // A wrong result is recorded but does not stop the test, and the document comes back in either
    // case, so a test can look at the state a failed opening left.
    std::unique_ptr<DeviceDocument> Open(const std::wstring& path, bool expected = true)
    {
        auto document = std::make_unique<DeviceDocument>(program);
        EXPECT_EQ(document->core.Opening().OpenDevicePath(path), expected) << path;
        return document;
    }

    // Declaration order is initialisation order: the services exist before they are installed, and
    // the temporary folders before the paths built from them.
    const zkx::DescriptionSources previousSources = zkx::GetDescriptionSources();
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::TempFolder programFolder{"zktest-program"};
    zktest::TempFolder otherFolder{"zktest-other"};
    const fs::path program = programFolder.Path();
    const fs::path other = otherFolder.Path();
    const std::wstring drivePath = (program / "files" / "drive.HD").wstring();
    const std::wstring simulatorPath = (other / "@simulator@.INV").wstring();
    // Only the last extension goes: this name is not the simulator's.
    const std::wstring lookalikePath = (other / "@SIMULATOR@.old.HD").wstring();
};

TEST_F(DravikDocumentOpenTest, ThePathDecidesHowTheDocumentOpens)
{
    // The port and simulator cases expect a thread, and a port cannot open without a library copy,
    // so a missing library stops the test here with a clear message.
    ASSERT_TRUE(ZIV::IsZivLibraryAvailable()) << "the library copies are built beside the tests";
    struct Case {
        std::wstring path;
        bool opens;
        OpenedAs kind;
        DocumentState state;
        std::wstring title;
        std::wstring filePath;
    };
    // A serial port's title is the part after the colon, so "serial.ziv:COM3" gives "COM3", while
    // the TCP port gives an empty title. Ports have no file path; the failed opening keeps its
    // path but gets no title.
    const Case cases[] = {
        {L"serial.ziv:COM3", true, OpenedAs::kPort, DocumentState::kConnecting, L"COM3", L""},
        {L"serial.auto:COM4", true, OpenedAs::kPort, DocumentState::kConnecting, L"COM4", L""},
        {L"tcp.ziv:?127.0.0.1", true, OpenedAs::kPort, DocumentState::kConnecting, L"", L""},
        {drivePath, true, OpenedAs::kFile, DocumentState::kReady, L"drive.HD", drivePath},
        {simulatorPath, true, OpenedAs::kSimulator, DocumentState::kReady, L"@simulator@.INV", simulatorPath},
        {lookalikePath, true, OpenedAs::kFile, DocumentState::kReady, L"@SIMULATOR@.old.HD", lookalikePath},
        // The scheme is case-sensitive: this is a file name, and no such file exists.
        {L"Serial.ziv:COM1", false, OpenedAs::kNothing, DocumentState::kOpening, L"", L"Serial.ziv:COM1"},
    };
    for (const Case& c : cases) {
        // The boxes are recorded for the whole test, so they are emptied to let the last check of
        // the pass see only this opening.
        services.messageBoxes.clear();
        std::unique_ptr<DeviceDocument> document = Open(c.path, c.opens);
        const DravikDocumentCore& core = document->core;
        EXPECT_EQ(core.Opening().GetOpenedAs(), c.kind) << c.path;
        EXPECT_EQ(core.GetState(), c.state) << c.path;
        EXPECT_EQ(document->shell.title, c.title) << c.path;
        EXPECT_EQ(document->shell.filePath, c.filePath) << c.path;
        EXPECT_FALSE(document->shell.modified) << c.path;
        // The simulator counts as a connection too: it has a thread and a device port, though it
        // was opened from a file. Only a plain file and a failed opening have neither.
        EXPECT_EQ(core.Link().HasComThread(), c.kind == OpenedAs::kPort || c.kind == OpenedAs::kSimulator) << c.path;
        EXPECT_EQ(core.Connection().IsSimulator(), c.kind == OpenedAs::kSimulator) << c.path;
        EXPECT_EQ(core.Connection().HasDevicePort(), c.kind == OpenedAs::kPort || c.kind == OpenedAs::kSimulator) << c.path;
        if (c.kind == OpenedAs::kPort) {
            EXPECT_EQ(core.Connection().GetDevicePort().ToString(), c.path);
        }
        if (c.kind == OpenedAs::kFile || c.kind == OpenedAs::kSimulator) {
            // 1.5 is the value WriteParameterFile stored. The simulator case expects it as well,
            // so starting the simulator must not replace this parameter.
            EXPECT_EQ(core.Values().GetDouble(kEditedId, L"value", 0), 1.5) << c.path;
            EXPECT_NE(core.Templates().GetTemplates(), nullptr) << "templates are made for a file read without them";
        }
        // Checks both directions: a failed opening has to report something, and a successful one
        // must stay silent.
        EXPECT_EQ(services.messageBoxes.empty(), c.opens) << c.path;
    }
}

TEST_F(DravikDocumentOpenTest, APortWithNoLibraryCopyFreeDoesNotOpen)
{
    // Uses up the pool by loading copies until it hands out a null handle. The handles are kept
    // because each has to be given back at the end.
    std::vector<zk::LibraryHandle> loaded;
    while (zk::LibraryHandle library = ZIV::GetZivLibraryCopyPool().LoadNext())
        loaded.push_back(library);
    // With no copies at all the opening would fail too, but without showing anything about a pool
    // that is used up.
    ASSERT_FALSE(loaded.empty()) << "the library copies are built beside the tests";

    std::unique_ptr<DeviceDocument> document = Open(L"serial.ziv:COM3", false);
    // The title already follows the port while the state stays at kOpening, because the title is
    // set before the thread is tried and the connecting state comes only after it.
    EXPECT_EQ(document->core.GetState(), DocumentState::kOpening);
    EXPECT_FALSE(document->core.Link().HasComThread());
    EXPECT_EQ(document->shell.title, L"COM3");
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message, zkx::texts::document::ComThreadStartFailed.GetText());

    // The pool outlives this test, so copies kept here would be missing for later port openings in
    // the same process.
    for (zk::LibraryHandle library : loaded)
        EXPECT_TRUE(ZIV::GetZivLibraryCopyPool().Free(library));
}

// Each overlay sets the label of 0x20005 to its own name: the later one wins,
// and only the overlays of the kind opened apply.
TEST_F(DravikDocumentOpenTest, OverlaysApplyByKindAndTheLaterWins)
{
    const std::vector<std::wstring> all = {kBaseOverlay, kOnlineOverlay, kSimulatorOverlay, kFileOverlay};
    struct Case {
        const char* what;
        std::vector<std::wstring> present;
        OpenedAs kind;
        std::wstring label;
        std::vector<std::wstring> applied;
    };
    // With all four files present, a plain file applies base and then file overlay, so the label
    // ends as the file overlay's name. The port rows expect an empty applied list although their
    // label changes, since the list records only overlays applied while opening a file.
    const Case cases[] = {
        {"file, every overlay", all, OpenedAs::kFile, kFileOverlay, {kBaseOverlay, kFileOverlay}},
        {"file, base only", {kBaseOverlay}, OpenedAs::kFile, kBaseOverlay, {kBaseOverlay}},
        {"file, no overlay of its kind", {kOnlineOverlay, kSimulatorOverlay}, OpenedAs::kFile, L"from the file", {}},
        {"simulator, every overlay", all, OpenedAs::kSimulator, kSimulatorOverlay,
         {kBaseOverlay, kSimulatorOverlay}},
        {"simulator, base and file", {kBaseOverlay, kFileOverlay}, OpenedAs::kSimulator, kBaseOverlay,
         {kBaseOverlay}},
        {"port, every overlay", all, OpenedAs::kPort, kOnlineOverlay, {}},
        {"port, no online overlay", {kBaseOverlay, kSimulatorOverlay, kFileOverlay}, OpenedAs::kPort, kBaseOverlay,
         {}},
    };
    for (const Case& c : cases) {
        // The cases share one program folder, so an overlay left by the previous case would change
        // this one. Removing a file that is not there is no error.
        for (const std::wstring& overlay : all)
            fs::remove(program / overlay);
        for (const std::wstring& overlay : c.present)
            WriteOverlay(program, overlay);
        const std::wstring path = c.kind == OpenedAs::kFile        ? drivePath
                                  : c.kind == OpenedAs::kSimulator ? simulatorPath
                                                                   : L"serial.ziv:COM3";
        std::unique_ptr<DeviceDocument> document = Open(path);
        DravikDocumentCore& core = document->core;
        if (c.kind == OpenedAs::kPort) {
            // A drive's overlays come with the end of its initial read.
            ZIV::ZivValueBuffer readEnd;
            // No drive answers in this test, so the reply that ends the initial read is handed
            // straight to the core. Without it the label would still be unset.
            readEnd.id = 0x10001;
            core.Replies().OnValueReply(readEnd);
        }
        EXPECT_EQ(core.Values().GetString(kLabelledId, L"label", L""), c.label) << c.what;
        EXPECT_EQ(core.Opening().GetAppliedOverlays(), c.applied) << c.what;
    }
    // The boxes are not cleared between the cases, so one check covers all the openings above.
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(DravikDocumentOpenTest, SavingAFileMarksItSavedAndSavingADriveLeavesItsEditsModified)
{
    struct Case {
        const char* what;
        std::wstring path;
        bool propertiesSaved;
    };
    const Case cases[] = {
        {"file", drivePath, true},
        {"simulator", simulatorPath, false},
        {"drive", L"serial.ziv:COM3", false},
    };
    int saved = 0;
    for (const Case& c : cases) {
        std::unique_ptr<DeviceDocument> document = Open(c.path);
        DravikDocumentCore& core = document->core;
        // A port document has no parameters until a drive answers, so the value is put in by hand
        // with the same 1.5 the file holds.
        if (!core.Values().HasParameter(kEditedId))
            document->core.Put(kEditedId, L"value", 1.5);
        ASSERT_EQ(core.Editing().SetParameterValue(kEditedId, L"value", 2.5, false, nullptr, 0), 0) << c.what;
        // Set by hand, so the checks after the failed and the successful save both start from a
        // known flag.
        document->shell.modified = true;

        services.messageBoxes.clear();
        document->shell.savedOnce = false;
        // The failing save has to come first, since a successful one clears the flags. The folder
        // "missing" was never created, so the file cannot be written and flag, saved mark and edit
        // must stay as they were.
        EXPECT_FALSE(core.Opening().SaveParameterFile((program / "missing" / "x.HD").wstring())) << c.what;
        EXPECT_EQ(services.messageBoxes.size(), 1u) << c.what;
        EXPECT_TRUE(document->shell.modified) << c.what;
        EXPECT_FALSE(document->shell.savedOnce) << c.what;
        EXPECT_TRUE(core.Values().IsPropertyModified(kEditedId, L"value")) << c.what;

        // The counter gives each case its own target, saved1.HD to saved3.HD, so a reopened file
        // cannot be the one of an earlier case.
        const fs::path target = program / ("saved" + std::to_string(++saved) + ".HD");
        EXPECT_TRUE(core.Opening().SaveParameterFile(target.wstring())) << c.what;
        EXPECT_FALSE(document->shell.modified) << c.what;
        EXPECT_TRUE(document->shell.savedOnce) << c.what;
        // The document's own flag is cleared for each kind, but the property's is cleared only for
        // a file: simulator and drive still expect true here.
        EXPECT_EQ(core.Values().IsPropertyModified(kEditedId, L"value"), !c.propertiesSaved) << c.what;

        // The file saved by the simulator opens as a plain file, because its name, saved2.HD, is
        // not the simulator's.
        std::unique_ptr<DeviceDocument> reopened = Open(target.wstring());
        EXPECT_EQ(reopened->core.Opening().GetOpenedAs(), OpenedAs::kFile) << c.what;
        EXPECT_EQ(reopened->core.Values().GetDouble(kEditedId, L"value", 0), 2.5) << c.what;
    }
}

TEST_F(DravikDocumentOpenTest, EverySimulatorDocumentIsOneUserOfTheSimulator)
{
    dravik::DravikSimulator& simulator = dravik::GetSimulator();
    // The simulator is shared by the whole process, so the counts below hold only if earlier
    // documents have released it.
    ASSERT_EQ(simulator.GetUserCount(), 0);
    {
        // The block ends the remaining documents: the count goes 1, 1, 2, then 1 after the reset,
        // and 0 once the second simulator document is destroyed at the brace.
        std::unique_ptr<DeviceDocument> first = Open(simulatorPath);
        EXPECT_EQ(simulator.GetUserCount(), 1);
        EXPECT_TRUE(simulator.IsTimerRunning());
        std::unique_ptr<DeviceDocument> file = Open(drivePath);
        EXPECT_EQ(simulator.GetUserCount(), 1) << "a file is no user";
        std::unique_ptr<DeviceDocument> second = Open(simulatorPath);
        EXPECT_EQ(simulator.GetUserCount(), 2);
        first.reset();
        EXPECT_EQ(simulator.GetUserCount(), 1);
    }
    EXPECT_EQ(simulator.GetUserCount(), 0);
    EXPECT_FALSE(simulator.IsTimerRunning());
}

class CountingProcessor : public dravik::DravikDocumentProcessor {
public:
    // Kept outside the processor, because the processor is destroyed once it has run and the test
    // still needs to read what it did.
    struct Record {
        std::vector<const DravikDocumentCore*> documents;
        bool destroyed = false;
    };
    explicit CountingProcessor(Record& record) : record_(record) {}
    ~CountingProcessor() override { record_.destroyed = true; }
    void Process(DravikDocumentCore& document) override
    {
        // Only the address is kept, to compare it with the document's core later.
        record_.documents.push_back(&document);
    }

private:
    // The record must outlive the processor, whose destructor still writes to it.
    Record& record_;
};

TEST_F(DravikDocumentOpenTest, ARegisteredProcessorRunsOnceOnTheNextSimulatorDocument)
{
    CountingProcessor::Record record;
    dravik::RegisterDocumentProcessor(std::make_unique<CountingProcessor>(record));

    std::unique_ptr<DeviceDocument> file = Open(drivePath);
    EXPECT_TRUE(record.documents.empty()) << "a file document does not run it";
    std::unique_ptr<DeviceDocument> first = Open(simulatorPath);
    std::unique_ptr<DeviceDocument> second = Open(simulatorPath);
    // Two simulator documents were opened after the registration, but only the first one ran the
    // processor.
    ASSERT_EQ(record.documents.size(), 1u);
    EXPECT_EQ(record.documents[0], &first->core);
    EXPECT_TRUE(record.destroyed) << "forgotten once it ran";
    // Nothing is left registered, so a later test's simulator document will not run this
    // processor.
    EXPECT_EQ(dravik::TakeDocumentProcessor(), nullptr);
}

TEST_F(DravikDocumentOpenTest, TheSimulatorDocumentIsReadyAndItsDriveStateRunsThroughTheCycle)
{
    // As the program's main loop does, the event loop exists before the
    // link's thread starts and outlives it: the loop's making and ending
    // (its wake-up descriptors among them) never overlap the thread's work.
    const std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop());
    std::unique_ptr<DeviceDocument> document = Open(simulatorPath);
    DravikDocumentCore& core = document->core;
    ASSERT_EQ(core.GetState(), DocumentState::kReady);

    // The simulator's values replaced the file's at the opening; then the
    // simulator steps on its timer and the document asks for the drive state
    // as a value window would.
    std::vector<uint32_t> states{core.Values().GetULong(kDriveStateId, L"value", kDriveStateInFile)};
    // Ends the loop even if the simulator never gets to running. The comparison of the states then
    // fails instead of the test hanging.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    wxTimer poll;
    // The handler captures locals by reference, which holds because Run returns before they go out
    // of scope.
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const uint32_t state = core.Values().GetULong(kDriveStateId, L"value", kDriveStateInFile);
        // Only changes are recorded, so a state seen on several ticks in a row gives one entry.
        if (states.back() != state)
            states.push_back(state);
        if (state == dravik::DravikSimulator::kRunning ||
            std::chrono::steady_clock::now() >= limit) {
            poll.Stop();
            loop->Exit();
            return;
        }
        // The answer comes through the event loop, so the value asked for here is read on a later
        // tick.
        core.Drive().RequestValue(kDriveStateId);
    });
    poll.Start(20);
    loop->Run();

    // The first entry was read before the loop ran. If the file's state had survived the opening,
    // the list would begin with 9.
    EXPECT_EQ(states, (std::vector<uint32_t>{dravik::DravikSimulator::kStarting, dravik::DravikSimulator::kStandstill,
                                             dravik::DravikSimulator::kRunning}));
    EXPECT_EQ(core.GetState(), DocumentState::kReady) << "the simulator's connect info changes no state";
    EXPECT_TRUE(core.Link().IsConnected());
}

} // namespace
