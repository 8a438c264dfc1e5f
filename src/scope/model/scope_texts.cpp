/*
 * Defines the file command texts of both oscilloscopes from one list of keys and default wordings,
 * so the two sets differ only in the sections they are looked up in.
 */
#include "scope/model/scope_texts.h"

namespace scope {

// The title for selecting a scope data file is the one text taken from the frame's section; the
// others use the first.
ScopeTexts::ScopeTexts(std::wstring_view section, std::wstring_view frameSection)
    : exportImage(section, L"export image", L"Export &image file"),
      helpExportImage(section, L"help export image", L"Export current diagram as image file"),
      exportData(section, L"export data", L"Export &data file"),
      helpExportData(section, L"help export data", L"Export current data"),
      addComment(section, L"add comment", L"&Add comment"),
      helpAddComment(section, L"help add comment", L"Add comment"),
      titleSaveData(section, L"title.save data", L"Select data file"),
      messageAddComment(section, L"message.add comment", L"Enter comment"),
      titleAddComment(section, L"title.add comment", L"Add Comment"),
      timestamp(section, L"timestamp", L"Timestamp"),
      titleScopeData(frameSection, L"title.scopeData", L"Select scope data file"),
      time(section, L"time", L"Time"),
      titleSaveImage(section, L"title.save image", L"Select image file")
{
}

namespace texts {
// Built during static initialisation, so initialisers in other source files must not rely on these
// texts.
ScopeTexts device(L"Oscilloscope", L"OscilloscopeFrame");
ScopeTexts internal(L"InternalOscilloscope", L"InternalOscilloscopeFrame");
// One question serves both oscilloscopes; $1 stands for the file name.
zkx::ResText ReplaceFile(L"Oscilloscope", L"question.replace file",
                         L"File '$1' already exists.\nDo you want to replace it?");
} // namespace texts

} // namespace scope
