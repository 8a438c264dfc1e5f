// The binding over real copies of Dez_OV.so: two bindings drive two
// emulators at once without sharing anything, a single file serves one
// binding, and a build lacking Login answers 112 for that entry alone.

#include "drives/dravik/link/ziv_dez_ov.h"

#include "support/spawned_process.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

using zktest::SpawnedProcess;

constexpr uint8_t kOk = 0;
constexpr uint8_t kNotSupported = 31;
constexpr uint8_t kOffline = 3;

// dravik-emu on a free TCP port of the loopback.
class TcpEmulator {
public:
    explicit TcpEmulator(const std::string& fixture)
        : process_({DRAVIK_EMU, "--tcp", "0", "--fixture", std::string(FIXTURES) + "/" + fixture})
    {
        const std::string ready = process_.ReadLine();
        const auto colon = ready.rfind(':');
        if (ready.rfind("listening tcp ", 0) == 0 && colon != std::string::npos)
            port_ = std::stoi(ready.substr(colon + 1));
    }
    int Port() const { return port_; }

private:
    SpawnedProcess process_;
    int port_ = 0;
};

uint8_t Connect(ZIV::DEZ_OV& binding, int port)
{
    uint8_t address[4] = {};
    if (const uint8_t result = binding.SetTcpServicePort(port))
        return result;
    if (const uint8_t result = binding.SetTCPPort(80, "127.0.0.1"))
        return result;
    if (const uint8_t result = binding.SetBusAdr(0, address))
        return result;
    return binding.Online();
}

std::string ReadTable(ZIV::DEZ_OV& binding, uint16_t table, uint8_t& result)
{
    std::array<uint8_t, 250> data{};
    uint8_t length = 0;
    result = binding.RD_Table(table, &length, data.data());
    return std::string(data.begin(), data.begin() + length);
}

TEST(DriveLinkBinding, TwoCopiesDriveTwoEmulatorsApart)
{
    zk::LibraryCopyPool pool(LIBRARY_FOLDER L"/Dez_OV.so");
    TcpEmulator m("m-3.90.fixture");
    TcpEmulator mp("mp-1.40.fixture");
    ASSERT_NE(m.Port(), 0);
    ASSERT_NE(mp.Port(), 0);
    ZIV::DEZ_OV first(pool);
    ZIV::DEZ_OV second(pool);
    ASSERT_TRUE(first.HasLibrary());
    ASSERT_TRUE(second.HasLibrary());
    ASSERT_EQ(Connect(first, m.Port()), kOk);
    ASSERT_EQ(Connect(second, mp.Port()), kOk);

    // Each session keeps its own bus address: the second switches to the
    // application unit, the first still reaches its only drive.
    uint8_t address[4] = {2, 0, 0, 0};
    ASSERT_EQ(second.SetBusAdr(1, address), kOk);
    ASSERT_EQ(second.Online(), kOk);
    uint8_t result = 0;
    EXPECT_EQ(ReadTable(first, 2, result).substr(11, 5), "DRV01");
    EXPECT_EQ(result, kOk);
    EXPECT_EQ(ReadTable(second, 2, result).substr(16, 8), "00054322");
    EXPECT_EQ(result, kOk);

    // A write through one copy reaches its emulator only.
    uint8_t value[] = {7, 7};
    ASSERT_EQ(first.WR_Table(85, 2, value), kOk);
    EXPECT_EQ(ReadTable(first, 85, result), std::string("\x07\x07"));
    address[0] = 1;
    ASSERT_EQ(second.SetBusAdr(1, address), kOk);
    ASSERT_EQ(second.Online(), kOk);
    EXPECT_EQ(ReadTable(second, 85, result).size(), 28u);

    // Closing one leaves the other's link up.
    first.Offline();
    ReadTable(first, 2, result);
    EXPECT_EQ(result, kOffline);
    ReadTable(second, 2, result);
    EXPECT_EQ(result, kOk);
}

TEST(DriveLinkBinding, OneFileServesOneBinding)
{
    zk::LibraryCopyPool pool(LIBRARY_FOLDER L"/without_login/Dez_OV.so");
    ASSERT_EQ(pool.Files().size(), 2u) << "the file and its one copy";
    ZIV::DEZ_OV first(pool);
    ZIV::DEZ_OV second(pool);
    ZIV::DEZ_OV third(pool);
    EXPECT_TRUE(first.HasLibrary());
    EXPECT_TRUE(second.HasLibrary());
    EXPECT_FALSE(third.HasLibrary());
    EXPECT_EQ(third.Online(), ZIV::kZivEntryMissing);
    EXPECT_EQ(pool.CountUnused(), 0u);
}

TEST(DriveLinkBinding, ABuildWithoutLoginAnswersMissingForLoginOnly)
{
    zk::LibraryCopyPool pool(LIBRARY_FOLDER L"/without_login/Dez_OV.so");
    ZIV::DEZ_OV binding(pool);
    ASSERT_TRUE(binding.HasLibrary());
    TcpEmulator m("m-3.90.fixture");
    ASSERT_EQ(Connect(binding, m.Port()), kOk);
    char login[] = "KOLBIN";
    EXPECT_EQ(binding.Login(login), ZIV::kZivEntryMissing);
    uint8_t result = 0;
    EXPECT_EQ(ReadTable(binding, 2, result).size(), 32u);
    EXPECT_EQ(result, kOk);
    ReadTable(binding, 4321, result);
    EXPECT_EQ(result, kNotSupported);
    EXPECT_EQ(binding.SetContrDataFormat(0), 5) << "present, and not offered";
}

} // namespace
