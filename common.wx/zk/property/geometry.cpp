/*
 * Packs and unpacks colours by shifting bytes. The BGR form has no place for alpha, so a round
 * trip through it yields an opaque colour.
 */
#include "zk/property/geometry.h"

namespace zk {

Colour ColourFromArgb(uint32_t argb)
{
    return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
            static_cast<uint8_t>(argb >> 24)};
}

uint32_t ColourToArgb(const Colour& colour)
{
    return uint32_t{colour.alpha} << 24 | uint32_t{colour.red} << 16 | uint32_t{colour.green} << 8 | colour.blue;
}

Colour ColourFromBgr(uint32_t bgr)
{
    // For example, 0x112233 gives red 0x33, green 0x22 and blue 0x11.
    return {static_cast<uint8_t>(bgr), static_cast<uint8_t>(bgr >> 8), static_cast<uint8_t>(bgr >> 16), 255};
}

uint32_t ColourToBgr(const Colour& colour)
{
    return uint32_t{colour.blue} << 16 | uint32_t{colour.green} << 8 | colour.red;
}

} // namespace zk
