/*
 * Checks the service table and the payload codecs without any framing. Requests are built with
 * every field set and read back to see which fields each service carries, and answer payloads are
 * tried at and just beyond their limits. List paging and the packing of words into areas are
 * compared with sizes and bytes worked out by hand.
 */
#include "frame/ds_codes.h"
#include "frame/ds_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ds_link {
namespace {

using Bytes = std::vector<uint8_t>;

// RequestFields has no operator==, so a field added to it must be added here too, or the round
// trip no longer covers it.
bool SameFields(const RequestFields& x, const RequestFields& y)
{
    return x.type == y.type && x.a == y.a && x.b == y.b && x.c == y.c && x.value == y.value && x.page == y.page;
}

// Each service carries its own fields and nothing else: what a request was
// made with comes back, fields it does not carry come back as 0.
TEST(DsServices, RequestFieldsRoundTripPerService)
{
    // Every field is set to a value other than its default, so one that leaks into the wrong
    // service shows. The negative numbers test the sign, and 0xBEEF needs all 16 bits of the page.
    const RequestFields all{.type = 2, .a = -7, .b = 0x12345678, .c = 3, .value = -70000, .page = 0xBEEF};
    const struct {
        Service service;
        std::size_t length;
        RequestFields kept;
    } cases[] = {
        {Service::kDriveId, 0, {}},
        {Service::kSerial, 1, {.type = 2}},
        {Service::kInfo, 1, {.type = 2}},
        {Service::kStatus, 1, {.type = 2}},
        {Service::kVariables, 1, {.type = 2}},
        {Service::kRead, 12, {.a = -7, .b = 0x12345678, .c = 3}},
        {Service::kWrite, 12, {.a = -7, .b = 0x12345678, .value = -70000}},
        {Service::kList, 3, {.type = 2, .page = 0xBEEF}},
        {Service::kRestore, 4, {.value = -70000}},
        {Service::kRun, 1, {.type = 2}},
        {Service::kStop, 1, {.type = 2}},
        {Service::kReset, 1, {.type = 2}},
        {Service::kSpeed, 5, {.type = 2, .value = -70000}},
    };
    for (const auto& c : cases) {
        const Request request = MakeRequest(9, c.service, all);
        const std::string name(ServiceLogName(request.service));
        EXPECT_EQ(request.address, 9);
        EXPECT_EQ(request.length, c.length) << name;
        EXPECT_EQ(RequestLength(*FindService(request.service)), c.length) << name;
        // Compares pointers: both lookups must end at the same row of the table.
        EXPECT_EQ(FindServiceByName(name), FindService(request.service)) << name;
        const auto fields = ReadRequestFields(request);
        ASSERT_TRUE(fields.has_value()) << name;
        EXPECT_TRUE(SameFields(*fields, c.kept)) << name;

        Request longer = request;
        // Only the length changes; the extra byte is the payload's zero fill. It must still be
        // refused, since a longer payload is not read as far as it is known.
        ++longer.length;
        EXPECT_FALSE(ReadRequestFields(longer).has_value()) << name << " one byte more";
        // DRIVE_ID has no payload, and taking 1 from its length of 0 would wrap to 65535.
        if (request.length > 0) {
            Request shorter = request;
            --shorter.length;
            EXPECT_FALSE(ReadRequestFields(shorter).has_value()) << name << " one byte less";
        }
    }
    // 0 and 14 are the neighbours of the valid codes 1 to 13.
    for (uint8_t unknown : {uint8_t{0}, uint8_t{14}, uint8_t{0xFF}}) {
        Request request;
        request.service = unknown;
        EXPECT_FALSE(ReadRequestFields(request).has_value()) << int{unknown};
        EXPECT_EQ(ServiceLogName(unknown), "UNKNOWN");
        EXPECT_EQ(FindService(unknown), nullptr);
    }
    EXPECT_EQ(FindServiceByName("read"), nullptr) << "log names are exact";
}

TEST(DsServices, AnswerShapesAreCheckedPerService)
{
    // The default fill is a letter, so it also passes as serial text. As a list page it would give
    // a total of 0x4141, far above 4096, which is why the page cases below that test the size fill
    // with 0.
    const auto bytes = [](std::size_t size, uint8_t fill = 'A') { return Bytes(size, fill); };
    const auto text = [](const std::string& t) { return Bytes(t.begin(), t.end()); };
    Bytes page = {0x00, 0x10}; // total 4096
    // Little-endian 0x1001, or 4097, one above the largest total.
    Bytes overTotal = {0x01, 0x10};
    const struct {
        Service service;
        Bytes payload;
        bool fits;
    } cases[] = {
        {Service::kDriveId, bytes(4), true},
        {Service::kDriveId, bytes(3), false},
        {Service::kDriveId, bytes(0), false},
        {Service::kStatus, bytes(44), true},
        {Service::kRead, bytes(43), false},
        {Service::kVariables, bytes(45), false},
        {Service::kSerial, bytes(0), true},
        {Service::kSerial, bytes(32), true},
        {Service::kSerial, bytes(33), false},
        {Service::kSerial, text("M\xC3\xBCller-01"), true},
        {Service::kSerial, text("M\xFCller"), false},
        {Service::kSerial, Bytes{'A', 0, 'B'}, false},
        {Service::kWrite, bytes(0), true},
        {Service::kRun, bytes(1), false},
        {Service::kList, page, true},
        {Service::kList, overTotal, false},
        {Service::kList, bytes(1), false},
        {Service::kList, bytes(2 + 8 * 64, 0), true},
        {Service::kList, bytes(2 + 8 * 65, 0), false},
        {Service::kList, bytes(2 + 7, 0), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnswerFits(*FindService(static_cast<uint8_t>(c.service)), c.payload), c.fits)
            << ServiceLogName(static_cast<uint8_t>(c.service)) << " of " << c.payload.size() << " bytes";
    }
}

TEST(DsServices, ListPagesCoverTheListOnce)
{
    // Each row ends with a page beyond the list, which must hold 0 pairs; a total of 64 shows that
    // a full last page is not followed by another.
    const struct {
        std::size_t total;
        std::vector<std::size_t> pages;
    } cases[] = {
        {0, {0}},
        {1, {1, 0}},
        {64, {64, 0}},
        {65, {64, 1, 0}},
        {200, {64, 64, 64, 8, 0}},
    };
    for (const auto& c : cases) {
        for (std::size_t p = 0; p < c.pages.size(); ++p)
            EXPECT_EQ(ListPageSize(c.total, p), c.pages[p]) << c.total << " page " << p;
    }

    // 70 pairs are six more than a page holds, so the last six must be missing after the round
    // trip while the total still says 70.
    std::vector<ListPair> pairs;
    for (int32_t i = 0; i < 70; ++i)
        pairs.emplace_back(i, i % 3 == 0 ? -1 : 0);
    Answer answer;
    PutListPage(answer, 70, pairs);
    EXPECT_EQ(answer.length, 2 + 8 * 64) << "a page holds 64 pairs at most";
    const ListPage back = ReadListPage(answer);
    EXPECT_EQ(back.total, 70);
    EXPECT_EQ(back.pairs, std::vector<ListPair>(pairs.begin(), pairs.begin() + 64));
}

TEST(DsServices, AreasHoldTheirWordsLittleEndianFromTheStart)
{
    // Twelve words for an area of eleven: 15 at index 10 is the last to fit and 99 is dropped. -2
    // is stored as FE FF FF FF.
    const int32_t words32[] = {-2, 0x01020304, 7, 8, 9, 10, 11, 12, 13, 14, 15, 99};
    const Area area32 = PackArea32(words32);
    EXPECT_EQ((Bytes(area32.begin(), area32.begin() + 8)), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(AreaWord32(area32, 10), 15) << "d10 is the last word; the twelfth is dropped";
    EXPECT_EQ(AreaWord32(area32, 0), -2);

    // Three words take 6 bytes, so bytes 6 and 7 in the comparison already belong to the zero
    // fill.
    const uint16_t words16[] = {0xFFFF, 3, 0x0102};
    const Area area16 = PackArea16(words16);
    EXPECT_EQ((Bytes(area16.begin(), area16.begin() + 8)), (Bytes{0xFF, 0xFF, 0x03, 0x00, 0x02, 0x01, 0x00, 0x00}));
    EXPECT_EQ(AreaWord16(area16, 2), 0x0102);
    EXPECT_EQ(AreaWord16(area16, 10), 0) << "the words after the last given are 0";
}

} // namespace

} // namespace ds_link
