#pragma once

#include "zk/restext/res_text.h"

#include <array>

namespace commissioning::texts {

// The developer panel's buttons; the save dialogs take WriteLutBin as title.
extern zkx::ResTextButton ReadButton;
extern zkx::ResTextButton WriteButton;
extern zkx::ResTextButton WriteLutBin;
extern zkx::ResTextButton ReadLutBin;
extern zkx::ResTextButton WriteParameterBin;
extern zkx::ResTextButton WriteMotorParameterBin;
extern zkx::ResTextButton MergeBinFiles;
// The matrix grid's labels: its columns, its rows for the plain and the ASM
// table types, and the ASM label of the value grid's second row.
extern std::array<zkx::ResText, 8> MatrixColumnLabels;
extern std::array<zkx::ResText, 8> MatrixRowLabels;
extern std::array<zkx::ResText, 8> AsmMatrixRowLabels;
extern zkx::ResText AsmSls;
// The merge's open and save dialogs.
extern zkx::ResText ChooseLut;
extern zkx::ResText ChooseParameter;
extern zkx::ResText ChooseMerge;
// The developer frame's only menu.
extern zkx::ResTextMenu DeveloperMenu;

} // namespace commissioning::texts
