/*
 * Checks the scripted driver itself: queued results and the zero after them, an unset serial, a
 * held call on a second thread, and the journal's order and wording.
 */
#include "support/scripted_drive_support.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(ScriptedDriveSupport, AnswersFromItsScriptRecordsAndHolds)
{
    zktest::ScriptedDriveSupport driver;
    driver.Answer("RunDrive", {80, 0});
    driver.SetSerial(std::nullopt);
    std::wstring serial = L"old";
    EXPECT_EQ(driver.InitializeDriveSupport(L"COM3", 1), 0);
    EXPECT_EQ(driver.RunDrive(1, 2), 80);
    EXPECT_EQ(driver.RunDrive(1, 2), 0);
    EXPECT_EQ(driver.RunDrive(1, 2), 0) << "the script ran out";
    EXPECT_EQ(driver.ReadDriveSerialNumber(1, 2, serial), 0);
    EXPECT_EQ(serial, L"old");

    driver.HoldNext("ReadDriveStatus");
    // The first byte starts nonzero so that the later check for zero proves the driver really
    // wrote the buffer.
    uint8_t area[44] = {1};
    std::thread caller([&] { driver.ReadDriveStatus(3, 1, area); });
    // Waiting here before Release proves the call stopped inside the driver, not merely that the
    // thread was started.
    ASSERT_TRUE(driver.WaitUntilHeld(5000));
    driver.Release();
    caller.join();
    EXPECT_EQ(area[0], 0) << "an unscripted area is zeros";
    EXPECT_EQ(driver.Calls(), (std::vector<std::string>{"InitializeDriveSupport COM3 1", "RunDrive 1 2", "RunDrive 1 2",
                                                        "RunDrive 1 2", "ReadDriveSerialNumber 1 2",
                                                        "ReadDriveStatus 3 1"}));
}

} // namespace
