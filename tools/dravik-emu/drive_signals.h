#pragma once

// What the drive and its motor are doing at one moment, in physical units:
// the values that the drive's recorder, its self-commissioning and its
// utilisation statistics take from the drive model.

namespace dravik_emu {

struct DriveSignals {
    double outputHz = 0;
    double setpointHz = 0;
    // Output voltage, line to line, and motor current, both r.m.s.
    double outputVolts = 0;
    double motorAmps = 0;
    double cosPhi = 0;
    double dcLinkVolts = 0;
    double mainsVolts = 0;
    double speedRpm = 0;
    double torqueNm = 0;
    double shaftWatts = 0;
    double insideCelsius = 0;
    double heatSinkCelsius = 0;
    int polePairs = 0;

    bool IsTurning() const { return outputHz != 0; }
};

} // namespace dravik_emu
