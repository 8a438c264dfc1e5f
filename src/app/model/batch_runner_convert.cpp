/*
 * Runs the conversion job of a batch run: it converts the CSV tables, then logs the missing parts,
 * reports an error over the window and names the files saved.
 */
#include "app/model/batch_runner.h"

#include "app/model/batch_texts.h"
#include "app/model/brand_file_texts.h"
#include "app/model/csv_download_conversion.h"
#include "zk/app/app_services.h"
#include "zk/log/run_log.h"
#include "zk/restext/library_texts.h"

bool app::BatchRunner::ConvertCsvToDownloadFile(const std::wstring& applicationCsv)
{
    // The app:: qualifier is needed: inside this member function the plain name would find the
    // member itself.
    const app::CsvConversion conversion = app::ConvertCsvToDownloadFile(
        applicationCsv, app::BrandFileTexts::FromCurrentTexts().downloadFileExtension_);
    // A missing part is no failure, but whoever reads the log should see
    // why its rows are absent.
    for (const std::wstring& missing : conversion.missingFiles_)
        zk::LogMessage(zkx::texts::application::ErrorFileOpen.Format1(missing));
    if (!conversion.errorText_.empty())
        zk::ReportError(frame_.GetBatchWindow(), conversion.errorText_);
    const app::CsvConversionNames& names = conversion.names_;
    // When only the download file failed, the default file is still named in the log, and the run
    // fails all the same because only kWritten returns true.
    if (conversion.result_ == app::CsvConversionResult::kWritten ||
        conversion.result_ == app::CsvConversionResult::kDownloadFileFailed)
        LogAndRefresh(zkx::texts::main_frame::CmdFileSave.Format1(names.defaultFile_));
    if (conversion.result_ == app::CsvConversionResult::kWritten)
        LogAndRefresh(zkx::texts::main_frame::CmdFileSave.Format1(names.downloadFile_));
    return conversion.result_ == app::CsvConversionResult::kWritten;
}
