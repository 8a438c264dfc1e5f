/*
 * Defines message texts as static objects, each with the domain, key and English default under
 * which it enters the registry during static initialisation. The keys are what tables and
 * references use, so they have to stay as they are even if an object is renamed or its English
 * wording changes.
 */
#include "zk/restext/message_texts.h"

#include "zk/restext/text_catalogues.h"

namespace zkx::texts {

namespace application {

// Needs two arguments: Format2 with "7" and "Ramp" gives "Parameter 7 Ramp:".
ResText Parameter(kDomain, L"Parameter", L"Parameter $1 $2:");
// The key holds a blank, so a lookup needs "MMI data" and not the object's name.
ResText MMIData(kDomain, L"MMI data", L"MMI data $1:");
ResText TitleWriteParameterQuestion(kDomain, L"title.writeParameterQuestion", L"Write parameter");
ResText WriteParameterQuestion(kDomain, L"writeParameterQuestion", L"No modified parameters found.\nWrite all parameters to device?");
ResText TitleWriteValuesQuestion(kDomain, L"title.writeValuesQuestion", L"Write parameter values");
ResText WriteValuesQuestion(kDomain, L"writeValuesQuestion", L"No modified parameter values found.\nWrite all parameter values to device?");
ResText TitleWriteMMIQuestion(kDomain, L"title.writeMMIQuestion", L"Write parameter");
ResText WriteMMIQuestion(kDomain, L"writeMMIQuestion", L"No modified MMI data found.\nWrite all MMI data to device?");
ResText DataSet1(kDomain, L"DataSet1", L"Dataset 1");
ResText DataSet2(kDomain, L"DataSet2", L"Dataset 2");
ResText NoErr(kDomain, L"noErr", L"No error");
ResText ConnectDlgTitle(kDomain, L"ConnectDlgTitle", L"Connect to Device");
ResText ConnectDlgComPort(kDomain, L"ConnectDlgComPort", L"Select com port for device:");
ResText ActualValuesTip(kDomain, L"actualValuesTip", L"Drag values to My Controls for cyclic update!");

} // namespace application

namespace remote_control_state {

constexpr wchar_t kDomain[] = L"RemoteControlState";

ResText Manual(kDomain, L"Manual", L"Manual");

} // namespace remote_control_state

namespace access_level {

constexpr wchar_t kDomain[] = L"AccessLevel";

ResText Current(kDomain, L"current", L"Current access level");
ResText MMI(kDomain, L"MMI", L"MMI");
ResText User(kDomain, L"User", L"User");
ResText Oem(kDomain, L"Oem", L"OEM");
ResText Application(kDomain, L"Application", L"Application");
ResText Developer(kDomain, L"Developer", L"Developer");

} // namespace access_level

} // namespace zkx::texts

// Does nothing when run. A reference to it makes the linker take this object file out of a static
// library, and the static texts above come along.
void zkx::LinkMessageTexts() {}
