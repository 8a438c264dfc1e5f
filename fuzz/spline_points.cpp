// Point texts of spline tables come from device description files. Any text
// must parse without harm, and every table must evaluate in bounded time,
// whatever order its points stand in.
#include "zk/spline/spline_table.h"
#include "zk/text_encoding/utf8.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const std::wstring text = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));

    zk::SplineTable table;
    const bool accepted = table.SetPoints(text);
    const std::vector<double>& xs = table.XValues();
    const std::vector<double>& ys = table.YValues();
    if (xs.size() != ys.size())
        std::abort();

    // What was read prints and reads back to the same points.
    std::wstring printed;
    for (size_t i = 0; i < xs.size(); ++i) {
        wchar_t point[80];
        std::swprintf(point, 80, L"%.17g;%.17g|", xs[i], ys[i]);
        printed += point;
    }
    zk::SplineTable reread;
    if (!reread.SetPoints(printed) || reread.XValues().size() != xs.size())
        std::abort();
    for (size_t i = 0; i < xs.size(); ++i) {
        const bool sameX = reread.XValues()[i] == xs[i] || (std::isnan(xs[i]) && std::isnan(reread.XValues()[i]));
        const bool sameY = reread.YValues()[i] == ys[i] || (std::isnan(ys[i]) && std::isnan(reread.YValues()[i]));
        if (!sameX || !sameY)
            std::abort();
    }

    if (accepted || !xs.empty()) {
        for (size_t i = 0; i < xs.size() && i < 64; ++i) {
            (void)table.Evaluate(xs[i], 0.0);
            if (i + 1 < xs.size())
                (void)table.Evaluate((xs[i] + xs[i + 1]) / 2.0, 0.0);
        }
        (void)table.Evaluate(-1e300, 0.0);
        (void)table.Evaluate(1e300, 0.0);
    }
    return 0;
}
