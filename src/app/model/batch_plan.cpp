/*
 * Turns the options of a command line into the ordered list of steps a batch run takes, without
 * touching a drive or a file itself. MakeBatchPlan checks the input first and returns early with a
 * list that ends the run when something essential is missing; what passes becomes one job per
 * request. Download files are sorted by extension, and the same classification decides which of
 * them a Solvane port refuses. DescribeBatchStep turns a finished step back into a line of text.
 */
#include "app/model/batch_plan.h"

#include "app/model/batch_texts.h"
#include "model/device_port.h"
#include "zk/restext/error_texts.h"
#include "zk/wide_text/wide_text_compare.h"

namespace app {

namespace {

namespace mf = zkx::texts::main_frame;
namespace errors = zkx::texts::application;

BatchStep Log(std::wstring text)
{
    // The braces follow the field order of BatchStep: kind, job, text, argument, version.
    // Reordering the three texts there would still compile and mix them up.
    return {BatchStepKind::kLog, BatchJob::kNone, std::move(text), {}, {}};
}

BatchStep Error(std::wstring text)
{
    return {BatchStepKind::kError, BatchJob::kNone, std::move(text), {}, {}};
}

BatchStep Job(BatchJob job, std::wstring logLine, std::wstring argument, std::wstring version = {})
{
    return {BatchStepKind::kJob, job, std::move(logLine), std::move(argument), std::move(version)};
}

BatchStep Marker(BatchStepKind kind)
{
    return {kind, BatchJob::kNone, {}, {}, {}};
}

// Firmware, download and motor files are made for Dravik drives only; a
// parameter file's own kind tag names its family.
bool IsDravikFileType(DownloadFileType type)
{
    return type == DownloadFileType::kFirmware || type == DownloadFileType::kDownload ||
           type == DownloadFileType::kMotor;
}

// The jobs of the options that need a Dravik drive, as the command line
// names them: "-u, -d fw.rec, -r".
std::wstring DravikJobsNamed(const BatchPlanInput& input)
{
    const BatchOptions& options = input.options_;
    std::vector<std::wstring> jobs;
    if (!options.update_.empty())
        jobs.push_back(L"-u");
    for (const std::wstring& file : options.download_) {
        // Only the files that are made for one family are named; a parameter file stays out of the
        // message and is still downloaded on a Solvane port.
        if (IsDravikFileType(ClassifyDownloadFile(file, input.extensions_)))
            jobs.push_back(L"-d " + file);
    }
    const std::pair<bool, const wchar_t*> others[] = {{options.reset_, L"-r"},
                                                      {!options.mmi_language_.empty(), L"-m"},
                                                      {!options.export_.empty(), L"-x"},
                                                      {!options.eol_.empty(), L"-e"}};
    for (const auto& [asked, name] : others) {
        if (asked)
            jobs.push_back(name);
    }
    std::wstring named;
    for (const std::wstring& job : jobs)
        named += (named.empty() ? L"" : L", ") + job;
    return named;
}

// Goes through the kinds outside and the files inside, which groups by kind and keeps the given
// order within a group: with the default extensions a.inv, b.rec, c.inv become b.rec, a.inv,
// c.inv. Unknown files match no kind and add no job.
void AddDownloadJobs(const BatchPlanInput& input, bool dravikJobs, std::vector<BatchStep>& steps)
{
    const std::vector<std::wstring>& files = input.options_.download_;
    for (DownloadFileType type : {DownloadFileType::kFirmware, DownloadFileType::kDownload,
                                  DownloadFileType::kParameter, DownloadFileType::kMotor}) {
        for (const std::wstring& file : files) {
            if (ClassifyDownloadFile(file, input.extensions_) != type || (!dravikJobs && IsDravikFileType(type)))
                continue;
            if (type == DownloadFileType::kFirmware)
                steps.push_back(Job(BatchJob::kUpdateFirmware, mf::CmdFirmwareUpdate.Format1(file), file));
            else
                steps.push_back(Job(BatchJob::kDownloadFile, mf::CmdFileDownload.Format1(file), file));
        }
    }
}

} // namespace

std::wstring FileNameExtension(std::wstring_view path)
{
    const size_t slash = path.find_last_of(L'/');
    // Cut to the name first, so a dot in a folder does not count: "dir.v2/file" has no extension,
    // "dir/a.b.rec" has "rec".
    const std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring_view::npos || dot == 0)
        return {};
    return std::wstring(name.substr(dot + 1));
}

