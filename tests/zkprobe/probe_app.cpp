/*
 * Shows as text how the application model reads a command line, classifies one file argument and
 * builds its file filters from an access level and brand texts. Each handler is bound to its words
 * by a static registration at the end, turns its arguments into the model's input and prints the
 * answer as short lines. Wrong arguments to the last two end in UsageError, while a faulty
 * application command line is a result to print.
 */
#include "probe.h"

#include "app/model/brand_file_texts.h"
#include "app/model/command_line.h"
#include "app/model/file_argument.h"
#include "zk/value/number_parse.h"

#include <wx/arrstr.h>

#include <cstdint>
#include <map>

namespace {

using zkprobe::Args;
using zkprobe::Command;
using zkprobe::MakeCommand;

const wchar_t* OneOrZero(bool on)
{
    return on ? L"1" : L"0";
}

const wchar_t* EndName(app::CommandLineEnd end)
{
    switch (end) {
    case app::CommandLineEnd::kRun: return L"run";
    case app::CommandLineEnd::kHelp: return L"help";
    case app::CommandLineEnd::kVersion: return L"version";
    case app::CommandLineEnd::kError: return L"error";
    case app::CommandLineEnd::kLanguage: return L"language";
    }
    // Reached for a value that is none of the enumerators above. Without a default label the
    // compiler can still warn when a new enumerator is left out.
    return L"?";
}

// The command line's end and everything it read, as the program would start.
int RunAppCommandLine(const Command&, const Args& args)
{
    wxArrayString arguments;
    // Index 0 holds the program name, as in argv, so the caller's arguments start at index 1.
    arguments.Add("DRAVIKpc");
    for (const std::wstring& arg : args)
        arguments.Add(arg);
    const app::CommandLineResult result = app::ParseCommandLine(arguments);
    const app::CommandLineOptions& o = result.options_;
    const app::BatchOptions& b = o.batchOptions_;
    // The first literal is wrapped in a wstring because two wide character pointers cannot be
    // added.
    zkprobe::Print(std::wstring(L"end=") + EndName(result.end_));
    zkprobe::Print(std::wstring(L"batch=") + OneOrZero(o.batch_) + L" quiet=" + OneOrZero(o.quiet_) + L" warnings=" +
                   OneOrZero(o.warnings_) + L" language=" + o.language_ + L" interface=" + o.GetBatchInterface());
    zkprobe::Print(std::wstring(L"reset=") + OneOrZero(b.reset_) + L" mmi=" + b.mmi_language_ + L" export=" + b.export_ +
                   L" import=" + b.import_ + L" update=" + b.update_ + L" eol=" + b.eol_);
    for (const std::wstring& download : b.download_)
        zkprobe::Print(L"download=" + download);
    for (const std::wstring& file : o.fileArguments_)
        zkprobe::Print(L"file=" + file);
    zkprobe::Print(std::wstring(L"empty=") + OneOrZero(b.IsEmpty()));
    // What the program would print, kept off the lines above.
    if (!result.complaint_.empty())
        zkprobe::PrintError(result.complaint_.ToStdWstring());
    if (!result.usage_.empty())
        zkprobe::PrintError(result.usage_.ToStdWstring());
    // The status is success even when the parse ended in an error: the outcome is told by the
    // "end=" line, not by the exit status.
    return zkprobe::kSuccess;
}

int RunFileArgument(const Command& command, const Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(command, L"expected one argument");
    // An empty optional is a normal answer, printed as "skip", so it exits with success like the
    // other two outcomes.
    const std::optional<app::FileArgument> argument = app::ClassifyFileArgument(args[0]);
    if (!argument)
        zkprobe::Print(L"skip");
    else if (argument->kind_ == app::FileArgument::Kind::kPort)
        zkprobe::Print(L"port " + argument->target_);
    else
        zkprobe::Print(L"file " + argument->target_);
    return zkprobe::kSuccess;
}

// The brand texts a "--brand KEY=VALUE" may set, by their keys in "Brand".
std::map<std::wstring, std::wstring app::BrandFileTexts::*> BrandKeys()
{
    using B = app::BrandFileTexts;
    // Each key leads to a pointer to member, so a single lookup tells which field of a
    // BrandFileTexts to write. Keys compare by exact case: "files" is found, "Files" is not.
    return {
        {L"Name", &B::name_},
        {L"Vendor", &B::vendor_},
        {L"files", &B::files_},
        {L"FileExtension", &B::fileExtension_},
        {L"motorfiles", &B::motorFiles_},
        {L"MotorFileExtension", &B::motorFileExtension_},
        {L"ScopeFiles", &B::scopeFiles_},
        {L"ScopeFileExtension", &B::scopeFileExtension_},
        {L"DownloadFiles", &B::downloadFiles_},
        {L"DownloadFileExtension", &B::downloadFileExtension_},
        {L"Files2", &B::files2_},
        {L"FileExtension2", &B::fileExtension2_},
        {L"Files3", &B::files3_},
        {L"FileExtension3", &B::fileExtension3_},
    };
}

int RunFilesFilter(const Command& command, const Args& args)
{
    if (args.empty())
        return zkprobe::UsageError(command, L"expected an access level");
    const zk::Int64ParseResult level = zk::ParseInt64Text(args[0], 10, 0);
    // The range is checked while the value still has 64 bits, because it is cast to int further
    // down. 2147483648 gives the usage error instead of a narrowed number.
    if (level.error || !level.complete || level.value < INT32_MIN || level.value > INT32_MAX)
        return zkprobe::UsageError(command, L"the access level is not a number");
    // Brand texts that no --brand names keep their current values.
    app::BrandFileTexts brand = app::BrandFileTexts::FromCurrentTexts();
    const auto keys = BrandKeys();
    for (size_t i = 1; i < args.size(); ++i) {
        // The second test catches a --brand in last place, so the read of the following argument
        // stays within the list.
        if (args[i] != L"--brand" || i + 1 == args.size())
            return zkprobe::UsageError(command, L"expected --brand KEY=VALUE");
        // The increment takes the value, and the loop's own increment then steps to the next
        // --brand. With "1 --brand Name=A", i goes from 1 to 2 here and the loop ends at 3.
        const std::wstring& setting = args[++i];
        // The first equals sign splits the setting, so "Name=a=b" stores "a=b" and "Name=" stores
        // an empty text. A setting without one is treated as an unknown key.
        const size_t equals = setting.find(L'=');
        const auto key = equals == std::wstring::npos ? keys.end() : keys.find(setting.substr(0, equals));
        if (key == keys.end())
            return zkprobe::UsageError(command, L"unknown brand text: " + setting);
        brand.*(key->second) = setting.substr(equals + 1);
    }
    zkprobe::Print(L"all=" + app::BuildAllFilesFilter(static_cast<int>(level.value), brand));
    zkprobe::Print(L"scope=" + app::GetScopeFileFilter(brand));
    return zkprobe::kSuccess;
}

const zkprobe::Registration appCommandLine(MakeCommand("app-cmdline", "[ARG...]", RunAppCommandLine));
const zkprobe::Registration fileArgument(MakeCommand("file-argument", "TEXT", RunFileArgument));
const zkprobe::Registration filesFilter(
    MakeCommand("files-filter", "LEVEL [--brand KEY=VALUE]...", RunFilesFilter));

} // namespace
