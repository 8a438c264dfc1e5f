// A Solvane drive's document opened from "serial.drivesupport:COM3" through
// the standard variant's template, with COM3 mapped to one end of a socat
// pair and solvane-emu on the other. Playing an E drive: the connect finds
// the E variant and the document takes the E variant's template; it gets
// ready, and closed with the changes discarded after the user took control
// of the drive, it stops the drive. Read through the transfer dialogs as the
// main window reads it: the list and the values reach the document and make
// it ready; written on a link of its own, the parameters that open the
// drive's set go first; reset, the drive's defaults come back.

#include "shell/solvane_documents.h"

#include "documents/read_request.h"
#include "shell/inverter_view_main.h"
#include "drives/solvane/commands/solvane_reply_events.h"
#include "model/description_sources.h"
#include "model/main_window_requests.h"
#include "model/parameter_attribute_names.h"
#include "shell/transfer/access_parameters_dialog.h"
#include "shell/transfer/transfer_runners.h"
#include "support/emulator_on_com3.h"
#include "support/fake_main_window_requests.h"
#include "support/gui_driver.h"
#include "support/message_dialog_answerer.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/message/message_dialog.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <cstdlib>
#include <set>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr zkx::NativeID kRunCommand = 0xD005E;

class SolvaneDocumentLinkTest : public ::testing::Test {
protected:
    explicit SolvaneDocumentLinkTest(const std::string& fixture = "e-variant.fixture")
        : emulator_(folder_.Path(), SOLVANE_EMU, FIXTURES "/" + fixture, {"--baud", "0", "--log", logPath.string()})
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_FOLDER "/resources").wstring(),
                                    fs::path(ZK_SOURCE_FOLDER "/developer").wstring(), L"en_US"});
    }
    ~SolvaneDocumentLinkTest() override
    {
        {
            // A document still open closes with its changes discarded.
            zktest::MessageDialogAnswerer answerer({zk::message_id::kClose, zk::message_id::kClose});
            manager.CloseDocuments(true);
        }
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            frame->ClearDocManager();
            frame->Destroy();
        }
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
        zkx::SetDescriptionSources(previousSources);
    }

    // The requests of that kind the drive got, without the "> 1 KIND".
    std::vector<std::string> Requests(const std::string& kind) const
    {
        const std::string mark = "> 1 " + kind;
        std::ifstream log(logPath);
        std::vector<std::string> requests;
        for (std::string line; std::getline(log, line);)
            if (const auto at = line.find(mark); at != std::string::npos)
                requests.push_back(line.substr(at + mark.size()));
        return requests;
    }
    int Frames(const char* kind) const { return static_cast<int>(Requests(kind).size()); }

    // The document opened on the port through the standard template, once
    // it is ready.
    SolvaneDeviceDocument* OpenReady()
    {
        auto* document = dynamic_cast<SolvaneDeviceDocument*>(
            standardTemplate->CreateDocument("serial.drivesupport:COM3", wxDOC_SILENT));
        if (!document)
            return nullptr;
        document->Core().Files().SetProgramFolder(ZK_SOURCE_FOLDER);
        EXPECT_TRUE(document->OnOpenDocument("serial.drivesupport:COM3"));
        const Solvane::SolvaneDocumentCore& core = document->SolvaneCore();
        EXPECT_TRUE(zktest::PumpUntil([&] { return core.GetState() == zkx::DocumentState::kReady; },
                                      std::chrono::seconds(120)))
            << static_cast<int>(core.GetState());
        return document;
    }

    const zkx::DescriptionSources previousSources = zkx::GetDescriptionSources();
    zktest::TempFolder folder_{"zktest-solvane-link"};
    const fs::path logPath = folder_.Path() / "frames.log";
    zktest::EmulatorOnCom3 emulator_;
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::FakeMainWindowRequests requests;
    zkx::DocManager manager;
    // Owned by the manager.
    wxDocTemplate* standardTemplate =
        new wxDocTemplate(&manager, "Solvane", "*.svpar", "", "svpar", "Product2", "InverterViewMain",
                          CLASSINFO(SolvaneDeviceDocument), CLASSINFO(InverterViewMain));
    wxDocTemplate* eTemplate = new wxDocTemplate(&manager, "Solvane E", "*.sveset", "", "sveset", "Product3",
                                                 "InverterViewMain", CLASSINFO(SolvaneDeviceDocument),
                                                 CLASSINFO(InverterViewMain));
};

