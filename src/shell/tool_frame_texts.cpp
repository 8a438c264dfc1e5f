/*
 * Defines the tool frames' titles, each found by its frame's key and the entry "Name" and given an
 * English text. They are globals, so static initialisers in other source files should not count on
 * them being ready.
 */
#include "shell/tool_frame_texts.h"

namespace zkx::texts::tool_frames {

ResText Control(L"ControlFrame", L"Name", L"Control");
ResText ActualValues(L"ActualValuesFrame", L"Name", L"Actual Values");
ResText DeviceInfo(L"DeviceInfoFrame", L"Name", L"Device Info");
ResText ErrorState(L"ErrorStateFrame", L"Name", L"Error");
ResText Oscilloscope(L"OscilloscopeFrame", L"Name", L"Oscilloscope");
ResText Developer(L"DeveloperFrame", L"Name", L"Developer");
ResText DeviceUtilization(L"DeviceUtilizationFrame", L"Name", L"DeviceUtilization");
ResText MultiPump(L"MultiPumpFrame", L"Name", L"MultiPump");
ResText InternalOscilloscope(L"InternalOscilloscopeFrame", L"Name", L"InternalOscilloscope");

} // namespace zkx::texts::tool_frames
