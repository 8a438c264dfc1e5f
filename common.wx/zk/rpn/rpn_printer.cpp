/*
 * Writes a program back as formula text: for each operation the keyword, its argument if the
 * keyword takes one, and the separator, which also follows the last operation. An opcode without a
 * keyword, or a variable whose name cannot be had, prints as "?".
 */
#include "zk/rpn/rpn_program.h"

#include <charconv>

namespace zk {
namespace {

// "%g" in the "C" locale, whatever the user's locale.
void AppendNumber(std::string& text, double number)
{
    // Six significant digits need at most 13 characters, as in "-1.23457e-308", so the conversion
    // cannot run out of room and its error code is not tested.
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, number, std::chars_format::general, 6);
    text.append(digits, result.ptr);
}

} // namespace

std::string PrintRPNProgram(const RPNProgram& program, RPNCalcVar* resolver, std::string_view separator)
{
    std::string text;
    std::string name;
    for (const RPNOperation& operation : program.operations) {
        const RPNKeyword* row = FindRPNKeyword(operation.opcode);
        if (row == nullptr) {
            text += '?';
        } else {
            text += row->keyword;
            switch (row->argument) {
            case RPNArgumentKind::Number:
                text += ' ';
                AppendNumber(text, operation.number);
                break;
            case RPNArgumentKind::Index:
                text += ' ';
                text += std::to_string(operation.index);
                break;
            case RPNArgumentKind::Variable:
                // The string is reused between operations, so it must not carry over an earlier
                // name.
                name.clear();
                text += ' ';
                text += resolver != nullptr && resolver->GetVariableName(operation.index, name) ? name : "?";
                break;
            case RPNArgumentKind::None:
                break;
            }
        }
        text += separator;
    }
    return text;
}

} // namespace zk
