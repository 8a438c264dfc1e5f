/*
 * Defines the texts that the transfers and their progress window use, grouped in one namespace per
 * dialog and one for log lines. Each object is built from its namespace's domain, a key and an
 * English text. The header declares the objects extern, so a new text needs a line in both places.
 * $1 and $2 mark where values are put in at run time, and a reworded text has to keep them.
 */
#include "model/transfer/transfer_texts.h"

namespace zkx::texts {

namespace access_parameters_dlg {
// A compile-time constant, so it is ready before the objects below are constructed. Each namespace
// has its own, which tells apart equal keys such as errormsg.
constexpr wchar_t kDomain[] = L"AccessParametersDlg";
ResText Title(kDomain, L"title", L"Data Transfer");
ResText Aborting(kDomain, L"aborting", L"Aborting");
ResText Connect(kDomain, L"connect", L"Connect to Device");
ResText Connected(kDomain, L"connected", L"$1: Connected to Device $2");
ResText Disconnect(kDomain, L"disconnect", L"Disconnecting");
ResText NoThreadMsg(kDomain, L"NoThread.msg", L"Unable to start communication thread");
ResText NoThreadTitle(kDomain, L"NoThread.title", L"Error");
} // namespace access_parameters_dlg

namespace read_parameters_dlg {
constexpr wchar_t kDomain[] = L"ReadParametersDlg";
ResText Reading(kDomain, L"reading", L"Reading parameters");
// $1 takes the error text of the failed result, on a line of its own; the ErrorMsg texts below are
// built alike.
ResText ErrorMsg(kDomain, L"errormsg", L"Reading parameter failed!\n$1");
} // namespace read_parameters_dlg

namespace read_mmi_data_dlg {
constexpr wchar_t kDomain[] = L"ReadMMIDataDlg";
ResText Reading(kDomain, L"reading", L"Reading MMI data");
ResText ErrorMsg(kDomain, L"errormsg", L"Reading MMI data failed.\n$1");
} // namespace read_mmi_data_dlg

namespace write_parameters_dlg {
constexpr wchar_t kDomain[] = L"WriteParametersDlg";
ResText Writing(kDomain, L"writing", L"Writing parameters");
ResText ErrorMsg(kDomain, L"errormsg", L"Writing parameter failed!\n$1");
} // namespace write_parameters_dlg

namespace write_language_text_dlg {
constexpr wchar_t kDomain[] = L"WriteLanguageTextDlg";
ResText Writing(kDomain, L"writing", L"Writing language texts");
ResText ErrorMsg(kDomain, L"errormsg", L"Writing failed!\n$1");
} // namespace write_language_text_dlg

namespace read_parameter_list_dlg {
constexpr wchar_t kDomain[] = L"ReadParameterListDlg";
ResText Reading(kDomain, L"reading", L"Reading parameter list");
ResText ErrorMsg(kDomain, L"errormsg", L"Reading parameter list failed!\n$1");
} // namespace read_parameter_list_dlg

namespace reset_parameter_set_dlg {
constexpr wchar_t kDomain[] = L"ResetParameterSetDlg";
ResText Reset(kDomain, L"reset", L"Reset parameter set");
ResText ErrorMsg(kDomain, L"errormsg", L"Reset parameter set failed!\n$1");
} // namespace reset_parameter_set_dlg

namespace parameter_transfer {
constexpr wchar_t kDomain[] = L"ParameterTransfer";
ResText NotForFamily(kDomain, L"NotForFamily", L"$1: drives of this family have no such transfer.");
ResText OtherFamily(kDomain, L"OtherFamily",
                    L"The parameter list belongs to another drive family than the drive on this link.");
// Matches an EvaluatePreRead outcome that is not accepted: too few values came, so no id was
// judged.
ResText PreReadShort(kDomain, L"PreReadShort",
                     L"The drive did not send the values that decide which parameters it takes: nothing was written.");
// $1 is a count, like PreReadOutcome::removed: if two of seven ids are erased, it is 2.
ResText PreReadRemoved(
    kDomain, L"PreReadRemoved",
    L"$1 parameters were left out of the write: the drive takes them only at a higher access level.");
ResText NotSent(kDomain, L"NotSent", L"$1 cannot be sent and was not written.");
ResText Ignored(kDomain, L"Ignored", L"Ignored, not transferred: $1");
// $1 is the drive the transfer began with, $2 the one found after the link returned.
ResText OtherDrive(kDomain, L"OtherDrive", L"The link to drive $1 came back to drive $2: the transfer stops.");
} // namespace parameter_transfer

} // namespace zkx::texts
