#pragma once

#include <functional>

// Handles the application's pending events until done holds or limitMs have
// passed; true when done held. The drive's replies come as posted events,
// and a job waiting on one goes on within a millisecond of its arrival
// rather than a polling step later. The windows are drawn meanwhile, every
// tenth of a second, but take no input. GUI thread only.
bool WaitHandlingEvents(const std::function<bool()>& done, unsigned limitMs);