TEST_F(SolvaneDocumentLinkTest, AnEDriveTakesTheETemplateAndADiscardingCloseStopsTheDriveUnderControl)
{
    SolvaneDeviceDocument* document = OpenReady();
    ASSERT_NE(document, nullptr);
    Solvane::SolvaneDocumentCore& core = document->SolvaneCore();
    ASSERT_EQ(core.GetState(), zkx::DocumentState::kReady);
    EXPECT_TRUE(core.Variant().IsEVariant());
    EXPECT_EQ(document->GetDocumentTemplate(), eTemplate);

    // The user takes control of the drive and confirms the warning.
    {
        zktest::ModalAnswer confirm([](wxDialog& dialog) { dialog.EndModal(zk::message_id::kForward); });
        core.Editing().SetParameterValue(kRunCommand, L"manual override", zk::VariantValue(true), true, nullptr, -1);
        EXPECT_TRUE(confirm.Answered());
    }
    ASSERT_TRUE(core.Editing().IsManualOverrideConfirmed());

    // Any question is answered with discarding; the drive is stopped.
    zktest::MessageDialogAnswerer answerer({zk::message_id::kClose, zk::message_id::kClose});
    EXPECT_TRUE(manager.CloseDocument(document));
    EXPECT_TRUE(zktest::PumpUntil([&] { return Frames("STOP") > 0; }, std::chrono::seconds(10)));
}

// The main window's read request as the program answers it: from an event
// of its own, the parameter list and then the values, each through its
// transfer dialog.
class DialogReadRequests : public wxEvtHandler, public zkx::MainWindowRequests {
public:
    std::vector<int> readAnswers;

    void RequestReadParameters(zkx::InverterDocumentCore& document) override
    {
        CallAfter([this, &document] {
            const ReadSteps steps{[](zkx::InverterDocumentCore& read) { return RunReadParameterListDialog(nullptr, &read); },
                                  [](zkx::InverterDocumentCore& read) { return RunReadParametersDialog(nullptr, &read); }};
            readAnswers.push_back(ReadDocumentParameters(document, steps));
        });
    }
    void RequestDeviceConnect(const std::wstring&) override {}

private:
    zkx::MainWindowRequestsInstallation installation_{*this};
};

// Whether a window under the top one shows the text.
bool ShowsText(const wxWindow& top, const wxString& text)
{
    for (const wxWindow* child : top.GetChildren())
        if (const auto* label = dynamic_cast<const wxStaticText*>(child); label && label->GetLabel() == text)
            return true;
    return false;
}

std::string ShotPath(const char* name)
{
    const char* folder = std::getenv("ZK_SCREENSHOT_DIR");
    return std::string(folder ? folder : std::getenv("HOME")) + "/" + name;
}

// The address and raw word of each WRITE request: "a=1 b=0 raw=45" → "1 0 45".
std::vector<std::string> Written(const std::vector<std::string>& writes)
{
    static const std::regex kFields(R"(a=(\d+) b=(\d+) raw=(-?\d+))");
    std::vector<std::string> fields;
    for (const std::string& write : writes) {
        std::smatch match;
        fields.push_back(std::regex_search(write, match, kFields)
                             ? match[1].str() + " " + match[2].str() + " " + match[3].str()
                             : write);
    }
    return fields;
}

// A message box during a transfer is a failure of the test: it is named
// and closed with Abort, so the transfer ends instead of waiting for a
// person.
class NoMessageBoxes {
public:
    NoMessageBoxes()
    {
        timer_.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* box = dynamic_cast<zkx::MessageDialog*>(window); box && box->IsModal()) {
                    ADD_FAILURE() << "message box: " << box->GetCopyText();
                    box->EndModal(wxID_ABORT);
                }
        });
        timer_.Start(200);
    }

private:
    wxTimer timer_;
};

