/*
 * Registers SpinButton with wxWidgets' run-time type information for creation by name.
 */
#include "zkx/widgets/spin_button.h"

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(SpinButton, wxSpinButton);

} // namespace zkx
