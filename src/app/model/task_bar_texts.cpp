/*
 * Defines the task bar's labels and caption as program-wide objects under one section. The buttons
 * give a single text that serves as key and label, while the caption has a key of its own.
 */
#include "app/model/task_bar_texts.h"

namespace app::texts::task_bar {

constexpr wchar_t kDomain[] = L"TaskBar";

ResTextButton Cockpit(kDomain, L"Cockpit");
ResTextButton Parameter(kDomain, L"Parameter");
ResTextButton ActualValues(kDomain, L"Actual Values");
ResTextButton Error(kDomain, L"Error");
ResTextButton Control(kDomain, L"Control");
ResTextButton DeviceUtilization(kDomain, L"Device Utilization");
ResTextButton Multipump(kDomain, L"Multipump");
ResTextButton Developer(kDomain, L"Developer");
ResTextButton Simulation(kDomain, L"Simulation");
ResTextButton Oscilloscope(kDomain, L"Oscilloscope");
ResTextButton InternalOscilloscope(kDomain, L"Internal Oscilloscope");
zkx::ResText Title(kDomain, L"Title", L"Tasks");

} // namespace app::texts::task_bar
