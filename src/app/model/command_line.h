#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <vector>

class wxCmdLineParser;

namespace app {

// The batch jobs a command line asks for. An empty text means the job is not
// requested; the batch runner gives the fields their meaning.
struct BatchOptions {
    bool reset_ = false;                  // -r
    std::wstring mmi_language_;           // -m: a language code
    std::wstring export_;                 // -x: export target
    std::wstring import_;                 // -c: CSV import path
    std::wstring update_;                 // -u: firmware file, optionally "version;" before it
    std::wstring eol_;                    // -e: end-of-line data file
    std::vector<std::wstring> download_;  // the parameters when -d was given, in order

    // Nothing requested: -r absent and every text and the list empty.
    bool IsEmpty() const;
};

// What a parsed command line asks of the program.
struct CommandLineOptions {
    bool batch_ = false;     // -b
    bool quiet_ = false;     // -q
    bool warnings_ = false;  // -w: log lines to the log file only
    std::wstring language_;   // -l
    std::wstring interface_;  // -i
    // The parameters when -d was not given, in order: opened at start.
    std::vector<std::wstring> fileArguments_;
    BatchOptions batchOptions_;

    // The port string of the batch jobs: a value of -i that is a port string
    // already (tcp.ziv:NAME?HOST) unchanged, any other "serial.ziv:" and the
    // value (nothing after the colon without -i).
    std::wstring GetBatchInterface() const;
    // A run that works from the console (batch mode, a job, a port for jobs
    // or a language to store) or shows no boxes (-q) keeps its log in
    // Log-<port>.txt; a start that only opens windows leaves no file behind.
    bool KeepsLogFile() const;
};

// How start-up goes on after the command line.
enum class CommandLineEnd {
    kRun,       // open the main window
    kHelp,      // -h, --help or -?: the usage goes to standard output, exit status 0
    kVersion,   // --version: the version line goes to standard output, exit status 0
    kError,     // refused: complaint and usage to standard error, exit status 255
    kLanguage,  // -l: store the language, log "<Brand Name>: <code>", exit status 0
};

struct CommandLineResult {
    CommandLineEnd end_ = CommandLineEnd::kError;
    CommandLineOptions options_;  // what was read; complete for kRun and kLanguage
    // The parser's usage text in the current program language, for kHelp and
    // kError; the parser's complaint for kError. Neither is printed here.
    wxString usage_;
    wxString complaint_;
};

// The option table: 13 options and switches, --version, the hidden -? (an
// older spelling of -h), then any number of optional parameters and the
// port forms, with the "CommandLine" help texts of the current language.
void RegisterCommandLineOptions(wxCmdLineParser& parser);

// Reads a successful parse of that table (help, language and run rules
// aside): switches, option values, and the parameters into the file
// arguments or, with -d, into the download list.
CommandLineOptions ReadParsedCommandLine(const wxCmdLineParser& parser);

// Parses the whole argument vector (arguments[0] is the program) and decides
// the end: a refused command line is kError, else help is kHelp, else
// --version is kVersion, else a non-empty -l is kLanguage, else kRun. Prints nothing: what the parser would
// print is captured into the result. GUI thread (start-up) only, since the
// toolkit's message output is swapped for the parse.
CommandLineResult ParseCommandLine(const wxArrayString& arguments);

} // namespace app
