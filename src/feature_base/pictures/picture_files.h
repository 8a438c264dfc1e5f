#pragma once

#include "zk/restext/res_text.h"

#include <wx/bitmap.h>

#include <string>

// Pictures of the program's folders, read once per file for the whole run:
// bars and lists are rebuilt often, and a file does not change while the
// program runs. GUI thread only.

enum class PictureStatus { kOk, kMissing, kInvalid };

struct PictureFile {
    PictureStatus status_ = PictureStatus::kMissing;
    // Null unless the status is kOk.
    wxBitmap bitmap_;
};

// The decoded picture of the full path, or why there is none.
const PictureFile& LoadPictureFile(const std::wstring& path);
// Forgets every decoded picture, as a new run would; the benchmark measures
// first reads with it.
void ForgetPictureFiles();

// E1101 or E1102 with the tool's name and label and the path, logged the
// first time this error meets this file and never shown in a box: nobody has
// to close a box for a picture at each rebuild.
void LogPictureFaultOnce(const zkx::ResText& error, const std::wstring& name, const std::wstring& label,
                         const std::wstring& path);
// The same for an error that names the file alone (E1003, E1004).
void LogPictureFaultOnce(const zkx::ResText& error, const std::wstring& path);