FirmwareUpdateRequest SplitFirmwareUpdateText(std::wstring_view text)
{
    // "1.2;fw.rec" gives version "1.2" and file "fw.rec"; any later semicolon stays in the file
    // name.
    const size_t semicolon = text.find(L';');
    if (semicolon == std::wstring_view::npos)
        return {{}, std::wstring(text)};
    return {std::wstring(text.substr(0, semicolon)), std::wstring(text.substr(semicolon + 1))};
}

DownloadFileType ClassifyDownloadFile(std::wstring_view path, const DownloadExtensions& extensions)
{
    const std::wstring extension = FileNameExtension(path);
    // The first matching row wins, so a brand extension equal to an earlier one takes the earlier
    // kind. The null pointer stands for the fixed firmware extension below.
    const std::pair<DownloadFileType, const std::wstring*> table[] = {
        {DownloadFileType::kFirmware, nullptr},
        {DownloadFileType::kDownload, &extensions.download_},
        {DownloadFileType::kParameter, &extensions.parameter_},
        {DownloadFileType::kParameter, &extensions.solvane_},
        {DownloadFileType::kParameter, &extensions.solvaneE_},
        {DownloadFileType::kMotor, &extensions.motor_},
    };
    static const std::wstring firmware = L"rec";
    for (const auto& [type, known] : table) {
        const std::wstring& wanted = known ? *known : firmware;
        // An empty extension in the table is passed over; otherwise a file without extension would
        // match a kind the brand does not have.
        if (!wanted.empty() && zk::EqualsNoCase(extension, wanted))
            return type;
    }
    return DownloadFileType::kUnknown;
}

