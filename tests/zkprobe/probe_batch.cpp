/*
 * Runs three jobs of a batch without the program around them: planning the steps of a command
 * line, checking an S-record file, and converting a CSV file to a download file. Each handler
 * checks its arguments, hands them to the model and prints what comes back. Bad arguments exit
 * with kUsage, while a rejected file or a conversion that was not written exits with kFailure, so
 * a check can tell a wrong call from a negative result.
 */
#include "probe.h"

#include "app/model/batch_plan.h"
#include "app/model/brand_file_texts.h"
#include "app/model/command_line.h"
#include "app/model/csv_download_conversion.h"
#include "drives/dravik/commands/srecord_file_check.h"
#include "zk/app/app_services.h"
#include "zk/value/number_parse.h"

#include <wx/arrstr.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

using zkprobe::Args;
using zkprobe::Command;
using zkprobe::MakeCommand;

// The steps a batch run of that command line takes, one line each.
int RunBatchPlan(const Command& command, const Args& args)
{
    wxArrayString arguments;
    arguments.Add("DRAVIKpc");
    for (const std::wstring& arg : args)
        arguments.Add(arg);
    const app::CommandLineResult parsed = app::ParseCommandLine(arguments);
    // Help, version, language and error ends have no plan, so they count here as wrong usage.
    if (parsed.end_ != app::CommandLineEnd::kRun)
        return zkprobe::UsageError(command, L"the command line does not start a run");
    const app::CommandLineOptions& options = parsed.options_;
    app::BatchPlanInput input;
    input.batchMode_ = options.batch_;
    input.hasOptions_ = !options.batchOptions_.IsEmpty();
    input.interface_ = options.interface_;
    input.options_ = options.batchOptions_;
    // The download extensions come from the current brand texts, since the command line parsed
    // here does not supply them.
    input.extensions_ = app::DownloadExtensions::FromBrand(app::BrandFileTexts::FromCurrentTexts());
    for (const app::BatchStep& step : app::MakeBatchPlan(input))
        zkprobe::Print(app::DescribeBatchStep(step));
    return zkprobe::kSuccess;
}

// Adds up the data sizes the records state; without records the sum is 0.
size_t CountDataBytes(const dravik::SRecordFile& file)
{
    size_t bytes = 0;
    for (const dravik::SRecord& record : file.records_)
        bytes += record.dataSize;
    return bytes;
}

// The address ranges the records fill, adjoining records joined, each with
// its last byte: "0x10000-0x103E8,0x20000-0x2000F".
std::wstring DescribeRanges(const dravik::SRecordFile& file)
{
    // With the end kept one past the last byte, adjoining is a plain equality. 16 bytes at 0x100
    // give the end 0x110; 16 more at 0x110 move it to 0x120, and the text reads "0x100-0x11F".
    std::vector<std::pair<uint64_t, uint64_t>> ranges; // first, one past the last
    for (const dravik::SRecord& record : file.records_) {
        // A record without data would make a range whose last byte, end - 1, lies before its
        // first.
        if (record.dataSize == 0)
            continue;
        const uint64_t first = record.address;
        const uint64_t end = first + record.dataSize;
        // The comparison is with the latest range alone, so records join in file order. One that
        // overlaps or goes back to a lower address starts a range of its own.
        if (!ranges.empty() && ranges.back().second == first)
            ranges.back().second = end;
        else
            ranges.emplace_back(first, end);
    }
    std::wstring text;
    for (const auto& [first, end] : ranges) {
        // Two 64-bit values take at most 37 characters, 18 for each with its prefix and one for
        // the dash, plus the terminator.
        wchar_t range[48];
        std::swprintf(range, std::size(range), L"0x%llX-0x%llX", static_cast<unsigned long long>(first),
                      static_cast<unsigned long long>(end - 1));
        text += (text.empty() ? L"" : L",") + std::wstring(range);
    }
    return text.empty() ? L"-" : text;
}

int RunSRecordCheck(const Command& command, const Args& args)
{
    int level = zk::kStartAccessLevel;
    // The level is accepted in one place, after the file; the other valid form is the file alone.
    if (args.size() == 3 && args[1] == L"--level") {
        const zk::Int64ParseResult parsed = zk::ParseInt64Text(args[2], 10, 0);
        if (!parsed.complete)
            return zkprobe::UsageError(command, L"the level is a number");
        level = static_cast<int>(parsed.value);
    } else if (args.size() != 1) {
        return zkprobe::UsageError(command, L"expected a file and an optional level");
    }
    const dravik::SRecordFile file = dravik::ParseSRecordFile(args[0], level);
    std::wstring line = L"valid=" + std::to_wstring(file.valid_) + L" lines=" + std::to_wstring(file.lineCount_) +
                        L" kind=" + (file.deviceKind_ ? std::to_wstring(*file.deviceKind_) : std::wstring(L"-"));
    // A rejected file prints its reason in place of the counts, on standard output like a valid
    // one, and the exit status marks the difference.
    if (!file.valid_) {
        zkprobe::Print(line + L" reason=" + dravik::DescribeSRecordFault(file.reason_));
        return zkprobe::kFailure;
    }
    zkprobe::Print(line + L" records=" + std::to_wstring(file.records_.size()) + L" bytes=" +
                   std::to_wstring(CountDataBytes(file)) + L" ranges=" + DescribeRanges(file) + L" wait=" +
                   std::to_wstring(dravik::GetProgrammingWaitMs()));
    return zkprobe::kSuccess;
}

int RunCsvToDownload(const Command& command, const Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(command, L"expected the _Appl.csv file");
    const app::CsvConversion conversion =
        app::ConvertCsvToDownloadFile(args[0], app::BrandFileTexts::FromCurrentTexts().downloadFileExtension_);
    // Missing files are listed before the result is looked at, so they show up for a successful
    // conversion too and do not change the exit status by themselves.
    for (const std::wstring& missing : conversion.missingFiles_)
        zkprobe::PrintError(L"missing " + missing);
    if (conversion.result_ != app::CsvConversionResult::kWritten) {
        zkprobe::PrintError(conversion.errorText_.empty() ? L"a file could not be written" : conversion.errorText_);
        return zkprobe::kFailure;
    }
    zkprobe::Print(L"default=" + conversion.names_.defaultFile_ + L" download=" + conversion.names_.downloadFile_);
    return zkprobe::kSuccess;
}

const zkprobe::Registration batchPlan(MakeCommand("batch-plan", "ARG...", RunBatchPlan));
const zkprobe::Registration srecCheck(MakeCommand("srec-check", "FILE [--level N]", RunSRecordCheck));
const zkprobe::Registration csvToDownload(MakeCommand("csv-to-download", "APPL.csv", RunCsvToDownload));

} // namespace
