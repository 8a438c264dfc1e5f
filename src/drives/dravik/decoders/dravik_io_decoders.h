#pragma once

#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/link/ziv_device_kind.h"
#include "drives/dravik/link/ziv_feature_block.h"

#include <cstdint>

namespace dravik {

// The drive's inputs, outputs, analog values, voltages and safe-torque-off
// state read into a vector, as far as its board and features have them.
// Each answers false, changing nothing, for a reply shorter than its layout.
class DravikIoDecoders {
public:
    explicit DravikIoDecoders(DravikParameterObjectVector& vector) : vector_(vector) {}

    bool ApplyDigitalInputs(ReplyBytes data, const ZIV::ZivFeatureBlock& features, ZIV::ApplBoardType board,
                            ParameterObjectObserver* observer);
    bool ApplyDigitalOutputs(ReplyBytes data, const ZIV::ZivFeatureBlock& features, ZIV::ApplBoardType board,
                             ParameterObjectObserver* observer);
    bool ApplyAnalogValues(ReplyBytes data, int form, ZIV::ApplBoardType board, ParameterObjectObserver* observer);
    bool ApplyVoltages(ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplySafeTorqueOff(ReplyBytes data, ZIV::ApplBoardType board, ParameterObjectObserver* observer);

private:
    DravikParameterObjectVector& vector_;
};

// The stimulation command's override mask, 24-byte input block and 12-byte
// output block, from the vector's stimulation values.
void BuildIoStimulation(const DravikParameterObjectVector& vector, uint32_t& mask, uint8_t (&inputs)[24],
                        uint8_t (&outputs)[12]);

// The analog stimulation as the drive takes it: 5 x (v - hi) / (lo - hi),
// hi and lo 10 and -10, or 20 and -20 for type 2.
float ConvertAnalogStimulation(int32_t type, float value);

} // namespace dravik
