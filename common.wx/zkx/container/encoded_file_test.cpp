/*
 * Tests reading, writing and kind detection of container files on real files in a temporary
 * folder. Round trips use the writer itself, while odd or damaged input comes from a helper that
 * builds the archive with wxWidgets, XORs it with a key and puts the plain tags in front. The
 * UTF-16 and UTF-8 reads are measured against the wide read, which serves as the reference.
 * Failure tests check the result code and also what must stay untouched: the caller's text, the
 * old file on disk and the log.
 */
#include "zkx/container/encoded_file.h"

#include "zk/text_encoding/utf8.h"

#include "support/child_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace zkx {
namespace {

namespace fs = std::filesystem;
using Code = EncodedFileCode;

// The tag comes from the descriptor's default, so files for these tests start with the 11 bytes
// zkXDPV1*HD* and use the key 0xE7.
EncodedFileHeader Parameters()
{
    return EncodedFileHeader("*HD*", "Dravik", 0xE7);
}

// A container whose archive the test builds itself.
std::string Container(const std::string& tags, uint8_t key, const wxString& entryName, const std::string& data)
{
    wxMemoryOutputStream memory;
    {
        // The inner block ends the zip stream before the memory is copied. Close writes the
        // archive's directory at the end, and without it a reader finds no entry.
        wxZipOutputStream zip(memory);
        zip.PutNextEntry(entryName);
        zip.Write(data.data(), data.size());
        zip.Close();
    }
    std::string archive(memory.GetSize(), '\0');
    memory.CopyTo(archive.data(), archive.size());
    // Only the archive is XORed; the tags are added unchanged afterwards. With the key 0xE7 the
    // leading 'P' (0x50) becomes 0xB7, and the same step turns it back.
    for (char& byte : archive)
        byte = static_cast<char>(static_cast<uint8_t>(byte) ^ key);
    return tags + archive;
}

// Writes the low byte first, so '<' becomes 3C 00. It keeps only 16 bits of a character, so the
// tests spell characters beyond U+FFFF as raw surrogate bytes: 3D D8 00 DE is U+1F600.
std::string Utf16(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

class EncodedFileTest : public testing::Test {
protected:
    wxString PathOf(const std::string& name) const { return wxString((folder_ / name).string()); }
    static void Put(const wxString& path, const std::string& bytes)
    {
        std::ofstream(path.ToStdString(), std::ios::binary) << bytes;
    }
    static std::string Bytes(const wxString& path)
    {
        std::ifstream file(path.ToStdString(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static EncodedFileResult Read(const wxString& path, wxString& text)
    {
        return ReadEncodedFile(path, Parameters(), text);
    }

    zktest::TempFolder temp_{"encoded_file_test"};
    // Refers into temp_, which therefore has to be declared, and so constructed, before it.
    const fs::path& folder_ = temp_.Path();
};

TEST_F(EncodedFileTest, WrittenTextReadsBackAndTheFileHasItsLayout)
{
    const wxString path = PathOf("doc.inv");
    const wxString text = wxString::FromUTF8("<Device type=\"Dravik\">\n \xC3\xA4 \xF0\x9F\x98\x80 &amp;\n</Device>\n");
    ASSERT_EQ(WriteEncodedFile(path, Parameters(), text), EncodedFileResult{});

    const std::string bytes = Bytes(path);
    // More than the 11 tag bytes and the four of a zip signature; the signature's first two
    // letters are checked below after undoing the XOR.
    ASSERT_GT(bytes.size(), 15u);
    EXPECT_EQ(bytes.substr(0, 11), "zkXDPV1*HD*");
    EXPECT_EQ(static_cast<uint8_t>(bytes[11]) ^ 0xE7, 'P');
    EXPECT_EQ(static_cast<uint8_t>(bytes[12]) ^ 0xE7, 'K');

    wxString back;
    ASSERT_EQ(Read(path, back), EncodedFileResult{});
    EXPECT_EQ(back, text);

    // Long enough that surrogate pairs meet every boundary of the decoding.
    wxString pairs;
    // Three rounds give one 'a' and two pairs, 1 + 2 + 2 = 5 code units. The odd number shifts the
    // pairs against pieces of even length, so some of them straddle a boundary.
    for (int i = 0; i < 3000; ++i)
        pairs += i % 3 ? wxString::FromUTF8("\xF0\x9F\x98\x80") : wxString("a");
    ASSERT_TRUE(WriteEncodedFile(path, Parameters(), pairs).Ok());
    ASSERT_TRUE(Read(path, back).Ok());
    EXPECT_EQ(back, pairs);

    ASSERT_TRUE(WriteEncodedFile(path, Parameters(), "").Ok());
    // A successful read of an empty document has to replace the old text and not leave it
    // standing.
    back = "stale";
    ASSERT_TRUE(Read(path, back).Ok());
    EXPECT_EQ(back, "");
}

TEST_F(EncodedFileTest, EntriesOfAnyNameWithOrWithoutByteOrderMarkAndCutAtANul)
{
    // In the split pair case the mark and 16382 letters take 2 + 32764 = 32766 bytes. The high
    // surrogate fills bytes 32766 and 32767, and the low one starts at 32768, the next 32 KiB
    // piece. The strings with zero bytes give their length explicitly, since a plain literal would
    // end at the first zero.
    const struct {
        const char* what;
        wxString entry;
        std::string data;
        wxString text;
    } cases[] = {
        {"another name", "other.bin", "\xFF\xFE" + Utf16(L"<a/>"), "<a/>"},
        {"no byte-order mark", "file.xml", Utf16(L"<a/>"), "<a/>"},
        {"a NUL inside", "file.xml", "\xFF\xFE" + Utf16(L"<a/>") + std::string(2, '\0') + Utf16(L"gone"), "<a/>"},
        {"only the mark", "file.xml", "\xFF\xFE", ""},
        // Long enough to be decoded in several pieces.
        {"a pair split between pieces", "file.xml",
         "\xFF\xFE" + Utf16(std::wstring(16382, L'a')) + std::string("\x3D\xD8\x00\xDE", 4) + Utf16(L"b"),
         wxString(std::wstring(16382, L'a') + L"\U0001F600b")},
        {"a NUL after the first pieces", "file.xml",
         "\xFF\xFE" + Utf16(std::wstring(70000, L'a')) + std::string(2, '\0') + Utf16(L"gone"),
         wxString(std::wstring(70000, L'a'))},
    };
    for (const auto& c : cases) {
        const wxString path = PathOf("entry.inv");
        Put(path, Container("zkXDPV1*HD*", 0xE7, c.entry, c.data));
        wxString text;
        EXPECT_EQ(Read(path, text), EncodedFileResult{}) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
}

// The wide text as UTF-16 code units, for comparing the two reads.
std::u16string Units(const std::wstring& text)
{
    std::u16string units;
    for (const wchar_t c : text) {
        const auto value = static_cast<char32_t>(c);
        if (value < 0x10000) {
            units += static_cast<char16_t>(value);
        } else {
            // For U+1F600 the rest is 0xF600: its upper bits give 0x3D and so D83D, its lower ten
            // bits 0x200 and so DE00. Where wchar_t has 16 bits, the values are code units already
            // and take the branch above.
            units += static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
        }
    }
    return units;
}

TEST_F(EncodedFileTest, TheUtf16AndUtf8ReadsHoldTheTextTheWideReadGives)
{
    // Long enough to cross the pieces the entry is inflated in, several times.
    std::string pairs;
    // Makes 66667 letters and 133333 pairs, 666666 bytes in total, again in groups of five code
    // units so that pairs fall across piece boundaries.
    for (int i = 0; i < 200000; ++i)
        pairs += i % 3 ? std::string("\x3D\xD8\x00\xDE", 4) : Utf16(L"a");
    const std::string loneHigh("\x00\xD8", 2);
    const std::string loneLow("\x00\xDC", 2);
    // A surrogate without its partner and a single byte left over at the end each read as one
    // U+FFFD. Data without a mark may be UTF-16 or UTF-8, and the reads have to tell the two apart
    // by content.
    const struct {
        const char* what;
        std::string data;
        std::u16string text;  // empty: only compared with the wide read
    } cases[] = {
        {"pairs across every piece", "\xFF\xFE" + pairs, u""},
        {"unpaired surrogates", "\xFF\xFE" + Utf16(L"a") + loneHigh + Utf16(L"b") + loneLow + Utf16(L"c") + loneHigh,
         u"a\uFFFDb\uFFFDc\uFFFD"},
        {"a NUL ends the text", "\xFF\xFE" + Utf16(L"<a/>") + std::string(2, '\0') + Utf16(L"gone"), u"<a/>"},
        {"a NUL after the first pieces",
         "\xFF\xFE" + Utf16(std::wstring(300000, L'a')) + std::string(2, '\0') + Utf16(L"gone"), u""},
        {"a lone surrogate after the first pieces", "\xFF\xFE" + Utf16(std::wstring(300000, L'a')) + loneLow, u""},
        {"an odd last byte", "\xFF\xFE" + Utf16(L"ab") + "c", u"ab\uFFFD"},
        {"no byte-order mark", Utf16(L"<a/>"), u"<a/>"},
        {"only the mark", "\xFF\xFE", u""},
        {"the mark and one byte", "\xFF\xFEx", u"\uFFFD"},
        {"one byte", "x", u"x"},
        {"nothing", "", u""},
        {"UTF-8 with a bad byte", "<a>\xC3\xA4\xF0\x9F\x98\x80 \xFF</a>", u"<a>\u00e4\U0001F600 \uFFFD</a>"},
    };
    for (const auto& c : cases) {
        const wxString path = PathOf("utf16.inv");
        Put(path, Container("zkXDPV1*HD*", 0xE7, "file.xml", c.data));
        std::wstring wide;
        size_t wideMalformed = 0;
        // The wide read is the reference for the text and for the malformed position; the two
        // other reads must agree with it in both.
        ASSERT_TRUE(ReadEncodedFileText(path, Parameters(), wide, &wideMalformed).Ok()) << c.what;
        std::u16string text = u"stale";
        size_t malformed = 0;
        ASSERT_EQ(ReadEncodedFileUtf16(path, Parameters(), text, &malformed), EncodedFileResult{}) << c.what;
        EXPECT_EQ(text, Units(wide)) << c.what;
        // An empty expectation means the row gives no text of its own, so rows that really yield
        // an empty text are checked by the comparison with the wide read alone.
        if (!c.text.empty()) {
            EXPECT_EQ(text, c.text) << c.what;
        }
        EXPECT_EQ(malformed, wideMalformed) << c.what;

        std::string utf8 = "stale";
        malformed = 0;
        ASSERT_EQ(ReadEncodedFileUtf8(path, Parameters(), utf8, &malformed), EncodedFileResult{}) << c.what;
        EXPECT_EQ(utf8, zk::WideToUtf8(wide)) << c.what;
        EXPECT_EQ(malformed, wideMalformed) << c.what;
    }

    const wxString path = PathOf("damaged.inv");
    std::string damaged = Container("zkXDPV1*HD*", 0xE7, "file.xml", "\xFF\xFE" + pairs);
    // Flips one bit in the middle of the file, away from the tags at the front and the archive's
    // directory at the end. The archive still opens, but its entry can't be read.
    damaged[damaged.size() / 2] ^= 0x10;
    Put(path, damaged);
    std::u16string text = u"kept";
    EXPECT_EQ(ReadEncodedFileUtf16(path, Parameters(), text).code, Code::kEntryUnreadable);
    // Success replaces the caller's text, as the "stale" cases above show, but a failure must
    // leave it as it was.
    EXPECT_EQ(text, u"kept");
    std::string utf8 = "kept";
    EXPECT_EQ(ReadEncodedFileUtf8(path, Parameters(), utf8).code, Code::kEntryUnreadable);
    EXPECT_EQ(utf8, "kept");
}

TEST_F(EncodedFileTest, EveryReadFailureHasItsResult)
{
    std::wstring varied;
    // 7919 % 26 is 15, which shares no factor with 26, so the letters run a, p, e and so on
    // through the whole alphabet before they repeat.
    for (int i = 0; i < 2000; ++i)
        varied += static_cast<wchar_t>(L'a' + (i * 7919) % 26);
    const std::string good = Container("zkXDPV1*HD*", 0xE7, "file.xml", "\xFF\xFE" + Utf16(varied));
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;  // inside the packed data
    // The rows follow the file from front to back: length, container tag, kind magic, archive. The
    // tag and magic rows keep a good archive behind the 11 replaced bytes, so only the tag can
    // cause the failure. With the key 0x11 the first byte decodes to 0x50 ^ 0x11 ^ 0xE7 = 0xA6 and
    // not to 'P', so a wrong key looks like a missing entry.
    const struct {
        const char* what;
        std::string bytes;
        Code code;
    } cases[] = {
        {"shorter than the tags", "zkXDPV1*H", Code::kBadSize},
        {"empty", "", Code::kBadSize},
        {"another container tag", "zkXDPV2*HD*" + good.substr(11), Code::kBadContainerTag},
        {"another kind magic", "zkXDPV1*HL*" + good.substr(11), Code::kBadKindMagic},
        {"nothing after the tags", "zkXDPV1*HD*", Code::kNoEntry},
        {"garbage after the tags", "zkXDPV1*HD*" + std::string(100, '\x42'), Code::kNoEntry},
        // Without its directory at the end the archive shows no entry.
        {"truncated archive", good.substr(0, good.size() / 2), Code::kNoEntry},
        {"last byte missing", good.substr(0, good.size() - 1), Code::kNoEntry},
        {"a flipped byte", flipped, Code::kEntryUnreadable},
        {"another key", Container("zkXDPV1*HD*", 0x11, "file.xml", "\xFF\xFE"), Code::kNoEntry},
    };
    for (const auto& c : cases) {
        const wxString path = PathOf("bad.inv");
        Put(path, c.bytes);
        wxString text = "kept";
        EXPECT_EQ(Read(path, text).code, c.code) << c.what;
        EXPECT_EQ(text, "kept") << c.what;
    }

    wxString text;
    // A missing file and a folder have codes of their own, and the detail stays 0 with no system
    // error in it.
    EXPECT_EQ(Read(PathOf("missing.inv"), text), (EncodedFileResult{Code::kNotFound, 0}));
    EXPECT_EQ(Read(wxString(folder_.string()), text), (EncodedFileResult{Code::kNotAFile, 0}));
}

// Counts what reaches the log; in the program a logged error opens a box.
class CountingLog : public wxLog {
public:
    int records = 0;

protected:
    // Takes over the hook through which wxLog hands out a record, so records of any level are
    // counted and shown nowhere.
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++records; }
};

TEST_F(EncodedFileTest, ADamagedArchiveIsReportedWithoutAWordToTheLog)
{
    std::string bytes = Container("zkXDPV1*HD*", 0xE7, "file.xml", "\xFF\xFE" + Utf16(L"abcdefghijklmnopqrstuvwxyz"));
    bytes[bytes.size() / 2] ^= 0x01;
    const wxString path = PathOf("damaged.inv");
    Put(path, bytes);
    // Keeps the tags and just the first 40 bytes of the archive, so its directory at the end is
    // gone.
    Put(PathOf("short.inv"), "zkXDPV1*HD*" + bytes.substr(11, 40));

    CountingLog counting;
    // The target lives on the stack, so the previous one must be back before the function ends.
    // Nothing between here and the restoring call may return early, which is why the checks come
    // after it.
    wxLog* previous = wxLog::SetActiveTarget(&counting);
    wxString text;
    const auto damaged = Read(path, text);
    const auto cut = Read(PathOf("short.inv"), text);
    const auto unwritable = WriteEncodedFile(wxString(folder_.string()), Parameters(), "x");
    // Brings messages that are still held back to the counting target before it is taken away.
    wxLog::FlushActive();
    wxLog::SetActiveTarget(previous);

    EXPECT_EQ(damaged.code, Code::kEntryUnreadable);
    EXPECT_NE(cut.code, Code::kOk);
    EXPECT_NE(unwritable.code, Code::kOk);
    EXPECT_EQ(counting.records, 0);
}

TEST_F(EncodedFileTest, AFileOfTwoGibibytesIsRefusedWithoutReadingIt)
{
    const wxString path = PathOf("huge.inv");
    Put(path, "zkXDPV1*HD*");
    // 1 << 31 is 2147483648, one more than a signed 32-bit number holds; the wide type keeps the
    // shift itself from overflowing. The tags in front are valid, so only the size can lead to the
    // refusal. On file systems with sparse files the added length takes up hardly any space.
    fs::resize_file(path.ToStdString(), std::uintmax_t{1} << 31);
    wxString text;
    EXPECT_EQ(Read(path, text), (EncodedFileResult{Code::kBadSize, 0}));
    int index = 0;
    EXPECT_EQ(DetectEncodedFileKind(path, wxArrayString(1, "*HD*"), index), (EncodedFileResult{Code::kBadSize, 0}));
}

TEST_F(EncodedFileTest, KindDetection)
{
    // "*H" is a prefix of the other three. A *HL* file still gives 1, because its full magic is
    // listed first, while a *HM* file gives 2, since "*H" comes before "*HM*".
    wxArrayString kinds;
    for (const char* magic : {"*HD*", "*HL*", "*H", "*HM*"})
        kinds.Add(magic);
    const struct {
        const char* what;
        std::string bytes;
        EncodedFileResult result;
        int index;
    } cases[] = {
        {"a listed kind", "zkXDPV1*HL*rest", {}, 1},
        {"a prefix listed earlier wins", "zkXDPV1*HM*rest", {}, 2},
        {"no listed kind", "zkXDPV1*XX*rest", {}, -1},
        {"another container tag", "zkXDPV0*HD*rest", {Code::kBadContainerTag, 0}, -1},
        {"shorter than tag and magic", "zkXDPV1*HD", {Code::kBadSize, 0}, -1},
    };
    // The ten bytes of the last row are too short even though "*H" would need only 7 + 2 = 9. The
    // index starts at 99 to show that it is set to -1 on failure as well.
    for (const auto& c : cases) {
        const wxString path = PathOf("kind.inv");
        Put(path, c.bytes);
        int index = 99;
        EXPECT_EQ(DetectEncodedFileKind(path, kinds, index), c.result) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
    }
    int index = 99;
    EXPECT_EQ(DetectEncodedFileKind(PathOf("missing"), kinds, index), (EncodedFileResult{Code::kNotFound, 0}));
    // With no kinds to look for the call succeeds without a match, even for a file that does not
    // exist.
    EXPECT_EQ(DetectEncodedFileKind(PathOf("missing"), wxArrayString(), index), EncodedFileResult{});
    EXPECT_EQ(index, -1);
}

TEST_F(EncodedFileTest, AFailedSaveKeepsTheOldFile)
{
    const wxString path = PathOf("kept.inv");
    Put(path, "old document");
    wxString noise;
    // 10007 is prime, so the numbers repeat only after 10007 steps. That keeps the packed text
    // large enough to run into the size limit. The largest product, 39999 * 7919, still fits an
    // int.
    for (int i = 0; i < 40000; ++i)
        noise << i * 7919 % 10007 << ' ';
    // The outcome comes back as a number, so the lambda checks code and detail itself and returns
    // 0 for a match.
    const int full = zktest::RunOnFullDisk([&] {
        const auto written = WriteEncodedFile(path, Parameters(), "<Device>" + noise + "</Device>");
        return written.code == Code::kWriteFailed && written.detail == EFBIG ? 0 : 1;
    });
    EXPECT_EQ(full, 0) << "result 2 with the system's EFBIG";
    EXPECT_EQ(Bytes(path), "old document");

    // Without write permission on the folder no new file can be created in it, while listing and
    // reading still work for the checks below. Root ignores these bits, so the save has to run as
    // an unprivileged user.
    fs::permissions(folder_, fs::perms(0555));
    const int result = zktest::RunUnprivileged([&] {
        const auto written = WriteEncodedFile(path, Parameters(), "<Device/>");
        return written.code == Code::kCannotCreate && written.detail == EACCES ? 0 : 1;
    });
    // Tells a failed test setup apart from a wrong result of the save.
    ASSERT_NE(result, zktest::kCouldNotDropPrivileges) << "could not drop to an unprivileged user";
    EXPECT_EQ(result, 0) << "result 1 with the system's EACCES";
    EXPECT_EQ(Bytes(path), "old document");
    // The old document must be the only entry, so neither failed save has left a temporary file
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

} // namespace
} // namespace zkx