// Every plan that is not empty ends in kFail, kClose or kEnd, and the early returns keep to that.
// All checks that can refuse the run come before the first job, so no job ever stands in front of
// a kFail.
std::vector<BatchStep> MakeBatchPlan(const BatchPlanInput& input)
{
    std::vector<BatchStep> steps;
    if (!input.hasOptions_ && !input.batchMode_)
        return steps;
    const BatchOptions& options = input.options_;
    // The conversion reads and writes files only, so it needs no interface.
    const bool converting = input.batchMode_ && input.hasOptions_ && !options.import_.empty();
    if (input.batchMode_) {
        steps.push_back(Log(zkx::texts::command_line::BatchMode.GetText()));
        if (input.interface_.empty() && !converting) {
            steps.push_back(Error(errors::E130.GetText()));
            steps.push_back(Marker(BatchStepKind::kFail));
            return steps;
        }
    }
    // Reached only in batch mode, since without it an input with no options has already returned
    // an empty plan.
    if (!input.hasOptions_) {
        steps.push_back(Error(errors::E131.GetText()));
        steps.push_back(Marker(BatchStepKind::kFail));
        return steps;
    }
    if (converting) {
        // The job logs each file it writes; its input is no file it saves.
        steps.push_back(Job(BatchJob::kConvertCsv, {}, options.import_));
        steps.push_back(Marker(BatchStepKind::kClose));
        return steps;
    }
    // Every unknown file is named before a drive is touched, so a run that
    // cannot do all it was asked does none of it.
    bool unknownFile = false;
    // The loop does not stop at the first unknown file, so the person gets all the names in one
    // run.
    for (const std::wstring& file : options.download_) {
        if (ClassifyDownloadFile(file, input.extensions_) == DownloadFileType::kUnknown) {
            steps.push_back(Error(errors::E132.Format1(file)));
            unknownFile = true;
        }
    }
    // Outside batch mode the errors are only reported and the known files are still planned.
    if (unknownFile && input.batchMode_) {
        steps.push_back(Marker(BatchStepKind::kFail));
        return steps;
    }
    // What only a Dravik drive answers is refused on a Solvane port at once,
    // instead of failing on the link later.
    const bool solvanePort = zkx::DevicePort(input.interface_).IsDriveSupport();
    // Empty on other ports and also when nothing asked for needs a Dravik drive, such as parameter
    // files alone; then no error is reported.
    const std::wstring refused = solvanePort ? DravikJobsNamed(input) : std::wstring();
    if (!refused.empty()) {
        steps.push_back(Error(errors::E134.Format2(input.interface_, refused)));
        if (input.batchMode_) {
            steps.push_back(Marker(BatchStepKind::kFail));
            return steps;
        }
    }
    // From here on one flag leaves out the refused jobs; outside batch mode a Solvane port thus
    // still gets its parameter files.
    const bool dravikJobs = !solvanePort;
    if (dravikJobs && !options.update_.empty()) {
        const FirmwareUpdateRequest update = SplitFirmwareUpdateText(options.update_);
        steps.push_back(Job(BatchJob::kUpdateFirmware, mf::CmdFirmwareUpdate.Format1(options.update_), update.file_,
                            update.version_));
    }
    AddDownloadJobs(input, dravikJobs, steps);
    if (dravikJobs && options.reset_)
        steps.push_back(Job(BatchJob::kResetError, mf::CmdResetError.GetText(), {}));
    if (dravikJobs && !options.mmi_language_.empty())
        steps.push_back(Job(BatchJob::kDownloadLanguage, mf::CmdLangTextDownload.Format1(options.mmi_language_),
                            options.mmi_language_));
    if (dravikJobs && !options.export_.empty())
        steps.push_back(Job(BatchJob::kReadAndSave, mf::CmdFileSave.Format1(options.export_), options.export_));
    if (dravikJobs && !options.eol_.empty())
        steps.push_back(Job(BatchJob::kWriteEolFile, mf::CmdEolFileSave.Format1(options.eol_), options.eol_));
    steps.push_back(Marker(input.batchMode_ ? BatchStepKind::kClose : BatchStepKind::kEnd));
    return steps;
}

std::wstring DescribeBatchStep(const BatchStep& step)
{
    switch (step.kind_) {
    case BatchStepKind::kLog:
        return L"log " + step.text_;
    case BatchStepKind::kError:
        return L"error " + step.text_;
    case BatchStepKind::kFail:
        return L"fail";
    case BatchStepKind::kClose:
        return L"close";
    case BatchStepKind::kEnd:
        return L"end";
    case BatchStepKind::kJob:
        // A job is told apart by job_ in the second switch; its log text is not part of the line.
        break;
    }
    switch (step.job_) {
    case BatchJob::kConvertCsv:
        return L"job convert " + step.argument_;
    case BatchJob::kUpdateFirmware:
        // With a version this reads "job firmware fw.rec version=1.2"; without one, as for a -d
        // file, it ends after the file name.
        return L"job firmware " + step.argument_ + (step.version_.empty() ? L"" : L" version=" + step.version_);
    case BatchJob::kDownloadFile:
        return L"job download " + step.argument_;
    case BatchJob::kResetError:
        return L"job reset";
    case BatchJob::kDownloadLanguage:
        return L"job language " + step.argument_;
    case BatchJob::kReadAndSave:
        return L"job export " + step.argument_;
    case BatchJob::kWriteEolFile:
        return L"job eol " + step.argument_;
    case BatchJob::kNone:
        break;
    }
    return L"job";
}

} // namespace app
