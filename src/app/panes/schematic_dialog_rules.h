#pragma once

// What a schematic dialog does with a command of one of its items: it opens
// a group's parameters or a further layout itself and swallows every other
// command, so nothing from a dialog reaches the main window. Toolkit-free.

#include <string>

namespace schematic {

struct DialogCommand {
    enum class Kind {
        kNone,       // swallowed
        kParameter,  // a parameter dialog for the group
        kSchematic,  // a nested dialog for the layout file
    };
    Kind kind = Kind::kNone;
    int group = 0;
    // Relative to the "schematics" folder.
    std::wstring file;
    // A "schematic" command whose file leaves the folder: swallowed, and
    // worth a line in the log.
    bool leavesFolder = false;
};

// "parameter(n)" with n in C notation and "schematic(f)", each with exactly
// one argument and its name exactly so; a "schematic" argument that leaves
// the folder is refused.
DialogCommand ReadDialogCommand(const std::wstring& text);

// A layout is outside input: a file it names must lie inside the
// "schematics" folder, so no absolute path, drive or ".." step.
bool IsInsideSchematicsFolder(const std::wstring& file);

} // namespace schematic
