/*
 * Exercises the CSV writer and reader against real files in a temporary folder. Writer tests
 * compare the saved bytes or read them back through the reader; reader tests start from bytes put
 * in place by hand. The last tests make saving fail, or save through a link, and check that the
 * old contents or the file's mode survive. A writer's output is in place only after Close or
 * destruction, so each test closes the writer before it looks.
 */
#include "zk/csv/csv_file_sequential.h"
#include "zk/csv/csv_text_file.h"
#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"

#include "support/child_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace zkx {
namespace {

namespace fs = std::filesystem;

class CsvFileTest : public testing::Test {
protected:
    std::wstring PathOf(const std::string& name) const { return (folder_ / name).wstring(); }

    static std::string Bytes(const std::wstring& path)
    {
        // Binary mode keeps CR LF and the byte-order mark exactly as stored.
        std::ifstream file(fs::path(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static void Put(const std::wstring& path, const std::string& bytes)
    {
        std::ofstream(fs::path(path), std::ios::binary) << bytes;
    }

    static std::vector<CsvFields> ReadAll(const std::wstring& path, std::wstring* separator = nullptr,
                                          TextConversion conversion = TextConversion::kAuto)
    {
        CsvTextFile reader(path);
        // These are EXPECT checks because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(reader.Exists());
        EXPECT_TRUE(reader.Open(conversion));
        std::vector<CsvFields> records;
        while (!reader.Eof()) {
            CsvFields fields;
            EXPECT_TRUE(reader.ReadRecord(fields));
            records.push_back(fields);
        }
        // The separator is asked for after reading, when the reader has had its first line to
        // detect it from.
        if (separator)
            *separator = reader.GetSeparator();
        return records;
    }

    size_t EntriesInFolder() const
    {
        // Counting the entries shows whether a save left a temporary file beside the target.
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    // The order matters: folder_ binds to a path that temp_ owns, so temp_ must be constructed
    // first.
    zktest::TempFolder temp_{"csv_file_test"};
    const fs::path& folder_ = temp_.Path();
};

std::string Utf16(const std::wstring& text)
{
    std::string bytes;
    zk::AppendUtf16Le(bytes, text);
    return bytes;
}

TEST_F(CsvFileTest, WriterSavesUtf16WithByteOrderMarkAndCrLf)
{
    const std::wstring path = PathOf("out.csv");
    CsvFileSequential writer;
    writer.SetSeparator(L";");
    ASSERT_TRUE(writer.Create(path));
    EXPECT_TRUE(writer.WriteTextField(L"Name"));
    // WriteTextField marks "42" with a backslash, since it does not begin with an ASCII letter,
    // while WriteField leaves -7 as a plain number. The last field gets the mark too, and its tab
    // is written as an escape.
    EXPECT_TRUE(writer.WriteTextField(L"42"));
    EXPECT_TRUE(writer.WriteField(L"-7"));
    EXPECT_TRUE(writer.EndLine());
    EXPECT_TRUE(writer.WriteTextField(L"\U0001F600 tab\there"));
    EXPECT_FALSE(fs::exists(fs::path(path))) << "nothing is in place before Close";
    // The second line was never ended; Close adds its CR LF.
    ASSERT_TRUE(writer.Close());

    const std::string expected = std::string("\xFF\xFE", 2) + Utf16(L"Name;\\42;-7\r\n\\\U0001F600 tab\\there\r\n");
    EXPECT_EQ(Bytes(path), expected);
    // A character beyond U+FFFF takes a surrogate pair: D83D DE00, low byte first. The explicit
    // length of 4 is needed because the bytes include a zero.
    EXPECT_EQ(Utf16(L"\U0001F600"), std::string("\x3D\xD8\x00\xDE", 4));
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(CsvFileTest, RecordsRoundTripThroughAFile)
{
    const std::vector<CsvFields> records{
        {L"", L"first field empty"},
        {L""},
        {L"C:\\new\\table", L"\\\\server", L"ends with \\"},
        {L"two\nlines", L"tab\there", L"say \"hi\"", L"it's"},
        {L"  blanks around  ", L"\r", L"12.5", L"-3"},
        {L"\U0001F600", L"\u00e4\u00f6\u00fc\u00df", L";,"},
    };
    const std::wstring path = PathOf("round.csv");
    {
        CsvFileSequential writer;
        writer.SetSeparator(L";");
        ASSERT_TRUE(writer.Create(path));
        for (const auto& record : records) {
            for (const auto& field : record)
                ASSERT_TRUE(writer.WriteTextField(field));
            ASSERT_TRUE(writer.EndLine());
        }
    }  // destruction saves

    std::wstring separator;
    auto back = ReadAll(path, &separator);
    EXPECT_EQ(separator, L";");
    // This stops the test on a short result, so that back[4] below exists.
    ASSERT_EQ(back.size(), records.size());
    // A carriage return inside a field is a line break and reads back as LF.
    back[4][1] = L"\r";
    EXPECT_EQ(back, records);
}

TEST_F(CsvFileTest, EveryFileTheWriterWritesReadsBack)
{
    // The reader detects the separator from the first line, so a field that
    // holds another separator must not look like one.
    const std::vector<CsvFields> records[] = {
        {{L"a;b"}},
        {{L"a,b"}},
        {{L"a\tb"}},
        {{L"a;b", L"c"}, {L"d", L"e"}},
        {{L"x,y;z", L"1"}},
    };
    // Take "a;b" written with a comma as the separator: unquoted, the only line would look like
    // two fields split at a semicolon. Each of the three separators is tried with all five record
    // sets, every save replacing the one before.
    for (const std::wstring separator : {L",", L";", L"\t"}) {
        for (const auto& lines : records) {
            const std::wstring path = PathOf("back.csv");
            CsvFileSequential writer;
            writer.SetSeparator(separator);
            ASSERT_TRUE(writer.Create(path));
            for (const auto& record : lines) {
                for (const auto& field : record)
                    ASSERT_TRUE(writer.WriteTextField(field));
                ASSERT_TRUE(writer.EndLine());
            }
            ASSERT_TRUE(writer.Close());
            EXPECT_EQ(ReadAll(path), lines) << testing::PrintToString(separator) << " "
                                            << testing::PrintToString(lines.front().front());
        }
    }
}

TEST_F(CsvFileTest, ReaderDecodesEveryEncodingItMeets)
{
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-16LE with mark", std::string("\xFF\xFE", 2) + Utf16(L"\u00e4,b\r\nc,d")},
        {"UTF-16LE without mark", Utf16(L"\u00e4,b\r\nc,d")},
        {"UTF-16BE with mark", std::string("\xFE\xFF\x00\xE4\x00,\x00" "b\x00\n\x00" "c\x00,\x00" "d", 16)},
        {"UTF-8 with mark", "\xEF\xBB\xBF\xC3\xA4,b\rc,d\n"},
        {"UTF-8 without mark", "\xC3\xA4,b\nc,d"},
        {"Windows-1252", "\xE4,b\r\nc,d\r\n"},
    };
    const std::vector<CsvFields> expected{{L"\u00e4", L"b"}, {L"c", L"d"}};
    // The files differ in line ends as well: CR LF, a lone LF and a lone CR all split records, and
    // a line end at the very end adds no empty record. In the Windows-1252 bytes, E4 followed by a
    // comma is not valid UTF-8. The UTF-16BE literal is split before "b", "c" and "d" because a
    // hex escape would swallow those letters, and it has an explicit length because of its zero
    // bytes.
    for (const auto& c : cases) {
        const std::wstring path = PathOf("in.csv");
        Put(path, c.bytes);
        EXPECT_EQ(ReadAll(path), expected) << c.what;
    }
}

TEST_F(CsvFileTest, ReaderJoinsLinesOfAnOpenQuoteAndReportsOneLeftOpenAtTheEnd)
{
    const std::wstring path = PathOf("open.csv");
    // The first quoted field runs over a line feed and closes again; the second one opens and
    // meets the end of the file.
    Put(path, "a,\"one\ntwo\",b\n\"never\nclosed");
    CsvTextFile reader(path);
    ASSERT_TRUE(reader.Open());
    CsvFields fields;
    ASSERT_TRUE(reader.ReadRecord(fields));
    EXPECT_EQ(fields, (CsvFields{L"a", L"one\ntwo", L"b"}));
    EXPECT_FALSE(reader.ReadRecord(fields)) << "the caller sees the open quote";
    // The failed record is used up all the same, so the reader stands at its end, where another
    // read succeeds with no fields.
    EXPECT_TRUE(reader.Eof());
    EXPECT_TRUE(reader.ReadRecord(fields));
    EXPECT_TRUE(fields.empty());
}

// Records far longer than the pieces the reader decodes and splits them in:
// every kind of field, fields longer than a piece, quoted fields that span
// lines, characters beyond U+FFFF and a malformed byte, at ever other
// places of the pieces; and a record of many short fields, which the reader
// counts before it splits them. Each reads as its whole text split at once.
TEST_F(CsvFileTest, ALongRecordReadsAsItsWholeTextSplitAtOnce)
{
    const std::wstring kinds[] = {L"plain", L"\"quoted; with \"\"quotes\"\"\"", L"  blanks  ", L"\\n escaped\\t",
                                  L"\u00e4\U0001F600\u20ac", L"", L"'", L"\"open\nacross lines\"", L"\uFEFF"};
    std::wstring line;
    // One field in 97 is more than 70000 characters long. Its length grows with the field number,
    // which shifts the fields after it to other places in the pieces.
    for (size_t field = 0; line.size() < 300000; ++field) {
        if (field > 0)
            line += L';';
        line += field % 97 == 50 ? std::wstring(70000 + field, L'x') : kinds[field % std::size(kinds)];
    }
    std::wstring shortFields;
    // Every fifth field is quoted and holds a separator, so counting separators alone would give
    // too many fields.
    for (size_t field = 0; field < 150000; ++field)
        shortFields += field % 5 == 0 ? L"\"q;\";" : L"a;";
    const std::wstring path = PathOf("long.csv");
    for (const bool utf16 : {false, true}) {
        const std::wstring text = line + L"\r\n" + shortFields + L"\r\nlast;line";
        // Only the 8-bit file gets the malformed byte FF; it is expected back as U+FFFD in a field
        // of its own, which is why the expected line differs between the two encodings.
        Put(path, utf16 ? "\xFF\xFE" + Utf16(text)
                        : zk::WideToUtf8(line) + "\xFF;\n" + zk::WideToUtf8(shortFields) + "\nlast;line");
        const std::wstring read = utf16 ? line : line + L"\uFFFD;";
        std::wstring joined = read;
        // The reader joins the lines of an open quote with a backslash and an "n" in place of the
        // line feed, so the expected text is changed the same way. The search goes on from the
        // replacement, which holds no line feed, so it ends.
        for (size_t at = joined.find(L'\n'); at != std::wstring::npos; at = joined.find(L'\n', at))
            joined.replace(at, 1, L"\\n");
        CsvFields expected;
        // The expected fields come from one split of the whole line, which makes SplitCsvLine the
        // yardstick for the reader's splitting in pieces.
        ASSERT_TRUE(SplitCsvLine(joined, expected, L";", L"\""));
        CsvFields expectedShort;
        ASSERT_TRUE(SplitCsvLine(shortFields, expectedShort, L";", L"\""));
        EXPECT_EQ(ReadAll(path), (std::vector<CsvFields>{expected, expectedShort, {L"last", L"line"}})) << utf16;

        // A second reader fetches the same records as raw lines, to check the joined text before
        // any splitting.
        CsvTextFile reader(path);
        ASSERT_TRUE(reader.Open());
        EXPECT_EQ(reader.ReadLine(), joined) << utf16;
        EXPECT_EQ(reader.ReadLine(), shortFields) << utf16;
        EXPECT_EQ(reader.ReadLine(), L"last;line") << utf16;
    }
}

TEST_F(CsvFileTest, LinesWrittenIntoAReaderComeAfterTheFilesRecordsAndResetDropsBoth)
{
    const std::wstring path = PathOf("lines.csv");
    Put(path, "a;b\r\n\"c\r\nd\";e\r\n");
    CsvTextFile reader(path);
    ASSERT_TRUE(reader.Open());
    EXPECT_EQ(reader.ReadLine(), L"a;b");
    // The new line is added while a record of the file is still unread, and it must wait behind
    // that record.
    reader.WriteField(L"x");
    reader.WriteTextField(L"1");
    reader.EndLine();
    EXPECT_FALSE(reader.Eof());
    EXPECT_EQ(reader.ReadLine(), L"\"c\\nd\";e");
    CsvFields fields;
    ASSERT_TRUE(reader.ReadRecord(fields));
    // The text "1" was stored with the backslash mark, and reading takes the mark off again.
    EXPECT_EQ(fields, (CsvFields{L"x", L"1"}));
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(reader.ReadLine(), L"");

    ASSERT_TRUE(reader.Open());
    // Ending a line without fields adds an empty line. Reset then drops it together with the
    // file's two unread records but leaves the reader open.
    reader.EndLine();
    reader.Reset();
    EXPECT_TRUE(reader.Eof());
    EXPECT_TRUE(reader.IsOpened());
}

TEST_F(CsvFileTest, ReaderOpenFailsOnlyForMissingFiles)
{
    CsvTextFile missing(PathOf("missing.csv"));
    EXPECT_FALSE(missing.Exists());
    EXPECT_FALSE(missing.Open());
    // A folder of the name is no file, so it counts as missing.
    fs::create_directory(folder_ / "folder.csv");
    EXPECT_FALSE(CsvTextFile(PathOf("folder.csv")).Exists());

    const std::wstring empty = PathOf("empty.csv");
    Put(empty, "");
    CsvTextFile reader(empty);
    // An empty file opens and is at its end at once; with no first line, the separator stays
    // empty.
    EXPECT_TRUE(reader.Open());
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(reader.GetSeparator(), L"");
}

TEST_F(CsvFileTest, RawFieldsAndRecordsOfTheWriter)
{
    const std::wstring path = PathOf("raw.csv");
    CsvFileSequential writer;
    writer.SetSeparator(L",");
    ASSERT_TRUE(writer.Create(path));
    ASSERT_TRUE(writer.WriteField(L"x"));
    // The line holding "x" is still open, so WriteRecord ends it before writing its own.
    ASSERT_TRUE(writer.WriteRecord(CsvString(CsvFields{L"a", L"b,c"})));
    // The raw block brings its own line ends and leaves the writer at the start of a line, so
    // Close adds nothing after it.
    ASSERT_TRUE(writer.WriteRawField(L"1,2\r\n3,4\r\n"));
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(Bytes(path), std::string("\xFF\xFE", 2) + Utf16(L"x\r\na,\"b,c\"\r\n1,2\r\n3,4\r\n"));
    EXPECT_FALSE(writer.Close()) << "closing twice";
}

// Writes enough records to pass any small size limit; 0 saved, 1 refused.
int SaveBigTable(const std::wstring& path)
{
    CsvFileSequential writer;
    writer.SetSeparator(L",");
    if (!writer.Create(path))
        return 1;
    bool written = true;
    for (int row = 0; row < 20000; ++row) {
        // The write stands left of && so that it still runs after an earlier failure, while
        // written keeps that failure. The table comes to about 1.3 MB: a late row has 5 + 1 + 26 +
        // 2 = 34 characters of two bytes each.
        written = writer.WriteField(std::to_wstring(row)) && written;
        written = writer.WriteTextField(L"some text to fill the disk") && written;
        written = writer.EndLine() && written;
    }
    // Close comes first so that it runs even when a write has failed.
    return writer.Close() && written ? 0 : 1;
}

TEST_F(CsvFileTest, ASaveThatRunsOutOfSpaceKeepsTheOldFile)
{
    const std::wstring path = PathOf("full.csv");
    Put(path, "old contents");
    const int result = zktest::RunOnFullDisk([&] { return SaveBigTable(path); });
    // The failure must reach the caller as a result, not just leave the old file in place.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Bytes(path), "old contents");
    EXPECT_EQ(EntriesInFolder(), 1u) << "no temporary file left";
}

TEST_F(CsvFileTest, ASaveIntoAnUnwritableFolderKeepsTheOldFile)
{
    const std::wstring path = PathOf("locked.csv");
    Put(path, "old contents");
    // Mode 0555 takes away the right to create entries but still allows listing and reading, which
    // the checks below need.
    fs::permissions(folder_, fs::perms(0555));
    // Root is not held back by permission bits, so the save has to run as another user. Failing to
    // switch has its own result, which keeps it apart from a refused save.
    const int result = zktest::RunUnprivileged([&] { return SaveBigTable(path); });
    ASSERT_NE(result, zktest::kCouldNotDropPrivileges) << "could not drop to an unprivileged user";
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Bytes(path), "old contents");
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(CsvFileTest, ASaveReplacesTheTargetOfALinkAndKeepsTheFileMode)
{
    const std::wstring target = PathOf("target.csv");
    const std::wstring link = PathOf("link.csv");
    Put(target, "old");
    fs::permissions(fs::path(target), fs::perms(0640));
    fs::create_symlink(fs::path(target), fs::path(link));

    CsvFileSequential writer;
    // No separator is set, which is enough for a line of one field.
    ASSERT_TRUE(writer.Create(link));
    ASSERT_TRUE(writer.WriteField(L"new"));
    ASSERT_TRUE(writer.Close());

    // The link must still be a link, with the new bytes in the file it points to; replacing the
    // link itself would leave the target old. Mode 0640 shows that the saved file takes over the
    // old one's permissions.
    EXPECT_TRUE(fs::is_symlink(fs::path(link)));
    EXPECT_EQ(Bytes(target), std::string("\xFF\xFE", 2) + Utf16(L"new\r\n"));
    EXPECT_EQ(fs::status(fs::path(target)).permissions() & fs::perms::all, fs::perms(0640));
}

} // namespace
} // namespace zkx
