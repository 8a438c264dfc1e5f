#include "drive_model.h"
#include "emu_test_drive.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace dravik_emu {
namespace {

using ziv_link::Service;

// A drive whose motor turns at 40 Hz with 11.9 A (78 % of the motor's 15.2 A,
// 72 % of the inverter's 16.5 A), 3860 W (51 % of 7.5 kW), 62 °C inside
// and 55 °C on its heat sink; its history so far as the tables hold it.
const char* const kWorkingDrive = "table 73 = f32:40\n"
                                  "table 75 = f32:11.9\n"
                                  "table 76 = f32:62\n"
                                  "table 100 = f32:3860\n"
                                  "table 102 = f32:55\n"
                                  "table 85 = u32:1000 u32:600 u32:7 f32:1 f32:1 f32:1 f32:1\n"
                                  "table 204 = u32:10 u32:20 u32:30 u32:40 u32:50 u32:60 u32:100 u32:5 u32:5\n"
                                  "table 205 = zeros:56\n"
                                  "table 206 = zeros:56\n"
                                  "record 9 326 = zeros:52 f32:15.2 f32:15.2\n"
                                  "record 9 327 = zeros:52 f32:7500 f32:7500\n"
                                  "record 9 330 = zeros:52 f32:50 f32:50\n"
                                  "utilisation inverter-amps=16.5\n";

class History : public TestDrive {
public:
    using TestDrive::TestDrive;

    std::vector<uint32_t> Words(uint16_t table)
    {
        const std::vector<uint8_t> bytes = Table(table);
        std::vector<uint32_t> words;
        for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4)
            words.push_back(uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
                            uint32_t{bytes[at + 3]} << 24);
        return words;
    }
    // The motor stops as its frequency reads 0.
    void StopMotor() { ASSERT_EQ(Request(Service::kWriteTable, 73, 0, {0, 0, 0, 0}).result, kDriveOk); }
};

// Ten seconds of turning go to the running time and, for each reference,
// to the class the drive was in; five more at standstill only to the time
// it was on. The start and the stop are counted, the mean run time follows.
TEST(UtilisationHistory, TheHistoryGrowsInTheClassesOfWhatTheDriveDoes)
{
    History history(kWorkingDrive);
    history.Model().AdvanceTo(0);
    history.Model().AdvanceTo(10'000);
    history.StopMotor();
    history.Model().AdvanceTo(15'000);

    EXPECT_EQ(history.Words(85)[0], 1015u) << "on";
    EXPECT_EQ(history.Words(85)[1], 610u) << "turning";
    EXPECT_EQ(history.Words(85)[2], 7u);
    // Inside 60-75 °C, heat sink 50-70 °C; six starts averaging 85 s.
    EXPECT_EQ(history.Words(204), (std::vector<uint32_t>{10, 30, 30, 50, 50, 60, 85, 6, 6}));
    EXPECT_EQ(history.Words(205), (std::vector<uint32_t>{0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0}));
    EXPECT_EQ(history.Words(206), (std::vector<uint32_t>{0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0}));
}

// Without the statement, or with a later one that turns it off, the tables
// stay as the fixture has them.
TEST(UtilisationHistory, OffTheTablesStayAsTheFixtureHasThem)
{
    std::string without = kWorkingDrive;
    without.erase(without.find("utilisation "));
    for (const std::string& text : {without, std::string(kWorkingDrive) + "utilisation off\n"}) {
        History history(text);
        history.Model().AdvanceTo(0);
        history.Model().AdvanceTo(10'000);
        EXPECT_EQ(history.Words(85)[1], 600u);
        EXPECT_EQ(history.Words(205), std::vector<uint32_t>(14, 0));
    }
}

TEST(UtilisationHistory, SetupParsing)
{
    const struct {
        std::string text;
        bool good;
    } cases[] = {{"inverter-amps=16.5", true}, {"off", true},            {"inverter-amps=0", false},
                 {"inverter-amps=-3", false},  {"inverter-amps=", false}, {"amps=16", false},
                 {"inverter-amps=16 x=1", false}, {"off now", false}};
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(ParseUtilisationSetup(c.text, reason).has_value(), c.good) << c.text << " " << reason;
    }
}

} // namespace

} // namespace dravik_emu
