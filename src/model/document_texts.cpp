/*
 * Defines the text objects that the header declares, grouped by dialog or purpose. Each is built
 * from a domain, a key and, for plain texts, the English wording; $1 and $2 are places the caller
 * fills when formatting. The two namespaces each have their own kDomain, so equal keys in them
 * stay apart.
 */
#include "model/document_texts.h"

namespace zkx::texts {

namespace save_dlg {

constexpr wchar_t kDomain[] = L"SaveDlg";

ResText Close(kDomain, L"Close", L"close");
ResText Exit(kDomain, L"Exit", L"exit");
// Filled with the action and the application's name: "close" and "Inverter" give "close -
// Inverter".
ResText Title(kDomain, L"Title", L"$1 - $2");
ResText QuestionChanged(kDomain, L"QuestionChanged", L"File '$1' has changed. Do you want to save changes?");
ResText QuestionNew(kDomain, L"QuestionNew", L"The Data has not been saved yet. Do you want to save the data?");
// $1 takes the port's display name, such as COM3, not the whole port string.
ResText QuestionDriveData(kDomain, L"QuestionDriveData",
                          L"The data read from drive '$1' has not been saved to a file. Do you want to save it to a file?");
ResText WriteQuestion(kDomain, L"WriteQuestion", L"There are changed parameters. Write changed parameters to device?");
// The buttons have no separate wording: the key is also the label. With "close" for $1 this one
// reads "&Save and close", where the ampersand marks the access key.
ResTextButton SaveAnd(kDomain, L"&Save and $1");
ResTextButton DiscardAnd(kDomain, L"&Discard and $1");
ResTextButton WriteAnd(kDomain, L"&Write and $1");

} // namespace save_dlg

namespace document {

constexpr wchar_t kDomain[] = L"Document";

// Key and wording are the same here, but only the third argument is the wording; the key is what
// the text is looked up by, so the two may differ as they do below.
ResText ComThreadStartFailed(kDomain, L"Unable to start communication thread", L"Unable to start communication thread");
// $1 is the document's name and $2 the path of the copy, which lets the log lead to the file.
ResText UnsavedCopySaved(kDomain, L"UnsavedCopySaved", L"Unsaved changes of '$1' were saved to '$2'.");
ResText UnsavedCopyFailed(kDomain, L"UnsavedCopyFailed", L"Unsaved changes of '$1' could not be saved to '$2'.");
ResText ClosedWithoutCopy(kDomain, L"ClosedWithoutCopy", L"'$1' was closed without saving: it holds no change its drive lacks.");
ResText DataSetsNotConfirmed(kDomain, L"DataSetsNotConfirmed",
                             L"'$1' was not written: nobody could confirm the differing data sets of $2.");
ResText AllParameters(kDomain, L"all parameters", L"All Parameters");
ResText DataSetsDifferent(kDomain, L"data sets different", L"Data Sets Different");
ResText CompareValuesDifferent(kDomain, L"compare values different", L"Values Different");
ResText Group(kDomain, L"group", L"group $1");
ResText MmiAllGroups(kDomain, L"mmi.all groups", L"All Groups");
ResText MmiGroup(kDomain, L"mmi.group", L"$1 : group $2");
ResText TextMissingInLanguage(kDomain, L"Text missing in language", L"Text missing in language '$1'!");
ResText Incomplete(kDomain, L"Incomplete", L"Incomplete: parameters not read: $1");
ResText IncompleteTitle(kDomain, L"IncompleteTitle", L"Incomplete data");
ResText ParametersMissing(kDomain, L"ParametersMissing",
                          L"The drive did not answer these parameters; the document lacks them: $1");
ResText ValuesUnread(kDomain, L"ValuesUnread",
                     L"Values in '$1' could not be read; these parameters are left without them: $2");
ResText SaveIncomplete(kDomain, L"SaveIncomplete",
                       L"Parameters could not be read ($1): $2. The file will lack them. Save anyway?");
ResText WriteAllIncomplete(kDomain, L"WriteAllIncomplete",
                           L"Parameters could not be read ($1): $2. Writing all data sends the drive everything but "
                           L"them. Write anyway?");

} // namespace document

} // namespace zkx::texts
