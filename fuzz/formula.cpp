// Formula texts come from device description files and layouts. Any text
// must parse or be refused without harm; what parses must evaluate, and its
// printed form must parse back to the same operations.
#include "zk/rpn/rpn_calculator.h"
#include "zk/rpn/rpn_variable_table.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

// A refused text ends the run after its error position is checked; an accepted one goes on through
// evaluation, variable listing and the print and reparse comparison.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    // The input may hold zero bytes. Parse gets c_str() and so sees only the text before the first
    // one, which is why the column bound below uses strlen and not size.
    const std::string text(reinterpret_cast<const char*>(data), size);

    zk::RPNVariableTable variables;
    variables.SetProperty(5, "value", 2.0);
    variables.SetProperty(0x20005, "limit_hi", -3.5);
    zk::SplineSet splines;
    zk::SetSplinePoints(splines, 1, L"0;0|1;2|2;1|3;5");

    zk::RPNCalculator calculator;
    if (!calculator.Parse(text.c_str(), &variables)) {
        const auto length = static_cast<std::int32_t>(std::strlen(text.c_str()));
        // The column counts from 1 and may stand one past the last character: a text of 3
        // characters allows columns 1 to 4.
        if (!calculator.IsEmpty() || calculator.GetErrorLine() < 1 || calculator.GetErrorColumn() < 1 ||
            calculator.GetErrorColumn() > length + 1)
            std::abort();
        if (calculator.Evaluate(&variables, &splines).Succeeded())
            std::abort();
        return 0;
    }
    calculator.SetInput(0.75);
    (void)calculator.Evaluate(&variables, &splines);
    (void)calculator.Evaluate(&variables, nullptr);
    (void)calculator.Evaluate(nullptr, &splines);

    std::vector<std::uint32_t> indices;
    calculator.GetReadVariables(indices);
    calculator.GetWrittenVariables(indices);

    static char printed[1 << 16];
    calculator.Print(printed, sizeof printed, nullptr, "|");
    // A text that fills the buffer to its last byte may have been cut short, so only a shorter one
    // is parsed again.
    if (std::strlen(printed) + 1 < sizeof printed) {
        zk::RPNCalcVar anyName;
        zk::RPNCalculator reparsed;
        if (!reparsed.Parse(printed, &anyName))
            std::abort();
        const auto& before = calculator.Program().operations;
        const auto& after = reparsed.Program().operations;
        if (before.size() != after.size())
            std::abort();
        for (size_t i = 0; i < before.size(); ++i) {
            // Indices are compared only for opcodes whose argument is an index; for the others an
            // equal opcode is enough.
            const auto* row = zk::FindRPNKeyword(before[i].opcode);
            if (after[i].opcode != before[i].opcode ||
                (row->argument == zk::RPNArgumentKind::Index && after[i].index != before[i].index))
                std::abort();
        }
    }
    return 0;
}
