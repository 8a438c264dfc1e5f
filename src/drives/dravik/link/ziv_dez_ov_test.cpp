/*
 * Calls the binding through a library path that does not exist. HasLibrary must be false, each
 * listed call must answer kZivEntryMissing, and Offline must simply return.
 */
#include "drives/dravik/link/ziv_dez_ov.h"

#include <gtest/gtest.h>

namespace {

TEST(ZivBinding, WithoutALibraryEveryEntryAnswersMissing)
{
    zk::LibraryCopyPool empty(L"/nonexistent-folder/Dez_OV.so");
    ZIV::DEZ_OV binding(empty);
    EXPECT_FALSE(binding.HasLibrary());

    uint8_t length = 0;
    uint8_t data[250] = {};
    uint8_t address[4] = {};
    char login[] = "x";
    // The calls run while this array is initialised, in the order written, so the later ones must
    // cope with a port that was never opened. An entry added to the binding is covered only once
    // it is listed here.
    const uint8_t results[] = {
        binding.SetCOMPort(3, 38400), binding.SetCOMPortEx(3, 38400, 0),
        binding.SetTCPPort(80, "localhost"), binding.SetTCPPortEx(80, "localhost", 0),
        binding.SetContrDataFormat(0), binding.SetBusAdr(0, address), binding.Online(),
        binding.Login(login), binding.RD_Table(2, &length, data), binding.WR_Table(2, 1, data),
        binding.RD_Page(0, 0, 4, data), binding.WR_Page(0, 0, 4, data),
        binding.WR_RD_Table(9, 1, &length, data), binding.SetDevicePath(3, "/dev/null"),
        binding.SetTcpServicePort(80),
    };
    for (uint8_t result : results)
        EXPECT_EQ(result, ZIV::kZivEntryMissing);
    binding.Offline(); // nothing to call, nothing happens
}

} // namespace
