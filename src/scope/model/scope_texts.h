#pragma once

#include "zk/restext/res_text.h"

#include <string_view>

namespace scope {

// The texts of one oscilloscope's file commands: its own section
// ("Oscilloscope" or "InternalOscilloscope") and its frame's section for the
// save dialog's title.
struct ScopeTexts {
    ScopeTexts(std::wstring_view section, std::wstring_view frameSection);

    zkx::ResTextMenu exportImage;
    zkx::ResTextMenu helpExportImage;
    zkx::ResTextMenu exportData;
    zkx::ResTextMenu helpExportData;
    zkx::ResTextMenu addComment;
    zkx::ResTextMenu helpAddComment;
    zkx::ResText titleSaveData;
    zkx::ResText messageAddComment;
    zkx::ResText titleAddComment;
    zkx::ResText timestamp;
    zkx::ResText titleScopeData;
    // The diagram's read-out and its image export.
    zkx::ResText time;
    zkx::ResText titleSaveImage;
};

namespace texts {
extern ScopeTexts device;
extern ScopeTexts internal;
// Asked before a name the file dialog completed replaces a file.
extern zkx::ResText ReplaceFile;
} // namespace texts

} // namespace scope
