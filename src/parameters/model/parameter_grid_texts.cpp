/*
 * Defines the grid's texts, each built from the shared domain, a key within it and an English
 * wording. Code refers to a text by its variable, while the key identifies it inside the domain,
 * so variable, key and wording can differ from one another. The keys form three groups: column
 * labels, column help and value table entries.
 */
#include "parameters/model/parameter_grid_texts.h"

namespace zkx::texts::parameter_grid {

// Shared by all the texts below; a changed domain would change the identity of every one of them.
constexpr wchar_t kDomain[] = L"ParameterGrid";

ResText LabelIndex(kDomain, L"col label index", L"Index");
ResText LabelNumber(kDomain, L"col label number", L"Number");
ResText LabelGroup(kDomain, L"col label group", L"Group");
ResText LabelGroupIndex(kDomain, L"col label group index", L"Group Index");
ResText LabelReadLevel(kDomain, L"col label read level", L"Read Level");
ResText LabelWriteLevel(kDomain, L"col label write level", L"Write Level");
ResText LabelController(kDomain, L"col label controller", L"Controller");
ResText LabelAcceptance(kDomain, L"col label acceptance", L"Acceptance");
ResText LabelName(kDomain, L"col label name", L"Name");
ResText LabelNameGerman(kDomain, L"col label name german", L"German Name");
ResText LabelNameEnglish(kDomain, L"col label name english", L"English Name");
ResText LabelUnit(kDomain, L"col label unit", L"Unit");
ResText LabelMinValue(kDomain, L"col label min value", L"Min Value");
ResText LabelMaxValue(kDomain, L"col label max value", L"Max Value");
ResText LabelValue(kDomain, L"col label value", L"Value");
// Numbered to pair with "Value 2", whereas LabelValue above carries no number.
ResText LabelValue1(kDomain, L"col label value 1", L"Value 1");
// The key has no number although the wording says "Compare 1"; only the second data set's key ends
// in 2.
ResText LabelCompareValue(kDomain, L"col label comp value", L"Compare 1");
ResText LabelValue2(kDomain, L"col label value 2", L"Value 2");
ResText LabelCompareValue2(kDomain, L"col label comp value 2", L"Compare 2");
ResText LabelScalingFactor(kDomain, L"col label scaling factor", L"Scaling Factor");
// Key and wording have no word in common here, so a search for "Identified" does not lead to the
// key's name.
ResText LabelIdentified(kDomain, L"col label comp selfcom", L"Identified");
ResText LabelDefault(kDomain, L"col label default", L"Default");
ResText HelpGroup(kDomain, L"col help group", L"Number of the group this parameter belongs to");
ResText HelpGroupIndex(kDomain, L"col help group index", L"Index inside the parameter group");
ResText HelpReadLevel(kDomain, L"col help read level", L"Minimum access level to allow read access");
ResText HelpWriteLevel(kDomain, L"col help write level", L"Minimum access level to allow write access");
ResText HelpController(kDomain, L"col help controller", L"Controller on which parameter is used");
ResText HelpAcceptance(kDomain, L"col help acceptance", L"State at which value is applied");
// This help repeats its label's wording, as do those for the English name, the unit and the
// scaling factor. Each still has its own key, so label and help stay separate texts.
ResText HelpNameGerman(kDomain, L"col help name german", L"German Name");
ResText HelpNameEnglish(kDomain, L"col help name english", L"English Name");
ResText HelpUnit(kDomain, L"col help unit", L"Unit");
ResText HelpMinValue(kDomain, L"col help min value", L"Minimum allowed value");
ResText HelpMaxValue(kDomain, L"col help max value", L"Maximum allowed value");
ResText HelpScalingFactor(kDomain, L"col help scaling factor", L"Scaling Factor");
// The number at the end of the variable matches the one in the key, as it does for the
// controllers: Acceptance1 has the key "acceptance 1" and reads "Ready".
ResText Acceptance0(kDomain, L"acceptance 0", L"Setup");
ResText Acceptance1(kDomain, L"acceptance 1", L"Ready");
ResText Acceptance2(kDomain, L"acceptance 2", L"Always");
ResText Controller0(kDomain, L"controller 0", L"App");
ResText Controller1(kDomain, L"controller 1", L"Pwr");

} // namespace zkx::texts::parameter_grid
