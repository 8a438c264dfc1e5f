#pragma once

#include "shell/window_makers.h"

// Every window library's makers, the lowest layer first: what the program
// installs.
WindowMakers MakeProgramWindowMakers();
