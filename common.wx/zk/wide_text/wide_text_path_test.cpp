/*
 * Runs the path functions and the Split and Join pair over small tables of inputs and expected
 * results. Each path goes through the three path functions on separate copies, so one edit can't
 * affect another. The rows set backslash, slash and colon against each other, since the functions
 * treat them differently.
 */
#include "zk/wide_text/wide_text_basics.h"
#include "zk/wide_text/wide_text_path.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(WideTextPath, ChangesStripsAndKeepsFileNames)
{
    struct Row {
        std::wstring path;
        std::wstring changed;   // extension "txt"
        std::wstring stripped;
        std::wstring fileName;
    };
    const Row rows[] = {
        {L"name.old", L"name.txt", L"name", L"name.old"},
        {L"name", L"name.txt", L"name", L"name"},
        {L"dir.d\\file", L"dir.d\\file.txt", L"dir", L"file"},
        {L"dir.d/file", L"dir.txt", L"dir", L"file"},   // the slash is not looked at
        {L"C:/data/x.csv", L"C:/data/x.txt", L"C:/data/x", L"x.csv"},
        {L"C:x.csv", L"C:x.txt", L"C:x", L"x.csv"},
    };
    for (const auto& row : rows) {
        std::wstring changed = row.path;
        ChangeExtension(changed, L"txt");
        EXPECT_EQ(changed, row.changed) << row.path.c_str();
        std::wstring fileName = row.path;
        KeepFileName(fileName);
        EXPECT_EQ(fileName, row.fileName) << row.path.c_str();
        std::wstring stripped = row.path;
        const std::size_t length = StripExtension(stripped);
        EXPECT_EQ(stripped, row.stripped) << row.path.c_str();
        // Cutting at a dot always shortens the path, so an expected result equal to the path means
        // it had no dot.
        EXPECT_EQ(length, row.path == row.stripped ? kNoPosition : stripped.size());
    }
}

TEST(WideTextPath, SplitsKeepingEmptyFieldsAndJoins)
{
    struct Row {
        std::wstring text;
        std::vector<std::wstring> fields;
    };
    const Row rows[] = {
        {L"a;;b", {L"a", L"", L"b"}},
        {L"a;", {L"a", L""}},
        {L"", {L""}},
        {L";", {L"", L""}},
    };
    for (const auto& row : rows) {
        // The entry already present shows that Split appends rather than replaces; it is not in
        // the returned count and is removed before comparing.
        std::vector<std::wstring> fields = {L"kept"};
        EXPECT_EQ(Split(row.text, L';', fields), row.fields.size()) << row.text.c_str();
        fields.erase(fields.begin());
        EXPECT_EQ(fields, row.fields) << row.text.c_str();
    }
    const std::vector<std::wstring> list = {L"a", L"b", L"c", L"d"};
    EXPECT_EQ(Join(list, 1, 2, L", "), L"b, c");
    // From index 2 only two of the four items remain, so 99 is cut to 2; a start at 9 leaves none.
    EXPECT_EQ(Join(list, 2, 99, L"|"), L"c|d");
    EXPECT_EQ(Join(list, 9, 2, L"|"), L"");
}

} // namespace
} // namespace zk