// Runs a step when the transfer's reply of that type arrives, before it is
// handled: the dialog still shows the running job.
class BeforeReply : public wxEventFilter {
public:
    BeforeReply(wxEventType type, std::function<void()> step) : type_(type), step_(std::move(step))
    {
        wxEvtHandler::AddFilter(this);
    }
    ~BeforeReply() override { wxEvtHandler::RemoveFilter(this); }
    BeforeReply(const BeforeReply&) = delete;
    BeforeReply& operator=(const BeforeReply&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == type_ && step_) {
            std::function<void()> step = std::move(step_);
            step_ = nullptr;
            step();
        }
        return Event_Skip;
    }

private:
    const wxEventType type_;
    std::function<void()> step_;
};

// The parameter numbers of the standard drive's READ requests ("a=N b=0").
std::set<int> StandardParametersRead(const std::vector<std::string>& reads)
{
    static const std::regex kParameter(R"(a=(\d+) b=0 )");
    std::set<int> numbers;
    for (const std::string& read : reads) {
        std::smatch match;
        if (std::regex_search(read, match, kParameter) && std::stoi(match[1].str()) > 0)
            numbers.insert(std::stoi(match[1].str()));
    }
    return numbers;
}

std::set<int> NumbersUpTo(int last)
{
    std::set<int> numbers;
    for (int number = 1; number <= last; ++number)
        numbers.insert(number);
    return numbers;
}

struct VariantCase {
    const char* name;
    const char* fixture;
    bool eVariant;
    // The standard drive's parameters the document reads: those its list
    // names; empty: not looked at.
    std::set<int> parametersRead;
    // The job's one parameter: P-01, on an E drive P1-01.
    zkx::NativeID jobId;
    // The two parameters that open the drive's set, then the job's, as the
    // drive got them: address and raw word.
    std::vector<zkx::NativeID> writtenIds;
    std::vector<std::string> writes;
};

// Drives with their full parameter sets, so the document holds the
// parameters that open the set.
const VariantCase kVariants[] = {
    {"Standard", "short-list-standard.fixture", false, NumbersUpTo(12), 0x20001, {0x20009, 0x2000A, 0x20001},
     {"9 0 50", "10 0 0", "1 0 3000"}},
    {"E", "default-e.fixture", true, {}, 0x20065, {0x2006D, 0x2006E, 0x20065}, {"1 9 50", "1 10 0", "1 1 3000"}},
};

class SolvaneDocumentTransfersTest : public SolvaneDocumentLinkTest,
                                     public testing::WithParamInterface<VariantCase> {
protected:
    SolvaneDocumentTransfersTest() : SolvaneDocumentLinkTest(GetParam().fixture) {}

    // Installed over the fixture's fake.
    DialogReadRequests dialogRequests;
    NoMessageBoxes noBoxes;
};

TEST_P(SolvaneDocumentTransfersTest, TheDialogsReadTheDriveAndAWriteOnItsOwnLinkOpensTheSetFirst)
{
    const VariantCase& c = GetParam();
    SolvaneDeviceDocument* document = OpenReady();
    ASSERT_NE(document, nullptr);
    Solvane::SolvaneDocumentCore& core = document->SolvaneCore();
    // Ready only by the read's end notice, in the family's own value reply.
    ASSERT_EQ(core.GetState(), zkx::DocumentState::kReady);
    EXPECT_EQ(dialogRequests.readAnswers, std::vector<int>{wxID_OK});
    EXPECT_EQ(core.Variant().IsEVariant(), c.eVariant);
    EXPECT_GE(Frames("LIST"), 1);
    if (!c.parametersRead.empty()) {
        EXPECT_EQ(StandardParametersRead(Requests("READ")), c.parametersRead) << "what the list names is read";
    }

    // Offline the document keeps its port; the write opens a link of its own.
    services.loggedErrors.clear();
    core.Connection().ShutDownComThread();
    ASSERT_TRUE(core.Connection().HasDevicePort());
    ASSERT_FALSE(core.Link().HasComThread());
    std::vector<zkx::NativeID> written;
    WriteJob job;
    job.vector = core.GetParameters();
    job.ids = {c.jobId};
    job.accessLevel = 3;
    job.writtenIds = &written;
    job.portString = core.Connection().GetDevicePort().ToString();
    EXPECT_EQ(RunWriteParametersDialog(&core, nullptr, job), wxID_OK);
    EXPECT_EQ(written, c.writtenIds);
    EXPECT_EQ(Written(Requests("WRITE")), c.writes);
    EXPECT_TRUE(services.loggedErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Variants, SolvaneDocumentTransfersTest, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<VariantCase>& info) { return info.param.name; });

