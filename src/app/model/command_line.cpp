/*
 * Turns the argument vector into a result that tells start-up how to go on. ParseCommandLine
 * registers the option table, runs the toolkit's parser with its messages captured, and only after
 * a successful parse lets ReadParsedCommandLine copy switches, values and parameters into the
 * options. It then picks the end by a fixed precedence. Registering and reading are tied together
 * only by the short option names, so a renamed option must change in both places.
 */
#include "app/model/command_line.h"

#include "app/model/command_line_texts.h"
#include "model/device_port.h"
#include "zk/restext/library_texts.h"

#include <wx/cmdline.h>
#include <wx/msgout.h>

namespace app {
namespace {

namespace text = zkx::texts::command_line;

constexpr char kHelpSwitch[] = "h";
constexpr char kOldHelpSwitch[] = "?";
constexpr char kVersionSwitch[] = "version";
constexpr char kDownloadSwitch[] = "d";

// The text is fetched when the option is registered, so the usage is in the language that was
// current then.
wxString Help(const zkx::ResText& resText)
{
    return wxString(resText.GetText());
}

// An absent option and one with an empty value both come back empty, which the options treat as
// not requested.
std::wstring FoundValue(const wxCmdLineParser& parser, const char* name)
{
    wxString value;
    return parser.Found(name, &value) ? value.ToStdWstring() : std::wstring();
}

// Keeps what the parser writes to the toolkit's message output for as long
// as it lives, and puts the previous output back afterwards.
class CapturedMessageOutput : public wxMessageOutput {
public:
    // Set returns the output it replaces, so one call installs this object and remembers the old
    // one.
    CapturedMessageOutput() : previous_(wxMessageOutput::Set(this)) {}
    CapturedMessageOutput(const CapturedMessageOutput&) = delete;
    CapturedMessageOutput& operator=(const CapturedMessageOutput&) = delete;
    ~CapturedMessageOutput() override { wxMessageOutput::Set(previous_); }

