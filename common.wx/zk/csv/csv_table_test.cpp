/*
 * Tests the in-memory table by writing records and reading them back from the same object, and by
 * parsing given text. The cases cover quoting, blank lines, reuse after a reset and a quote left
 * open.
 */
#include "zk/csv/csv_table.h"

#include <gtest/gtest.h>

namespace zkx {
namespace {

TEST(CsvTableTest, RecordsWrittenReadBackWithLineBreaksInsideFields)
{
    const std::vector<CsvFields> records{
        {L"time", L"speed"},
        {L"", L"two\nlines"},
        {L"it's", L"a;b", L" padded "},
    };
    CsvTableSequential table(L";", L"\r\n", L"\"");
    for (const auto& record : records)
        table.WriteRecord(CsvString(record));
    // The line feed in the second record is quoted although the line end is CR LF, since either
    // character of it counts.
    EXPECT_EQ(table.GetText(), L"time;speed\r\n\"\";\"two\nlines\"\r\n\"it's\";\"a;b\";\" padded \"\r\n");

    for (const auto& expected : records) {
        CsvFields fields;
        ASSERT_TRUE(table.ReadRecord(fields));
        EXPECT_EQ(fields, expected);
    }
    EXPECT_TRUE(table.Eof());
    CsvFields untouched{L"kept"};
    EXPECT_FALSE(table.ReadRecord(untouched));
    EXPECT_EQ(untouched, CsvFields{L"kept"});
}

TEST(CsvTableTest, ReadLineSkipsEmptyLinesAndKeepsQuotes)
{
    CsvTableSequential table(L"\n\na,\"b\nc\"\n\n\nd\n");
    EXPECT_EQ(table.ReadLine(), L"a,\"b\nc\"");
    EXPECT_EQ(table.ReadLine(), L"d");
    // An empty result means the end here, as blank lines are never returned.
    EXPECT_EQ(table.ReadLine(), L"");
    EXPECT_TRUE(table.Eof());
}

TEST(CsvTableTest, FieldsAndLinesAndAFreshStartAfterReset)
{
    CsvTableSequential table;
    table.WriteField(L"a");
    table.WriteField(L"b\n");
    table.EndLine();
    table.WriteRecord(CsvString(CsvFields{L"c"}));
    EXPECT_EQ(table.GetText(), L"a,\"b\n\"\nc\n");

    CsvFields fields;
    ASSERT_TRUE(table.ReadRecord(fields));
    // The first record took 7 characters, so a read position kept over the reset would lie beyond
    // the 2 characters written next.
    table.Reset();
    table.WriteField(L"x");
    table.EndLine();
    ASSERT_TRUE(table.ReadRecord(fields));
    EXPECT_EQ(fields, CsvFields{L"x"});
}

TEST(CsvTableTest, AnOpenQuoteAtTheEndOfTheTextIsNotARecord)
{
    CsvTableSequential table(L"a,b\n\"c,d\n");
    CsvFields fields;
    ASSERT_TRUE(table.ReadRecord(fields));
    // The open quote swallows the last line feed, so the failed read still uses up the text.
    EXPECT_FALSE(table.ReadRecord(fields));
    EXPECT_TRUE(table.Eof());
}

} // namespace
} // namespace zkx
