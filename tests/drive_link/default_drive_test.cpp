// The drives the project ships, played in process from their fixtures: a
// Dravik document with the shipped description tables connects, reads every
// id of its read list, its operating-panel records and the values it polls,
// and the drive answers each read.

#include "emulated_drive_driver.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/document/dravik_reply_routing.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "fixture.h"
#include "model/description_sources.h"
#include "model/main_window_requests.h"
#include "support/recording_app_services.h"
#include "support/recording_document_shell.h"
#include "support/thread_replies.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using zkx::DocumentState;
using zkx::NativeID;

constexpr NativeID kReadComplete = 0x10001;
constexpr NativeID kMmiDoneNotice = 0x10006;
constexpr int32_t kMmiDoneEvent = 1;
constexpr int32_t kProtectedMmiRecords[] = {31, 32};
constexpr auto kReadLimit = std::chrono::seconds(60);

dravik_emu::Fixture LoadFixture(const std::string& name)
{
    dravik_emu::Fixture fixture;
    std::string error;
    EXPECT_TRUE(dravik_emu::LoadFixtureFile(std::string(FIXTURES) + "/" + name, fixture, error)) << error;
    return fixture;
}

// The document's thread talks to the fixture's drive in process.
class EmulatedDriveLink : public dravik::DravikDriveLink {
public:
    EmulatedDriveLink(dravik::DravikDocumentCore& core, const dravik_emu::Fixture& fixture)
        : DravikDriveLink(core), fixture_(fixture)
    {
    }

    bool MakeComThread() override
    {
        if (thread_)
            return false;
        ZIV::Connection::Services services;
        services.makeDriver = [fixture = fixture_](const zkx::DevicePort&) -> std::unique_ptr<ZIV::DEZ_OV> {
            return std::make_unique<zktest::EmulatedDriveDriver>(fixture);
        };
        services.readSettings = [] { return ZIV::ZivLinkSettings{}; };
        thread_ = std::make_shared<ZIV::DravikComThread>(std::move(services));
        return true;
    }

private:
    const dravik_emu::Fixture fixture_;
};

class EmulatedDriveDocument : public dravik::DravikDocumentCore {
public:
    EmulatedDriveDocument(zkx::DocumentShell& shell, const dravik_emu::Fixture& fixture)
        : DravikDocumentCore(shell, std::make_unique<dravik::DravikParameterTemplates>(nullptr))
    {
        UseDravikLink(std::make_unique<EmulatedDriveLink>(*this, fixture));
    }
};

// The read dialog's part: the read list, then the id that ends the read.
class QueueingMainWindow : public zkx::MainWindowRequests {
public:
    std::vector<NativeID> readList;

    void RequestReadParameters(zkx::InverterDocumentCore& document) override
    {
        auto& dravik = static_cast<dravik::DravikDocumentCore&>(document);
        readList = dravik.Drive().GetReadIds();
        for (const NativeID id : readList)
            EXPECT_TRUE(ZIV::PostValueRequest(dravik.Link().GetComThread(), id));
        EXPECT_TRUE(ZIV::PostValueRequest(dravik.Link().GetComThread(), kReadComplete));
    }
    void RequestDeviceConnect(const std::wstring& portString) override
    {
        ADD_FAILURE() << "another drive on the port: " << std::string(portString.begin(), portString.end());
    }

private:
    zkx::MainWindowRequestsInstallation installation_{*this};
};

// Every value reply's result by id, on its way to the document.
class ReplyResults : public wxEvtHandler {
public:
    explicit ReplyResults(dravik::DravikReplyRouter& router)
    {
        Bind(ZIV::DravikEVT_VALUE, [this](ZIV::DravikValueWxEvent& event) {
            results[event.GetValue().id].push_back(event.GetValue().result);
            event.Skip();
        });
        SetNextHandler(&router);
    }
    ~ReplyResults() override { SetNextHandler(nullptr); }
    zkx::ReplyToken GetToken() const { return target_.GetToken(); }

    std::map<NativeID, std::vector<int32_t>> results;

private:
    zkx::ReplyTarget target_{*this};
};

class RoutedShell : public zktest::RecordingDocumentShell {
public:
    zkx::ReplyToken token = zkx::kNoReplyTarget;
    zkx::ReplyToken GetReplyToken() const override { return token; }
};

std::string Hex(NativeID id)
{
    return zktest::Hex(id);
}

bool UseShippedTables()
{
    zkx::SetDescriptionSources({SOURCE_FOLDER L"/resources", SOURCE_FOLDER L"/developer", L"en_US"});
    return true;
}

class ShippedDrive : public ::testing::TestWithParam<const char*> {
protected:
    ShippedDrive()
    {
        // A developer's read list holds every value a user's does and more;
        // the templates are built again for this level and these tables.
        services.SetAccessLevel(zk::kAccessDeveloper);
        dravik::InvalidateDravikTemplates();
        shell.token = results.GetToken();
        document.Listeners().AddValueListener(&shell, kMmiDoneEvent, kMmiDoneNotice);
    }
    ~ShippedDrive() override
    {
        document.Link().DestroyComThread(200, 50);
        zktest::DeliverPending();
        zkx::SetDescriptionSources(previousSources);
    }

    bool MmiReadDone() const
    {
        for (const auto& event : shell.events)
            if (event.eventId == kMmiDoneEvent)
                return true;
        return false;
    }

