/*
 * Fixes the labels and classes of the kind byte, the mask lookup for the known boards, and the log
 * entries that unknown board numbers leave.
 */
#include "drives/dravik/link/ziv_device_kind.h"

#include "support/recording_app_services.h"

#include <gtest/gtest.h>

namespace ZIV {
namespace {

TEST(ZivDeviceKind, TextsAndClasses)
{
    struct Case {
        uint8_t kind;
        const wchar_t* text;
        int kindClass;
    };
    // The kinds lie on both sides of each class step, 2 to 3 and 4 to 5.
    const Case cases[] = {
        {0, L"???", 0}, {1, L"M", 0},   {2, L"MP", 0},   {3, L"MPM", 1},  {4, L"MPP", 1},
        {5, L"MC1", 2}, {6, L"???", 2}, {254, L"???", 2}, {255, L"M", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetDeviceKindText(c.kind), c.text) << int(c.kind);
        EXPECT_EQ(GetDeviceKindClass(c.kind), c.kindClass) << int(c.kind);
    }
}

TEST(ZivDeviceKind, BoardFeaturesByMask)
{
    constexpr uint32_t kMask = 0x1E99;  // boards 0, 3, 4, 7, 9 to 12
    for (ApplBoardType board = 0; board <= 13; ++board)
        EXPECT_EQ(HasApplBoardFeature(board, kMask), (kMask >> board & 1u) != 0) << board;
}

TEST(ZivDeviceKind, AnUnknownBoardKeepsTheFeatureAndIsReportedOncePerNumber)
{
    zktest::RecordingAppServices services;
    services.quiet = true;
    // Declared after the services, so it is destroyed before them.
    const zk::AppServicesInstallation installation(services);
    for (int poll = 0; poll < 3; ++poll) {
        // A mask of 0 has no board's bit set, so a true result can come only from the branch for
        // unknown boards.
        EXPECT_TRUE(HasApplBoardFeature(14, 0));
        EXPECT_TRUE(HasApplBoardFeature(0x7FFF0001, 0));
    }
    // Six lookups with two different numbers leave two entries.
    ASSERT_EQ(services.loggedErrors.size(), 2u);
    EXPECT_TRUE(services.loggedErrors[0].starts_with(L"E99998 ")) << services.loggedErrors[0];
    // The space after 14 keeps a longer number such as 140 from matching.
    EXPECT_NE(services.loggedErrors[0].find(L"value=14 "), std::wstring::npos);
    EXPECT_NE(services.loggedErrors[0].find(L"ziv_device_kind.cpp"), std::wstring::npos);
    EXPECT_TRUE(services.messageBoxes.empty()) << "a quiet run shows no box";
}

} // namespace
} // namespace ZIV
