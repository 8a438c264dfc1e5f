#pragma once

#include <wx/string.h>

// The programs of the developer's Tools menu: where a listed command lives
// and how it starts. A program is started as itself, never through a shell,
// so blanks and shell characters in its path mean nothing.

// The command made absolute against the program folder, with "." and ".."
// resolved and a leading "~" taken as the home folder; an absolute command
// stays as it is.
wxString ResolveToolPath(const wxString& command, const wxString& programFolder);

// Starts the program with its own folder as working directory; this
// process's working directory never changes. Waiting runs the toolkit's
// nested loop with the windows disabled until the program ends, so timers
// go on. False when the file is no program that can be started.
bool StartToolProgram(const wxString& path, bool wait);