// A drive the document reads through the transfer dialogs, as the main
// window reads it.
class SolvaneDocumentReadLinkTest : public SolvaneDocumentLinkTest {
protected:
    explicit SolvaneDocumentReadLinkTest(const std::string& fixture) : SolvaneDocumentLinkTest(fixture) {}

    DialogReadRequests dialogRequests;
    NoMessageBoxes noBoxes;
};

class SolvaneDocumentResetTest : public SolvaneDocumentReadLinkTest {
protected:
    SolvaneDocumentResetTest() : SolvaneDocumentReadLinkTest("standard.fixture") {}
};

// The reset as the main window runs it: the drive restores its defaults on a
// link of the dialog's own while the document is offline, the document
// connects again and reads them.
TEST_F(SolvaneDocumentResetTest, TheDrivesDefaultsComeBackIntoTheDocument)
{
    constexpr zkx::NativeID kP2 = 0x20002;
    SolvaneDeviceDocument* document = OpenReady();
    ASSERT_NE(document, nullptr);
    Solvane::SolvaneDocumentCore& core = document->SolvaneCore();
    ASSERT_EQ(core.GetState(), zkx::DocumentState::kReady);
    // P-02 holds Hz at 60 drive units each: the drive's 1500 are 25 Hz.
    const double defaultValue = core.GetParameters()->GetDouble(kP2, L"value", -1);
    EXPECT_DOUBLE_EQ(defaultValue, 25.0);
    ASSERT_EQ(core.Editing().SetParameterValue(kP2, L"value", zk::VariantValue(30.0), true, nullptr, -1), 0);
    ASSERT_TRUE(zktest::PumpUntil([&] { return Written(Requests("WRITE")) == std::vector<std::string>{"2 0 1800"}; },
                                  std::chrono::seconds(10)))
        << ::testing::PrintToString(Requests("WRITE"));

    services.messageBoxes.clear();
    bool showsReset = false;
    BeforeReply onRestored(Solvane::SolvaneEVT_RESTORE_DEFAULT_PARAM_SET_REPLY, [&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<AccessParametersDialog*>(window); dialog && dialog->IsShownOnScreen())
                showsReset = ShowsText(*dialog, "Reset parameter set");
        EXPECT_TRUE(zktest::TakeScreenshot(ShotPath("reset-parameter-set-dialog.png")));
    });
    EXPECT_EQ(RunResetParameterSetDialog(nullptr, &core), wxID_OK);
    EXPECT_TRUE(showsReset) << "the dialog names the job while the drive restores";
    EXPECT_EQ(Frames("RESTORE"), 1);
    ASSERT_TRUE(core.Link().HasComThread()) << "the document connects again";
    ASSERT_TRUE(zktest::PumpUntil([&] { return core.Link().IsConnected(); }, std::chrono::seconds(30)));

    EXPECT_EQ(RunReadParametersDialog(nullptr, &core), wxID_OK);
    EXPECT_TRUE(zktest::PumpUntil([&] { return core.GetParameters()->GetDouble(kP2, L"value", -1) == defaultValue; }));
    EXPECT_EQ(core.GetState(), zkx::DocumentState::kReady);
    EXPECT_TRUE(services.messageBoxes.empty());
}

// The drives the README starts: their speeds read in Hz with the maximum
// above the minimum, and the first one, run from the PC, turns up to the
// setpoint at its ramp time and down to standstill when stopped.
class SolvaneReadmeDrivesTest : public SolvaneDocumentReadLinkTest {
protected:
    SolvaneReadmeDrivesTest() : SolvaneDocumentReadLinkTest("two-drives.fixture") {}

