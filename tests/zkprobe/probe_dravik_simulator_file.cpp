// The Dravik parameter files the build makes from the emulator's drives: the
// simulator's file, whose parameter and panel records and the tables a
// drive's first read asks for go through the same appliers as that read, so
// the simulator starts from the values and motor data the fixture authors and
// holds the identification and actual values a drive's document would; and,
// with --parameters-only, a factory-settings file of the parameter records
// alone.

#include "probe.h"

#include "drives/dravik/decoders/dravik_parameter_records.h"
#include "drives/dravik/decoders/dravik_value_reply_dispatch.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "fixture.h"
#include "model/description_sources.h"
#include "model/parameter_attribute_names.h"
#include "support/silent_document_shell.h"
#include "zk/platform/c_locale.h"
#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

using dravik::DravikRecordDecoder;
using zkprobe::Args;
using zkx::NativeID;

int RunSimulatorFile(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration simulatorFileRegistration(zkprobe::MakeCommand(
    "dravik-simulator-file",
    "[--resources DIR] [--parameters-only] FIXTURE... OUT\n"
    "  writes the fixtures' records of tables 9 and 90 and the tables a drive's read asks for as a Dravik\n"
    "  parameter file, or only the records of table 9; later fixtures override earlier ones",
    RunSimulatorFile));

// The statements without a bus address prefix: the drive a plain connect reaches.
constexpr uint8_t kDefaultBusAddress = 0;
constexpr uint16_t kBoardTable = 179;
constexpr uint16_t kFeatureTable = 230;
// The groups a whole table of a single record form answers: inputs,
// identification, voltages and versions.
struct WholeTable {
    uint16_t group;
    uint16_t table;
};
constexpr WholeTable kWholeTables[] = {{3, 66}, {5, 2}, {10, 84}, {12, 89}};
// The groups whose index is the table of a single value.
constexpr uint16_t kSingleValueGroups[] = {6, 7, 20, 34, 36};
constexpr size_t kReplyAreaSize = 64;

ZIV::ZivParameterRecord ToZivRecord(const dravik_emu::Record& source)
{
    ZIV::ZivParameterRecord record;
    std::copy(source.begin(), source.end(), record.bytes);
    return record;
}

// Objects, not fixture lines: two records of one index make one parameter.
int CountObjects(const zkx::ParameterObjectVector& vector, bool (*inGroup)(uint16_t))
{
    int count = 0;
    for (int i = 0; i < vector.GetCount(); ++i) {
        if (inGroup(zkx::NativeIdGroup(vector.GetIdAt(i))))
            ++count;
    }
    return count;
}

// The answer to the first read of a table, or nothing for a table the drive lacks.
const dravik_emu::Bytes* FirstAnswer(const dravik_emu::DriveData& drive, uint16_t table)
{
    const auto found = drive.tables.find(table);
    if (found == drive.tables.end() || found->second.empty())
        return nullptr;
    return &found->second.begin()->second;
}

dravik::ValueReplyContext DriveContext(const dravik_emu::DriveData& drive)
{
    dravik::ValueReplyContext context;
    if (const dravik_emu::Bytes* features = FirstAnswer(drive, kFeatureTable))
        std::copy_n(features->begin(), std::min(features->size(), ZIV::ZivFeatureBlock::kSize), context.features.bytes);
    if (const dravik_emu::Bytes* board = FirstAnswer(drive, kBoardTable); board && !board->empty())
        context.board = (*board)[0];
    return context;
}

const WholeTable* FindWholeTable(uint16_t group)
{
    for (const WholeTable& whole : kWholeTables)
        if (whole.group == group)
            return &whole;
    return nullptr;
}

bool IsValueGroup(uint16_t group)
{
    return FindWholeTable(group) != nullptr ||
           std::find(std::begin(kSingleValueGroups), std::end(kSingleValueGroups), group) != std::end(kSingleValueGroups);
}

std::optional<uint16_t> TableOfValue(NativeID id)
{
    const uint16_t group = zkx::NativeIdGroup(id);
    if (!IsValueGroup(group))
        return std::nullopt;
    const WholeTable* whole = FindWholeTable(group);
    return whole ? whole->table : static_cast<uint16_t>(id & 0xFFFF);
}

// The tables a connect reads first, which tell the read list: identification and versions.
constexpr NativeID kIdentifyingIds[] = {0x50000, 0xC0000};

void ApplyTable(dravik::DravikParameterObjectVector& vector, NativeID id, const dravik_emu::DriveData& drive,
                const dravik::ValueReplyContext& context)
{
    const std::optional<uint16_t> table = TableOfValue(id);
    const dravik_emu::Bytes* answer = table ? FirstAnswer(drive, *table) : nullptr;
    if (answer == nullptr)
        return;
    // The link hands the decoders a reply area at least as long as the table's record.
    dravik_emu::Bytes area = *answer;
    area.resize(std::max(area.size(), kReplyAreaSize), 0);
    dravik::ApplyValueReply(vector, id, area, context, nullptr);
}

// The drive as its document knows it after a connect and a read: its
// identification, firmware and features, then the values of the read list
// these make, stored as their replies would store them.
void ApplyValueTables(dravik::DravikDocumentCore& document, const dravik_emu::DriveData& drive)
{
    const dravik::ValueReplyContext context = DriveContext(drive);
    dravik::DravikParameterObjectVector& vector = document.GetDravikParameters();
    for (const NativeID id : kIdentifyingIds)
        ApplyTable(vector, id, drive, context);
    document.Device().UpdateFirmwareVersion();
    zkx::InverterDocumentCore::FeatureBlock features{};
    std::copy(std::begin(context.features.bytes), std::end(context.features.bytes), features.begin());
    document.DravikFeatures().SetFeatureBlock(features);
    document.ConnectSequence().SetApplBoardType(context.board);
    for (const NativeID id : document.Drive().GetReadIds())
        ApplyTable(vector, id, drive, context);
    // A read stamps each value with its time; the file is the same on every build.
    for (int i = 0; i < vector.GetCount(); ++i)
        vector.RemoveProperty(vector.GetIdAt(i), zkx::ParameterAttributeNames::kTimestamp);
}

int FailWith(const std::wstring& message)
{
    zkprobe::PrintError(L"zkprobe: " + message);
    return zkprobe::kFailure;
}

int RunSimulatorFile(const zkprobe::Command& command, const Args& args)
{
    Args files = args;
    zkx::DescriptionSources sources;
    if (files.size() >= 2 && files[0] == L"--resources") {
        sources.resources = files[1];
        files.erase(files.begin(), files.begin() + 2);
    }
    const bool parametersOnly = !files.empty() && files[0] == L"--parameters-only";
    if (parametersOnly)
        files.erase(files.begin());
    if (files.size() < 2)
        return zkprobe::UsageError(command, L"expected fixtures and an output file");
    const std::wstring output = files.back();
    files.pop_back();
    dravik_emu::Fixture fixture;
    std::string error;
    for (const std::wstring& file : files) {
        if (!dravik_emu::LoadFixtureFile(zk::WideToUtf8(file), fixture, error))
            return FailWith(zk::Utf8ToWide(error));
    }
    const auto drive = fixture.drives.find(kDefaultBusAddress);
    if (drive == fixture.drives.end() || drive->second.records9.empty())
        return FailWith(L"no parameter records in " + files.front());

    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    zkx::SetDescriptionSources(sources);
    zktest::SilentDocumentShell shell;
    // The family's templates name the actual values a drive's read asks for.
    dravik::DravikDocumentCore document(shell, std::make_unique<dravik::DravikParameterTemplates>(nullptr));
    dravik::DravikParameterObjectVector& vector = document.GetDravikParameters();
    for (const auto& [index, bytes] : drive->second.records9)
        DravikRecordDecoder(vector).ApplyParameterRecord(ToZivRecord(bytes), nullptr);
    if (!parametersOnly) {
        for (const auto& [index, bytes] : drive->second.records90)
            DravikRecordDecoder(vector).ApplyMmiRecord(ToZivRecord(bytes), nullptr);
        // Before the writer adds its version and feature objects.
        ApplyValueTables(document, drive->second);
    }
    const auto isParameter = [](uint16_t group) { return group == ZIV::kGroupParameter; };
    const auto isMmi = [](uint16_t group) { return group == ZIV::kGroupMmi; };
    const std::wstring counts = L"parameters=" + std::to_wstring(CountObjects(vector, isParameter)) +
                                L" mmi=" + std::to_wstring(CountObjects(vector, isMmi)) +
                                L" values=" + std::to_wstring(CountObjects(vector, IsValueGroup));
    // The writer has reported its failure on standard error.
    if (!document.Files().WriteParameterFile(output, dravik::MakeDravikFileHeader()))
        return zkprobe::kFailure;
    zkprobe::Print(counts);
    return zkprobe::kSuccess;
}

} // namespace
