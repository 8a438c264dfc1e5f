/*
 * Runs the connection's service operations against a scripted drive and checks three things: the
 * result they return, what they leave in the caller's data, and the requests they send. A test
 * scripts answers by driver entry and table or page number, calls the connection, then compares
 * the recorded calls with the expected ones. The fixture connects before a test body starts and
 * clears the calls made by connecting, so the record begins empty. Feature bits, drive kind and
 * port are set while connecting, so tests that vary them build a new connection. The helpers above
 * the fixture build the byte layouts that several tests share.
 */
#include "drives/common/byte_order.h"
#include "drives/dravik/link/ziv_connection.h"
#include "drives/dravik/link/ziv_crc.h"
#include "drives/dravik/link/ziv_result.h"
#include "support/scripted_ziv_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace ZIV {
namespace {

using zktest::ScriptedZivDriver;
using zktest::ZivAnswer;
using zktest::ZivCall;
using zktest::ZivEntry;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

Bytes Filled(size_t n, uint8_t value = 0)
{
    return Bytes(n, value);
}

// Bytes 0, 1, 2, ... wrapping at 256.
Bytes Counting(size_t n, uint8_t first = 0)
{
    Bytes bytes(n);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// Builds the 64-byte feature answer: bit n sits in byte n / 8 at position n % 8, so 19 becomes
// mask 0x08 in byte 2 and 54 mask 0x40 in byte 6. Bits 0 and 1 are set whatever the caller asks
// for. Numbers must stay below 512, the end of the array.
Bytes ServiceFeatures(std::initializer_list<unsigned> bits)
{
    Bytes bytes(64, 0);
    for (unsigned bit : {0u, 1u})
        bytes[bit / 8] = static_cast<uint8_t>(bytes[bit / 8] | 1u << (bit % 8));
    for (unsigned bit : bits)
        bytes[bit / 8] = static_cast<uint8_t>(bytes[bit / 8] | 1u << (bit % 8));
    return bytes;
}

// A record of table 9 or 90 whose every byte says where it is, with the index
// in the first word.
ZivParameterRecord NumberedRecord(uint16_t word0, uint8_t base)
{
    ZivParameterRecord record;
    for (size_t i = 0; i < record.kSize; ++i)
        record.bytes[i] = static_cast<uint8_t>(base + i);
    // The index goes in after the loop, which would otherwise overwrite it. The bytes wrap at 256:
    // with base 200, byte 55 is 255 and byte 56 is 0, which still differs by 100 from the byte at
    // the same place in a record with base 100.
    record.SetWord0(word0);
    return record;
}

// Copies the record into a vector so that a whole record can be compared in one expectation and
// printed byte by byte when it differs.
Bytes RecordBytes(const ZivParameterRecord& record)
{
    return Bytes(record.bytes, record.bytes + record.kSize);
}

// Builds the 16-byte name header: four pairs of length and CRC, one per label, four bytes apart.
// Pairs left out stay 0, and a length of 0 means the label is skipped. More than four pairs would
// write past the end.
Bytes ServiceHeader(std::initializer_list<std::pair<uint16_t, uint16_t>> pairs)
{
    Bytes bytes(16, 0);
    size_t i = 0;
    for (const auto& [length, crc] : pairs) {
        drives::StoreWord(bytes.data() + 4 * i, length);
        drives::StoreWord(bytes.data() + 4 * i + 2, crc);
        ++i;
    }
    return bytes;
}

// The CRC of a label covers its characters alone, with no terminator and no padding.
uint16_t Crc(const std::string& text)
{
    return ZivCrc16(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Builds the 32-byte default name record: CRC word in bytes 0 and 1, length in byte 2, text from
// byte 3 with zeros behind it. The text can have at most 29 characters.
Bytes DefaultNameRecord(const std::string& name, bool validCrc = true)
{
    Bytes record(32, 0);
    record[2] = static_cast<uint8_t>(name.size());
    std::copy(name.begin(), name.end(), record.begin() + 3);
    // The CRC covers bytes 2 to 31, so the length and the zero padding count too; it has to be
    // computed after both are in place.
    const uint16_t crc = ZivCrc16(record.data() + 2, 30);
    // Flipping the lowest bit gives a word that is certain to differ from the right CRC.
    drives::StoreWord(record.data(), validCrc ? crc : static_cast<uint16_t>(crc ^ 1));
    return record;
}

constexpr uint32_t kHeader = 0x1007CF0;
constexpr uint32_t kDefaultRecord = 0x1007D20;
// The distances between the label fields are their sizes: 0x3F is 63 bytes for the first, 0x37 is
// 55 for the second and 0x38 is 56 for the third. The cut and too-long cases below depend on the
// 63 and the 55.
constexpr uint32_t kLabels[4] = {0x1007C00, 0x1007C3F, 0x1007C76, 0x1007CAE};

// A connection over a scripted serial drive with the given feature bits.
class ZivServicesTest : public testing::Test {
protected:
    // Every test starts connected, on a serial port, with kind 1 and only feature bits 0 and 1.
    // The work is in a separate method because ASSERT macros need a function returning void and
    // cannot be used in a constructor.
    ZivServicesTest() { Renew({}); }

    // Replaces connection and driver by fresh ones, so scripts and recorded calls of the old
    // driver are gone. Answers a test needs must be scripted again after this call.
    void Renew(std::initializer_list<unsigned> featureBits, const wchar_t* port = L"serial.ziv:COM3",
               uint8_t kind = 1)
    {
        // The old connection goes first; from here until the new driver is stored, the raw driver
        // pointer must not be used.
        connection.reset();
        auto made = std::make_unique<ScriptedZivDriver>();
        // The raw pointer is taken before ownership moves to the connection; afterwards it is the
        // fixture's only way to script the driver and look at its calls.
        driver = made.get();
        Connection::Services services;
        // The factory holds a reference to a local variable, so it has to run before Renew
        // returns, and it has a driver to hand over only once. ConnectTo below is what calls it.
        services.makeDriver = [&made](const zkx::DevicePort&) -> std::unique_ptr<DEZ_OV> { return std::move(made); };
        // Waiting returns at once, so the tests spend no real time on delays.
        services.wait = [](uint32_t) { return true; };
        services.readSettings = [] { return ZivLinkSettings{}; };
        connection = std::make_unique<Connection>(std::move(services));
        Bytes ident(32, 0);
        // Byte 28 of table 2 carries the drive kind; with kind 2 the internal scope moves to
        // another table.
        ident[28] = kind;
        driver->Script(ZivEntry::RD_Table, 2, {{0, ident, {}}});
        driver->Script(ZivEntry::RD_Table, 89, {{0, Bytes(40, 0), {}}});
        driver->Script(ZivEntry::RD_Table, 230, {{0, ServiceFeatures(featureBits), {}}});
        // The three tables above must be scripted before this call, since connecting takes the
        // kind and the feature bits from them.
        ASSERT_EQ(connection->ConnectTo(zkx::DevicePort(port)), kZivOk);
        // Without this the requests made by connecting would show up in Transfers(), which the
        // tests compare with exact lists.
        driver->ClearCalls();
    }

    // An answer starts with the result code, then the data; {7, {}, {}} is a call failing with 7.
    // Several answers are listed in call order: for a read-merge-write, first the record for the
    // query, then an empty one for the write.
    void Answer(ZivEntry entry, uint32_t number, std::vector<ZivAnswer> answers)
    {
        driver->Script(entry, number, std::move(answers));
    }

    // The calls of the entries that carry data, without the session's own.
    Lines Transfers() const
    {
        // A table line shows the table number, for WR_RD_Table also the option, then the bytes in
        // hex. A page line shows the selector, the address in decimal, then the bytes: reading 32
        // bytes at 0x100B000 gives "RD_Page 1 16822272 20".
        Lines lines;
        for (const ZivCall& call : driver->Calls()) {
            if (call.entry == ZivEntry::RD_Table || call.entry == ZivEntry::WR_Table ||
                call.entry == ZivEntry::RD_Page || call.entry == ZivEntry::WR_Page ||
                call.entry == ZivEntry::WR_RD_Table)
                lines.push_back(call.Summary());
        }
        return lines;
    }

    std::vector<ZivCall> CallsOf(ZivEntry entry) const
    {
        // The calls are copied in the order they were made, so the result stays usable after
        // ClearCalls() or Renew().
        std::vector<ZivCall> calls;
        for (const ZivCall& call : driver->Calls()) {
            if (call.entry == entry)
                calls.push_back(call);
        }
        return calls;
    }

    // Not owned here: the connection holds the driver, and this pointer is valid only as long as
    // that connection lives.
    ScriptedZivDriver* driver = nullptr;
    std::unique_ptr<Connection> connection;
};

// ---- layouts by answer length

TEST_F(ZivServicesTest, TableReadsPickTheirLayoutByTheAnswersLength)
{
    struct Case {
        uint16_t table;
        size_t length;
        int result;
        uint32_t layout;
    };
    // Lengths between two layouts are refused, not rounded down: table 66 takes 16 as layout 1 and
    // 24 as layout 2, but 20 is a mismatch. A longer answer can still fit the last layout, as 30
    // bytes do for table 66. Layout 0 goes with a mismatch.
    const Case cases[] = {
        {66, 16, kZivOk, 1},  {66, 24, kZivOk, 2},  {66, 30, kZivOk, 2},  {66, 20, kZivLengthMismatch, 0},
        {85, 24, kZivOk, 1},  {85, 28, kZivOk, 2},  {85, 26, kZivLengthMismatch, 0},
        {115, 12, kZivOk, 1}, {115, 16, kZivOk, 2}, {115, 24, kZivOk, 3}, {115, 20, kZivLengthMismatch, 0},
        {115, 8, kZivLengthMismatch, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << " answers " << c.length);
        // Counting starts at 1 so that no received byte is 0 and the zero fill behind a short
        // layout can be told apart from data.
        Answer(ZivEntry::RD_Table, c.table, {{0, Counting(c.length, 1), {}}});
        uint32_t layout = 0;
        int result = 0;
        Bytes got;
        // Stale bytes show what a short layout leaves behind.
        if (c.table == 66) {
            ZivInputs area;
            std::fill(std::begin(area.bytes), std::end(area.bytes), 0xEE);
            result = connection->ReadInputs(area, layout);
            got.assign(area.bytes, area.bytes + area.kSize);
        } else if (c.table == 85) {
            ZivOperatingData area;
            std::fill(std::begin(area.bytes), std::end(area.bytes), 0xEE);
            result = connection->ReadOperatingData(area, layout);
            got.assign(area.bytes, area.bytes + area.kSize);
        } else {
            ZivAnalogInfo area;
            std::fill(std::begin(area.bytes), std::end(area.bytes), 0xEE);
            result = connection->ReadAnalogInfo(area, layout);
            got.assign(area.bytes, area.bytes + area.kSize);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(layout, c.layout);
        // After a mismatch the caller's area must be untouched, all 0xEE. After a success it holds
        // the answer followed by zeros: table 115 answering 12 bytes gives 1 to 12 and then 0 up
        // to the end, with no 0xEE left.
        Bytes want(got.size(), 0xEE);
        if (c.result == kZivOk) {
            // The answer may be longer than the area, so only the part that fits is expected.
            const size_t n = std::min(c.length, got.size());
            want = Counting(n, 1);
            want.resize(got.size(), 0);
        }
        EXPECT_EQ(got, want);
    }
}

TEST_F(ZivServicesTest, OutputsComeAsTheWordOrAsOneBitPerByte)
{
    // Table 187 is one 32-bit word, low byte first: 05 00 01 80 reads as 0x80010005.
    Answer(ZivEntry::RD_Table, 187, {{0, {0x05, 0x00, 0x01, 0x80}, {}}});
    // In table 114 any nonzero byte counts as on, so 7 sets its bit just like 1. Bytes 1 and 3
    // give bits 1 and 3; the fifth byte is there to show that it is ignored.
    Answer(ZivEntry::RD_Table, 114, {{0, {0x00, 0x07, 0x00, 0x01, 0x01}, {}}});
    uint32_t outputs = 0;
    EXPECT_EQ(connection->ReadOutputs(true, outputs), kZivOk);
    EXPECT_EQ(outputs, 0x80010005u);
    EXPECT_EQ(connection->ReadOutputs(false, outputs), kZivOk);
    EXPECT_EQ(outputs, 0b1010u) << "byte 4 is no output";
    // Three bytes are fewer than the four outputs need, so the read fails and the caller's 77 must
    // survive.
    Answer(ZivEntry::RD_Table, 114, {{0, {1, 1, 1}, {}}});
    outputs = 77;
    EXPECT_EQ(connection->ReadOutputs(false, outputs), kZivLengthMismatch);
    EXPECT_EQ(outputs, 77u);
}

TEST_F(ZivServicesTest, Table116EndsWithTheDrivesValuesOrZerosAndOne)
{
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "bit 19" : "no bit 19");
        // The first pass uses the fixture's own connection, which lacks bit 19; only the second
        // needs a new one.
        if (extended)
            Renew({kFeatureTable116Extended});
        Answer(ZivEntry::WR_RD_Table, 116, {{0, Counting(64, 1), {}}});
        ZivErrorChronologyEntry values;
        EXPECT_EQ(connection->ReadTable116(7, values), kZivOk);
        EXPECT_EQ(Transfers(), Lines{"WR_RD_Table 116 1 07"});
        Bytes want = Counting(64, 1);
        if (!extended) {
            // The drive answers 64 bytes in both passes. Without bit 19 the last 16 are replaced
            // even though they arrived: bytes 48 to 63 become 0, except byte 60, which becomes 1.
            std::fill(want.begin() + 48, want.end(), 0);
            want[60] = 1;
        }
        EXPECT_EQ(Bytes(values.bytes, values.bytes + 64), want);

        // Each length is too short for its pass: 60 is below the 64 needed with bit 19, and 40 is
        // below the 48 bytes that are kept without it.
        Answer(ZivEntry::WR_RD_Table, 116, {{0, Counting(extended ? 60 : 40, 1), {}}});
        EXPECT_EQ(connection->ReadTable116(7, values), kZivLengthMismatch);
        EXPECT_EQ(Bytes(values.bytes, values.bytes + 64), Filled(64)) << "cleared on failure";
        driver->ClearCalls();
    }
}

TEST_F(ZivServicesTest, ValueReadsNeedTheirWholeSize)
{
    // 00 00 C0 3F is 0x3FC00000 low byte first, the float 1.5, which a double holds exactly, so
    // the comparison needs no tolerance.
    Answer(ZivEntry::RD_Table, 50, {{0, {0x00, 0x00, 0xC0, 0x3F}, {}}});
    // The same four bytes are read twice from table 188, once unsigned as 0xFFFFFFFE and once
    // signed as -2.
    Answer(ZivEntry::RD_Table, 188, {{0, {0xFE, 0xFF, 0xFF, 0xFF}, {}}});
    Answer(ZivEntry::RD_Table, 51, {{0, {0x2A}, {}}});
    Answer(ZivEntry::RD_Table, 52, {{0, {0x2A, 0}, {}}});
    double f = 0;
    uint32_t u = 0;
    int32_t s = 0;
    uint8_t b = 0;
    EXPECT_EQ(connection->ReadTableFloat(50, f), kZivOk);
    EXPECT_EQ(f, 1.5);
    EXPECT_EQ(connection->ReadStoState(u), kZivOk);
    EXPECT_EQ(u, 0xFFFFFFFEu);
    EXPECT_EQ(connection->ReadTableSignedValue(188, s), kZivOk);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(connection->ReadTableByte(51, b), kZivOk);
    EXPECT_EQ(b, 0x2A);
    // Table 52 answers two bytes where four are needed. The variable keeps the value of the
    // earlier STO read instead of taking half a word.
    EXPECT_EQ(connection->ReadTableValue(52, u), kZivLengthMismatch);
    EXPECT_EQ(u, 0xFFFFFFFEu);
}

TEST_F(ZivServicesTest, ErrorCountersComeFromTwoPages)
{
    Answer(ZivEntry::RD_Page, 0x1007300, {{0, Counting(64, 0), {}}});
    Answer(ZivEntry::RD_Page, 0x1007340, {{0, Counting(64, 64), {}}});
    ZivErrorCounters counters{};
    EXPECT_EQ(connection->ReadTable19Block(counters), kZivOk);
    // The words are low byte first: bytes 0 and 1 make 0x0100. The last word comes from the end of
    // the second page, bytes 0x7E and 0x7F, and makes 0x7F7E.
    EXPECT_EQ(counters[0], 0x0100);
    EXPECT_EQ(counters[63], 0x7F7E);
    // The first page still succeeds here, so the 7 shows that a failure of the second page alone
    // decides the result.
    Answer(ZivEntry::RD_Page, 0x1007340, {{7, {}, {}}});
    EXPECT_EQ(connection->ReadTable19Block(counters), 7);
}

TEST_F(ZivServicesTest, ShortTablesCopyWhatArrived)
{
    Answer(ZivEntry::RD_Table, 40, {{0, Counting(5, 1), {}}});
    ZivBuffer answer;
    EXPECT_EQ(connection->ReadTable40(answer), kZivOk);
    // A short answer is no error for this table; the buffer's length then says how many bytes
    // really came.
    EXPECT_EQ(answer.length, 5);
    EXPECT_EQ(CallsOf(ZivEntry::RD_Table).back().bytes, Bytes{12}) << "length preset";
    Answer(ZivEntry::RD_Table, 203, {{0, Counting(3, 1), {}}});
    EXPECT_EQ(connection->ReadTable203(answer), kZivOk);
    // The buffer still had length 3 or 5 from what arrived, so the request length has to be preset
    // anew before each read; for table 203 it is 124.
    EXPECT_EQ(CallsOf(ZivEntry::RD_Table).back().bytes, Bytes{124});

    struct Case {
        zkx::NativeID id;
        uint16_t table;
        size_t offset;
        size_t size;
    };
    // The four slots follow each other without gaps: 0 + 36 = 36, 36 + 56 = 92, 92 + 56 = 148, and
    // 148 + 60 = 208, the size of the area.
    const Case cases[] = {
        {0x1E000A, 204, 0, 36}, {0x1E001E, 205, 36, 56}, {0x1E0032, 206, 92, 56}, {0x1E0046, 242, 148, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // A longer answer than the slot must not spill into the next one.
        Answer(ZivEntry::RD_Table, c.table, {{0, Filled(100, 0xAB), {}}});
        ZivUtilisationArea area;
        EXPECT_EQ(connection->ReadIotData(c.id, area), kZivOk);
        for (size_t i = 0; i < area.kSize; ++i)
            ASSERT_EQ(area.bytes[i], i >= c.offset && i < c.offset + c.size ? 0xAB : 0) << i;
    }
    ZivUtilisationArea area;
    driver->ClearCalls();
    // An id that is none of the four is refused before anything is sent.
    EXPECT_EQ(connection->ReadIotData(0x1E000B, area), kZivUnknownUtilisationId);
    EXPECT_TRUE(Transfers().empty());
}

// ---- lookup table

TEST_F(ZivServicesTest, ALutHeaderWithoutATableReadsNoLUT)
{
    Bytes header = Counting(32, 1);
    // 0xFFFFFFFF in the dword at offset 8 is what marks a header without a table.
    drives::StoreDword(header.data() + 8, 0xFFFFFFFF);
    Answer(ZivEntry::RD_Page, 0x100B000, {{0, header, {}}});
    ZivLookupTableHeader got;
    EXPECT_EQ(connection->ReadLutHeader(got), kZivOk);
    Bytes want = header;
    // Only two places change: the first dword becomes 0 and five characters are put at offset 16,
    // without a terminator. The rest stays as the drive sent it, the 0xFFFFFFFF at offset 8
    // included.
    drives::StoreDword(want.data(), 0);
    std::memcpy(want.data() + 16, "NoLUT", 5);
    EXPECT_EQ(Bytes(got.bytes, got.bytes + 32), want);
    EXPECT_EQ(Transfers(), Lines{"RD_Page 1 16822272 20"});

    // With another value at offset 8 the header must come back byte for byte.
    drives::StoreDword(header.data() + 8, 63);
    Answer(ZivEntry::RD_Page, 0x100B000, {{0, header, {}}});
    EXPECT_EQ(connection->ReadLutHeader(got), kZivOk);
    EXPECT_EQ(Bytes(got.bytes, got.bytes + 32), header);

    // A failed read clears the header instead of keeping the one from the read before.
    Answer(ZivEntry::RD_Page, 0x100B000, {{7, {}, {}}});
    EXPECT_EQ(connection->ReadLutHeader(got), 7);
    EXPECT_EQ(Bytes(got.bytes, got.bytes + 32), Filled(32));
}

TEST_F(ZivServicesTest, LutDataByIndex)
{
    struct Case {
        uint32_t index;
        std::vector<uint32_t> pages;
        size_t copiedAt;
        size_t copied;
        int result;
    };
    // A byte at address a belongs at offset a - 0x100B020 in the table. Up to 70 the index divided
    // by ten picks a block of 32 bytes: 70 reads block 7, while 15 reads block 1 but copies
    // nothing and still succeeds. 81 and 82 take the two four-byte values at the start. 100 and
    // 400 take 1024 bytes each, at 264 and at 264 + 1024 = 1288. 79 and 401 are refused without a
    // read.
    const Case cases[] = {
        {81, {0x100B020}, 0, 4, kZivOk},
        {82, {0x100B024}, 4, 4, kZivOk},
        {0, {0x100B028}, 8, 32, kZivOk},
        {70, {0x100B028 + 7 * 32}, 8 + 7 * 32, 32, kZivOk},
        {15, {0x100B048}, 0, 0, kZivOk},
        {100, {}, 264, 1024, kZivOk},
        {400, {}, 1288, 1024, kZivOk},
        {401, {}, 0, 0, kZivUndefinedError},
        {79, {}, 0, 0, kZivUndefinedError},
    };
    Answer(ZivEntry::RD_Page, 0, {});
    // Every page answers 64 bytes, more than the 4 or 32 some reads want, so a copy that ignored
    // the wanted size would be seen in the check of the whole area.
    driver->SetDefaultAnswer({0, Filled(64, 0x5A), {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        driver->ClearCalls();
        ZivLookupTable table;
        EXPECT_EQ(connection->ReadLutData(c.index, table), c.result);
        std::vector<uint32_t> pages;
        for (const ZivCall& call : CallsOf(ZivEntry::RD_Page))
            pages.push_back(call.number);
        if (c.index == 100 || c.index == 400) {
            // 1024 bytes are 16 pages of 64, the last one starting 15 * 64 = 960 bytes after the
            // first.
            ASSERT_EQ(pages.size(), 16u);
            EXPECT_EQ(pages.front(), c.index == 100 ? 0x100B128u : 0x100B528u);
            EXPECT_EQ(pages.back(), pages.front() + 15 * 64);
        } else {
            EXPECT_EQ(pages, c.pages);
        }
        for (size_t i = 0; i < table.kSize; ++i)
            ASSERT_EQ(table.bytes[i], i >= c.copiedAt && i < c.copiedAt + c.copied ? 0x5A : 0) << i;
    }
}

TEST_F(ZivServicesTest, ALutDataReadStopsAtItsFirstFailingPageAndClearsTheArea)
{
    driver->SetDefaultAnswer({0, Filled(64, 0x5A), {}});
    // The fourth of the 16 pages fails, so exactly four reads are expected, and the three good
    // pages before it must not remain in the area.
    Answer(ZivEntry::RD_Page, 0x100B128 + 3 * 64, {{7, {}, {}}});
    ZivLookupTable table;
    // The area starts out dirty; otherwise zeros afterwards would not prove that it was cleared.
    std::fill(std::begin(table.bytes), std::end(table.bytes), 0x11);
    EXPECT_EQ(connection->ReadLutData(100, table), 7) << "never the success of a later page";
    EXPECT_EQ(CallsOf(ZivEntry::RD_Page).size(), 4u);
    EXPECT_TRUE(std::all_of(std::begin(table.bytes), std::end(table.bytes), [](uint8_t b) { return b == 0; }));

    // The same rule for an index that needs only one page.
    Answer(ZivEntry::RD_Page, 0x100B020, {{6, {}, {}}});
    std::fill(std::begin(table.bytes), std::end(table.bytes), 0x11);
    EXPECT_EQ(connection->ReadLutData(81, table), 6);
    EXPECT_TRUE(std::all_of(std::begin(table.bytes), std::end(table.bytes), [](uint8_t b) { return b == 0; }));
}

TEST_F(ZivServicesTest, ALutIsWrittenAsThirtySixPagesAndTheRest)
{
    ZivLookupTableHeader header;
    ZivLookupTable table;
    for (size_t i = 0; i < header.kSize; ++i)
        header.bytes[i] = static_cast<uint8_t>(i);
    // The table goes on counting where the header stops, so header and table form a single run
    // that can be compared in one step below.
    for (size_t i = 0; i < table.kSize; ++i)
        table.bytes[i] = static_cast<uint8_t>(header.kSize + i);
    EXPECT_EQ(connection->WriteLut(header, table), kZivOk);
    const std::vector<ZivCall> writes = CallsOf(ZivEntry::WR_Page);
    // 32 header bytes and 2312 table bytes make 2344, which is 36 pages of 64 and a last one of
    // 40. The pages ignore the border between header and table: the first carries the header and
    // 32 bytes of the table.
    ASSERT_EQ(writes.size(), 37u);
    Bytes all;
    for (size_t k = 0; k < writes.size(); ++k) {
        EXPECT_EQ(writes[k].number, 0x100B000 + 64 * k);
        EXPECT_EQ(writes[k].option, 0);
        EXPECT_EQ(writes[k].bytes.size(), k < 36 ? 64u : 40u);
        all.insert(all.end(), writes[k].bytes.begin(), writes[k].bytes.end());
    }
    EXPECT_EQ(all, Counting(2344));

    driver->ClearCalls();
    // Page 5 is the sixth write. It is sent and fails, and no later page may follow.
    Answer(ZivEntry::WR_Page, 0x100B000 + 64 * 5, {{4, {}, {}}});
    EXPECT_EQ(connection->WriteLut(header, table), 4);
    EXPECT_EQ(CallsOf(ZivEntry::WR_Page).size(), 6u);
}

// ---- pulse map

TEST_F(ZivServicesTest, APulseMapIsReadAndWrittenWholeOrStopsAtTheFailingPage)
{
    driver->SetDefaultAnswer({0, Filled(64, 0x5A), {}});
    ZivPulseMap map;
    EXPECT_EQ(connection->ReadPulseMap(map), kZivOk);
    std::vector<ZivCall> reads = CallsOf(ZivEntry::RD_Page);
    // The map has 2228 bytes: 34 full pages make 2176, and the 35th asks for the remaining 52. It
    // starts at 0x100A740 + 34 * 64 = 0x100AFC0.
    ASSERT_EQ(reads.size(), 35u);
    EXPECT_EQ(reads[34].number, 0x100AFC0u);
    EXPECT_EQ(reads[34].bytes, Bytes{52});
    EXPECT_TRUE(std::all_of(std::begin(map.bytes), std::end(map.bytes), [](uint8_t b) { return b == 0x5A; }));

    // A page lost in the middle: its result, and the map as it was.
    driver->ClearCalls();
    Answer(ZivEntry::RD_Page, 0x100A740 + 5 * 64, {{6, {}, {}}});
    // Five pages arrive before the sixth fails. None of their 0x5A bytes may show in the map, so a
    // read delivers the whole map or nothing; the lookup table read, by contrast, clears its area.
    ZivPulseMap kept;
    EXPECT_EQ(connection->ReadPulseMap(kept), 6);
    EXPECT_EQ(CallsOf(ZivEntry::RD_Page).size(), 6u);
    EXPECT_TRUE(std::all_of(std::begin(kept.bytes), std::end(kept.bytes), [](uint8_t b) { return b == 0; }));

    driver->ClearCalls();
    for (size_t i = 0; i < map.kSize; ++i)
        map.bytes[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(connection->WritePulseMap(map), kZivOk);
    std::vector<ZivCall> writes = CallsOf(ZivEntry::WR_Page);
    ASSERT_EQ(writes.size(), 35u);
    Bytes all;
    for (const ZivCall& call : writes)
        all.insert(all.end(), call.bytes.begin(), call.bytes.end());
    EXPECT_EQ(all, Counting(2228));
    EXPECT_EQ(writes[34].number, 0x100AFC0u);

    driver->ClearCalls();
    // As with reading, the sixth page is sent, its result is returned and the other 29 are not
    // tried.
    Answer(ZivEntry::WR_Page, 0x100A740 + 5 * 64, {{6, {}, {}}});
    EXPECT_EQ(connection->WritePulseMap(map), 6) << "a failure, never 0";
    EXPECT_EQ(CallsOf(ZivEntry::WR_Page).size(), 6u);
}

// ---- MAC address

TEST_F(ZivServicesTest, TheMacAddressIsSixHexPairs)
{
    // Eight bytes are read but only six belong to the address; the two 0x99 must not appear in the
    // text. Each byte gives two upper-case digits, so 0x0C becomes 0C.
    Answer(ZivEntry::RD_Page, 0x1000180, {{0, {0x00, 0x1A, 0xb2, 0x03, 0xFF, 0x0c, 0x99, 0x99}, {}}});
    std::wstring text;
    EXPECT_EQ(connection->ReadMacAddress(text), kZivOk);
    EXPECT_EQ(text, L"00:1A:B2:03:FF:0C");
    EXPECT_EQ(Transfers(), Lines{"RD_Page 1 16777600 08"});
    Answer(ZivEntry::RD_Page, 0x1000180, {{7, {}, {}}});
    EXPECT_EQ(connection->ReadMacAddress(text), 7);
    // On failure the text is a full address of FF pairs, not empty and not the one read before, so
    // callers must look at the result to know whether it is real.
    EXPECT_EQ(text, L"FF:FF:FF:FF:FF:FF");
}

// ---- network name

TEST_F(ZivServicesTest, TheHostNameReadPaths)
{
    struct Case {
        const char* what;
        std::initializer_list<unsigned> features;
        Bytes header;
        std::vector<std::string> labels;
        Bytes defaultRecord;
        std::wstring name;
    };
    // This name differs from the built-in one, which makes it visible which of the two fallbacks
    // was taken.
    const Bytes goodDefault = DefaultNameRecord("plant-7");
    // Bit 7 turns on the check of the label CRCs, bit 9 the use of the default record. An unusable
    // name goes to the default record with bit 9, and to the built-in name without it or when that
    // record has a bad CRC or length 0. Without bit 7 a wrong CRC such as 1 passes, but 0xFFFF
    // leads straight to the built-in name, even with bit 9. Length 56 fails for the second label,
    // whose field holds 55.
    const Case cases[] = {
        {"two labels", {7}, ServiceHeader({{3, Crc("abc")}, {2, Crc("de")}, {0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF}}),
         {"abc", "de"}, goodDefault, L"abc.de"},
        {"first length over 63, bit 9", {9}, ServiceHeader({{64, 0}}), {}, goodDefault, L"plant-7"},
        {"first length 0xFFFF, no bit 9", {}, ServiceHeader({{0xFFFF, 0xFFFF}}), {}, goodDefault, L"halvet-dravik"},
        {"default record with a bad CRC", {9}, ServiceHeader({{0xFFFF, 0}}), {}, DefaultNameRecord("plant-7", false),
         L"halvet-dravik"},
        {"default record of length 0", {9}, ServiceHeader({{0xFFFF, 0}}), {}, DefaultNameRecord(""), L"halvet-dravik"},
        {"FFFF in a later label ends the text", {7},
         ServiceHeader({{1, Crc("a")}, {0xFFFF, 0}, {1, Crc("c")}}), {"a", "b", "c"}, goodDefault, L"a"},
        {"a zero length skips the label", {7}, ServiceHeader({{1, Crc("a")}, {0, 0}, {1, Crc("c")}, {0xFFFF, 0}}),
         {"a", "", "c"}, goodDefault, L"a.c"},
        {"CRC mismatch with bit 7", {7, 9}, ServiceHeader({{3, Crc("abc")}, {2, Crc("dX")}}), {"abc", "de"}, goodDefault,
         L"plant-7"},
        {"CRC mismatch without bit 7 passes", {}, ServiceHeader({{3, 1}, {0xFFFF, 0}}), {"abc"}, goodDefault, L"abc"},
        {"CRC FFFF without bit 7", {9}, ServiceHeader({{3, 0xFFFF}, {0xFFFF, 0}}), {"abc"}, goodDefault, L"halvet-dravik"},
        {"a later label longer than its field", {7, 9}, ServiceHeader({{1, Crc("a")}, {56, 0}}), {"a"}, goodDefault,
         L"plant-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The feature bits are taken in while connecting, so each case needs its own connection,
        // scripted afresh.
        Renew(c.features);
        Answer(ZivEntry::RD_Page, kHeader, {{0, c.header, {}}});
        Answer(ZivEntry::RD_Page, kDefaultRecord, {{0, c.defaultRecord, {}}});
        for (size_t i = 0; i < c.labels.size(); ++i)
            Answer(ZivEntry::RD_Page, kLabels[i], {{0, Bytes(c.labels[i].begin(), c.labels[i].end()), {}}});
        std::wstring name = L"stale";
        // Falling back to another name is a success; only a failed read gives an error, as the
        // next test shows.
        EXPECT_EQ(connection->ReadHostName(name), kZivOk);
        EXPECT_EQ(name, c.name);
        for (const ZivCall& call : CallsOf(ZivEntry::RD_Page))
            EXPECT_EQ(call.option, 0) << "the name is read with selector 0";
    }
}

TEST_F(ZivServicesTest, AFailingNameReadAnswersItsResult)
{
    // A failing page is reported as it is and no fallback name is tried, unlike a page that
    // arrives with invalid contents.
    Answer(ZivEntry::RD_Page, kHeader, {{7, {}, {}}});
    std::wstring name;
    EXPECT_EQ(connection->ReadHostName(name), 7);
    // The length 2 sends the read on to the first label. The wrong CRC does not matter, because
    // the label read fails before there is anything to check.
    Answer(ZivEntry::RD_Page, kHeader, {{0, ServiceHeader({{2, 0}}), {}}});
    Answer(ZivEntry::RD_Page, kLabels[0], {{4, {}, {}}});
    EXPECT_EQ(connection->ReadHostName(name), 4);
    Answer(ZivEntry::RD_Page, kDefaultRecord, {{6, {}, {}}});
    EXPECT_EQ(connection->ReadDefaultHostName(name), 6);
}

TEST_F(ZivServicesTest, ANameIsSplitCutAndWrittenHeaderLast)
{
    struct Case {
        std::wstring text;
        std::vector<std::string> labels;
    };
    const std::string long70(70, 'x');
    // Labels are cut to their fields: 70 characters to 63 in the first, 60 to 55 in the second. A
    // fifth label is dropped. An empty label keeps its place, so in "a..c" the c still goes to the
    // third field.
    const Case cases[] = {
        {L"a.b", {"a", "b", "", ""}},
        {L"one", {"one", "", "", ""}},
        {std::wstring(70, L'x') + L".y", {long70.substr(0, 63), "y", "", ""}},
        {L"a." + std::wstring(60, L'y') + L".c.d.e", {"a", std::string(55, 'y'), "c", "d"}},
        {L"a..c", {"a", "", "c", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.labels[0].size() << " " << c.labels[1]);
        driver->ClearCalls();
        EXPECT_EQ(connection->WriteHostName(c.text), kZivOk);
        std::vector<ZivCall> writes = CallsOf(ZivEntry::WR_Page);
        ASSERT_FALSE(writes.empty());
        // The header has to be the last write, because it holds the lengths and CRCs that make the
        // labels valid.
        EXPECT_EQ(writes.back().number, kHeader);
        Bytes header(16, 0);
        // Counts the label writes seen so far. It falls behind i at each empty label, since those
        // get no write of their own.
        size_t w = 0;
        for (size_t i = 0; i < 4; ++i) {
            const std::string& label = c.labels[i];
            // An empty label shows only in the header, as 0xFFFF for both length and CRC.
            if (label.empty()) {
                drives::StoreWord(header.data() + 4 * i, 0xFFFF);
                drives::StoreWord(header.data() + 4 * i + 2, 0xFFFF);
                continue;
            }
            // Length and CRC are those of the cut label, not of the text the caller passed.
            drives::StoreWord(header.data() + 4 * i, static_cast<uint16_t>(label.size()));
            drives::StoreWord(header.data() + 4 * i + 2, Crc(label));
            ASSERT_LT(w, writes.size());
            EXPECT_EQ(writes[w].number, kLabels[i]);
            EXPECT_EQ(writes[w].bytes, Bytes(label.begin(), label.end()));
            ++w;
        }
        // One write per label that is not empty, plus the header, and nothing else.
        EXPECT_EQ(w + 1, writes.size());
        EXPECT_EQ(writes.back().bytes, header);
    }
}

TEST_F(ZivServicesTest, AnEmptyNameResetsTheDefaultRecord)
{
    EXPECT_EQ(connection->WriteHostName(L""), kZivOk);
    const std::vector<ZivCall> writes = CallsOf(ZivEntry::WR_Page);
    ASSERT_EQ(writes.size(), 3u);
    // The layout is that of DefaultNameRecord: the CRC 0x5001 low byte first, length 1, and a
    // single zero character as the text.
    Bytes record(32, 0);
    record[0] = 0x01;
    record[1] = 0x50;
    record[2] = 1;
    EXPECT_EQ(writes[0].number, kDefaultRecord);
    EXPECT_EQ(writes[0].bytes, record);
    EXPECT_EQ(ZivCrc16(record.data() + 2, 30), 0x5001) << "the CRC word is that of the bytes after it";
    // The header is written twice, first all zeros and then all 0xFF, and only after the default
    // record.
    EXPECT_EQ(writes[1].number, kHeader);
    EXPECT_EQ(writes[1].bytes, Filled(16));
    EXPECT_EQ(writes[2].bytes, Filled(16, 0xFF));
}

TEST_F(ZivServicesTest, AFailingLabelWriteLeavesTheHeaderAlone)
{
    // The second of three labels fails. Its result is returned and the header, which would come
    // last, is never sent, so the drive keeps its old lengths and CRCs.
    Answer(ZivEntry::WR_Page, kLabels[1], {{4, {}, {}}});
    EXPECT_EQ(connection->WriteHostName(L"a.b.c"), 4);
    for (const ZivCall& call : CallsOf(ZivEntry::WR_Page))
        EXPECT_NE(call.number, kHeader);
}

// ---- parameter and panel records

TEST_F(ZivServicesTest, AParameterRecordIsQueriedByIndex)
{
    const ZivParameterRecord record = NumberedRecord(0x0207, 0);
    Answer(ZivEntry::WR_RD_Table, 9, {{0, RecordBytes(record), {}}});
    ZivParameterRecord got;
    EXPECT_EQ(connection->ReadParameterRecord(0x207, got), kZivOk);
    EXPECT_EQ(RecordBytes(got), RecordBytes(record));
    // The query is the index, low byte first, followed by 5: 0x0207 goes out as 07 02 05.
    EXPECT_EQ(Transfers(), Lines{"WR_RD_Table 9 1 070205"});
    // 59 bytes are one short of a record; the read then clears the caller's record, which still
    // held the one read before.
    Answer(ZivEntry::WR_RD_Table, 9, {{0, Filled(59, 1), {}}});
    EXPECT_EQ(connection->ReadParameterRecord(7, got), kZivLengthMismatch);
    EXPECT_EQ(RecordBytes(got), Filled(60));
}

TEST_F(ZivServicesTest, WriteModesMergeByteRangeByByteRange)
{
    // Drive bytes 100 + i, caller bytes 200 + i; the sent record shows which
    // ranges came from where.
    struct Case {
        const char* what;
        uint16_t index;
        int mode;
        bool zeroRecord;
        const wchar_t* port;
        std::vector<std::pair<size_t, size_t>> fromCaller;
        bool levelBits;
        bool readsDrive;
    };
    // Ranges are begin and end, with the end not included. Bytes 52 to 59 are the two values; for
    // index 0x46, which has two texts, mode 1 also takes the texts at 4 to 35 and the limits at 44
    // to 51. Mode 2 and the simulator send the caller's record without asking the drive. A mode 2
    // record that is zero from byte 2 to 51 is merged like mode 0 instead, so it cannot wipe the
    // drive's texts and levels.
    const Case cases[] = {
        {"mode 0", 7, 0, false, L"serial.ziv:COM3", {{52, 60}}, false, true},
        {"mode 1", 7, 1, false, L"serial.ziv:COM3", {{52, 60}}, true, true},
        {"mode 1, two texts", 0x46, 1, false, L"serial.ziv:COM3", {{4, 36}, {44, 60}}, true, true},
        {"mode 0, two texts", 0x46, 0, false, L"serial.ziv:COM3", {{52, 60}}, false, true},
        {"mode 2", 7, 2, false, L"serial.ziv:COM3", {{0, 60}}, false, false},
        {"simulator, mode 0", 7, 0, false, L"simulator.ziv:SIM", {{0, 60}}, false, false},
        {"mode 2, zero record", 7, 2, true, L"serial.ziv:COM3", {{52, 60}}, false, true},
        {"other mode numbers as mode 0", 7, 5, false, L"serial.ziv:COM3", {{52, 60}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Renew({}, c.port);
        const ZivParameterRecord drive = NumberedRecord(c.index, 100);
        ZivParameterRecord mine = NumberedRecord(c.index, 200);
        // Index and values stay, so the record still names its target and has something to write.
        if (c.zeroRecord)
            std::fill(mine.bytes + 2, mine.bytes + 52, 0);
        // The first answer is for the query, the second for the write that follows it.
        Answer(ZivEntry::WR_RD_Table, 9, {{0, RecordBytes(drive), {}}, {0, {}, {}}});
        ZivParameterRecord sent;
        ASSERT_EQ(connection->WriteParameterRecord(mine, 3, c.mode, sent), kZivOk);
        ZivParameterRecord want = drive;
        for (const auto& [begin, end] : c.fromCaller)
            std::copy(mine.bytes + begin, mine.bytes + end, want.bytes + begin);
        // The levels are the low six bits of byte 2; the top two stay the drive's. With 102 (0x66)
        // from the drive and 202 (0xCA) from the caller, 0x40 | 0x0A gives 0x4A.
        if (c.levelBits)
            want.bytes[2] = static_cast<uint8_t>((drive.bytes[2] & 0xC0) | (mine.bytes[2] & 0x3F));
        EXPECT_EQ(RecordBytes(sent), RecordBytes(want));
        const std::vector<ZivCall> calls = CallsOf(ZivEntry::WR_RD_Table);
        ASSERT_EQ(calls.size(), c.readsDrive ? 2u : 1u);
        Bytes wire = RecordBytes(want);
        // The level goes only on the wire; the record handed back in sent has no place for it.
        wire.push_back(3);
        EXPECT_EQ(calls.back().bytes, wire) << "the 61st byte is the access level";
        EXPECT_EQ(calls.back().option, 0);
    }
}

TEST_F(ZivServicesTest, ARecordOfAnotherIndexAnswers4206AndSendsNothing)
{
    // The drive answers record 8 to a query for 7. Merging into it would write the wrong record,
    // so the write must stop after the query.
    Answer(ZivEntry::WR_RD_Table, 9, {{0, RecordBytes(NumberedRecord(8, 0)), {}}});
    ZivParameterRecord sent;
    EXPECT_EQ(connection->WriteParameterRecord(NumberedRecord(7, 0), 2, 0, sent), kZivOtherRecordIndex);
    EXPECT_EQ(connection->WriteParameterText(7, L"x"), kZivOtherRecordIndex);
    for (const ZivCall& call : CallsOf(ZivEntry::WR_RD_Table))
        EXPECT_EQ(call.option, 1) << "only queries";
    // When the query itself fails, its own result comes back, not the one for a wrong index.
    Answer(ZivEntry::WR_RD_Table, 9, {{5, {}, {}}});
    EXPECT_EQ(connection->WriteParameterRecord(NumberedRecord(7, 0), 2, 1, sent), 5);
}

TEST_F(ZivServicesTest, ParameterAndPanelTexts)
{
    Answer(ZivEntry::WR_RD_Table, 9, {{0, RecordBytes(NumberedRecord(7, 100)), {}}, {0, {}, {}}});
    // The text field holds 16 characters. A text of 17 is refused before the drive is asked, not
    // cut as the host name is.
    EXPECT_EQ(connection->WriteParameterText(7, L"seventeen chars!!"), kZivLengthMismatch);
    EXPECT_TRUE(Transfers().empty());
    EXPECT_EQ(connection->WriteParameterText(7, L"Pump \u00E9"), kZivOk);
    std::vector<ZivCall> calls = CallsOf(ZivEntry::WR_RD_Table);
    ASSERT_EQ(calls.size(), 2u);
    Bytes want = RecordBytes(NumberedRecord(7, 100));
    // Each character becomes one byte: U+00E9 is sent as 0xE9, not as the two bytes of UTF-8.
    const Bytes text{'P', 'u', 'm', 'p', ' ', 0xE9};
    // The whole field is cleared before the text goes in, so no tail of a longer old text stays
    // behind: here bytes 10 to 19 become 0.
    std::fill(want.begin() + 4, want.begin() + 20, 0);
    std::copy(text.begin(), text.end(), want.begin() + 4);
    // The text write takes no access level from the caller and always sends 5.
    want.push_back(5);
    EXPECT_EQ(calls[1].bytes, want);

    for (uint16_t index : {34, 35}) {
        SCOPED_TRACE(index);
        driver->ClearCalls();
        Answer(ZivEntry::WR_RD_Table, 90, {{0, RecordBytes(NumberedRecord(index, 100)), {}}, {0, {}, {}}});
        EXPECT_EQ(connection->WriteMmiText(index, L"Hall"), kZivOk);
        calls = CallsOf(ZivEntry::WR_RD_Table);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].bytes, (Bytes{static_cast<uint8_t>(index), 0, 5}));
        Bytes record = RecordBytes(NumberedRecord(index, 100));
        // Index 35 has two text fields, at 4 and at 20, and the same text goes into both; index 34
        // gets only the first.
        for (size_t field : {4u, 20u}) {
            if (field == 20 && index != 35)
                continue;
            std::fill(record.begin() + field, record.begin() + field + 16, 0);
            std::copy_n("Hall", 4, record.begin() + field);
        }
        // Unlike a parameter record, a panel record is sent as its bare 60 bytes, with no access
        // level behind it.
        EXPECT_EQ(calls[1].bytes, record);
    }
    for (uint32_t index : {31u, 32u}) {
        driver->ClearCalls();
        EXPECT_EQ(connection->WriteMmiText(index, L"x"), kZivProtectedMmiRecord);
        EXPECT_TRUE(Transfers().empty());
    }
}

TEST_F(ZivServicesTest, PanelRecordChecksAndWrites)
{
    ZivParameterRecord record;
    // A requested index may still answer a record the drive alone writes.
    Answer(ZivEntry::WR_RD_Table, 90, {{0, RecordBytes(NumberedRecord(31, 0)), {}}});
    EXPECT_EQ(connection->ReadMmiRecordChecked(40, record), kZivProtectedMmiRecord);
    Answer(ZivEntry::WR_RD_Table, 90, {{0, RecordBytes(NumberedRecord(0xFFFF, 0)), {}}});
    EXPECT_EQ(connection->ReadMmiRecordChecked(40, record), kZivInvalidMmiRecord);
    driver->ClearCalls();
    // These two are decided by the requested index alone, so the drive is not asked; the two reads
    // above are decided by the index in the answer.
    EXPECT_EQ(connection->ReadMmiRecordChecked(1024, record), kZivInvalidMmiRecord);
    EXPECT_EQ(connection->ReadMmiRecordChecked(32, record), kZivProtectedMmiRecord);
    EXPECT_TRUE(Transfers().empty());

    ZivParameterRecord sent;
    // Panel records have no values-only write, so mode 0 is refused before the drive is read.
    EXPECT_EQ(connection->WriteMmiRecord(NumberedRecord(40, 0), 0, sent), kZivUnsupportedWriteMode);
    EXPECT_TRUE(Transfers().empty());

    const ZivParameterRecord drive = NumberedRecord(40, 100);
    const ZivParameterRecord mine = NumberedRecord(40, 200);
    Answer(ZivEntry::WR_RD_Table, 90, {{0, RecordBytes(drive), {}}, {0, {}, {}}});
    EXPECT_EQ(connection->WriteMmiRecord(mine, 1, sent), kZivOk);
    ZivParameterRecord want = drive;
    // Only three level bits are taken here, against six for a parameter record, and no value
    // bytes: 0x66 from the drive and 0xCA from the caller give 0x60 | 0x02 = 0x62.
    want.bytes[2] = static_cast<uint8_t>((drive.bytes[2] & 0xF8) | (mine.bytes[2] & 7));
    EXPECT_EQ(RecordBytes(sent), RecordBytes(want));
    EXPECT_EQ(CallsOf(ZivEntry::WR_RD_Table).back().bytes, RecordBytes(want));

    driver->ClearCalls();
    // Even a whole write, which needs no query, checks the index before sending.
    EXPECT_EQ(connection->WriteMmiRecord(NumberedRecord(32, 0), 2, sent), kZivProtectedMmiRecord);
    EXPECT_TRUE(Transfers().empty()) << "checked before it is sent";
    EXPECT_EQ(connection->WriteMmiRecord(mine, 2, sent), kZivOk);
    EXPECT_EQ(CallsOf(ZivEntry::WR_RD_Table).back().bytes, RecordBytes(mine));
}

// ---- commands

TEST_F(ZivServicesTest, CommandsSendTheirBytes)
{
    struct Case {
        const char* what;
        std::function<int(Connection&)> run;
        std::string wire;
    };
    // Numbers go out low byte first: 1.5 is 0x3FC00000 and is sent as 0000c03f. The device scope
    // request is brought to exactly 8 bytes, filled with zeros or cut, while the internal scope
    // request keeps its own length. An empty wire text stands for a refused call: 23 stimulation
    // inputs are one short of 24, so nothing may be sent.
    const Case cases[] = {
        {"acknowledge", [](Connection& c) { return c.AcknowledgeError(); }, "WR_Table 133 01"},
        {"history 1", [](Connection& c) { return c.DeleteErrorHistory(1); }, "WR_Table 83 0a000000"},
        {"history 0", [](Connection& c) { return c.DeleteErrorHistory(0); }, "WR_Table 196 01"},
        {"ethernet/ip", [](Connection& c) { return c.ResetEthernetIpParameters(); }, "WR_Table 211 01"},
        {"stop", [](Connection& c) { return c.StopSelfCommissioning(); }, "WR_RD_Table 83 0 0c000000"},
        {"continue", [](Connection& c) { return c.ContinueSelfCommissioning(); }, "WR_RD_Table 83 0 0d000000"},
        {"multipump", [](Connection& c) { return c.AcknowledgeMultipumpErrors(); }, "WR_RD_Table 83 0 0e000000"},
        {"sim on", [](Connection& c) { return c.InitSimulation(); }, "WR_RD_Table 224 0 aa"},
        {"sim off", [](Connection& c) { return c.ResetSimulation(); }, "WR_RD_Table 224 0 ab"},
        {"sim value", [](Connection& c) { return c.WriteSimulationValue(140, 1.5f); }, "WR_Table 140 0000c03f"},
        {"setpoint", [](Connection& c) { return c.SendSetpoint(-2.0f); }, "WR_Table 108 000000c0"},
        {"remote on", [](Connection& c) { return c.SendRemoteOnOff(2, true); }, "WR_Table 186 60040000"},
        {"remote off", [](Connection& c) { return c.SendRemoteOnOff(2, false); }, "WR_Table 186 00000000"},
        {"tftp status", [](Connection& c) { return c.SendTftpStatus(3); }, "WR_RD_Table 225 0 03"},
        {"md5", [](Connection& c) { return c.SendTftpMd5Checksum(ZivMd5Digest{1, 2}); },
         "WR_RD_Table 227 0 01020000000000000000000000000000"},
        {"scope short", [](Connection& c) { return c.StartDeviceScope(Bytes{1, 2, 3}); },
         "WR_RD_Table 1 0 0102030000000000"},
        {"scope long", [](Connection& c) { return c.StartDeviceScope(Counting(10, 1)); },
         "WR_RD_Table 1 0 0102030405060708"},
        {"internal scope", [](Connection& c) { return c.ConfigureInternalScope(Bytes{9, 8}); },
         "WR_RD_Table 197 0 0908"},
        {"self-commissioning", [](Connection& c) { return c.StartSelfCommissioning(); }, "WR_RD_Table 121 0 aa"},
        {"stimulation short", [](Connection& c) { return c.WriteIoStimulation(Bytes(23), Bytes(12), 1); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one connection, so the previous case's request has to be dropped first.
        driver->ClearCalls();
        EXPECT_EQ(c.run(*connection), c.wire.empty() ? kZivLengthMismatch : kZivOk);
        EXPECT_EQ(Transfers(), c.wire.empty() ? Lines{} : Lines{c.wire});
    }
}

TEST_F(ZivServicesTest, SelfCommissioningStartsByFeature)
{
    struct Case {
        std::initializer_list<unsigned> bits;
        const char* wire;
    };
    // Bit 54 wins over bit 22: with both set, the start byte is ac, the same as with 54 alone.
    const Case cases[] = {{{}, "WR_RD_Table 121 0 aa"},
                          {{22}, "WR_RD_Table 121 0 ab"},
                          {{22, 54}, "WR_RD_Table 121 0 ac"},
                          {{54}, "WR_RD_Table 121 0 ac"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wire);
        Renew(c.bits);
        EXPECT_EQ(connection->StartSelfCommissioning(), kZivOk);
        EXPECT_EQ(Transfers(), Lines{c.wire});
    }
}

TEST_F(ZivServicesTest, TheInternalScopeUsesTable80OnKind2)
{
    // With kind 2, state and configuration go to table 80, where kind 1 configures through table
    // 197. The page read and the device scope poll are checked here as well.
    Renew({}, L"serial.ziv:COM3", 2);
    ZivBuffer answer;
    EXPECT_EQ(connection->ReadInternalScopeState(answer), kZivOk);
    EXPECT_EQ(connection->ConfigureInternalScope(Bytes{1}), kZivOk);
    // The caller sets how many bytes to read; 64 appears as 40 in the expected line.
    answer.length = 64;
    EXPECT_EQ(connection->ReadInternalScopeData(0x2000, answer), kZivOk);
    EXPECT_EQ(connection->PollDeviceScope(answer), kZivOk);
    EXPECT_EQ(Transfers(), (Lines{"WR_RD_Table 80 1 ", "WR_RD_Table 80 0 01", "RD_Page 64 8192 40",
                                  "WR_RD_Table 1 1 "}));
}

TEST_F(ZivServicesTest, StimulationGoesInOrderAndStopsAtTheFirstFailure)
{
    const Bytes in = Counting(24, 1);
    const Bytes out = Counting(12, 100);
    EXPECT_EQ(connection->WriteIoStimulation(in, out, 0x01020304), kZivOk);
    const Lines all = Transfers();
    ASSERT_EQ(all.size(), 3u);
    // A search that may only match at position 0 is a prefix test, so only the first two bytes of
    // the long input and output lines are compared.
    EXPECT_EQ(all[0].rfind("WR_Table 154 0102", 0), 0u);
    EXPECT_EQ(all[1].rfind("WR_Table 155 6465", 0), 0u);
    // Request 153 comes last, after both data tables, and carries the last argument low byte
    // first.
    EXPECT_EQ(all[2], "WR_RD_Table 153 0 04030201");
    for (uint16_t failing : {154, 155, 153}) {
        SCOPED_TRACE(failing);
        Renew({});
        // Table 153 is reached through another driver entry than 154 and 155, so its failure has
        // to be scripted there.
        Answer(failing == 153 ? ZivEntry::WR_RD_Table : ZivEntry::WR_Table, failing, {{5, {}, {}}});
        EXPECT_EQ(connection->WriteIoStimulation(in, out, 1), 5);
        const Lines calls = Transfers();
        // The failing request itself is counted: the first, second or third call is the last one
        // made.
        EXPECT_EQ(calls.size(), failing == 154 ? 1u : failing == 155 ? 2u : 3u);
    }
}

TEST_F(ZivServicesTest, RestartCommandsCloseTheLink)
{
    struct Case {
        uint8_t command;
        uint8_t result;
        bool open;
    };
    // 0xC0 and 0x80 close the link, but only when the drive accepts them; refused with 5, the link
    // stays open. 0x81 does not close it even on success.
    const Case cases[] = {{0xC0, 0, false}, {0x80, 0, false}, {0x81, 0, true}, {0xC0, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.command) << " answers " << int(c.result));
        // The case before may have left the link closed, so each starts with a new one.
        Renew({});
        Answer(ZivEntry::WR_Table, 3, {{c.result, {}, {}}});
        EXPECT_EQ(connection->SendCommand(c.command), c.result);
        EXPECT_EQ(connection->IsOpen(), c.open);
    }
    // The next request reconnects.
    Renew({});
    ASSERT_EQ(connection->SendCommand(0xC0), kZivOk);
    driver->ClearCalls();
    uint8_t value = 0;
    Answer(ZivEntry::RD_Table, 51, {{0, {1}, {}}});
    EXPECT_EQ(connection->ReadTableByte(51, value), kZivOk);
    EXPECT_TRUE(connection->IsOpen());
    // Exactly one login shows that the read reconnected by itself, and once only, on the same
    // driver object.
    EXPECT_EQ(driver->Count(ZivEntry::Login), 1u);
}

TEST_F(ZivServicesTest, AFlashRecordIsVerifiedByReadingItBack)
{
    ZivBuffer record;
    record.length = 4;
    record.CopyIn(Bytes{1, 2, 3, 4}.data(), 4);
    // The read-back has to be scripted with the written bytes, because the script does not store
    // what is written.
    Answer(ZivEntry::RD_Page, 0x4000, {{0, {1, 2, 3, 4}, {}}});
    EXPECT_EQ(connection->WriteFlashRecord(0x4000, record, true), kZivOk);
    EXPECT_EQ(Transfers(), (Lines{"WR_Page 128 16384 01020304", "RD_Page 128 16384 04"}));
    // The write succeeds, but the third byte comes back as 9 instead of 3. The caller learns this
    // through a result of its own, apart from the drive's error codes.
    Answer(ZivEntry::RD_Page, 0x4000, {{0, {1, 2, 9, 4}, {}}});
    EXPECT_EQ(connection->WriteFlashRecord(0x4000, record, true), kZivVerifyMismatch);
    driver->ClearCalls();
    EXPECT_EQ(connection->WriteFlashRecord(0x4000, record, false), kZivOk);
    EXPECT_EQ(Transfers().size(), 1u);
    Answer(ZivEntry::WR_Page, 0x4000, {{6, {}, {}}});
    driver->ClearCalls();
    // A failed write returns its own result and is not followed by a read-back, even though
    // verifying was asked for.
    EXPECT_EQ(connection->WriteFlashRecord(0x4000, record, true), 6);
    EXPECT_EQ(Transfers().size(), 1u);
}

} // namespace
} // namespace ZIV
