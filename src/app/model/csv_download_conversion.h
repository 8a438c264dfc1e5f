#pragma once

#include <string>
#include <vector>

namespace app {

// The files of one conversion, all in the folder of the normalised input.
struct CsvConversionNames {
    std::wstring folder_;
    std::wstring power_;        // the input name, "_Appl.csv" -> "_Power.csv"
    std::wstring application_;  // the input
    std::wstring mmi_;          // the input name, "_Appl.csv" -> "_HMI.csv"
    // Base: the name up to its last "_"; extension "default" and the device
    // type in lower case.
    std::wstring defaultFile_;
    std::wstring downloadFile_;  // the same base with the download extension
    std::wstring deviceType_;    // the name up to its first "_"
};

// The input made absolute with "." and ".." resolved (no environment
// variables, no "~": the shell expands those), and the names built from it.
// Where ".." follows a symbolic link, the folder is the one the system
// reaches, not the one the text would name.
CsvConversionNames MakeCsvConversionNames(const std::wstring& applicationCsv, const std::wstring& downloadExtension);

enum class CsvConversionResult {
    kWritten,          // both files written
    kWrongName,        // the input name does not end with "_Appl.csv" (case counts)
    kInputUnreadable,  // the "_Appl.csv" file could not be read
    kNoParameters,     // the "_Appl.csv" file holds no row; nothing written
    kBadNumber,        // a number field could not be read; nothing written
    kDefaultFileFailed,  // the writer reported its failure; no download file
    kDownloadFileFailed, // the writer reported its failure
};

struct CsvConversion {
    CsvConversionResult result_ = CsvConversionResult::kWrongName;
    CsvConversionNames names_;
    // What the caller reports: for kWrongName "E10208 Invalid type. File =
    // '...'!", for kInputUnreadable the file error, for kNoParameters the
    // format error naming the file, for kBadNumber the file, line and field. The writers report their own failures.
    std::wstring errorText_;
    // "_Power.csv" or "_HMI.csv" files that could not be opened, for the
    // caller to log; the conversion goes on without their rows.
    std::vector<std::wstring> missingFiles_;
};

// Reads the three CSV parameter tables beside the "_Appl.csv" file into a
// fresh Dravik document (ready, no port) and writes the default parameter
// file and the download file from it. Numbers are read in the "C" locale,
// "," read as ".". A row creates its object only for a number below 1024 that
// the document does not hold yet, so the first row of a number wins; later
// rows still have their numbers checked. downloadExtension: the brand text
// DownloadFileExtension. Reports nothing itself but the writers' failures.
CsvConversion ConvertCsvToDownloadFile(const std::wstring& applicationCsv, const std::wstring& downloadExtension);

} // namespace app
