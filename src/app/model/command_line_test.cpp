/*
 * Runs whole command lines through ParseCommandLine and checks the chosen end, the stored options
 * and the captured texts. Parse supplies the program name and the tables of cases supply the rest,
 * with Line and EndName making a failed case readable. The cases cover the precedence of the ends,
 * the effect of -d on the parameters, and the rules for the port string, the log file and an empty
 * batch. Usage checks search for the English default texts, so they rely on no translation being
 * left behind by another test.
 */
#include "app/model/command_line.h"

#include "app/model/command_line_texts.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace app {
namespace {

using Texts = std::vector<std::wstring>;

CommandLineResult Parse(std::initializer_list<const wchar_t*> arguments)
{
    wxArrayString argv;
    // Stands for arguments[0]; without it the first real argument would be taken as the program
    // name and skipped.
    argv.Add("DRAVIKpc");
    for (const wchar_t* argument : arguments)
        argv.Add(argument);
    return ParseCommandLine(argv);
}

// The arguments as a shell line, for the trace of a case.
wxString Line(std::initializer_list<const wchar_t*> arguments)
{
    std::wstring line;
    for (const wchar_t* argument : arguments)
        line += std::wstring(argument) + L' ';
    return wxString(line);
}

// Gives the ends names so that a failed comparison prints "help" against "run" instead of raw enum
// values.
const char* EndName(CommandLineEnd end)
{
    switch (end) {
    case CommandLineEnd::kRun:
        return "run";
    case CommandLineEnd::kHelp:
        return "help";
    case CommandLineEnd::kVersion:
        return "version";
    case CommandLineEnd::kError:
        return "error";
    case CommandLineEnd::kLanguage:
        return "language";
    }
    // Reached only by a value outside the enum; there is no default label, so a compiler can warn
    // when a new end is not handled.
    return "?";
}

TEST(CommandLine, EndsAndWhereTheParametersGo)
{
    // Must stay an aggregate: brace initialization then keeps the arrays behind the initializer
    // lists alive as long as the cases. A constructor that took the lists would leave them
    // dangling.
    struct Case {
        std::initializer_list<const wchar_t*> arguments;
        CommandLineEnd end;
        Texts files;
        Texts downloads;
        bool batchEmpty;
    };
    // The last column is what IsEmpty must return, and the end does not decide it: "-l de_DE -b -r
    // x.inv" ends as language, yet its batch is not empty because of -r. -b and -i leave it empty,
    // since neither is a job.
    const Case cases[] = {
        {{}, CommandLineEnd::kRun, {}, {}, true},
        {{L"-d", L"a.inv", L"b.rec"}, CommandLineEnd::kRun, {}, {L"a.inv", L"b.rec"}, false},
        {{L"a.inv", L"b.rec"}, CommandLineEnd::kRun, {L"a.inv", L"b.rec"}, {}, true},
        // -d anywhere takes every parameter.
        {{L"a.inv", L"--download", L"b.rec"}, CommandLineEnd::kRun, {}, {L"a.inv", L"b.rec"}, false},
        {{L"-r"}, CommandLineEnd::kRun, {}, {}, false},
        // -b alone requests no job: the batch runner reports that.
        {{L"-b"}, CommandLineEnd::kRun, {}, {}, true},
        {{L"-i", L"COM3"}, CommandLineEnd::kRun, {}, {}, true},
        // The language ends start-up whatever else the line holds.
        {{L"-l", L"de_DE", L"-b", L"-r", L"x.inv"}, CommandLineEnd::kLanguage, {L"x.inv"}, {}, false},
        {{L"--language=de_DE"}, CommandLineEnd::kLanguage, {}, {}, true},
        {{L"-?"}, CommandLineEnd::kHelp, {}, {}, true},
        {{L"-h"}, CommandLineEnd::kHelp, {}, {}, true},
        {{L"--help"}, CommandLineEnd::kHelp, {}, {}, true},
        {{L"--version"}, CommandLineEnd::kVersion, {}, {}, true},
        {{L"--version", L"-h"}, CommandLineEnd::kHelp, {}, {}, true},
        {{L"-l", L"de_DE", L"-?"}, CommandLineEnd::kHelp, {}, {}, true},
        {{L"--bogus"}, CommandLineEnd::kError, {}, {}, true},
        {{L"-z", L"a.inv"}, CommandLineEnd::kError, {}, {}, true},
        {{L"-i"}, CommandLineEnd::kError, {}, {}, true},
        {{L"a.inv", L"--export"}, CommandLineEnd::kError, {}, {}, true},
        // A refused line is refused even when it asks for help.
        {{L"-?", L"--bogus"}, CommandLineEnd::kError, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Line(c.arguments));
        const CommandLineResult result = Parse(c.arguments);
        EXPECT_STREQ(EndName(result.end_), EndName(c.end));
        // A refused line returns before its options are read, so the remaining columns of an error
        // case have no meaning.
        if (c.end == CommandLineEnd::kError)
            continue;
        EXPECT_EQ(result.options_.fileArguments_, c.files);
        EXPECT_EQ(result.options_.batchOptions_.download_, c.downloads);
        EXPECT_EQ(result.options_.batchOptions_.IsEmpty(), c.batchEmpty);
    }
}

TEST(CommandLine, SwitchesAndValuesAreStored)
{
    // Mixes short options, long ones, values after a blank and values after "=", so that each
    // spelling is seen to reach its own field.
    const CommandLineResult result =
        Parse({L"-b", L"-q", L"-w", L"-r", L"-i", L"COM3", L"-m", L"de_DE", L"--export=out.inv", L"-c", L"in.csv",
               L"--update", L"1.2;fw.s19", L"-e", L"eol.txt"});
    // ASSERT, since the options are not filled in when the line was refused.
    ASSERT_EQ(result.end_, CommandLineEnd::kRun);
    const CommandLineOptions& options = result.options_;
    EXPECT_TRUE(options.batch_);
    EXPECT_TRUE(options.quiet_);
    EXPECT_TRUE(options.warnings_);
    // Follows from the end above: a non-empty language would have given kLanguage instead of kRun.
    EXPECT_EQ(options.language_, L"");
    EXPECT_EQ(options.interface_, L"COM3");
    EXPECT_EQ(options.GetBatchInterface(), L"serial.ziv:COM3");
    const BatchOptions& batch = options.batchOptions_;
    EXPECT_TRUE(batch.reset_);
    EXPECT_EQ(batch.mmi_language_, L"de_DE");
    EXPECT_EQ(batch.export_, L"out.inv");
    EXPECT_EQ(batch.import_, L"in.csv");
    // The version and the file name stay joined; parsing does not split at the semicolon.
    EXPECT_EQ(batch.update_, L"1.2;fw.s19");
    EXPECT_EQ(batch.eol_, L"eol.txt");
    EXPECT_FALSE(batch.IsEmpty());

    // With no arguments the parse succeeds, so usage and complaint stay empty and the port string
    // is the bare prefix.
    const CommandLineResult bare = Parse({});
    EXPECT_FALSE(bare.options_.batch_ || bare.options_.quiet_ || bare.options_.warnings_);
    EXPECT_EQ(bare.options_.GetBatchInterface(), L"serial.ziv:");
    EXPECT_TRUE(bare.usage_.empty());
    EXPECT_TRUE(bare.complaint_.empty());
}

TEST(CommandLine, APortStringForTheJobsIsKeptAndABareNameIsASerialPort)
{
    struct Case {
        const wchar_t* value;
        const wchar_t* port;
    };
    // FOO shows that no list of known port names is consulted, and the last case that a colon
    // alone does not make a value a port string.
    const Case cases[] = {
        {L"COM3", L"serial.ziv:COM3"},
        {L"FOO", L"serial.ziv:FOO"},
        {L"tcp.ziv:emu?127.0.0.1", L"tcp.ziv:emu?127.0.0.1"},
        {L"serial.ziv:COM4", L"serial.ziv:COM4"},
        {L"C:\\port", L"serial.ziv:C:\\port"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse({L"-i", c.value}).options_.GetBatchInterface(), c.port) << c.value;
}

TEST(CommandLine, OnlyARunThatWorksFromTheConsoleKeepsALogFile)
{
    struct Case {
        std::initializer_list<const wchar_t*> arguments;
        bool keeps;
    };
    // In the second case COM3 is a plain parameter and so a file to open; only after -i does it
    // name the port for jobs and cause a log.
    const Case cases[] = {
        {{}, false},
        {{L"a.inv", L"COM3"}, false},
        {{L"-w"}, false},
        // Without boxes the log file is where a person finds the errors.
        {{L"-q", L"COM4"}, true},
        {{L"-b"}, true},
        {{L"-i", L"COM3"}, true},
        {{L"-r"}, true},
        {{L"-c", L"sets/M7_0815_Appl.csv"}, true},
        {{L"-d", L"a.inv"}, true},
        {{L"-l", L"de_DE"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.arguments).options_.KeepsLogFile(), c.keeps) << Line(c.arguments);
}

TEST(CommandLine, EachBatchTextAloneIsAJob)
{
    // One text per line, because in a line with several jobs the others would hide a field that
    // IsEmpty forgot. The reset switch and the download list are covered by the table of ends.
    const std::initializer_list<const wchar_t*> lines[] = {
        {L"-m", L"de_DE"}, {L"-x", L"x"}, {L"-c", L"c"}, {L"-u", L"u"}, {L"-e", L"e"},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(wxString(*line.begin()));
        EXPECT_FALSE(Parse(line).options_.batchOptions_.IsEmpty());
    }
}

TEST(CommandLine, HelpAndRefusalCarryTheUsageAndNothingIsPrinted)
{
    // The searched strings come from different sources: the switch texts, the parameter's
    // description, the option names laid out by the parser, and the port forms added below them.
    const CommandLineResult help = Parse({L"--help"});
    EXPECT_NE(help.usage_.Find("Start batch"), wxNOT_FOUND);
    EXPECT_NE(help.usage_.Find("Open file"), wxNOT_FOUND);
    EXPECT_NE(help.usage_.Find("--mmi_language"), wxNOT_FOUND);
    EXPECT_NE(help.usage_.Find("-h, --help"), wxNOT_FOUND) << help.usage_;
    EXPECT_NE(help.usage_.Find("--version"), wxNOT_FOUND) << help.usage_;
    EXPECT_NE(help.usage_.Find("tcp.ziv:NAME?HOST"), wxNOT_FOUND) << help.usage_;
    EXPECT_EQ(help.usage_.Find("-?"), wxNOT_FOUND) << "the old spelling works unlisted: " << help.usage_;
    EXPECT_TRUE(help.complaint_.empty());
    EXPECT_TRUE(Parse({L"--version"}).usage_.empty());

    // The complaint must name the rejected option, while the usage is still the full one; "Show
    // the command line parameter" is the text of -h.
    const CommandLineResult refused = Parse({L"--bogus"});
    EXPECT_NE(refused.complaint_.Find("bogus"), wxNOT_FOUND);
    EXPECT_NE(refused.usage_.Find("Show the command line parameter"), wxNOT_FOUND);
    const CommandLineResult noValue = Parse({L"-i"});
    EXPECT_FALSE(noValue.complaint_.empty());
}

TEST(CommandLine, UsageIsInTheProgramLanguage)
{
    // Set on the shared text object before parsing, because the help texts are read while the
    // options are registered.
    zkx::texts::command_line::SwitchBatch.SetTranslation(L"Stapelbetrieb starten");
    const CommandLineResult help = Parse({L"-?"});
    // Cleared before the checks, so later tests see English again whatever happens here; the usage
    // is already a finished string and keeps the German.
    zkx::texts::command_line::SwitchBatch.ClearTranslation();
    EXPECT_NE(help.usage_.Find("Stapelbetrieb starten"), wxNOT_FOUND);
    EXPECT_EQ(help.usage_.Find("Start batch"), wxNOT_FOUND);
}

} // namespace
} // namespace app
