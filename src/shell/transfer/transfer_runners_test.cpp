// The runners' answers that need no window: no document, and a drive family
// without transfers.
#include "shell/transfer/transfer_runners.h"

#include "model/fake_family_test_support.h"
#include "model/parameter_object_vector.h"
#include "support/recording_app_services.h"
#include "support/recording_document_shell.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace {

using Runner = std::function<int(zkx::InverterDocumentCore*)>;

struct RunnerCase {
    const wchar_t* name;
    Runner run;
    // The answer for a document of a family without transfers.
    int otherFamily;
};

const RunnerCase kReadRunners[] = {
    {L"RunReadParametersDialog", [](auto* d) { return RunReadParametersDialog(nullptr, d); }, 5101},
    {L"RunReadParametersForBatch", [](auto* d) { return RunReadParametersForBatch(nullptr, d); }, 5101},
    {L"RunReadParametersForCommissioning", [](auto* d) { return RunReadParametersForCommissioning(nullptr, d); },
     5115},
    {L"RunReadMMIDataDialog", [](auto* d) { return RunReadMMIDataDialog(nullptr, d); }, 5101},
    {L"RunReadParameterListDialog", [](auto* d) { return RunReadParameterListDialog(nullptr, d); }, 5101},
    {L"RunResetParameterSetDialog", [](auto* d) { return RunResetParameterSetDialog(nullptr, d); }, 5101},
};

TEST(TransferRunnersTest, ReadRunnersWithoutDocumentAnswerAbortedAndShowNothing)
{
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    for (const RunnerCase& c : kReadRunners) {
        EXPECT_EQ(c.run(nullptr), 5115) << c.name;
    }
    EXPECT_TRUE(services.loggedErrors.empty());
    EXPECT_TRUE(services.messageBoxes.empty());
}

// Nothing is read or written for a family without transfers, and the run
// log says so, so no batch job takes it for done.
TEST(TransferRunnersTest, AFamilyWithoutTransfersEndsCancelledWithALoggedLine)
{
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::RecordingDocumentShell shell;
    zkx::FakeFamily document(shell);
    for (const RunnerCase& c : kReadRunners) {
        services.loggedErrors.clear();
        EXPECT_EQ(c.run(&document), c.otherFamily) << c.name;
        ASSERT_EQ(services.loggedErrors.size(), 1u) << c.name;
        EXPECT_NE(services.loggedErrors[0].find(c.name), std::wstring::npos) << services.loggedErrors[0];
    }

    zkx::ParameterObjectVector vector;
    std::vector<zkx::NativeID> written{0x20001};
    WriteJob job;
    job.vector = &vector;
    job.ids = {0x20001};
    job.writtenIds = &written;
    services.loggedErrors.clear();
    EXPECT_EQ(RunWriteParametersDialog(&document, nullptr, job), 5101);
    EXPECT_EQ(RunWriteLanguageTextDialog(&document, nullptr, vector, job.ids, 3, 0, L""), 5101);
    // Solvane drives take no label texts.
    EXPECT_EQ(RunWriteLanguageTextDialog(nullptr, nullptr, vector, job.ids, 3, 0, L"serial.drivesupport:COM3"), 5101);
    EXPECT_EQ(services.loggedErrors.size(), 3u);
    EXPECT_TRUE(services.messageBoxes.empty());
    EXPECT_EQ(written, (std::vector<zkx::NativeID>{0x20001})) << "nothing handed back";

    WriteJob withoutVector;
    EXPECT_EQ(RunWriteParametersDialog(nullptr, nullptr, withoutVector), 5101);
}

// The commissioning read of a family without results still asks for the
// document's extra values; no other read does.
TEST(TransferRunnersTest, CommissioningReadOfAnotherFamilyAsksForTheExtraValues)
{
    class CountingFamily : public zkx::FakeFamily {
    public:
        using FakeFamily::FakeFamily;
        int extraRequests = 0;
        void RequestExtraValues() override { ++extraRequests; }
    };
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::RecordingDocumentShell shell;
    CountingFamily document(shell);
    for (const RunnerCase& c : kReadRunners) {
        document.extraRequests = 0;
        c.run(&document);
        EXPECT_EQ(document.extraRequests, c.name == std::wstring_view(L"RunReadParametersForCommissioning") ? 1 : 0)
            << c.name;
    }
}

} // namespace
