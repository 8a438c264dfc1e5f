// The simulator's parameter file, made at build time from the emulator's
// default drive: its parameter and panel records go through the same
// appliers as a drive's read, and the Dravik file writer stores them, so the
// simulator starts from the values and motor data the fixture authors.

#include "probe.h"

#include "drives/dravik/dravik_document_core.h"
#include "drives/dravik/dravik_file_kinds.h"
#include "drives/dravik/ziv_native_ids.h"
#include "fixture.h"
#include "support/silent_document_shell.h"
#include "zk/platform/c_locale.h"
#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <string>

namespace {

using zkprobe::Args;

int RunSimulatorFile(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration simulatorFileRegistration(zkprobe::MakeCommand(
    "dravik-simulator-file", "FIXTURE OUT\n  writes the fixture's records of tables 9 and 90 as a Dravik parameter file",
    RunSimulatorFile));

// The statements without a bus address prefix: the drive a plain connect reaches.
constexpr uint8_t kDefaultBusAddress = 0;

ZIV::ZivParameterRecord ToZivRecord(const dravik_emu::Record& source)
{
    ZIV::ZivParameterRecord record;
    std::copy(source.begin(), source.end(), record.bytes);
    return record;
}

// Objects, not fixture lines: two records of one index make one parameter.
int CountGroup(const zkx::ParameterObjectVector& vector, uint16_t group)
{
    int count = 0;
    for (int i = 0; i < vector.GetCount(); ++i) {
        if (zkx::NativeIdGroup(vector.GetIdAt(i)) == group)
            ++count;
    }
    return count;
}

int Fail(const std::wstring& message)
{
    zkprobe::PrintError(L"zkprobe: " + message);
    return zkprobe::kFailure;
}

int RunSimulatorFile(const zkprobe::Command& command, const Args& args)
{
    if (args.size() != 2)
        return zkprobe::UsageError(command, L"expected a fixture and an output file");
    dravik_emu::Fixture fixture;
    std::string error;
    if (!dravik_emu::LoadFixtureFile(zk::WideToUtf8(args[0]), fixture, error))
        return Fail(zk::Utf8ToWide(error));
    const auto drive = fixture.drives.find(kDefaultBusAddress);
    if (drive == fixture.drives.end() || drive->second.records9.empty())
        return Fail(L"no parameter records in " + args[0]);

    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    zktest::SilentDocumentShell shell;
    dravik::DravikDocumentCore document(shell, nullptr);
    dravik::DravikParameterObjectVector& vector = document.GetDravikParameters();
    for (const auto& [index, bytes] : drive->second.records9)
        vector.ApplyParameterRecord(ToZivRecord(bytes), nullptr);
    for (const auto& [index, bytes] : drive->second.records90)
        vector.ApplyMmiRecord(ToZivRecord(bytes), nullptr);
    // Before the writer adds its version and feature objects.
    const std::wstring counts = L"parameters=" + std::to_wstring(CountGroup(vector, ZIV::kGroupParameter)) +
                                L" mmi=" + std::to_wstring(CountGroup(vector, ZIV::kGroupMmi));
    // The writer has reported its failure on standard error.
    if (!document.WriteParameterFile(args[1], dravik::MakeDravikFileHeader()))
        return zkprobe::kFailure;
    zkprobe::Print(counts);
    return zkprobe::kSuccess;
}

} // namespace
