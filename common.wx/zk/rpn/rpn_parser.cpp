/*
 * Turns formula text into operations and appends them to a program. Each pass of the main loop
 * consumes one statement: an empty one, a comment, or a keyword with its argument. Operations
 * gather in a local vector and reach the program only when the whole text has parsed. Variable
 * names are resolved to indices during the parse, so a resolver may already have seen names from a
 * text that is refused later.
 */
#include "zk/rpn/rpn_program.h"

#include "zk/bytes/narrow_text.h"
#include "zk/platform/c_locale.h"
#include "zk/value/number_scan.h"

#include <cstring>

namespace zk {
namespace {

// A decimal number after an optional sign, but a value beyond 32 bits (or a
// negative one) becomes the largest index instead of wrapping to a small one.
const char* ReadIndex(const char* position, std::uint32_t& index)
{
    NumberCursor<char> cursor{position};
    const bool negative = ReadSign(cursor);
    const DigitRun run = ReadDigitRun(cursor, 10, UINT32_MAX);
    // Without digits even a sign stays unread, so "pushreg -" is refused at the sign, while a bare
    // "pushreg" keeps the default index 0.
    if (run.count == 0)
        return position;
    index = run.overflow || (negative && run.value != 0) ? UINT32_MAX : static_cast<std::uint32_t>(run.value);
    return cursor.at;
}

const char* ReadNumber(const char* position, double& number)
{
    const DoubleScan<char> scan = ScanDouble(position, kScanInCLocale);
    if (scan.status == DoubleScanStatus::NoNumber)
        return position;
    number = scan.value;
    return scan.end;
}

} // namespace

bool ParseRPNProgram(RPNProgram& program, const char* text, RPNCalcVar* resolver)
{
    // Leaves the operations alone. A later successful parse does not reset the refused flag.
    auto refuse = [&program](std::int32_t line, std::int32_t column) {
        program.errorLine = line;
        program.errorColumn = column;
        program.refused = true;
        return false;
    };
    if (text == nullptr)
        return refuse(1, 1);

    // Numbers in formulas are written with a point, whatever the user's locale.
    const CLocaleScope cLocale(LocaleCategory::Numeric);
    RPNCalcVar noVariables;
    RPNCalcVar& variables = resolver != nullptr ? *resolver : noVariables;
    const char* const end = text + std::strlen(text);
    std::vector<RPNOperation> parsed;
    std::int32_t statement = 1;
    const char* statementStart = text;
    // Counts from just behind the previous statement, before blanks are skipped: in "push 1| foo"
    // the word is at column 2.
    auto column = [&statementStart](const char* position) {
        return static_cast<std::int32_t>(position - statementStart) + 1;
    };

    const char* position = SkipBlanks(text);
    while (position != end) {
        if (StartsWithSeparator(position)) {
            ++position;
        } else if (*position == ';') {
            position = SkipComment(position);
        } else {
            // Without a match the position does not move, so the separator check below refuses the
            // statement at the unknown word.
            if (const RPNKeyword* row = FindRPNKeyword(position)) {
                RPNOperation operation{row->opcode};
                // No blank is required after a keyword: "push5" reads as "push 5".
                position = SkipBlanks(position + row->keyword.size());
                switch (row->argument) {
                case RPNArgumentKind::Number:
                    position = ReadNumber(position, operation.number);
                    break;
                case RPNArgumentKind::Index:
                    position = ReadIndex(position, operation.index);
                    break;
                case RPNArgumentKind::Variable: {
                    const char* nameStart = position;
                    // A name runs to the next bar or the end of the text, so it may hold blanks
                    // and even ";". Only the blanks around it are dropped.
                    const char* bar = std::strchr(position, '|');
                    position = bar != nullptr ? bar : end;
                    const char* nameEnd = position;
                    while (nameEnd > nameStart && IsBlankAt(nameEnd - 1))
                        --nameEnd;
                    const std::string_view name(nameStart, nameEnd - nameStart);
                    const std::int32_t index =
                        name.size() <= kRPNMaxVariableName ? variables.GetVariableIndex(name) : -1;
                    if (index < 0)
                        return refuse(statement, column(nameStart));
                    operation.index = static_cast<std::uint32_t>(index);
                    break;
                }
                case RPNArgumentKind::None:
                    break;
                }
                parsed.push_back(operation);
            }
            position = SkipBlanks(position);
            if (StartsWithSeparator(position))
                ++position;
            else if (position != end)
                return refuse(statement, column(position));
        }
        ++statement;
        statementStart = position;
        position = SkipBlanks(position);
    }
    program.operations.insert(program.operations.end(), parsed.begin(), parsed.end());
    // Checked over the whole program, because appended operations start from the depth the earlier
    // ones leave: "push 3|*" alone runs short of values, but after "push 2" it does not.
    program.stackSafe = IsRPNProgramStackSafe(program.operations);
    return true;
}

} // namespace zk
