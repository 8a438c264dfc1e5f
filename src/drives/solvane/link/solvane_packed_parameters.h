#pragma once

// The standard variant's packed parameters: one drive word holds several
// settings, each a parameter of its own (a field, k > 0) that the user edits
// alone. Reading splits the word, writing packs it again, and the access
// level of the list position belongs to the fields.
// number-check: home

#include "model/native_id.h"

#include <array>
#include <bit>
#include <cstdint>

namespace Solvane {

struct SolvanePackedField {
    zkx::NativeID id;
    uint16_t mask; // the field's bits in the drive word; 0 ends the list

    int Shift() const { return std::countr_zero(static_cast<unsigned>(mask)); }
};

struct SolvanePackedParameter {
    zkx::NativeID id;
    std::array<SolvanePackedField, 3> fields;
};

inline constexpr SolvanePackedParameter kSolvanePackedParameters[] = {
    {0x2001E, {{{0x20406, 0x00FF}, {0x207EE, 0x0F00}, {0x20BD6, 0xF000}}}}, // P-30
    {0x20020, {{{0x20408, 0x00FF}, {0x207F0, 0xFF00}, {0, 0}}}},            // P-32
    {0x20024, {{{0x2040C, 0x00FF}, {0x207F4, 0x0F00}, {0x20BDC, 0xF000}}}}, // P-36
    {0x20028, {{{0x20410, 0x3FFF}, {0x207F8, 0xC000}, {0, 0}}}},            // P-40
    {0x2003C, {{{0x20424, 0x000F}, {0x2080C, 0x00F0}, {0, 0}}}},            // P-60
};

constexpr const SolvanePackedParameter* FindSolvanePackedParameter(zkx::NativeID id)
{
    for (const SolvanePackedParameter& packed : kSolvanePackedParameters) {
        if (packed.id == id)
            return &packed;
    }
    return nullptr;
}

constexpr bool IsSolvanePackedFieldId(zkx::NativeID id)
{
    for (const SolvanePackedParameter& packed : kSolvanePackedParameters) {
        for (const SolvanePackedField& field : packed.fields) {
            if (field.mask != 0 && field.id == id)
                return true;
        }
    }
    return false;
}

} // namespace Solvane
