#pragma once

#include "app/model/brand_file_texts.h"
#include "app/model/command_line.h"

#include <string>
#include <string_view>
#include <vector>

namespace app {

// What the runner does at each step of a batch run.
enum class BatchStepKind {
    kLog,    // write text_ to the log
    kError,  // report text_ with ReportError (log line and, unless quiet, a message box)
    kJob,    // log text_ (log and refresh) unless it is empty, run job_; in batch mode a result other
             // than OK marks the run failed, closes the main window and ends the run
    kFail,   // mark the run failed, close the main window, end the run
    kClose,  // close the main window: the successful end of a batch-mode run
    kEnd,    // outside batch mode: forget the options, remove the console pane
};

enum class BatchJob {
    kNone,
    kConvertCsv,       // argument_: the "_Appl.csv" path
    kUpdateFirmware,   // argument_: the S-record file; version_: the version text or empty
    kDownloadFile,     // argument_: the parameter file
    kResetError,
    kDownloadLanguage, // argument_: the language code, also its name
    kReadAndSave,      // argument_: the export target
    kWriteEolFile,     // argument_: the end-of-line data file
};

struct BatchStep {
    BatchStepKind kind_ = BatchStepKind::kLog;
    BatchJob job_ = BatchJob::kNone;
    std::wstring text_;  // the log line or error message, in the program language
    std::wstring argument_;
    std::wstring version_;

    bool operator==(const BatchStep&) const = default;
};

// The extensions of the download file kinds, without the dot: the brand
// texts DownloadFileExtension, FileExtension and MotorFileExtension, and the
// Solvane parameter files' FileExtension2 and FileExtension3, which download
// as parameter files do (empty when the brand has no such files).
struct DownloadExtensions {
    std::wstring download_ = L"invdownload";
    std::wstring parameter_ = L"inv";
    std::wstring motor_ = L"invmot";
    std::wstring solvane_;
    std::wstring solvaneE_;

    static DownloadExtensions FromBrand(const BrandFileTexts& brand)
    {
        return {brand.downloadFileExtension_, brand.fileExtension_, brand.motorFileExtension_,
                brand.fileExtension2_, brand.fileExtension3_};
    }
};

struct BatchPlanInput {
    bool batchMode_ = false;    // -b
    // The command line asked for a job; the main window holds the options
    // only then.
    bool hasOptions_ = false;
    std::wstring interface_;    // the value of -i
    BatchOptions options_;
    DownloadExtensions extensions_;
};

// The steps of one batch run, in run order; empty when there is nothing to
// do (no options and no batch mode). The runner shows the console pane
// before the first step and stops after a kFail, kClose or kEnd.
//
// Order: in batch mode "Switch to batch mode"; E130 (fail) when -i is missing,
// except for a CSV conversion, which is offline; E131 (fail) without options;
// in batch mode a CSV conversion alone, then close. Otherwise every download
// file of no known kind gets E132 before any job (fail in batch mode); on a
// Solvane port ("serial.drivesupport:") the jobs for Dravik drives (firmware,
// download and motor files, reset, language texts, export, end-of-line file)
// get one E134 that names them (fail in batch mode, else they are left out); then
// the firmware update of -u, the download files grouped by kind (firmware,
// download, parameter, motor; command-line order within a group), reset,
// language texts, export, end-of-line file; then close (batch mode) or end.
std::vector<BatchStep> MakeBatchPlan(const BatchPlanInput& input);

// The -u text split at its first ";": version before it, file after it;
// without ";" the whole text is the file.
struct FirmwareUpdateRequest {
    std::wstring version_;
    std::wstring file_;
};
FirmwareUpdateRequest SplitFirmwareUpdateText(std::wstring_view text);

// The text after the last "." of the file name, as the toolkit splits a
// path; a name that only starts with "." has none.
std::wstring FileNameExtension(std::wstring_view path);

// The kind of a download file from its extension (the text after the last "."
// of the file name), compared without case; in the runner's table order.
enum class DownloadFileType { kUnknown, kFirmware, kDownload, kParameter, kMotor };
DownloadFileType ClassifyDownloadFile(std::wstring_view path, const DownloadExtensions& extensions);

// One line per step as zkprobe prints it: "log TEXT", "error TEXT",
// "job firmware FILE[ version=V]", "job download FILE", "job reset",
// "job language CODE", "job export TARGET", "job eol FILE", "job convert FILE",
// "fail", "close", "end".
std::wstring DescribeBatchStep(const BatchStep& step);

} // namespace app
