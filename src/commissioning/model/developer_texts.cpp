/*
 * Defines the wording of the developer panel: its buttons, the labels of its grids, the titles of
 * its file dialogs and its menu. Every object takes a group name first; the plain texts add a key
 * and then the English wording, while the buttons have only their label. The objects are mutable
 * globals, so the static initialisers of another source file can't count on finding them built.
 */
#include "commissioning/model/developer_texts.h"

namespace commissioning::texts {

namespace {
// Buttons and dialog titles share this group; the grid labels have the one below, and the menu
// names its own.
constexpr wchar_t kDeveloper[] = L"Developer";
constexpr wchar_t kGrid[] = L"DeveloperGrid";
} // namespace

zkx::ResTextButton ReadButton(kDeveloper, L"&Read");
zkx::ResTextButton WriteButton(kDeveloper, L"&Write");
zkx::ResTextButton WriteLutBin(kDeveloper, L"WriteLutBin");
zkx::ResTextButton ReadLutBin(kDeveloper, L"ReadLutBin");
zkx::ResTextButton WriteParameterBin(kDeveloper, L"WriteParameterBin");
zkx::ResTextButton WriteMotorParameterBin(kDeveloper, L"WriteMotorParameterBin");
zkx::ResTextButton MergeBinFiles(kDeveloper, L"MergeBinFiles");

// The keys count from 1 and the array from 0, so index 0 holds "col label value 1".
std::array<zkx::ResText, 8> MatrixColumnLabels = {
    zkx::ResText(kGrid, L"col label value 1", L"Value 1"), zkx::ResText(kGrid, L"col label value 2", L"Value 2"),
    zkx::ResText(kGrid, L"col label value 3", L"Value 3"), zkx::ResText(kGrid, L"col label value 4", L"Value 4"),
    zkx::ResText(kGrid, L"col label value 5", L"Value 5"), zkx::ResText(kGrid, L"col label value 6", L"Value 6"),
    zkx::ResText(kGrid, L"col label value 7", L"Value 7"), zkx::ResText(kGrid, L"col label value 8", L"Value 8"),
};
// The wording equals that of the columns; only the "row" in the key keeps the two sets apart.
std::array<zkx::ResText, 8> MatrixRowLabels = {
    zkx::ResText(kGrid, L"row label value 1", L"Value 1"), zkx::ResText(kGrid, L"row label value 2", L"Value 2"),
    zkx::ResText(kGrid, L"row label value 3", L"Value 3"), zkx::ResText(kGrid, L"row label value 4", L"Value 4"),
    zkx::ResText(kGrid, L"row label value 5", L"Value 5"), zkx::ResText(kGrid, L"row label value 6", L"Value 6"),
    zkx::ResText(kGrid, L"row label value 7", L"Value 7"), zkx::ResText(kGrid, L"row label value 8", L"Value 8"),
};
// A set of its own, told from the plain rows by the "ASM" in its keys.
std::array<zkx::ResText, 8> AsmMatrixRowLabels = {
    zkx::ResText(kGrid, L"ASM row label value 1", L"Value 1"),
    zkx::ResText(kGrid, L"ASM row label value 2", L"Value 2"),
    zkx::ResText(kGrid, L"ASM row label value 3", L"Value 3"),
    zkx::ResText(kGrid, L"ASM row label value 4", L"Value 4"),
    zkx::ResText(kGrid, L"ASM row label value 5", L"Value 5"),
    zkx::ResText(kGrid, L"ASM row label value 6", L"Value 6"),
    zkx::ResText(kGrid, L"ASM row label value 7", L"Value 7"),
    zkx::ResText(kGrid, L"ASM row label value 8", L"Value 8"),
};
zkx::ResText AsmSls(kGrid, L"ASM sLs", L"sLs");
zkx::ResText ChooseLut(kDeveloper, L"choose LUT", L"Choose LUT file");
zkx::ResText ChooseParameter(kDeveloper, L"choose parameter", L"Choose parameter file");
zkx::ResText ChooseMerge(kDeveloper, L"choose merge", L"Choose merge File");
zkx::ResTextMenu DeveloperMenu(L"DeveloperFrame", L"File", L"&Developer");

} // namespace commissioning::texts
