#pragma once

namespace zkx {

// Attaches the run to the console it was started from and, when there is
// one, sends the toolkit's own console messages (the command-line parser's
// usage text and complaints) into the log. Called first thing at start-up.
bool AttachParentConsole();

} // namespace zkx
