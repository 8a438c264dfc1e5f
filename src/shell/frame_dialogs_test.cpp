/*
 * Checks OpenInDefaultApplication without a desktop: a script named xdg-open comes first in PATH
 * and records what it was asked to open. PATH is process-wide, so the test puts the old value back
 * at its end.
 */
#include "shell/frame_dialogs.h"

#include "support/file_bytes.h"
#include "support/gui_driver.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::ReadBytes;
using zktest::WriteBytes;

TEST(FrameDialogsOpening, FilesAndLinksOpenThroughTheDesktopsOpener)
{
    zktest::TempFolder folder("zktest-opener");
    const fs::path opener = folder.Path() / "xdg-open";
    const fs::path record = folder.Path() / "opened";
    // printf adds no newline, so the record equals the target byte for byte.
    WriteBytes(opener, "#!/bin/sh\nprintf '%s' \"$1\" > '" + record.string() + "'\n", true);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.Path().string() + ":" + oldPath).c_str(), 1);
    FrameDialogs program;
    for (const char* target : {"/manuals/Drive Manual.pdf", "https://example.invalid/help?page=1&lang=en"}) {
        SCOPED_TRACE(target);
        // Without this, the first target's record could still be there while the second is
        // awaited.
        fs::remove(record);
        program.OpenInDefaultApplication(target);
        EXPECT_TRUE(zktest::PumpUntil([&] { return ReadBytes(record) == target; }, 10s));
    }

    // Without any opener nothing happens and nothing is asked.
    setenv("PATH", folder.Path().string().c_str(), 1);
    // PATH now names this folder alone, so no installed xdg-open can be found either.
    fs::remove(opener);
    program.OpenInDefaultApplication("/manuals/Drive Manual.pdf");
    setenv("PATH", oldPath.c_str(), 1);
}

} // namespace
