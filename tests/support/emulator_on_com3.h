#pragma once

// A drive emulator (dravik-emu, solvane-emu) on one end of a socat pair whose other end the settings store
// maps as COM3, for tests that open the drive the way a person does. The
// settings store is the test's own while the object lives.

#include "support/spawned_process.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zktest {

class EmulatorOnCom3 {
public:
    // The emulator plays the fixture, or with none the default drive beside
    // it; extra options follow.
    EmulatorOnCom3(const std::filesystem::path& folder, const std::string& emulator, const std::string& fixture,
                   const std::vector<std::string>& extra = {})
        : folder_(folder),
          pair_({"socat", "pty,raw,echo=0,link=" + Tty("a"), "pty,raw,echo=0,link=" + Tty("b")})
    {
        for (const char* name : {"a", "b"})
            EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(Tty(name)); }, std::chrono::seconds(5)));
        arguments_ = {emulator, "--serial", Tty("b")};
        if (!fixture.empty())
            arguments_.insert(arguments_.end(), {"--fixture", fixture});
        arguments_.insert(arguments_.end(), extra.begin(), extra.end());
        Start();
        auto* settings =
            new wxFileConfig("test", "", (folder_ / "settings.conf").wstring(), "", wxCONFIG_USE_LOCAL_FILE);
        settings->Write("/Ports/COM3", wxString(Tty("a")));
        settings->Flush();
        delete wxConfigBase::Set(settings);
    }
    ~EmulatorOnCom3() { delete wxConfigBase::Set(nullptr); }
    EmulatorOnCom3(const EmulatorOnCom3&) = delete;
    EmulatorOnCom3& operator=(const EmulatorOnCom3&) = delete;

    // The drive is switched off: nobody answers on the line any more.
    void Stop() { emulator_.reset(); }
    // The same drive answers on the line again.
    void Start()
    {
        emulator_ = std::make_unique<SpawnedProcess>(arguments_);
        EXPECT_EQ(emulator_->ReadLine().rfind("listening ", 0), 0u);
    }

private:
    std::string Tty(const char* name) const { return (folder_ / (std::string("tty") + name)).string(); }

    const std::filesystem::path folder_;
    std::vector<std::string> arguments_;
    SpawnedProcess pair_;
    std::unique_ptr<SpawnedProcess> emulator_;
};

} // namespace zktest