    // Connects as a port opens and runs the replies until the read, the
    // panel records and then the polled values have all been answered.
    void ConnectAndRead()
    {
        document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        document.SetState(DocumentState::kConnecting);
        ASSERT_TRUE(document.Link().Reconnect());
        const auto delivered = [&](const std::function<bool()>& done) {
            return zktest::WaitUntil(
                [&] {
                    zktest::DeliverPending();
                    return done();
                },
                kReadLimit);
        };
        ASSERT_TRUE(delivered([&] { return document.GetState() == DocumentState::kReady && MmiReadDone(); }))
            << static_cast<int>(document.GetState());
        document.DravikDrive().GetPolledValueIds(polled);
        for (const NativeID id : polled)
            document.Drive().RequestValue(id);
        ASSERT_TRUE(delivered([&] {
            return std::all_of(polled.begin(), polled.end(), [&](NativeID id) {
                return results.results.count(ZIV::GetRequestId(id)) != 0;
            });
        }));
    }

    const zkx::DescriptionSources previousSources = zkx::GetDescriptionSources();
    // Before the document, whose templates read the tables.
    const bool shippedTables = UseShippedTables();
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    QueueingMainWindow mainWindow;
    const dravik_emu::Fixture fixture = LoadFixture(GetParam());
    RoutedShell shell;
    EmulatedDriveDocument document{shell, fixture};
    dravik::DravikReplyRouter router{document};
    ReplyResults results{router};
    std::vector<NativeID> polled;
};

TEST_P(ShippedDrive, AnswersEveryIdOfTheReadListThePanelRecordsAndThePolledValues)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndRead());

    // The read list holds the actual values the shipped tables describe.
    std::vector<NativeID> actualValues;
    for (const NativeID id : mainWindow.readList)
        if (zkx::NativeIdGroup(id) == ZIV::kGroupFloat)
            actualValues.push_back(id);
    EXPECT_GE(actualValues.size(), 30u);

    std::vector<NativeID> asked = mainWindow.readList;
    asked.insert(asked.end(), polled.begin(), polled.end());
    for (const NativeID id : asked) {
        const auto answered = results.results.find(ZIV::GetRequestId(id));
        ASSERT_NE(answered, results.results.end()) << Hex(id) << " was never answered";
        for (const int32_t result : answered->second)
            EXPECT_EQ(result, 0) << Hex(id);
    }

    // Every parameter record, and the panel records from the first on to the
    // first the drive lacks, which ends the chain; the two the drive keeps to
    // itself are skipped.
    const dravik_emu::DriveData& drive = fixture.drives.at(0);
    for (const auto& [index, record] : drive.records9)
        EXPECT_TRUE(document.Values().HasParameter(ZIV::MakeParameterId(index))) << index;
    for (uint16_t index = 0; drive.records90.count(index) != 0; ++index) {
        const bool isProtected = std::find(std::begin(kProtectedMmiRecords), std::end(kProtectedMmiRecords),
                                           index) != std::end(kProtectedMmiRecords);
        EXPECT_EQ(document.Values().HasParameter(ZIV::MakeZivNativeId(ZIV::kGroupMmi, index)), !isProtected) << index;
    }

    for (const auto& box : services.messageBoxes)
        ADD_FAILURE() << "message box: " << std::string(box.message.begin(), box.message.end());
    for (const auto& line : services.loggedErrors)
        ADD_FAILURE() << "logged: " << std::string(line.begin(), line.end());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ShippedDrive,
                         ::testing::Values("default.fixture", "factory-settings.fixture", "m-3.90.fixture",
                                           "mp-1.40.fixture", "mpp-3.90-slow-start.fixture",
                                           "features-incomplete.fixture"));

class DefaultDrive : public ShippedDrive {};

// The build ships the factory settings of the drive's firmware and type
// where a connected document looks for them.
TEST_P(DefaultDrive, FindsItsFactorySettingsBesideTheProgram)
{
    document.Files().SetProgramFolder(PROGRAM_FOLDER);
    ASSERT_NO_FATAL_FAILURE(ConnectAndRead());
    EXPECT_TRUE(document.Values().GetOption(L"FactorySettings"));
    EXPECT_TRUE(std::filesystem::is_regular_file(document.Files().GetFactorySettingsPath()))
        << std::string(document.Files().GetFactorySettingsPath().begin(), document.Files().GetFactorySettingsPath().end());
}

// The jobs the program offers for a drive by what the drive reports of
// itself: the default drive reports every one the README describes.
TEST_P(DefaultDrive, ReportsTheFeaturesOfEveryJob)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndRead());
    EXPECT_TRUE(document.Values().HasIotData()) << "Device Utilization";
    const zkx::InverterDocumentCore::FeatureBlock features = document.Features().GetFeatureBlock();
    const struct {
        const char* job;
        std::size_t byte;
        uint8_t bit;
    } offers[] = {
        {"Internal Oscilloscope", 2, 0x20},
        {"Commissioning", 2, 0x40},
        {"Commissioning results", 6, 0x01},
        {"Firmware Update via TFTP, on TCP", 5, 0x80},
    };
    for (const auto& offer : offers)
        EXPECT_NE(features[offer.byte] & offer.bit, 0) << offer.job;
}

INSTANTIATE_TEST_SUITE_P(Fixture, DefaultDrive, ::testing::Values("default.fixture"));

} // namespace
