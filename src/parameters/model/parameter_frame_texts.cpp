/*
 * Defines the texts for the parameter frame, the question for a new entry and the list of
 * differing values. An object is built from a domain, a key within that domain and an English
 * wording. The domains keep equal keys apart, which lets both dialogs use "title" and "message".
 */
#include "parameters/model/parameter_frame_texts.h"

namespace zkx::texts::parameter_frame {

// Being constexpr gives the array internal linkage, so it stays private to this source although
// its namespace is also opened by the header.
constexpr wchar_t kFrameDomain[] = L"ParameterFrame";

// The ampersand marks the letter after it as the menu's access key. Window names must not show
// one, so the same three wordings are repeated below as plain ResText objects.
ResTextMenu FileNormal(kFrameDomain, L"FileNormal", L"&Parameter");
ResTextMenu FileAdmin(kFrameDomain, L"FileAdmin", L"&Parameter Administration");
ResTextMenu FileMmiAdmin(kFrameDomain, L"FileMMIAdmin", L"&MMI Administration");
ResText NameNormal(kFrameDomain, L"NameNormal", L"Parameter");
ResText NameAdmin(kFrameDomain, L"NameAdmin", L"Parameter Administration");
ResText NameMmiAdmin(kFrameDomain, L"NameMMIAdmin", L"MMI Administration");
ResTextMenu FileNew(kFrameDomain, L"file.new", L"&New Parameter");
// The key is that of the menu item with "help " in front; the other help texts pair up with their
// items the same way.
ResTextMenu HelpFileNew(kFrameDomain, L"help file.new", L"Insert new Parameter");
ResTextMenu FileNewMmi(kFrameDomain, L"file.newMMI", L"&New MMI-Entry");
ResTextMenu HelpFileNewMmi(kFrameDomain, L"help file.newMMI", L"Insert new MMI-Entry");
ResTextMenu FileImportPara(kFrameDomain, L"file.importPara", L"&Import para config file");
ResTextMenu HelpFileImportPara(kFrameDomain, L"help file.importPara", L"Import para config file");
ResTextMenu FileImportMmi(kFrameDomain, L"file.importMMI", L"&Import HMI config file");
ResTextMenu HelpFileImportMmi(kFrameDomain, L"help file.importMMI", L"Import HMI config file");
ResText ParaCsvFilter(kFrameDomain, L"fileparacsv.filter", L"Rizozozove files");
ResText ImportParaTitle(kFrameDomain, L"importRizozozoveFile", L"Select Rizozozove file");
ResText MmiCsvFilter(kFrameDomain, L"fileMMIcsv.filter", L"HMI config files");
ResText ImportMmiTitle(kFrameDomain, L"importMMIFile", L"Select HMI config file");

} // namespace zkx::texts::parameter_frame

namespace zkx::texts::text_entry_dlg {

constexpr wchar_t kEntryDomain[] = L"TextEntryDlg";

ResText Title(kEntryDomain, L"title", L"New Entry");
ResText Message(kEntryDomain, L"message", L"Enter index for new entry");

} // namespace zkx::texts::text_entry_dlg

namespace zkx::texts::different_values_dialog {

constexpr wchar_t kDifferentValuesDomain[] = L"DifferentValuesDialog";

ResText Title(kDifferentValuesDomain, L"title", L"Different parameter values");
ResText Message(kDifferentValuesDomain, L"message", L"Value 1 and 2 are different on following parameters:");

} // namespace zkx::texts::different_values_dialog
