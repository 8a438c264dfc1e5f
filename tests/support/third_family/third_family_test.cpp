/*
 * Checks the core without any window: opening, single reads, edits sent or kept, and the family's
 * answers about itself. The drive's table is changed or read directly through LinkedDrive, while a
 * recording shell collects the events that listeners would get.
 */
#include "support/third_family/third_family.h"

#include "support/recording_document_shell.h"

#include <gtest/gtest.h>

namespace third_family {
namespace {

// Only its address matters: it serves as the listener's handle.
int listener;
constexpr int32_t kEventId = 7;

class ThirdFamilyTest : public testing::Test {
protected:
    // Declared before the core, which is built on it and must be destroyed first.
    zktest::RecordingDocumentShell shell_;
    ThirdFamilyCore core_{shell_};

    double Value(zkx::NativeID id) const
    {
        // The id must be a parameter of the core, since the found object is used unchecked. A
        // missing value gives -1.0, which no test stores.
        return core_.GetParameters()->Find(id)->GetProperties().GetDouble(zkx::kValueKey, -1.0);
    }
};

TEST_F(ThirdFamilyTest, OpensOnlyItsOwnDriveAndReadsItsValues)
{
    EXPECT_FALSE(core_.OpenDevicePath(L"serial.ziv:COM1"));
    EXPECT_FALSE(core_.Connection().HasDevicePort());
    EXPECT_FALSE(core_.Drive().RequestValue(kSpeedId));

    ASSERT_TRUE(core_.OpenDevicePath(L"serial.auto:COM1"));
    EXPECT_TRUE(core_.Connection().HasDevicePort());
    EXPECT_EQ(Value(kSpeedId), 50.0);
    EXPECT_EQ(Value(kRampId), 2.5);
    EXPECT_FALSE(core_.Values().HasModifiedParameters());
}

TEST_F(ThirdFamilyTest, AReadBringsTheDrivesNewValueToItsListeners)
{
    ASSERT_TRUE(core_.OpenDevicePath(L"serial.auto:COM1"));
    core_.Listeners().AddValueListener(&listener, kEventId, kSpeedId);
    // Drops the events of opening, so the count of one below belongs to the read alone.
    shell_.events.clear();
    // Changes the drive's side only; the document keeps 50.0 until the request below.
    core_.LinkedDrive().values[kSpeedId] = 42.5;

    ASSERT_TRUE(core_.Drive().RequestValue(kSpeedId));
    EXPECT_EQ(Value(kSpeedId), 42.5);
    ASSERT_EQ(shell_.events.size(), 1u);
    EXPECT_EQ(shell_.events[0].handler, &listener);
    EXPECT_EQ(shell_.events[0].eventId, kEventId);
    EXPECT_FALSE(core_.Drive().RequestValue(0x20099)) << "an id the drive does not have";
}

TEST_F(ThirdFamilyTest, AnEditSentToTheDriveIsWrittenAndAnswered)
{
    ASSERT_TRUE(core_.OpenDevicePath(L"serial.auto:COM1"));
    shell_.events.clear();

    // The fourth argument decides whether the edit is sent. With true the drive answers inside
    // this call, so no pending write is left afterwards.
    EXPECT_EQ(core_.Editing().SetParameterValue(kRampId, zkx::kValueKey, 4.0, true, &listener, kEventId), 0);
    EXPECT_EQ(core_.LinkedDrive().values[kRampId], 4.0);
    EXPECT_TRUE(core_.Listeners().GetPendingWrites().empty()) << "the write was answered";
    ASSERT_FALSE(shell_.events.empty());
    EXPECT_EQ(shell_.events.back().handler, &listener);

    // Kept in the document only: not sent.
    EXPECT_EQ(core_.Editing().SetParameterValue(kSpeedId, zkx::kValueKey, 10.0, false, &listener, kEventId), 0);
    EXPECT_EQ(core_.LinkedDrive().values[kSpeedId], 50.0);
    EXPECT_EQ(Value(kSpeedId), 10.0);
}

TEST(ThirdFamily, AnswersAsNeitherRealFamily)
{
    zktest::RecordingDocumentShell shell;
    ThirdFamilyCore core(shell);
    EXPECT_FALSE(core.Family().IsDravikFamily());
    EXPECT_FALSE(core.Family().IsSolvane());
    EXPECT_TRUE(core.Family().Capabilities().transfersParameters);
    EXPECT_EQ(core.Family().GetDeviceTypeRules(core).type, zkx::DeviceType::kNone);
}

} // namespace

} // namespace third_family