    // Appends, so a complaint that arrives in several calls is kept whole.
    void Output(const wxString& text) override { text_ += text; }
    const wxString& GetText() const { return text_; }

private:
    wxMessageOutput* previous_;
    wxString text_;
};

} // namespace

bool BatchOptions::IsEmpty() const
{
    return !reset_ && mmi_language_.empty() && export_.empty() && import_.empty() && update_.empty() &&
           eol_.empty() && download_.empty();
}

std::wstring CommandLineOptions::GetBatchInterface() const
{
    // A value that DevicePort does not accept counts as a bare port name, even when it contains a
    // colon.
    if (zkx::DevicePort(interface_).IsValid())
        return interface_;
    // A port with empty fields prints as just its prefix, so COM3 becomes "serial.ziv:COM3".
    return zkx::DevicePort(zkx::DevicePort::Ziv, L"", L"", L"", L"").ToString() + interface_;
}

bool CommandLineOptions::KeepsLogFile() const
{
    // File arguments and -w do not count here; a -d list does, through IsEmpty.
    return batch_ || quiet_ || !interface_.empty() || !language_.empty() || !batchOptions_.IsEmpty();
}

void RegisterCommandLineOptions(wxCmdLineParser& parser)
{
    parser.AddSwitch("b", "batch", Help(text::SwitchBatch));
    parser.AddSwitch(kDownloadSwitch, "download", Help(text::OptionDownload));
    parser.AddOption("i", "interface", Help(text::OptionInterface));
    parser.AddOption("l", "language", Help(text::OptionLanguage));
    parser.AddOption("m", "mmi_language", Help(text::OptionMMILanguage));
    parser.AddSwitch("q", "quiet", Help(text::SwitchQuiet));
    parser.AddSwitch("w", "warnings", Help(text::SwitchWarnings));
    parser.AddSwitch("r", "reset", Help(text::SwitchReset));
    parser.AddOption("x", "export", Help(text::OptionExport));
    parser.AddOption("c", "import", Help(text::OptionImport));
    parser.AddOption("u", "update", Help(text::OptionUpdate));
    parser.AddOption("e", "eol", Help(text::OptionEOL));
    parser.AddSwitch(kHelpSwitch, "help", Help(text::SwitchHelp));
    parser.AddSwitch(kOldHelpSwitch, wxEmptyString, Help(text::SwitchHelp), wxCMD_LINE_HIDDEN);
    parser.AddLongSwitch(kVersionSwitch, Help(text::SwitchVersion));
    parser.AddParam(Help(zkx::texts::application::HelpFileOpen), wxCMD_LINE_VAL_STRING,
                    wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
    parser.AddUsageText(Help(text::PortForms));
}

CommandLineOptions ReadParsedCommandLine(const wxCmdLineParser& parser)
{
    CommandLineOptions options;
    // The target is picked once for the whole line, so -d also takes parameters that stand before
    // it: "a.inv -d b.rec" puts both into the download list.
    std::vector<std::wstring>& parameters =
        parser.Found(kDownloadSwitch) ? options.batchOptions_.download_ : options.fileArguments_;
    for (size_t i = 0; i < parser.GetParamCount(); ++i)
        parameters.push_back(parser.GetParam(i).ToStdWstring());

    options.batch_ = parser.Found("b");
    options.batchOptions_.reset_ = parser.Found("r");
    options.quiet_ = parser.Found("q");
    options.warnings_ = parser.Found("w");

    options.language_ = FoundValue(parser, "l");
    options.interface_ = FoundValue(parser, "i");
    options.batchOptions_.mmi_language_ = FoundValue(parser, "m");
    options.batchOptions_.export_ = FoundValue(parser, "x");
    options.batchOptions_.import_ = FoundValue(parser, "c");
    options.batchOptions_.update_ = FoundValue(parser, "u");
    options.batchOptions_.eol_ = FoundValue(parser, "e");
    return options;
}

CommandLineResult ParseCommandLine(const wxArrayString& arguments)
{
    // The parser copies the vector; it takes it only as C strings.
    std::vector<std::wstring> texts(arguments.begin(), arguments.end());
    // These pointers lead into the strings of texts, which must not change until SetCmdLine has
    // copied them.
    std::vector<wxChar*> argv;
    for (std::wstring& text : texts)
        argv.push_back(text.data());
    // The terminator is not counted in the size passed below, as with the argv of main.
    argv.push_back(nullptr);
    wxCmdLineParser parser;
    parser.SetCmdLine(static_cast<int>(texts.size()), argv.data());
    RegisterCommandLineOptions(parser);

    CommandLineResult result;
    int parsed = 0;
    {
        // The block limits the swap to the parse; the text must be copied out before it ends.
        CapturedMessageOutput output;
        // False keeps the parser from showing the usage itself. The help switches are registered
        // without the parser's own help flag, so they return 0 like any other switch and nonzero
        // means a refused line.
        parsed = parser.Parse(false);
        result.complaint_ = output.GetText();
    }
    if (parsed != 0) {
        result.end_ = CommandLineEnd::kError;
        result.usage_ = parser.GetUsageString();
        return result;
    }
    // Must come before the end is chosen, because the language branch tests the value read here.
    result.options_ = ReadParsedCommandLine(parser);
    if (parser.Found(kHelpSwitch) || parser.Found(kOldHelpSwitch)) {
        result.end_ = CommandLineEnd::kHelp;
        result.usage_ = parser.GetUsageString();
    } else if (parser.Found(kVersionSwitch)) {
        result.end_ = CommandLineEnd::kVersion;
    } else if (!result.options_.language_.empty()) {
        result.end_ = CommandLineEnd::kLanguage;
    } else {
        result.end_ = CommandLineEnd::kRun;
    }
    return result;
}

} // namespace app
