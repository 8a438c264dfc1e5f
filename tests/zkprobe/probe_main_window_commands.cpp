/*
 * Prints the action that a panel command text leads to, and the languages offered for download
 * from a folder. Both commands check their argument count, then print what the app model's
 * functions return.
 */
#include "probe.h"

#include "app/model/language_download.h"
#include "app/model/panel_command.h"
#include "model/description_sources.h"

namespace {

using zkprobe::Args;
using zkprobe::Command;
using zkprobe::MakeCommand;

int RunPanelCommand(const Command& command, const Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(command, L"expected one command text");
    zkprobe::Print(app::DescribePanelCommandAction(app::DispatchPanelCommand(args[0], true)));
    return zkprobe::kSuccess;
}

int RunLanguageChoices(const Command& command, const Args& args)
{
    if (args.size() > 1)
        return zkprobe::UsageError(command, L"expected at most one folder");
    // Without an argument the choices come from the program's own description resources folder. An
    // empty result prints nothing and still succeeds.
    const std::wstring folder = args.empty() ? zkx::GetDescriptionResourcesDir() : args[0];
    for (const app::LanguageChoice& choice : app::ListLanguageDownloadChoices(folder))
        zkprobe::Print(choice.code + L" " + choice.name);
    return zkprobe::kSuccess;
}

const zkprobe::Registration panelCommand(MakeCommand("panel-command", "TEXT", RunPanelCommand));
const zkprobe::Registration languageChoices(MakeCommand("language-choices", "[FOLDER]", RunLanguageChoices));

} // namespace
