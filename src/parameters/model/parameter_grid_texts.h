/*
 * Declares the texts that the source file of the same name defines once, so that all code
 * including this header shares the same objects. A new text needs both a declaration here and a
 * definition there, or linking fails where it is used.
 */
#pragma once

#include "zk/restext/res_text.h"

// The parameter grid's column labels, the help lines of its editable
// columns and the entries of its fixed value tables.
namespace zkx::texts::parameter_grid {
extern ResText LabelIndex;
extern ResText LabelNumber;
extern ResText LabelGroup;
extern ResText LabelGroupIndex;
extern ResText LabelReadLevel;
extern ResText LabelWriteLevel;
extern ResText LabelController;
extern ResText LabelAcceptance;
extern ResText LabelName;
extern ResText LabelNameGerman;
extern ResText LabelNameEnglish;
extern ResText LabelUnit;
extern ResText LabelMinValue;
extern ResText LabelMaxValue;
extern ResText LabelValue;
extern ResText LabelValue1;
extern ResText LabelCompareValue;
extern ResText LabelValue2;
extern ResText LabelCompareValue2;
extern ResText LabelScalingFactor;
extern ResText LabelIdentified;
extern ResText LabelDefault;
// Not every label has a partner here: LabelIndex, LabelNumber and the value and compare labels,
// for example, have no help text.
extern ResText HelpGroup;
extern ResText HelpGroupIndex;
extern ResText HelpReadLevel;
extern ResText HelpWriteLevel;
extern ResText HelpController;
extern ResText HelpAcceptance;
extern ResText HelpNameGerman;
extern ResText HelpNameEnglish;
extern ResText HelpUnit;
extern ResText HelpMinValue;
extern ResText HelpMaxValue;
extern ResText HelpScalingFactor;
extern ResText Acceptance0;
extern ResText Acceptance1;
extern ResText Acceptance2;
extern ResText Controller0;
extern ResText Controller1;
} // namespace zkx::texts::parameter_grid
