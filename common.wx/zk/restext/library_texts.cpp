/*
 * Defines the texts that are not tied to one kind of device: the language selection, buttons,
 * dialog titles, the standard File, Edit, Extra and Help menus, error messages, input limits, and
 * the messages for reading and writing language files. Every object registers under a domain, and
 * each namespace here either has its own kDomain or, for the application texts, takes the one from
 * an included header. The object's type tells buttons, menu entries, errors and plain texts apart.
 * As in the other text tables, other code refers to the empty function at the end so that the
 * linker keeps these objects.
 */
#include "zk/restext/library_texts.h"

#include "zk/restext/text_catalogues.h"

namespace zkx::texts {

namespace language_select_dlg {

constexpr wchar_t kDomain[] = L"LanguageSelectDlg";

ResText Message(kDomain, L"Message", L"Available languages:");
ResText Title(kDomain, L"Title", L"Select language");

} // namespace language_select_dlg

namespace application {

// Buttons are given only a domain and a key, and the key is itself the English label with its
// ampersand. Correcting the English wording of a button, or moving its ampersand, therefore
// changes the key, and translations filed under the old key have to be changed with it.
ResTextButton Ok(kDomain, L"&Ok");
ResTextButton Cancel(kDomain, L"&Cancel");
ResTextButton Apply(kDomain, L"&Apply");
ResTextButton Yes(kDomain, L"&Yes");
ResTextButton No(kDomain, L"&No");
// The marked letter is the same as on the plain Yes button, and likewise for No and No to All.
ResTextButton YesToAll(kDomain, L"&Yes to All");
ResTextButton NoToAll(kDomain, L"&No to All");
ResTextButton Abort(kDomain, L"&Abort");
ResTextButton Retry(kDomain, L"&Retry");
ResTextButton Ignore(kDomain, L"&Ignore");
ResTextButton Close(kDomain, L"&Close");
ResTextButton Next(kDomain, L"&Next");
ResTextButton Back(kDomain, L"&Back");
ResTextButton Finish(kDomain, L"&Finish");
ResTextButton Continue(kDomain, L"&Continue");
ResTextButton Undo(kDomain, L"&Undo");
ResTextButton Save(kDomain, L"&Save");
ResText DlgtitleWarning(kDomain, L"dlgtitle.warning", L"Warning");
ResText DlgtitleNotification(kDomain, L"dlgtitle.notification", L"Notification");
ResText DlgtitleError(kDomain, L"dlgtitle.error", L"Error");
ResText MessageOpen(kDomain, L"message.open", L"Open file");
ResText MessageSave(kDomain, L"message.save", L"Save file");
ResText MessageSaveAs(kDomain, L"message.saveAs", L"Save as");
ResTextMenu File(kDomain, L"file", L"&File");
ResTextMenu FileFile(kDomain, L"file.file", L"Recent &Files");
// The part after the tab is the keyboard shortcut, which wxWidgets menus show at the right of the
// label and also use as the accelerator. A translation has to keep the tab, or the shortcut
// becomes part of the label.
ResTextMenu FileOpen(kDomain, L"file.open", L"&Open\tCTRL+O");
ResTextMenu HelpFileOpen(kDomain, L"help file.open", L"Open file");
// The trailing underscore makes this a key of its own beside "help file.open". This variant names
// the file: with "a.inv" for $1 it reads "Open file 'a.inv'".
ResTextMenu HelpFileOpenNamed(kDomain, L"help file.open_", L"Open file '$1'");
ResTextMenu ToolOpen(kDomain, L"tool.open", L"Open");
ResTextMenu HelpToolOpen(kDomain, L"help tool.open", L"Open file");
ResTextMenu FileClose(kDomain, L"file.close", L"&Close");
ResTextMenu HelpFileClose(kDomain, L"help file.close", L"Close file");
ResTextMenu FileCloseAll(kDomain, L"file.close all", L"Close &All");
ResTextMenu HelpFileCloseAll(kDomain, L"help file.close all", L"Close all files");
ResTextMenu FileNew(kDomain, L"file.new", L"&New\tCTRL+N");
ResTextMenu HelpFileNew(kDomain, L"help file.new", L"Create new file");
ResTextMenu FileSave(kDomain, L"file.save", L"&Save\tCTRL+S");
ResTextMenu HelpFileSave(kDomain, L"help file.save", L"Save file");
ResTextMenu ToolSave(kDomain, L"tool.save", L"Save");
ResTextMenu HelpToolSave(kDomain, L"help tool.save", L"Save file");
ResTextMenu FileSaveAs(kDomain, L"file.save as", L"Save &As");
ResTextMenu HelpFileSaveAs(kDomain, L"help file.save as", L"Save file as");
ResTextMenu FileSaveOscilloscopeData(kDomain, L"file.save oscilloscope data", L"Save &oscilloscope data");
ResTextMenu HelpFileSaveOscilloscopeData(kDomain, L"help file.save oscilloscope data", L"Save oscilloscope data.");
ResTextMenu FileExit(kDomain, L"file.exit", L"E&xit");
ResTextMenu HelpFileExit(kDomain, L"help file.exit", L"Exit program");
// Has the same label as "file.exit", so only the key tells the two apart. The help lines state the
// difference: this one closes a window, the other one ends the program.
ResTextMenu FileExitWindow(kDomain, L"file.exit(window)", L"E&xit");
ResTextMenu HelpFileExitWindow(kDomain, L"help file.exit(window)", L"Exit and close window");
ResTextMenu FilePrint(kDomain, L"file.print", L"&Print\tCTRL+P");
ResTextMenu HelpFilePrint(kDomain, L"help file.print", L"Print file");
ResTextMenu FilePageSetup(kDomain, L"file.page setup", L"Page Set&up");
ResTextMenu HelpFilePageSetup(kDomain, L"help file.page setup", L"Page setup.");
ResTextMenu FilePreview(kDomain, L"file.preview", L"Print Pre&view");
ResTextMenu HelpFilePreview(kDomain, L"help file.preview", L"Show print preview");
ResTextMenu Edit(kDomain, L"edit", L"&Edit");
ResTextMenu EditUndo(kDomain, L"edit.undo", L"&Undo\tCTRL+Z");
ResTextMenu HelpEditUndo(kDomain, L"help edit.undo", L"Undo the previous edit operation");
ResTextMenu EditRedo(kDomain, L"edit.redo", L"&Redo");
ResTextMenu HelpEditRedo(kDomain, L"help edit.redo", L"Reverse the last undo operation");
ResTextMenu EditCut(kDomain, L"edit.cut", L"&Cut\tCTRL+X");
ResTextMenu HelpEditCut(kDomain, L"help edit.cut", L"Copy the selection to the clipboard and remove it");
ResTextMenu EditCopy(kDomain, L"edit.copy", L"C&opy\tCTRL+C");
ResTextMenu HelpEditCopy(kDomain, L"help edit.copy", L"Copy the selection to the clipboard");
ResTextMenu EditPaste(kDomain, L"edit.paste", L"&Paste\tCTRL+V");
ResTextMenu HelpEditPaste(kDomain, L"help edit.paste", L"Paste from the clipboard");
ResTextMenu EditFind(kDomain, L"edit.find", L"&Find\tCTRL+F");
ResTextMenu HelpEditFind(kDomain, L"help edit.find", L"Find text in the current document");
ResTextMenu EditSelectall(kDomain, L"edit.selectall", L"Select &All\tCTRL+A");
ResTextMenu HelpEditSelectall(kDomain, L"help edit.selectall", L"Select all");
ResTextMenu EditDelete(kDomain, L"edit.delete", L"&Delete");
ResTextMenu HelpEditDelete(kDomain, L"help edit.delete", L"Delete the selection in the current document");
ResTextMenu EditReplace(kDomain, L"edit.replace", L"&Replace\tCTRL+H");
ResTextMenu HelpEditReplace(kDomain, L"help edit.replace", L"Replace text in the current document");
ResTextMenu EditReplaceAll(kDomain, L"edit.replace all", L"&Replace All");
ResTextMenu HelpEditReplaceAll(kDomain, L"help edit.replace all", L"Replace all");
ResTextMenu Extra(kDomain, L"extra", L"&Extra");
ResTextMenu ExtraLanguage(kDomain, L"extra.language", L"&Language");
ResTextMenu HelpExtraLanguage(kDomain, L"help extra.language", L"Select Language");
ResTextMenu ExtraGlobalSettings(kDomain, L"extra.global settings", L"&Settings");
ResTextMenu HelpExtraGlobalSettings(kDomain, L"help extra.global settings", L"Edit global settings");
// Watch the separator after "help" in this menu. "help" is the menu title, "help." with a dot
// starts the key of an entry in that menu, and "help " with a space starts a help line. So
// "help.help" is an entry and "help help.help" is its help line, which is why the object names
// repeat Help.
ResTextMenu Help(kDomain, L"help", L"&Help");
ResTextMenu HelpHelp(kDomain, L"help.help", L"&Help");
ResTextMenu HelpHelpHelp(kDomain, L"help help.help", L"Open application help");
ResTextMenu ToolHelp(kDomain, L"tool.help", L"Help");
ResTextMenu HelpToolHelp(kDomain, L"help tool.help", L"Open help");
// $1 takes the name to show: with "Inverter" the entry reads "About Inverter" with A as its marked
// letter.
ResTextMenu HelpAbout(kDomain, L"help.about", L"&About $1");
ResTextMenu HelpHelpAbout(kDomain, L"help help.about", L"About this application");
ResTextMenu HelpContents(kDomain, L"help.contents", L"&Contents");
ResTextMenu HelpHelpContents(kDomain, L"help help.contents", L"Contents");
ResTextMenu HelpIndex(kDomain, L"help.index", L"&Index");
ResTextMenu HelpHelpIndex(kDomain, L"help help.index", L"Index");
ResTextMenu HelpSearch(kDomain, L"help.search", L"&Search");
ResTextMenu HelpHelpSearch(kDomain, L"help help.search", L"Search");
ResTextMenu HelpCommands(kDomain, L"help.commands", L"&Commands");
ResTextMenu HelpHelpCommands(kDomain, L"help help.commands", L"Commands");
ResTextMenu HelpProcedures(kDomain, L"help.procedures", L"&Procedures");
ResTextMenu HelpHelpProcedures(kDomain, L"help help.procedures", L"Procedures");
ResTextMenu HelpContext(kDomain, L"help.context", L"&Context");
ResTextMenu HelpHelpContext(kDomain, L"help help.context", L"Context");
ResTextMenu HelpManuals(kDomain, L"help.manuals", L"&Manuals");
ResTextMenu HelpHelpManuals(kDomain, L"help help.manuals", L"manuals");
ResTextError ErrorNocomport(kDomain, L"error.nocomport", L"No serial port available!");
// $1 is the error number and $2 its description, for example "System error #13 - 'Permission
// denied'.". This text and its two neighbours carry no E number, unlike the file and configuration
// errors that follow.
ResTextError ErrorSystem(kDomain, L"error.system", L"System error #$1 - '$2'.");
ResTextError ErrorUnknown(kDomain, L"error.unknown", L"Internal error.");
// From here the texts start with a number that rises by one per line, E10200 to E10217. The number
// is part of the text, so each translation has to repeat it unchanged for a message to be
// recognisable in every language.
ResTextError ErrorFileNotfound(kDomain, L"error.file.notfound", L"E10200 File '$1' not found!");
ResTextError ErrorFileExists(kDomain, L"error.file.exists", L"E10201 File '$1' already exists!");
ResTextError ErrorFileCreate(kDomain, L"error.file.create", L"E10202 Unable to create file '$1'!");
ResTextError ErrorFileOpen(kDomain, L"error.file.open", L"E10203 Unable to open file '$1'!");
ResTextError ErrorFileRead(kDomain, L"error.file.read", L"E10204 Unable to read from file '$1'!");
ResTextError ErrorFileWrite(kDomain, L"error.file.write", L"E10205 Unable to write to file '$1'!");
ResTextError ErrorFileFormat(kDomain, L"error.file.format", L"E10206 Invalid format. File = '$1'!");
ResTextError ErrorFileSize(kDomain, L"error.file.size", L"E10207 Invalid size. File = '$1'!");
ResTextError ErrorFileType(kDomain, L"error.file.type", L"E10208 Invalid type. File = '$1'!");
// The two header errors have the same wording, so the number alone, E10209 or E10210, shows which
// of them was raised.
ResTextError ErrorFileHeader1(kDomain, L"error.file.header1", L"E10209 Invalid file header. File = '$1'!");
ResTextError ErrorFileHeader2(kDomain, L"error.file.header2", L"E10210 Invalid file header. File = '$1'!");
ResTextError ErrorFileNotafile(kDomain, L"error.file.notafile", L"E10211 Incorrect file system object. '$1' is not a file!");
ResTextError ErrorFileNotadir(kDomain, L"error.file.notadir", L"E10212 Incorrect file system object. '$1' is not a directory!");
ResTextError ErrorFileRemove(kDomain, L"error.file.remove", L"E10213 Unable to remove file '$1'!");
ResTextError ErrorConfWrite(kDomain, L"error.conf.write", L"E10214 Unable to write configuration entry '$1'.");
ResTextError ErrorConfRead(kDomain, L"error.conf.read", L"E10215 Unable to read configuration entry '$1'.");
// $1 is the name of the entry and $2 the value found. In the type error below $2 is the type that
// was expected, not the one found.
ResTextError ErrorConfValue(kDomain, L"error.conf.value", L"E10216 Incorrect value of configuration entry '$1'. Value = '$2'.");
ResTextError ErrorConfType(kDomain, L"error.conf.type", L"E10217 Incorrect type of configuration entry '$1'. '$2' expected.");
ResText Test(kDomain, L"Test", L"test,.;");

} // namespace application

namespace edit_ctrl {

constexpr wchar_t kDomain[] = L"EditCtrl";

// The limit is filled in for $1, so a minimum of 5 reads "Min value = 5".
ResText Minimum(kDomain, L"Minimum", L"Min value = $1");
ResText Maximum(kDomain, L"Maximum", L"Max value = $1");
ResText Tolerable(kDomain, L"Tolerable", L"Tolerable value = $1");
ResText MaxLen(kDomain, L"MaxLen", L"Max length = $1 characters");

} // namespace edit_ctrl

namespace read_language_file {

constexpr wchar_t kDomain[] = L"ReadLanguageFile";

// $1 is the file extension without its dot, since the text already has "*." before it, and $2 is
// the language. With "txt" and "German" it names '*.txt' and 'German'.
ResTextError ErrorResource(kDomain, L"ErrorResource", L"E10100 No language file '*.$1' for language '$2' found!");
ResTextError ErrorResourceFormat(kDomain, L"ErrorResourceFormat", L"E10101 Resource description invalid: '$1'!");
ResTextError ErrorFileNotFound(kDomain, L"ErrorFileNotFound", L"E10102 File '$1' not found!");
// Ends in a line break and has no number because it is a heading: the single errors found in the
// file can be appended directly below it.
ResTextError ErrorFile(kDomain, L"ErrorFile", L"Errors in file '$1':\n");
ResTextError ErrorFields(kDomain, L"ErrorFields", L"E10103 Format error in line $1: too few fields!");
// The line number comes first, so type, domain and key are $2, $3 and $4. The duplicate-entry
// error below uses the same order.
ResTextError ErrorTextEntry(kDomain, L"ErrorTextEntry", L"E10104 Line $1: unknown text entry type='$2', domain='$3', key='$4'!");
ResTextError ErrorDuplicateEntry(kDomain, L"ErrorDuplicateEntry", L"E10107 Line $1: duplicate text entry type='$2', domain='$3', key='$4'!");
// A missing entry has no line to point to, so here type, domain and key move up to $1, $2 and $3.
// Arguments prepared for the two errors above would appear shifted by one place.
ResTextError ErrorMissingEntry(kDomain, L"ErrorMissingEntry", L"E10105 Missing entry type='$1', domain='$2', key='$3'!");
// The numbers in this group do not follow the order of the lines, and E10111 and E10112 are used
// by the write_language_file texts below. Check both groups before giving a new error a number.
ResTextError ErrorFileFormat(kDomain, L"ErrorFileFormat", L"E10106 Format error in line $1: invalid format!");
ResTextError ErrorFileIndex(kDomain, L"ErrorFileIndex", L"E10108 Format error in line $1: wrong index '$2'!");
ResTextError ErrorFileUnknownKey(kDomain, L"ErrorFileUnknownKey", L"E10109 Format error in line $1: unknown key '$2'!");
ResTextError ErrorFileDupIndex(kDomain, L"ErrorFileDupIndex", L"E10110 Format error in line $1: duplicate index!");
ResTextError ErrorTextTooLong(kDomain, L"ErrorTextTooLong", L"E10113 Line $1: text too long: key='$2', index '$3'!");
ResTextError ErrorFileTest(kDomain, L"ErrorFileTest", L"E10114 Format error!");

} // namespace read_language_file

namespace write_language_file {

constexpr wchar_t kDomain[] = L"WriteLanguageFile";

// The application texts have an error of the same name and wording under E10201. Namespace, domain
// and number keep the two apart, so this one points to the writing of a language file.
ResTextError ErrorFileExists(kDomain, L"ErrorFileExists", L"E10111 File '$1' already exists!");
ResTextError ErrorFileOpen(kDomain, L"ErrorFileOpen", L"E10112 Can not open file '$1'!");
// This one reports success, so it is a plain ResText without a number, unlike the two errors above
// it.
ResText FileWritten(kDomain, L"FileWritten", L"Text resources written to file '$1'.");

} // namespace write_language_file

} // namespace zkx::texts

// Does nothing when called; referring to it is enough to bring this object file, and so the
// objects above, into a program linked from a static library. Removing the call that looks useless
// could drop them from such a program.
void zkx::LinkLibraryTexts() {}
