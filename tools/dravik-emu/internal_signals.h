#pragma once

// The signals the drive's internal oscilloscope records, numbered as the
// drive lists them (0 to 32), made from what the drive and its motor do: the
// stator voltage and current as space vectors, in the rotor-flux frame and
// per phase, the DC link with its rectifier ripple, the angles, speeds and
// torques, the modulation. At standstill every alternating quantity is 0.

#include "drive_signals.h"

#include <cstdint>

namespace dravik_emu {

inline constexpr int32_t kInternalSignalCount = 33;

// The value of signal at seconds after the recording's first sample while
// the drive does what signals say; 0 for a number the drive does not list.
float InternalSignalValue(const DriveSignals& signals, int32_t signal, double seconds);

} // namespace dravik_emu
