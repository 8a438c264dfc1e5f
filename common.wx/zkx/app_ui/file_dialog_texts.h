#pragma once

#include "zk/restext/res_text.h"

// The file types the file dialogs offer: a description and an extension each.
namespace zkx::texts::application {
extern ResText FileAllFilter; // "All files"
extern ResText FileExcelUnicodeCsvFilter;
extern ResText FileExcelAsciiCsvFilter; // registered for the tables; no type uses it
extern ResText FileExcelCsvExtension;
extern ResText FileCsvFilter;
extern ResText FileCsvExtension;
extern ResText FileTxtFilter;
extern ResText FileTxtExtension;
extern ResText FileXmlFilter;
extern ResText FileXmlExtension;
extern ResText FileBmpFilter;
extern ResText FileBmpExtension;
extern ResText FileTifFilter;
extern ResText FileTifExtension;
extern ResText FileGifFilter;
extern ResText FileGifExtension;
extern ResText FilePngFilter;
extern ResText FilePngExtension;
extern ResText FileJpgFilter;
extern ResText FileJpgExtension;
} // namespace zkx::texts::application
