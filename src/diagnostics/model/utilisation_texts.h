#pragma once

#include "zk/restext/res_text.h"

namespace diagnostics::texts {

// The utilisation panel.
extern zkx::ResText TabularPage;
extern zkx::ResText GraphicallyPage;
extern zkx::ResText InverterCurrentColumn;
extern zkx::ResText MotorCurrentColumn;
extern zkx::ResText NominalPowerColumn;
extern zkx::ResText NominalFrequencyColumn;
// The references of the choice, in its order.
extern zkx::ResText MotorCurrentReference;
extern zkx::ResText InverterCurrentReference;
extern zkx::ResText MotorPowerReference;
extern zkx::ResText MotorFrequencyReference;
extern zkx::ResText InternalTemperatureReference;
extern zkx::ResText IgbtTemperatureReference;
extern zkx::ResText ChartTypeTitle;
extern zkx::ResText PieChartType;
extern zkx::ResText BarChartType;

// The utilisation frame.
extern zkx::ResTextMenu UtilisationMenu;

} // namespace diagnostics::texts
