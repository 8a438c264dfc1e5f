#pragma once

#include "charts/core/charts_axis.h"

#include <string>

namespace charts::test {

// An axis's label texts in order, one blank between them.
inline std::wstring Labels(const ChartsAxis& axis)
{
    std::wstring text;
    for (size_t i = 0; i < axis.GetLabels().size(); ++i)
        text += (i ? L" " : L"") + axis.GetLabels()[i].GetText();
    return text;
}

} // namespace charts::test