    // A drive's value after asking for it again and a short pause: on a busy
    // machine the answer may come later and the value be the one before, so
    // a changing value is waited for until it holds what is expected.
    double Fresh(Solvane::SolvaneDocumentCore& core, zkx::NativeID id)
    {
        core.Drive().RequestValue(id);
        zktest::Pump(std::chrono::milliseconds(100));
        return core.GetParameters()->GetDouble(id, L"value", -1);
    }
};

TEST_F(SolvaneReadmeDrivesTest, SpeedsReadInHzAndTheDriveFollowsThePcsRunAndSetpoint)
{
    constexpr zkx::NativeID kMaxSpeed = 0x20001;
    constexpr zkx::NativeID kMinSpeed = 0x20002;
    constexpr zkx::NativeID kSetpoint = 0xD005D;
    constexpr zkx::NativeID kDriveSpeed = 0x70101;
    constexpr zkx::NativeID kOutputSpeed = 0x60003;
    constexpr zkx::NativeID kCurrent = 0x60001;
    SolvaneDeviceDocument* document = OpenReady();
    ASSERT_NE(document, nullptr);
    Solvane::SolvaneDocumentCore& core = document->SolvaneCore();
    ASSERT_EQ(core.GetState(), zkx::DocumentState::kReady);
    const zkx::ParameterObjectVector& values = *core.GetParameters();
    EXPECT_DOUBLE_EQ(values.GetDouble(kMaxSpeed, L"value", -1), 50.0);
    EXPECT_EQ(values.GetString(kMaxSpeed, L"unit", L""), L"Hz");
    EXPECT_DOUBLE_EQ(values.GetDouble(kMaxSpeed, L"limit_hi", -1), 500.0);
    EXPECT_DOUBLE_EQ(values.GetDouble(kMinSpeed, L"value", -1), 25.0);
    EXPECT_EQ(Fresh(core, kDriveSpeed), 0.0) << "the drive stands";
    EXPECT_EQ(Fresh(core, kCurrent), 0.0);

    // The user takes control of the drive, sets 40 Hz and starts it.
    {
        zktest::ModalAnswer confirm([](wxDialog& dialog) { dialog.EndModal(zk::message_id::kForward); });
        core.Editing().SetParameterValue(kRunCommand, L"manual override", zk::VariantValue(true), true, nullptr, -1);
    }
    ASSERT_TRUE(core.Editing().IsManualOverrideConfirmed());
    ASSERT_EQ(core.Editing().SetParameterValue(kSetpoint, L"value", zk::VariantValue(40.0), true, nullptr, -1), 0);
    ASSERT_EQ(core.Editing().SetParameterValue(kSetpoint, L"manual override", zk::VariantValue(true), true, nullptr, -1), 0);
    ASSERT_EQ(core.Editing().SetParameterValue(kRunCommand, L"value", zk::VariantValue(true), true, nullptr, -1), 0);
    // 40 Hz of the 50 Hz maximum take 4 of the 5 s ramp time.
    bool between = false;
    EXPECT_TRUE(zktest::PumpUntil(
        [&] {
            const double speed = Fresh(core, kDriveSpeed);
            between = between || (speed > 0 && speed < 40);
            return speed == 40.0;
        },
        std::chrono::seconds(60)));
    EXPECT_TRUE(between) << "the speed ramps up";
    EXPECT_TRUE(zktest::PumpUntil([&] { return Fresh(core, kOutputSpeed) == 40.0; }, std::chrono::seconds(10)));
    EXPECT_TRUE(zktest::PumpUntil([&] { return Fresh(core, kCurrent) > 50.0; }, std::chrono::seconds(10)))
        << "% of the motor's rated current";

    ASSERT_EQ(core.Editing().SetParameterValue(kRunCommand, L"value", zk::VariantValue(false), true, nullptr, -1), 0);
    EXPECT_TRUE(zktest::PumpUntil([&] { return Fresh(core, kDriveSpeed) == 0.0; }, std::chrono::seconds(60)))
        << "the drive ramps down to standstill";
    EXPECT_TRUE(zktest::PumpUntil([&] { return Fresh(core, kCurrent) == 0.0; }, std::chrono::seconds(10)));
    EXPECT_GE(Frames("STOP"), 1);
}

} // namespace
