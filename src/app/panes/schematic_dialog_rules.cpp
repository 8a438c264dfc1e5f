/*
 * Decides from the text alone what a command of a schematic dialog does. ReadDialogCommand splits
 * the command and passes the file of a "schematic" command to IsInsideSchematicsFolder, which
 * looks at the path's spelling and never at the disk.
 */
#include "app/panes/schematic_dialog_rules.h"

#include "zk/command/command_string.h"

#include <string_view>

namespace schematic {

bool IsInsideSchematicsFolder(const std::wstring& file)
{
    if (file.empty() || file.front() == L'/' || file.front() == L'\\')
        return false;
    // "C:" names a drive elsewhere.
    if (file.size() >= 2 && file[1] == L':')
        return false;
    size_t start = 0;
    // The bound includes the length itself: for "pages/" the last step starts at 6, is empty and
    // ends the loop.
    while (start <= file.size()) {
        const size_t end = file.find_first_of(L"/\\", start);
        const std::wstring_view step =
            std::wstring_view(file).substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        // A step must be ".." as a whole to be refused, so "a..b/c.xml" passes and "pages/.." does
        // not.
        if (step == L"..")
            return false;
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return true;
}

DialogCommand ReadDialogCommand(const std::wstring& text)
{
    DialogCommand command;
    const zk::CommandString parsed(text);
    if (parsed.GetArgumentCount() != 1)
        return command;
    if (parsed.GetName() == L"parameter") {
        command.kind = DialogCommand::Kind::kParameter;
        // A text that is no number still opens a parameter dialog, with group -1.
        command.group = parsed.GetArgumentAsLong();
    } else if (parsed.GetName() == L"schematic") {
        if (IsInsideSchematicsFolder(parsed.GetArgument())) {
            command.kind = DialogCommand::Kind::kSchematic;
            command.file = parsed.GetArgument();
        } else {
            command.leavesFolder = true;
        }
    }
    return command;
}

} // namespace schematic
