/*
 * Declares text objects that several units share, each one extern so that its single definition
 * lives in a source file and including this header constructs nothing. An object registers itself
 * by address when its static initialiser runs; from then on code can reach it either by its C++
 * name here or through a registry lookup by type, domain and key. The order of static initialisers
 * across units is not fixed, so another unit's initialiser must not read the wording of these
 * objects. The class chosen for an object fixes the type part of its lookup, so changing it breaks
 * references that name the old type.
 */
#pragma once

#include "zk/restext/res_text.h"

// The library's own texts: the language dialog, the standard button labels,
// dialog titles, the standard menu entries with their help lines, the general
// file and settings errors, the edit controls' limit hints, the test text of
// the language tables and the errors of the text tables.
// Each object is named after its key, words joined in PascalCase.
namespace zkx::texts {

namespace language_select_dlg {
// Plain ResText objects report the type "Text", and a lookup under another type does not find
// them.
extern ResText Message;
extern ResText Title;
} // namespace language_select_dlg

namespace application {
// A button is built from its label alone: the label becomes the default text, and the label
// without "&" becomes the key. A label "&Apply" therefore gives the key "Apply", and rewording an
// English label also changes the key that tables and references have to use.
extern ResTextButton Ok;
extern ResTextButton Cancel;
extern ResTextButton Apply;
extern ResTextButton Yes;
extern ResTextButton No;
extern ResTextButton YesToAll;
extern ResTextButton NoToAll;
extern ResTextButton Abort;
extern ResTextButton Retry;
extern ResTextButton Ignore;
extern ResTextButton Close;
extern ResTextButton Next;
extern ResTextButton Back;
extern ResTextButton Finish;
extern ResTextButton Continue;
extern ResTextButton Undo;
extern ResTextButton Save;
// These go back to the plain type, so they are looked up under "Text" although the buttons before
// them need "Button".
extern ResText DlgtitleWarning;
extern ResText DlgtitleNotification;
extern ResText DlgtitleError;
extern ResText MessageOpen;
extern ResText MessageSave;
extern ResText MessageSaveAs;
// Menu entries and their help lines share one class and therefore the type "Menu"; within a domain
// only the key tells an entry from its help line.
extern ResTextMenu File;
extern ResTextMenu FileFile;
extern ResTextMenu FileOpen;
extern ResTextMenu HelpFileOpen;
extern ResTextMenu HelpFileOpenNamed;
extern ResTextMenu ToolOpen;
extern ResTextMenu HelpToolOpen;
extern ResTextMenu FileClose;
extern ResTextMenu HelpFileClose;
extern ResTextMenu FileCloseAll;
extern ResTextMenu HelpFileCloseAll;
extern ResTextMenu FileNew;
extern ResTextMenu HelpFileNew;
extern ResTextMenu FileSave;
extern ResTextMenu HelpFileSave;
extern ResTextMenu ToolSave;
extern ResTextMenu HelpToolSave;
extern ResTextMenu FileSaveAs;
extern ResTextMenu HelpFileSaveAs;
extern ResTextMenu FileSaveOscilloscopeData;
extern ResTextMenu HelpFileSaveOscilloscopeData;
extern ResTextMenu FileExit;
extern ResTextMenu HelpFileExit;
extern ResTextMenu FileExitWindow;
extern ResTextMenu HelpFileExitWindow;
extern ResTextMenu FilePrint;
extern ResTextMenu HelpFilePrint;
extern ResTextMenu FilePageSetup;
extern ResTextMenu HelpFilePageSetup;
extern ResTextMenu FilePreview;
extern ResTextMenu HelpFilePreview;
extern ResTextMenu Edit;
extern ResTextMenu EditUndo;
extern ResTextMenu HelpEditUndo;
extern ResTextMenu EditRedo;
extern ResTextMenu HelpEditRedo;
extern ResTextMenu EditCut;
extern ResTextMenu HelpEditCut;
extern ResTextMenu EditCopy;
extern ResTextMenu HelpEditCopy;
extern ResTextMenu EditPaste;
extern ResTextMenu HelpEditPaste;
extern ResTextMenu EditFind;
extern ResTextMenu HelpEditFind;
extern ResTextMenu EditSelectall;
extern ResTextMenu HelpEditSelectall;
extern ResTextMenu EditDelete;
extern ResTextMenu HelpEditDelete;
extern ResTextMenu EditReplace;
extern ResTextMenu HelpEditReplace;
extern ResTextMenu EditReplaceAll;
extern ResTextMenu HelpEditReplaceAll;
extern ResTextMenu Extra;
extern ResTextMenu ExtraLanguage;
extern ResTextMenu HelpExtraLanguage;
extern ResTextMenu ExtraGlobalSettings;
extern ResTextMenu HelpExtraGlobalSettings;
extern ResTextMenu Help;
extern ResTextMenu HelpHelp;
extern ResTextMenu HelpHelpHelp;
extern ResTextMenu ToolHelp;
extern ResTextMenu HelpToolHelp;
extern ResTextMenu HelpAbout;
extern ResTextMenu HelpHelpAbout;
extern ResTextMenu HelpContents;
extern ResTextMenu HelpHelpContents;
extern ResTextMenu HelpIndex;
extern ResTextMenu HelpHelpIndex;
extern ResTextMenu HelpSearch;
extern ResTextMenu HelpHelpSearch;
extern ResTextMenu HelpCommands;
extern ResTextMenu HelpHelpCommands;
extern ResTextMenu HelpProcedures;
extern ResTextMenu HelpHelpProcedures;
extern ResTextMenu HelpContext;
extern ResTextMenu HelpHelpContext;
extern ResTextMenu HelpManuals;
extern ResTextMenu HelpHelpManuals;
// Error texts are looked up under "Error". Where a wording holds "$1" and so on, it has to go
// through the Format method with that many arguments, since GetText returns the placeholders
// unfilled.
extern ResTextError ErrorNocomport;
extern ResTextError ErrorSystem;
extern ResTextError ErrorUnknown;
// Differs from read_language_file::ErrorFileNotFound only in the case of one letter and in its
// namespace, so check which one a call means.
extern ResTextError ErrorFileNotfound;
extern ResTextError ErrorFileExists;
extern ResTextError ErrorFileCreate;
extern ResTextError ErrorFileOpen;
extern ResTextError ErrorFileRead;
extern ResTextError ErrorFileWrite;
extern ResTextError ErrorFileFormat;
extern ResTextError ErrorFileSize;
extern ResTextError ErrorFileType;
extern ResTextError ErrorFileHeader1;
extern ResTextError ErrorFileHeader2;
extern ResTextError ErrorFileNotafile;
extern ResTextError ErrorFileNotadir;
extern ResTextError ErrorFileRemove;
extern ResTextError ErrorConfWrite;
extern ResTextError ErrorConfRead;
extern ResTextError ErrorConfValue;
extern ResTextError ErrorConfType;
extern ResText Test;
} // namespace application

namespace edit_ctrl {
extern ResText Minimum;
extern ResText Maximum;
extern ResText Tolerable;
extern ResText MaxLen;
} // namespace edit_ctrl

namespace read_language_file {
extern ResTextError ErrorResource;
extern ResTextError ErrorResourceFormat;
extern ResTextError ErrorFileNotFound;
extern ResTextError ErrorFile;
extern ResTextError ErrorFields;
extern ResTextError ErrorTextEntry;
extern ResTextError ErrorDuplicateEntry;
extern ResTextError ErrorMissingEntry;
extern ResTextError ErrorFileFormat;
extern ResTextError ErrorFileIndex;
extern ResTextError ErrorFileUnknownKey;
extern ResTextError ErrorFileDupIndex;
extern ResTextError ErrorTextTooLong;
extern ResTextError ErrorFileTest;
} // namespace read_language_file

namespace write_language_file {
// ErrorFileExists and ErrorFileOpen also exist in the application namespace. Qualify them, because
// using both namespaces at once makes the bare names ambiguous.
extern ResTextError ErrorFileExists;
extern ResTextError ErrorFileOpen;
// Not an error, so its type is "Text" and a lookup under "Error" misses it.
extern ResText FileWritten;
} // namespace write_language_file

} // namespace zkx::texts
