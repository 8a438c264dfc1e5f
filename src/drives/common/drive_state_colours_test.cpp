#include "drives/common/drive_state_colours.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(DriveStateColours, ColoursByStateWhileConnected)
{
    const auto text = [](uint32_t state) { return L"state " + std::to_wstring(state); };
    struct Row {
        uint32_t state;
        bool connected;
        bool speedIsZero;
        const wchar_t* text;
        std::optional<zk::Colour> background;
    };
    const zk::Colour orange{255, 128, 0};
    // The three rows for state 3 cover standstill, running with speed, and disconnected, where the
    // speed changes nothing. State 11 shows that a known state has no background while
    // disconnected, whereas 12 is unknown and gets white regardless.
    const Row rows[] = {
        {2, true, true, L"state 2", zk::Colour{152, 255, 152}},
        {3, true, true, L"state 3", zk::Colour{0, 255, 0}},
        {3, true, false, L"state 7", zk::Colour{0, 176, 80}},
        {3, false, false, L"state 3", std::nullopt},
        {4, true, true, L"state 4", zk::Colour{0, 255, 255}},
        {5, true, true, L"state 5", zk::Colour{255, 64, 64}},
        {8, true, true, L"state 8", zk::Colour{255, 64, 64}},
        {0, true, true, L"state 0", orange},
        {1, true, true, L"state 1", orange},
        {6, true, true, L"state 6", orange},
        {9, true, true, L"state 9", orange},
        {10, true, true, L"state 10", orange},
        {11, false, true, L"state 11", std::nullopt},
        {7, true, true, L"", zk::Colour{255, 255, 255}},
        {12, false, true, L"", zk::Colour{255, 255, 255}},
    };
    for (const Row& row : rows) {
        const zkx::DriveStateDisplay display =
            drives::ComputeDriveStateDisplay(row.state, row.connected, row.speedIsZero, text);
        EXPECT_EQ(display.text, row.text) << row.state;
        EXPECT_EQ(display.background, row.background) << row.state;
        // States 0 to 11 except 7 are known, so 7 and 12 are the rows that expect the mark.
        EXPECT_EQ(display.unknownState, row.state == 7 || row.state > 11) << row.state;
    }
}

} // namespace
