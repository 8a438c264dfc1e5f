/*
 * Defines the texts of the utilisation panel and frame as global objects, which the window code
 * reaches through the extern declarations in the header. Each is built from the name of its
 * window, a name of its own within that window and the English wording.
 */
#include "diagnostics/model/utilisation_texts.h"

namespace diagnostics::texts {

namespace {
// Shared by the panel's texts; being constexpr, it is ready before any of the objects below is
// constructed.
constexpr wchar_t kUtilisationPanel[] = L"DeviceUtilization";
} // namespace

zkx::ResText TabularPage(kUtilisationPanel, L"tabular", L"Tabular");
zkx::ResText GraphicallyPage(kUtilisationPanel, L"graphically", L"Graphically");
// The inverter comes before the motor here, as in the columns of the load table; the references
// below start with the motor, as UtilisationReference does.
zkx::ResText InverterCurrentColumn(kUtilisationPanel, L"col label inv a", L"Inverter current");
zkx::ResText MotorCurrentColumn(kUtilisationPanel, L"col label motor a", L"Motor current");
zkx::ResText NominalPowerColumn(kUtilisationPanel, L"col label nom w", L"Nominal power");
zkx::ResText NominalFrequencyColumn(kUtilisationPanel, L"col label nom hz", L"Nominal frequency");
zkx::ResText MotorCurrentReference(kUtilisationPanel, L"choiceList motor a",
                                   L"Utilization related to the rated motor current");
// The text the drives' users know, cut short as it is.
zkx::ResText InverterCurrentReference(kUtilisationPanel, L"choiceList inv a",
                                      L"Utilization related to the inverter rated curren");
zkx::ResText MotorPowerReference(kUtilisationPanel, L"choiceList nom w", L"Utilization related to the rated motor power");
zkx::ResText MotorFrequencyReference(kUtilisationPanel, L"choiceList nom hz",
                                     L"Utilization related to the rated motor frequency");
zkx::ResText InternalTemperatureReference(kUtilisationPanel, L"choiceList internal temp",
                                          L"Utilization related to the internal temperature");
zkx::ResText IgbtTemperatureReference(kUtilisationPanel, L"choiceList igbt temp",
                                      L"Utilization related to the IGBT temperature");
zkx::ResText ChartTypeTitle(kUtilisationPanel, L"RadioBox titel", L"Chart type");
zkx::ResText PieChartType(kUtilisationPanel, L"RadioBox pie", L"Pie Chart");
zkx::ResText BarChartType(kUtilisationPanel, L"RadioBox bar", L"Bar Chart");

// Belongs to the frame, not the panel, hence the other first name. The ampersand marks the D as
// the menu's access key.
zkx::ResTextMenu UtilisationMenu(L"DeviceUtilizationFrame", L"File", L"&DeviceUtilization");

} // namespace diagnostics::texts
