#pragma once

// A tool tip read exactly although no text recognition is at hand: the
// toolkit draws the same text the same way, so a window of a program of the
// test's own shows a tool tip with the expected text, and the two tool
// tips' pixels must be equal.

#include "app/x11_pixels.h"
#include "app/x11_windows.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace zktest {

// Rests the pointer at x, y of the window, as a person does who moved it
// there, until a tool tip shows, and gives its pixels once drawn; empty when
// none showed. A tool tip shows only after the pointer moved inside a
// window and came to rest.
WindowImage HoverForToolTip(TestDisplay::WindowId window, int x, int y,
                            std::chrono::milliseconds timeout = std::chrono::seconds(60));

// The tool tip the toolkit draws for the text (UTF-8) of the file, shown by
// a window of its own; folder takes its program's output.
WindowImage ToolTipDrawnFor(const std::filesystem::path& textFile, const std::filesystem::path& folder);

bool SamePixels(const WindowImage& first, const WindowImage& second);

} // namespace zktest
