#pragma once

// The properties a gauge item hands its round meter, built from the bound
// parameter, the item's attributes and the document's link, and when a
// change of the parameter asks for them anew.

#include "model/native_id.h"
#include "zk/property/geometry.h"
#include "zk/property/property_map.h"

namespace zkx {
class InverterDocumentCore;
}

namespace panels {

inline constexpr zk::Colour kGaugePointerOnline{255, 0, 0};
inline constexpr zk::Colour kGaugeOffline{192, 192, 192};
inline constexpr zk::Colour kGaugeLabel{96, 96, 96};
inline constexpr zk::Colour kGaugeValueDefault{0, 0, 128};

struct GaugeProperties {
    zk::PropertyMap map;
    // The parameter's scale the map was built from; both 0 when unknown.
    double scaleLow = 0.0;
    double scaleHigh = 0.0;
    // False when the document lacks the parameter: the map then holds only
    // the label, unit and precision.
    bool parameterKnown = false;
};

// In this order: "label", "unit", "prec"; "limit_lo" and "limit_hi" from the
// parameter's scale, each replaced by an attribute of that key with the
// attribute's own kind; the pointer, label and value colours (grey while not
// connected); "end angle" 90 only when "limit_lo" is the double 0; "show
// extra unit".
GaugeProperties BuildGaugeProperties(const zkx::InverterDocumentCore& document, zkx::NativeID id,
                                     const zk::PropertyMap& attributes);

// The parameter's scale is no longer the one the gauge was built with; a
// limit that is not a number always counts as changed.
bool GaugeScaleChanged(const zkx::InverterDocumentCore& document, zkx::NativeID id, double scaleLow,
                       double scaleHigh);

} // namespace panels
