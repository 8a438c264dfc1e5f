/*
 * Checks splitting, separator detection, escaping and joining against tables of worked lines, and
 * against random text for the properties a table can't cover: that the counter agrees with the
 * splitter, and that joined fields split back to themselves. The random tests use fixed seeds, so
 * a failure repeats on the next run. Code that takes its text in pieces is fed small ones, so that
 * quotes and separators fall on the borders between them.
 */
#include "zk/csv/csv_string.h"

#include <gtest/gtest.h>

#include <random>

namespace zkx {
namespace {

CsvFields Split(const std::wstring& line, const std::wstring& separator = L",", const std::wstring& quote = L"\"")
{
    // The stale entry shows that the split overwrites or cuts what the list held; the empty line
    // must leave nothing of it.
    CsvFields fields{L"stale"};
    EXPECT_TRUE(SplitCsvLine(line, fields, separator, quote)) << line;
    return fields;
}

TEST(CsvSplitTest, FieldsOfALine)
{
    const struct {
        std::wstring line;
        CsvFields fields;
    } cases[] = {
        {L"a,b,c", {L"a", L"b", L"c"}},
        {L"a,,c", {L"a", L"", L"c"}},
        {L"a,b,", {L"a", L"b", L""}},
        {L"", {}},
        {L"   ", {L""}},
        // An empty first field stays: the record keeps its column positions.
        {L",b", {L"", L"b"}},
        {L",", {L"", L""}},
        {L"\"\"", {L""}},
        {L"\"a,b\",c", {L"a,b", L"c"}},
        {L"\"say \"\"hi\"\"\",x", {L"say \"hi\"", L"x"}},
        // Blanks before a separator are trimmed, blanks after it kept; so a
        // blank before a quote stops the unquoting.
        {L"a , b", {L"a", L" b"}},
        {L"a, \"b\"", {L"a", L" \"b\""}},
        {L"\\12,-3", {L"12", L"-3"}},
        {L"C:\\new\\tab", {L"C:\new\tab"}},
        {L"a\\\\b", {L"a\\b"}},
        {L"\xFEFFkey,value", {L"key", L"value"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(c.line), c.fields) << c.line;
}

TEST(CsvSplitTest, AQuoteOfOtherThanOneCharacterQuotesNothing)
{
    // IsCsvQuote accepts one-character quotes only, so the comma splits and the double quotes stay
    // as text.
    EXPECT_EQ(Split(L"\"a,b\"", L",", L"''"), (CsvFields{L"\"a", L"b\""}));
}

TEST(CsvSplitTest, AnOpenQuoteAtTheEndIsReportedWithTheFieldsBeforeIt)
{
    // Only `a` is taken: the second comma lies inside the open quote, so `b,c` is dropped, and
    // Finish cuts the two stale strings left over.
    CsvFields fields{L"stale", L"stale", L"stale"};
    EXPECT_FALSE(SplitCsvLine(L"a,\"b,c", fields, L",", L"\""));
    EXPECT_EQ(fields, CsvFields{L"a"});
    const CsvString record(L"a,\"b", L",");
    EXPECT_FALSE(record.IsComplete());
}

// The count a reader sizes a record's list by is the number of fields the
// split gives, whatever the pieces the record comes in.
TEST(CsvSplitTest, TheFieldsCountedAreTheFieldsSplit)
{
    const std::wstring alphabet = L"ab ;\"\t,\\\n\r\xFEFF";
    std::mt19937 random(114);
    for (int n = 0; n < 20000; ++n) {
        std::wstring line;
        for (size_t length = random() % 12; line.size() < length;)
            line += alphabet[random() % alphabet.size()];
        for (const std::wstring separator : {L";", L"\t"}) {
            CsvFields fields;
            // Lines with an open quote are left out because the counts differ there by design: for
            // `a;"b` the counter gives 2, while the splitter drops the open field and gives 1.
            if (!SplitCsvLine(line, fields, separator, L"\""))
                continue;
            CsvFieldCounter counter(separator, L"\"");
            for (size_t at = 0; at < line.size(); at += 2)
                counter.Take(std::wstring_view(line).substr(at, 2));
            ASSERT_EQ(counter.Count(), fields.size()) << testing::PrintToString(line);
        }
    }
}

// The whole line at once, and in pieces of every small size as a long line
// comes from a file.
TEST(CsvSeparatorTest, DetectedFromTheLine)
{
    // Lines with one kind of separator are settled by its presence. In `q ; "x,y",z` the semicolon
    // before the first quote wins over the comma after the closing one. Where the quotes show
    // nothing, TAB goes before semicolon and semicolon before comma.
    const struct {
        std::wstring line;
        std::wstring separator;
        std::wstring quote = L"\"";
    } cases[] = {
        {L"a;b;c", L";"},
        {L"a,b", L","},
        {L"a\tb", L"\t"},
        {L"a,b;c", L";"},
        {L"a,b\tc", L"\t"},
        {L"a,b;c,d\te", L"\t"},
        {L"\"x,y\";z", L";"},
        {L"q ; \"x,y\",z", L";"},
        {L"\"x;y\" ,z;w", L","},
        {L"\"x;y\" \"z\" w,v;u", L";"},
        {L"nothing here", L""},
        {L"a,b ; <>x", L";", L"<>"},
        {L"a;b <x> , <>y", L",", L"<>"},
        {L"a;b <>,y", L";", L"<>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DetectCsvSeparator(c.line, c.quote), c.separator) << c.line;
        for (size_t piece = 1; piece <= 3; ++piece) {
            // A new detector for each size, since its flags and the text it holds back are never
            // reset. Pieces of one character cut the quote `<>` in two, which tests the text held
            // back.
            CsvSeparatorDetector detector(c.quote);
            for (size_t at = 0; at < c.line.size(); at += piece)
                detector.Take(std::wstring_view(c.line).substr(at, piece));
            EXPECT_EQ(detector.Separator(), c.separator) << c.line << " in pieces of " << piece;
        }
    }
}

TEST(CsvEscapeTest, WrittenForms)
{
    // The last case, a backslash and an n, gets one backslash for the reader to strip and two for
    // the doubled one, three in all before the n.
    const struct {
        std::wstring field;
        CsvFieldKind kind;
        std::wstring written;
    } cases[] = {
        {L"abc", CsvFieldKind::kText, L"abc"},
        {L"123", CsvFieldKind::kText, L"\\123"},
        {L"-5", CsvFieldKind::kValue, L"-5"},
        {L"a\tb", CsvFieldKind::kValue, L"a\\tb"},
        {L"it's", CsvFieldKind::kValue, L"\"it's\""},
        {L"a\"b", CsvFieldKind::kValue, L"\"a\"\"b\""},
        {L"a,b", CsvFieldKind::kValue, L"\"a,b\""},
        {L"a\nb", CsvFieldKind::kValue, L"\"a\nb\""},
        {L"\r", CsvFieldKind::kValue, L"\"\r\""},
        {L"a ", CsvFieldKind::kValue, L"\"a \""},
        {L"C:\\x", CsvFieldKind::kText, L"C:\\\\x"},
        {L"\\n", CsvFieldKind::kValue, L"\\\\\\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeCsvField(c.field, c.kind, L"\"", L",", 1), c.written) << c.field;
}

TEST(CsvJoinTest, EveryFieldComesBackAfterJoinAndSplit)
{
    // Holds the backslash next to plain n and t, so some fields contain a literal `\n` or `\t`
    // that must not come back as a line feed or TAB.
    const std::wstring alphabet = L"ab1 ,;\t\"'\\nt\n\r-\xFEFF\x1F600";
    std::mt19937 random(120);
    for (const std::wstring separator : {L",", L";", L"\t"}) {
        for (int round = 0; round < 2000; ++round) {
            // One to four fields of zero to five characters, so a record of one empty field occurs
            // too; it survives only because it is written as two quotes.
            CsvFields fields(1 + random() % 4);
            for (auto& field : fields)
                for (size_t n = random() % 6; n > 0; --n)
                    field += alphabet[random() % alphabet.size()];
            const std::wstring line = JoinCsvFields(fields, separator, L"\"");
            CsvFields back;
            ASSERT_TRUE(SplitCsvLine(line, back, separator, L"\"")) << line;
            ASSERT_EQ(back, fields) << line;
        }
    }
}

TEST(CsvStringTest, SplitsDetectsAndJoins)
{
    const CsvString record(L"a;\"b;c\";d", L"");
    EXPECT_EQ(record.GetSeparator(), L";");
    EXPECT_EQ(record.GetFields(), (CsvFields{L"a", L"b;c", L"d"}));
    EXPECT_EQ(record.GetText(), L"a;\"b;c\";d");
    // Enclosing is decided anew for the separator given: with a comma, `b;c` no longer needs
    // quotes.
    EXPECT_EQ(record.GetText(L",", L"\""), L"a,b;c,d");
    EXPECT_EQ(CsvString().GetQuote(), L"\"");
}

} // namespace
} // namespace zkx
