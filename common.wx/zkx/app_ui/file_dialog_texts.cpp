/*
 * Defines the file dialogs' filter descriptions and extensions as global text objects, each made
 * from the shared domain, a key and an English wording. A description and an extension are
 * separate entries, which the code building a filter has to pair.
 */
#include "zkx/app_ui/file_dialog_texts.h"

namespace zkx::texts::application {

// A compile-time constant, so it is ready before the constructors of the objects below run.
constexpr wchar_t kDomain[] = L"Application";

// Has no extension entry beside it: its pattern is a bare "*".
ResText FileAllFilter(kDomain, L"fileall.filter", L"All files");
// The wording, misspellings included, is the tables' key to the translations.
ResText FileExcelUnicodeCsvFilter(kDomain, L"fileexcelunicodecsv.filter", L"Excel CSV (Tab separated) files");
ResText FileExcelAsciiCsvFilter(kDomain, L"fileexcelasciicsv.filter", L"Excel CSV (; separated) files");
// Serves as the one Excel extension entry. Extensions are written without star or dot, which the
// filter adds, as in "*.csv".
ResText FileExcelCsvExtension(kDomain, L"fileexcelcsv.extension", L"csv");
ResText FileCsvFilter(kDomain, L"filecsv.filter", L"CSV text files");
ResText FileCsvExtension(kDomain, L"filecsv.extension", L"csv");
ResText FileTxtFilter(kDomain, L"filetxt.filter", L"Text files");
ResText FileTxtExtension(kDomain, L"filetxt.extension", L"txt");
ResText FileXmlFilter(kDomain, L"filexml.filter", L"XML EXtensible Markup Language files");
ResText FileXmlExtension(kDomain, L"filexml.extension", L"xml");
ResText FileBmpFilter(kDomain, L"filebmp.filter", L"BMP Windows bitmap files");
ResText FileBmpExtension(kDomain, L"filebmp.extension", L"bmp");
ResText FileTifFilter(kDomain, L"filetif.filter", L"Tagged image file format files");
ResText FileTifExtension(kDomain, L"filetif.extension", L"tif");
ResText FileGifFilter(kDomain, L"filegif.filter", L"GIF files");
ResText FileGifExtension(kDomain, L"filegif.extension", L"gif");
ResText FilePngFilter(kDomain, L"filepng.filter", L"PNG Portale network graphics files");
ResText FilePngExtension(kDomain, L"filepng.extension", L"png");
ResText FileJpgFilter(kDomain, L"filejpg.filter", L"JPG files");
ResText FileJpgExtension(kDomain, L"filejpg.extension", L"jpg");

} // namespace zkx::texts::application
