// The parameter errors of device results and their texts.
// number-check: home. The table below maps every library and layer result
// code to its parameter error.

#include "model/parameter_error_text.h"

#include "zk/app/software_errors.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/message_texts.h"

#include <array>

namespace zkx {
namespace {

namespace t = texts::application;

// One row pairs a result code with its parameter error. The codes are sparse while the errors run
// almost without gaps, so a code has to be searched for, whereas an error can serve directly as an
// index into the text table.
struct CodeToError {
    int32_t code;
    ParameterError error;
};

// Result codes of the protocol libraries, the connections and the hooks.
constexpr CodeToError kCodes[] = {
    {0, 0},       {4205, 4},   {3, 5},      {4, 6},      {7, 8},      {1, 9},      {2, 10},     {5, 11},
    {6, 12},      {8, 13},     {9, 14},     {10, 15},    {11, 16},    {12, 17},    {13, 18},    {14, 19},
    {30, 20},     {31, 21},    {32, 22},    {33, 23},    {34, 24},    {35, 25},    {36, 26},    {37, 27},
    {38, 28},     {39, 29},    {40, 30},    {41, 31},    {42, 32},    {43, 33},    {44, 34},    {45, 35},
    {46, 36},     {47, 37},    {48, 38},    {49, 39},    {513, 40},   {514, 41},   {515, 42},   {516, 43},
    {518, 44},    {523, 45},   {524, 46},   {525, 47},   {526, 48},   {528, 49},   {529, 50},   {530, 51},
    {531, 52},    {533, 53},   {544, 54},   {545, 55},   {546, 56},   {547, 57},   {548, 58},   {549, 59},
    {550, 60},    {551, 61},   {552, 62},   {553, 63},   {554, 64},   {555, 65},   {556, 66},   {557, 67},
    {558, 68},    {559, 69},   {560, 70},   {561, 71},   {562, 72},   {563, 73},   {564, 74},   {592, 75},
    {593, 76},    {594, 77},   {595, 78},   {596, 79},   {597, 80},   {598, 81},   {599, 82},   {600, 83},
    {601, 84},    {602, 85},   {603, 86},   {604, 87},   {605, 88},   {606, 89},   {607, 90},   {608, 91},
    {609, 92},    {610, 93},   {611, 94},   {614, 95},   {623, 96},   {4200, 97},  {4201, 98},  {4202, 99},
    {4203, 100},  {4204, 101}, {4206, 103}, {4207, 104}, {4251, 105}, {4252, 106},
};

// No row of kCodes yields 7, so this result means that the code was not in the table. Result code
// 7 is something else: its row gives error 8. The text of error 7 is E229.
constexpr ParameterError kUnknownCommunicationError = 7;

// Indexed by error; null where the error has no text of its own.
const std::array<const ResTextError*, 107>& ErrorTexts()
{
    // The position of an entry is its error number, so an entry inserted in the middle shifts the
    // text of every later error. Error 30, for example, is the first entry of the fourth line,
    // E240. A size of 107 covers errors 0 to 106; with fewer entries the array still compiles and
    // ends in nulls.
    static const std::array<const ResTextError*, 107> texts{
        nullptr, &t::E201, &t::E200, &t::E202, &t::E211, &t::E212, &t::E213, &t::E229, &t::E214, &t::E215,
        &t::E216, &t::E217, &t::E218, &t::E219, &t::E220, &t::E221, &t::E222, &t::E223, &t::E224, &t::E225,
        &t::E230, &t::E231, &t::E232, &t::E233, &t::E234, &t::E235, &t::E236, &t::E237, &t::E238, &t::E239,
        &t::E240, &t::E241, &t::E242, &t::E243, &t::E244, &t::E245, &t::E246, &t::E247, &t::E248, &t::E249,
        &t::E900, &t::E901, &t::E902, &t::E903, &t::E904, &t::E905, &t::E909, &t::E906, &t::E911, &t::E912,
        &t::E907, &t::E908, &t::E913, &t::E914, &t::E950, &t::E951, &t::E952, &t::E953, &t::E954, &t::E955,
        &t::E956, &t::E957, &t::E958, &t::E959, &t::E960, &t::E961, &t::E962, &t::E963, &t::E964, &t::E965,
        &t::E966, &t::E967, &t::E968, &t::E969, &t::E970, &t::E920, &t::E921, &t::E922, &t::E923, &t::E924,
        &t::E925, &t::E910, &t::E926, &t::E927, &t::E928, &t::E929, &t::E930, &t::E931, &t::E932, &t::E933,
        &t::E934, &t::E935, &t::E936, &t::E937, &t::E938, &t::E939, &t::E940, &t::E290, &t::E291, &t::E292,
        nullptr, nullptr, nullptr, nullptr, &t::E293, &t::E294, &t::E295,
    };
    return texts;
}

} // namespace

ParameterError ToParameterError(int32_t resultCode)
{
    // The first matching row wins, so a code listed twice would use only its earlier row. Code 0
    // has a row of its own and therefore returns success without a report.
    for (const CodeToError& row : kCodes) {
        if (row.code == resultCode)
            return row.error;
    }
    // Logged every time, shown once per code: a drive may answer it on every poll.
    zk::ReportUnexpectedCase(resultCode, __FILE__, __LINE__, zk::ReportRepeat::kLogEveryTimeBoxOnce);
    return kUnknownCommunicationError;
}

std::wstring GetParameterErrorText(ParameterError error, const std::wstring& name)
{
    const auto& texts = ErrorTexts();
    // The range test has to come before the lookup: 107 stops there, while 102 passes it and is
    // turned away by its null entry.
    if (error > 0 && static_cast<size_t>(error) < texts.size() && texts[static_cast<size_t>(error)])
        return texts[static_cast<size_t>(error)]->Format1(name);
    // Error 0 ends up here too, so a caller that wants no text for success must test for 0 first.
    // The number is passed along to keep the error identifiable: 102 for "N" reads "E299 N unknown
    // error 102!".
    return t::E299.Format2(name, std::to_wstring(error));
}

} // namespace zkx
