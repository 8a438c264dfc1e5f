/*
 * Runs ErrorListRows on hand-made state words and compares the count, the Reset flag and the rows.
 * Describe turns each row into a short text, so a table entry can state number, bold type and
 * warning suffix together. A second test sets all bits to check the limits of counting and
 * listing.
 */
#include "panels/model/watch_items/error_list_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using panels::ErrorRow;
using panels::ErrorRowKind;
using panels::ErrorWords;

// "number", "number bold", "number warning" or "-" for the no-error row;
// "code n" for a Solvane code.
std::string Describe(const ErrorRow& row)
{
    switch (row.kind) {
    case ErrorRowKind::kNoError:
        return "-";
    case ErrorRowKind::kErrorCode:
        return "code " + std::to_string(row.number);
    // Leaves the switch, since only numbered rows carry the bold and warning suffixes built below.
    case ErrorRowKind::kErrorNumber:
        break;
    }
    std::string text = std::to_string(row.number);
    if (row.bold)
        text += " bold";
    if (row.warning)
        text += " warning";
    return text;
}

TEST(ErrorListRows, WordsGiveCountRowsAndReset)
{
    struct Case {
        const char* what;
        ErrorWords words; // warning1, warning2, error1, error2
        bool errorCode;
        bool sideBar;
        int count;
        bool reset;
        std::vector<std::string> rows;
    };
    // Numbers follow from the bit: 0x40000000 is bit 30, which is 62 in the second word because
    // that word starts at 32. With errorCode set, the whole second word is the number, so 0x2A
    // gives code 42 and the bits of the first word add no rows, though they still decide Reset.
    // For bit 31 alone the rows are empty, without even "-", because the count is 1 and the
    // no-error row needs a count of 0.
    const Case cases[] = {
        {"all zero", {0, 0, 0, 0}, false, false, 0, false, {"-"}},
        {"error 3 still present", {0x4, 0, 0x5, 0}, false, false, 2, false, {"1", "3 bold"}},
        {"warning without error", {0x2, 0, 0, 0}, false, false, 1, false, {"2 bold warning"}},
        {"stored error", {0, 0, 0x1, 0}, false, false, 1, true, {"1"}},
        {"second word numbers from 32", {0, 0, 0, 0x1}, false, false, 1, true, {"32"}},
        {"second warning word", {0, 0x40000000, 0, 0}, false, false, 1, false, {"62 bold warning"}},
        {"error present in word 2", {0, 0x2, 0, 0x2}, false, false, 1, false, {"33 bold"}},
        {"Solvane code", {0, 0, 0, 0x1}, true, false, 1, true, {"code 1"}},
        {"Solvane lists no bits", {0x3, 0, 0x3, 0x2A}, true, false, 1, false, {"code 42"}},
        {"Solvane without code", {0, 0, 0x1, 0}, true, false, 0, true, {"-"}},
        {"bit 31 counted, never listed", {0, 0, 0x80000000, 0}, false, false, 1, true, {}},
        {"side bar shows three", {0, 0, 0x1F, 0}, false, true, 5, true, {"1", "2", "3"}},
        {"side bar no error", {0, 0, 0, 0}, false, true, 0, false, {"-"}},
        {"both words in order", {0, 0, 0x40000001, 0x40000001}, false, false, 4, true, {"1", "31", "32", "62"}},
    };
    for (const Case& c : cases) {
        // The braces fill ErrorListRowsOptions by position, errorCode before sideBar; swapping its
        // fields would silently swap the two flags.
        const panels::ErrorList list = panels::ErrorListRows(c.words, {c.errorCode, c.sideBar});
        std::vector<std::string> rows;
        for (const ErrorRow& row : list.rows)
            rows.push_back(Describe(row));
        EXPECT_EQ(list.count, c.count) << c.what;
        EXPECT_EQ(list.resetEnabled, c.reset) << c.what;
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

TEST(ErrorListRows, AllBitsCountOnceAndListEveryNumber)
{
    const ErrorWords all{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    const panels::ErrorList list = panels::ErrorListRows(all, {});
    EXPECT_EQ(list.count, 64) << "an error that is also a warning counts once";
    // Each word counts 32 bits but lists 31, hence 64 counted and 62 listed.
    ASSERT_EQ(list.rows.size(), 62u);
    EXPECT_EQ(list.rows.front().number, 1u);
    EXPECT_EQ(list.rows.back().number, 62u);
    EXPECT_FALSE(list.resetEnabled);
}

} // namespace
