/*
 * Feeds hand-built reply bytes to the decoders and compares the properties they leave in a
 * parameter object vector. Most replies run through one table, whose rows each prepare a vector,
 * decode one reply and list the texts or absences expected. The separate tests cover what a row
 * does not express, such as observer calls, value kinds and numbers converted both ways. Some
 * decoders rely on values already in the vector, such as the operating time or the device kind, so
 * those must be stored before the decode.
 */
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"

#include "drives/common/byte_order.h"
#include "drives/common/value_timestamps.h"
#include "drives/dravik/decoders/dravik_info_decoders.h"
#include "drives/dravik/decoders/dravik_io_decoders.h"
#include "drives/dravik/decoders/dravik_table_decoders.h"
#include "drives/dravik/decoders/dravik_value_replies.h"
#include "model/parameter_object_observer.h"
#include "support/recording_app_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace {

using dravik::DravikInfoDecoders;
using dravik::DravikIoDecoders;
using dravik::DravikParameterObjectVector;
using dravik::DravikTableDecoders;
using dravik::DravikValueDecoder;
using dravik::ReplyBytes;
using zkx::NativeID;

// A zero-filled reply with words and floats put at their offsets.
struct Reply {
    // The size is part of the test, as a decoder must refuse a reply shorter than its layout. The
    // setters below write without a bounds check, so the size must cover the offset plus the width
    // of the value.
    explicit Reply(size_t size) : bytes(size) {}
    // Each setter returns the reply itself, so one expression can build it and hand it to a
    // decoder.
    Reply& Dword(size_t offset, uint32_t value)
    {
        drives::StoreDword(bytes.data() + offset, value);
        return *this;
    }
    Reply& Float(size_t offset, float value)
    {
        drives::StoreFloat(bytes.data() + offset, value);
        return *this;
    }
    Reply& Word(size_t offset, uint16_t value)
    {
        drives::StoreWord(bytes.data() + offset, value);
        return *this;
    }
    // Lets a row pass a Reply where a decoder takes ReplyBytes. A temporary Reply works too,
    // because it lives until the end of the full expression that contains the call.
    operator ReplyBytes() const { return bytes; }
    std::vector<uint8_t> bytes;
};

// Sets a single byte of the block, so Features(5, 0x20) is what a row name calls F[5]&0x20. A row
// that needs bits in two bytes sets the second one itself.
ZIV::ZivFeatureBlock Features(size_t byte, uint8_t bits)
{
    ZIV::ZivFeatureBlock features;
    features.bytes[byte] = bits;
    return features;
}

// What one property must be after the decoder ran; no text: absent.
struct Expect {
    NativeID id;
    const wchar_t* key;
    // Compared with the property's ToString(), so numbers are written as text, such as L"2.5". An
    // empty string still demands that the property exists; only {} demands that it is absent.
    std::optional<std::wstring> text;
};

// One row of the table. The functions are stored rather than run here, so each row is set up and
// decoded only when the test reaches it.
struct DecoderCase {
    const char* name;
    std::function<void(DravikParameterObjectVector&)> setup;
    std::function<bool(DravikParameterObjectVector&)> decode;
    bool answer;
    std::vector<Expect> expects;
    // Measured as growth over what setup created. A refused reply expects 0, which shows that it
    // left no object behind.
    int objects = -1; // the count afterwards, unless -1
};

const std::wstring kYes = L"1";
const std::wstring kNo = L"0";

// The shared replies are locals of this function, so the rows capture them by copy; a reference
// would dangle once the table has been returned.
std::vector<DecoderCase> DecoderCases()
{
    const ZIV::ZivFeatureBlock none;
    // The word 0x10 has only bit 4 set, which board 0 is expected to show in 0x30005. The float at
    // 4 is expected in 0x30023 and the one at 8 in 0x30021.
    const Reply inputs = Reply(24).Dword(0, 0x10).Float(4, 4.5f).Float(8, 1.5f).Float(16, 2.5f);
    // With board 6, 0x30005 must follow these two values instead of the reply: off for false and
    // true, on for both true, although bit 4 is set in both rows. A name such as "board in 0xC0"
    // is a set of board numbers by bit: 0xC0 holds 6 and 7, 0x08 holds 3.
    const auto stoChannels = [](bool a, bool b) {
        return [a, b](DravikParameterObjectVector& v) {
            v.Setters().SetBoolValue(0x150013, a, nullptr);
            v.Setters().SetBoolValue(0x150014, b, nullptr);
        };
    };
    const Reply lut = [] {
        Reply r(2344);
        // Each cell holds its own index, so an expected value tells which cell was read: lut 100
        // starts at cell 66 and lut 400 at 66 + 256 = 322. The first 66 cells are floats and the
        // others whole numbers. The 578 cells after 32 header bytes fill the reply exactly, 32 + 4
        // * 578 = 2344.
        for (uint32_t k = 0; k < 578; ++k)
            r.Dword(32 + 4 * k, k < 66 ? std::bit_cast<uint32_t>(static_cast<float>(k)) : k);
        return r;
    }();
    const Reply utilisation = [] {
        Reply r(2344);
        // Word k holds 10 + k, so an expected 19 for record 30 means word 9, and the 61 that ends
        // record 70 means word 51, the last one filled. The request id 1966090 expected for record
        // 10 is 0x1E000A in decimal.
        for (uint32_t k = 0; k < 52; ++k)
            r.Dword(4 * k, 10 + k);
        return r;
    }();
    // Record 10 is expected to count against this time. 1:00:00 is 3600 seconds; 3567 is 3600 less
    // words 0 to 2 (10 + 11 + 12), and 3558 is 3600 less words 3 to 5 (13 + 14 + 15). Without a
    // time both must be 0 rather than wrap, and a time beyond 32 bits must give 4294967295.
    const auto operatingTime = [](const wchar_t* text) {
        return [text](DravikParameterObjectVector& v) { v.Setters().SetStringValue(0x40002, text, nullptr); };
    };
    const Reply compare = [] {
        Reply r(96);
        // Sixteen words are followed by sixteen floats, 32 + 64 = 96 bytes. Only slot 0 names a
        // parameter, 7, whose object 0x20007 must get the slot's 1.5; the others hold 0xFFFF and
        // must create none. That makes 32 cells plus one parameter, 33 objects.
        for (uint32_t i = 0; i < 16; ++i)
            r.Word(2 * i, static_cast<uint16_t>(i == 0 ? 7 : 0xFFFF)).Float(32 + 4 * i, 1.5f + i);
        return r;
    }();
    const auto noSetup = [](DravikParameterObjectVector&) {};

    // Row names count in decimal while ids are hexadecimal: lut 81 is 0x190051 and utilisation 70
    // is 0x1E0046. An answer of true with 0 objects, as for utilisation 11 or table 40 index 2, is
    // an id accepted without storing anything, unlike lut 79, which must be refused.
    return {
        {"inputs, board in 0xC0, safe torque off open", stoChannels(false, true),
         [=](auto& v) { return DravikIoDecoders(v).ApplyDigitalInputs(inputs, none, 6, nullptr); }, true,
         {{0x30005, L"value", kNo}, {0x30001, L"value", kNo}, {0x30007, L"value", {}}, {0x30021, L"value", L"1.5"}}},
        {"inputs, board in 0xC0, safe torque off closed", stoChannels(true, true),
         [=](auto& v) { return DravikIoDecoders(v).ApplyDigitalInputs(inputs, none, 6, nullptr); },
         true, {{0x30005, L"value", kYes}}},
        {"inputs, board 0", noSetup,
         [=](auto& v) { return DravikIoDecoders(v).ApplyDigitalInputs(inputs, none, 0, nullptr); }, true,
         {{0x30005, L"value", kYes},
          {0x30021, L"value", L"1.5"},
          {0x30024, L"value", {}},
          {0x30023, L"value", L"4.5"},
          {0x30009, L"value", {}}}},
        {"inputs with feature F[5]&0x20",
         [](auto& v) { v.Setters().SetBoolValue(0x150013, true, nullptr); },
         [=](auto& v) {
             // The captured reply is const inside this lambda, so the changed word goes into a
             // copy.
             Reply r = inputs;
             // 0x2C0 sets bits 6 and 7, expected as on in 0x30007 and 0x30008, and 0x2C0 >> 8 = 2
             // is the number expected in 0x30009.
             r.Dword(0, 0x2C0);
             return DravikIoDecoders(v).ApplyDigitalInputs(r, Features(5, 0x20), 3, nullptr);
         },
         true, {{0x30007, L"value", kYes}, {0x30008, L"value", kYes}, {0x30009, L"value", L"2"}, {0x30005, L"value", {}}}},
        {"inputs too short", noSetup,
         [](auto& v) { return DravikIoDecoders(v).ApplyDigitalInputs(Reply(19), {}, 0, nullptr); }, false,
         {}, 0},
        {"outputs without features", noSetup,
         [](auto& v) { return DravikIoDecoders(v).ApplyDigitalOutputs(Reply(4).Dword(0, 0x3F), {}, 0, nullptr); }, true,
         {{0x80001, L"value", kYes}, {0x80005, L"value", {}}, {0x80006, L"value", {}}, {0x80007, L"value", {}}}},
        {"outputs with F[0]&0x20 and F[5]&0x40", noSetup,
         [](auto& v) {
             // 0x30 sets bits 4 and 5, expected in 0x80005 and 0x80006 once both feature bits are
             // there. The row before sets the same bits without features, and there the two values
             // must stay absent.
             ZIV::ZivFeatureBlock f = Features(0, 0x20);
             f.bytes[5] = 0x40;
             return DravikIoDecoders(v).ApplyDigitalOutputs(Reply(4).Dword(0, 0x30), f, 0, nullptr);
         },
         true, {{0x80005, L"value", kYes}, {0x80006, L"value", kYes}, {0x80001, L"value", kNo}}},
        {"operating data, form 1", noSetup,
         [](auto& v) {
             // 3661 seconds are 3600 + 60 + 1, hence 1:01:01, and 2500 is expected back divided by
             // 1000. Form 3 adds a float at offset 24, so the 24 bytes that suffice here must be
             // refused there.
             return DravikInfoDecoders(v).ApplyOperatingData(Reply(24).Dword(0, 3661).Float(20, 2500.0f), 1, nullptr);
         },
         true,
         {{0x40001, L"value", L"1:01:01"}, {0x40006, L"value", L"2.5"}, {0x40007, L"value", {}}}},
        {"operating data, form 3", noSetup,
         [](auto& v) { return DravikInfoDecoders(v).ApplyOperatingData(Reply(28).Float(24, 7.0f), 3, nullptr); }, true,
         {{0x40007, L"value", L"7"}}},
        {"operating data, form 3 too short", noSetup,
         [](auto& v) { return DravikInfoDecoders(v).ApplyOperatingData(Reply(24), 3, nullptr); }, false, {}, 0},
        {"analog values, form 1", noSetup,
         [](auto& v) { return DravikIoDecoders(v).ApplyAnalogValues(Reply(20).Float(12, 3.0f), 1, 0, nullptr); }, true,
         {{0x90004, L"value", {}}, {0x90008, L"value", {}}, {0x90001, L"unscaled_value", L"0"}}},
        {"analog values, form 3", noSetup,
         [](auto& v) {
             // The floats at 12 and 20 belong to form 3. The form 1 row also fills offset 12 and
             // still expects 0x90004 to be absent.
             return DravikIoDecoders(v).ApplyAnalogValues(Reply(24).Float(12, 3.0f).Float(20, 4.0f), 3, 0, nullptr);
         },
         true,
         {{0x90004, L"value", L"3"}, {0x90008, L"value", L"4"}}},
        {"error chronology inside its group", noSetup,
         [](auto& v) {
             // The entry is stored under the id that was asked for; its value comes from the word
             // at 0 and its torque from the float at 56.
             return DravikInfoDecoders(v).ApplyErrorChronologyEntry(0xB0003, Reply(64).Dword(0, 17).Float(56, 9.5f),
                                                                    nullptr);
         },
         true, {{0xB0003, L"value", L"17"}, {0xB0003, L"torque", L"9.5"}}},
        {"error chronology outside its group", noSetup,
         [](auto& v) { return DravikInfoDecoders(v).ApplyErrorChronologyEntry(0xC0003, Reply(64), nullptr); },
         false, {}, 0},
        {"error counters", noSetup,
         [](auto& v) {
             // Counter n is the word at offset 2 * n, so offset 2 is counter 1 and offset 126 is
             // counter 63 (0x3F), whose "value" is 62. Word 0 gets no object, which leaves 63 of
             // the 64 words. 0xFFFF must read as 65535, not as -1.
             return DravikInfoDecoders(v).ApplyErrorCounters(Reply(128).Word(2, 0xFFFF).Word(126, 5), nullptr);
         },
         true,
         {{0x130001, L"count", L"65535"}, {0x13003F, L"count", L"5"}, {0x13003F, L"value", L"62"}}, 63},
        {"safe torque off, board in 0x08", noSetup,
         [](auto& v) { return DravikIoDecoders(v).ApplySafeTorqueOff(Reply(4).Dword(0, 0x30000), 3, nullptr); }, true,
         {{0x150015, L"value", kYes}, {0x150013, L"value", {}}}},
        {"lut header", noSetup,
         [](auto& v) { return DravikTableDecoders(v).ApplyLutHeader(Reply(32).Word(6, 3), nullptr); }, true,
         {{0x180003, L"value", L"3"}, {0x180003, L"pwl_wr", L"2"}, {0x180006, L"value", L""}}},
        {"lut 81", noSetup, [=](auto& v) { return DravikTableDecoders(v).ApplyLutData(0x190051, lut, nullptr); }, true,
         {{0x190051, L"value", L"0"}, {0x190051, L"pwl_wr", L"2"}}, 1},
        {"lut 82", noSetup, [=](auto& v) { return DravikTableDecoders(v).ApplyLutData(0x190052, lut, nullptr); }, true,
         {{0x190052, L"value", L"1"}}, 1},
        {"lut 0", noSetup, [=](auto& v) { return DravikTableDecoders(v).ApplyLutData(0x190000, lut, nullptr); }, true,
         {{0x190001, L"value", L"2"}, {0x190008, L"value", L"9"}}, 8},
        {"lut 10", noSetup, [=](auto& v) { return DravikTableDecoders(v).ApplyLutData(0x19000A, lut, nullptr); }, true,
         {{0x19000B, L"value", L"10"}, {0x190012, L"value", L"17"}}, 8},
        {"lut 5 names cells only", noSetup,
         [=](auto& v) { return DravikTableDecoders(v).ApplyLutData(0x190005, lut, nullptr); }, true,
         {{0x190006, L"value", {}}, {0x19000D, L"pwl_wr", L"2"}}, 8},
        {"lut 100", noSetup, [=](auto& v) { return DravikTableDecoders(v).ApplyLutData(0x190064, lut, nullptr); }, true,
         {{0x190065, L"value", L"66"}, {0x190164, L"value", L"321"}}, 256},
        {"lut 400", noSetup, [=](auto& v) { return DravikTableDecoders(v).ApplyLutData(0x190190, lut, nullptr); }, true,
         {{0x190191, L"value", L"322"}, {0x190290, L"value", L"577"}}, 256},
        {"lut 79", noSetup,
         [=](auto& v) { return DravikTableDecoders(v).ApplyLutData(0x19004F, lut, nullptr); }, false, {}, 0},
        {"lut 400 too short", noSetup,
         [](auto& v) { return DravikTableDecoders(v).ApplyLutData(0x190190, Reply(2343), nullptr); }, false,
         {}, 0},
        {"utilisation 10", operatingTime(L"1:00:00"),
         [=](auto& v) { return DravikTableDecoders(v).ApplyUtilisationRecord(0x1E000A, utilisation, nullptr); }, true,
         {{0x1E000B, L"value", L"3567"},
          {0x1E000F, L"value", L"3558"},
          {0x1E000E, L"value", L"12"},
          {0x1E0013, L"value", L"0:00:16"},
          {0x1E0015, L"request_ids", L"1966090"}}},
        {"utilisation 10 without operating time", noSetup,
         [=](auto& v) { return DravikTableDecoders(v).ApplyUtilisationRecord(0x1E000A, utilisation, nullptr); }, true,
         {{0x1E000B, L"value", L"0"}, {0x1E000F, L"value", L"0"}}},
        {"utilisation 10 with a huge operating time", operatingTime(L"99999999999:0:0"),
         [=](auto& v) { return DravikTableDecoders(v).ApplyUtilisationRecord(0x1E000A, utilisation, nullptr); }, true,
         {{0x1E000B, L"value", L"4294967295"}}},
        {"utilisation 30", noSetup,
         [=](auto& v) { return DravikTableDecoders(v).ApplyUtilisationRecord(0x1E001E, utilisation, nullptr); },
         true, {{0x1E001F, L"value", L"19"}, {0x1E002F, L"value", L"32"}}, 14},
        {"utilisation 50", noSetup,
         [=](auto& v) { return DravikTableDecoders(v).ApplyUtilisationRecord(0x1E0032, utilisation, nullptr); },
         true, {{0x1E0033, L"value", L"33"}, {0x1E0043, L"value", L"46"}}, 14},
        {"utilisation 70", noSetup,
         [=](auto& v) { return DravikTableDecoders(v).ApplyUtilisationRecord(0x1E0046, utilisation, nullptr); },
         true, {{0x1E0047, L"value", L"47"}, {0x1E0055, L"value", L"61"}}, 15},
        {"utilisation 11", noSetup,
         [=](auto& v) { return DravikTableDecoders(v).ApplyUtilisationRecord(0x1E000B, utilisation, nullptr); },
         true, {}, 0},
        {"utilisation outside its group", noSetup,
         [=](auto& v) { return DravikTableDecoders(v).ApplyUtilisationRecord(0x1F000A, utilisation, nullptr); },
         false, {}, 0},
        {"table 40, index 1", noSetup,
         [](auto& v) {
             // Twelve bytes are three cells and so three objects. 0xFFFFFFFE must come back as -2,
             // which shows that the cells are signed.
             return DravikTableDecoders(v).ApplyTable40Values(0x1B0001, Reply(12).Dword(0, 0xFFFFFFFE), nullptr);
         },
         true,
         {{0x1B0001, L"value", L"-2"}, {0x1B0003, L"pwl_wr", L"2"}}, 3},
        {"table 40, index 2", noSetup,
         [](auto& v) { return DravikTableDecoders(v).ApplyTable40Values(0x1B0002, Reply(12), nullptr); },
         true, {}, 0},
        {"pulse map", noSetup,
         [](auto& v) { return DravikTableDecoders(v).ApplyPulseMap(0x1C0001, Reply(2228).Dword(2224, 9), nullptr); },
         true, {{0x1C022D, L"value", L"9"}, {0x1C022D, L"pwl_wr", L"2"}}, 557},
        {"table 203", noSetup,
         [](auto& v) {
             // The whole-number cells hold the low part of the id they belong to: 6 for 0x200006,
             // 42 for 0x20002A and 76 for 0x20004C. A value read from a wrong offset therefore
             // shows up as a mismatch.
             Reply r(124);
             r.Dword(20, 6).bytes[43] = 42;
             r.Float(120, 0.5f).Dword(96, 76);
             return DravikTableDecoders(v).ApplyTable203Record(0x200001, r, nullptr);
         },
         true, {{0x200006, L"value", L"6"}, {0x20002A, L"value", L"42"}, {0x200056, L"value", L"0.5"},
                {0x20004C, L"value", L"76"}}, 50},
        {"compare values, unused slots name no parameter", noSetup,
         [=](auto& v) { return DravikTableDecoders(v).ApplyCompareValues(0x210001, compare, nullptr); }, true,
         {{0x210001, L"value", L"7"},
          {0x210011, L"value", L"1.5"},
          {0x210020, L"value", L"16.5"},
          {0x210020, L"pwl_wr", L"2"},
          {0x20007, L"compare_value_2", L"1.5"},
          {0x20007, L"pwl_wr", {}},
          {0, L"value", {}}},
         33},
    };
}

// Runs every row on a vector of its own, so no row sees what another one stored. The failed checks
// of a row do not stop the rows after it.
TEST(DravikDecoders, TableOfReplies)
{
    // Declared before the installation that uses it, because locals are destroyed in reverse order
    // and the services must outlive it.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation(services);
    for (const DecoderCase& c : DecoderCases()) {
        SCOPED_TRACE(c.name);
        DravikParameterObjectVector vector;
        c.setup(vector);
        // Taken after setup, so that objects made by setup do not count as the decoder's.
        const int before = vector.GetCount();
        EXPECT_EQ(c.decode(vector), c.answer);
        if (c.objects >= 0) {
            EXPECT_EQ(vector.GetCount() - before, c.objects);
        }
        for (const Expect& e : c.expects) {
            SCOPED_TRACE(std::to_wstring(e.id) + L" " + e.key);
            // Presence is checked on its own, since an absent property and one with an empty text
            // could otherwise look alike.
            EXPECT_EQ(vector.HasProperty(e.id, e.key), e.text.has_value());
            if (e.text) {
                EXPECT_EQ(vector.GetValue(e.id, e.key, zk::VariantValue()).ToString(), *e.text);
            }
        }
    }
    // Checked once for all rows together, so a failure here does not tell which row logged the
    // error.
    EXPECT_TRUE(services.loggedErrors.empty());
}

// Board 14 stands for a number the decoders do not know. The three values checked below, one from
// each decoder, must then be there as if the board had them.
TEST(DravikDecoders, UnknownBoardCountsAsPresentAndIsReportedOnce)
{
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation(services);
    DravikParameterObjectVector vector;
    const Reply reply = Reply(24).Dword(0, 0x30000);
    DravikIoDecoders(vector).ApplyDigitalInputs(reply, {}, 14, nullptr);
    DravikIoDecoders(vector).ApplySafeTorqueOff(reply, 14, nullptr);
    DravikIoDecoders(vector).ApplyDigitalOutputs(reply, {}, 14, nullptr);
    EXPECT_TRUE(vector.Contains(0x30010));
    EXPECT_TRUE(vector.GetBool(0x150015, L"value", false));
    EXPECT_TRUE(vector.Contains(0x80007));
    // Three decodes must not give three reports. The bound also admits 0, so the test still passes
    // if the report was already made earlier in the same process.
    EXPECT_LE(services.loggedErrors.size(), 1u);
}

TEST(DravikDecoders, IdentificationAndVersions)
{
    struct Case {
        const wchar_t* kind;
        uint16_t wordAt8;
        const wchar_t* text;
    };
    // The kind matters when the low byte has a letter digit. For MP, 0x03A5 gives just A5 and
    // 0x030C gives 012, which is 0x0C in decimal; the other kinds put an X in place of the letter,
    // 03.X5 and 03.0X. 0x0312 has no letter and reads 03.12.
    const Case cases[] = {
        {L"MP", 0x03A5, L"A5"}, {L"M", 0x03A5, L"03.X5"}, {L"MP", 0x030C, L"012"},
        {L"MC/PC", 0x030C, L"03.0X"}, {L"MP", 0x0312, L"03.12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DravikParameterObjectVector vector;
        // Must be stored before the decode, because ApplyVersions is given no kind and yet its
        // text depends on it.
        vector.Setters().SetStringValue(0x5000C, c.kind, nullptr);
        Reply reply(40);
        reply.Word(0, 0x0380).Word(8, c.wordAt8).Word(24, 0xC001);
        ASSERT_TRUE(DravikInfoDecoders(vector).ApplyVersions(reply, nullptr));
        EXPECT_EQ(vector.GetString(0xC0003, L"value", L""), c.text);
        EXPECT_EQ(vector.GetString(0xC0001, L"value", L""), L"03.80");
    }
    DravikParameterObjectVector vector;
    // The word at 24 needs bytes 24 and 25, so 25 bytes cut it in half and the reply must be
    // refused.
    EXPECT_FALSE(DravikInfoDecoders(vector).ApplyVersions(Reply(25), nullptr));
    Reply id(32);
    id.bytes[28] = 2;
    // Bytes 29 and 30 are read as decimal digits, so 0x12 0x34 must give 1234. Byte 31 holds 0xAB,
    // which is no pair of decimal digits, and 0xFFFF is expected for it.
    id.bytes[29] = 0x12;
    id.bytes[30] = 0x34;
    id.bytes[31] = 0xAB;
    ASSERT_TRUE(DravikInfoDecoders(vector).ApplyIdentification(id, nullptr));
    EXPECT_EQ(vector.GetString(0x5000C, L"value", L""), L"MP");
    EXPECT_EQ(vector.GetULong(0x50008, L"value", 0), 1234u);
    EXPECT_EQ(vector.GetULong(0x50009, L"value", 0), 0xFFFFu);
    EXPECT_FALSE(DravikInfoDecoders(vector).ApplyIdentification(ReplyBytes(id.bytes).first(31), nullptr));
}

TEST(DravikDecoders, ScaledValuesDriveTheirSecondValue)
{
    // With slope 2 and intercept 1, raw -3 gives lin = -5 and raw 3 gives 7. The larger of lin and
    // the bound is stored, so -5 becomes -1, 2 or 0 by the bound of its row, while 7 passes
    // unchanged.
    struct Case {
        const char* name;
        double bound;
        double lowLimit;
        double raw;
        double driven;
    };
    // lin = raw x 2 + 1 for 0x90005.
    const Case cases[] = {
        {"negative bound, no clamp", -1, 5, -3, -1},
        {"negative bound, lin above", -1, 5, 3, 7},
        {"positive bound, lin negative", 2, 5, -3, 2},
        {"positive bound, lin above", 2, 5, 3, 7},
        {"positive bound, no low limit", 0, 0, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DravikParameterObjectVector vector;
        vector.Setters().SetDoubleValue(0x20068, c.bound, nullptr);
        // This slope differs from the driven value's on purpose: 0x60090 must become raw * 0.5,
        // while 0x90005 must be worked out from raw itself and not from that product.
        vector.CreateAndSet(0x60090, L"phys slop", 0.5, zk::PropertySetMode::kCreateOrStore, nullptr);
        vector.CreateAndSet(0x90005, L"phys slop", 2.0, zk::PropertySetMode::kCreateOrStore, nullptr);
        vector.CreateAndSet(0x90005, L"phys yintercept", 1.0, zk::PropertySetMode::kCreateOrStore, nullptr);
        vector.CreateAndSet(0x90005, L"limit_lo", c.lowLimit, zk::PropertySetMode::kCreateOrStore, nullptr);
        EXPECT_TRUE(DravikValueDecoder(vector).ApplyScaledValue(c.raw, 0x60090, nullptr));
        EXPECT_EQ(vector.GetDouble(0x60090, L"value", 99), c.raw * 0.5);
        EXPECT_EQ(vector.GetDouble(0x90005, L"value", 99), c.driven);
    }
    DravikParameterObjectVector vector;
    // Without a "phys slop" the decoder keeps only the raw number, so the earlier 4.0 must survive
    // beside an unscaled 8.0.
    vector.Setters().SetDoubleValue(0x90001, 4.0, nullptr);
    EXPECT_FALSE(DravikValueDecoder(vector).ApplyScaledValue(8.0, 0x90001, nullptr));
    EXPECT_EQ(vector.GetDouble(0x90001, L"value", 0), 4.0);
    EXPECT_EQ(vector.GetDouble(0x90001, L"unscaled_value", 0), 8.0);
}

// Keeps the ids in call order with repeats, so one comparison checks both how often and in which
// order the observer was called.
class CountingObserver : public zkx::ParameterObjectObserver {
public:
    bool OnChanged(NativeID id, zkx::ParameterObject*) override
    {
        changed.push_back(id);
        return true;
    }
    std::vector<NativeID> changed;
};

// A fixed time in milliseconds, so the stored timestamp can be compared as exact text.
uint64_t TestClock()
{
    return 1700000000123ull;
}

TEST(DravikDecoders, TimestampedValuesReachTheObserverEvenUnchanged)
{
    drives::SetTimestampClock(&TestClock);
    DravikParameterObjectVector vector;
    CountingObserver observer;
    DravikValueDecoder(vector).ApplyUnsignedValue(0x70001, 5, &observer);
    DravikValueDecoder(vector).ApplyUnsignedValue(0x70001, 5, &observer);
    DravikValueDecoder(vector).ApplySignedValue(0x240001, -5, &observer);
    DravikValueDecoder(vector).ApplyFloatValue(0x220001, 0.5, &observer);
    // The clock outlasts this test's objects, so it is put back here; the last check then proves
    // that time no longer stands still.
    drives::SetTimestampClock(nullptr);
    // One entry for each Apply call: the second 0x70001 shows that an unchanged value is still
    // reported, and the absence of further entries shows that no call reports twice.
    EXPECT_EQ(observer.changed, (std::vector<NativeID>{0x70001, 0x70001, 0x240001, 0x220001}));
    EXPECT_EQ(vector.GetValue(0x70001, L"timestamp", zk::VariantValue()).ToString(), L"1700000000123");
    EXPECT_EQ(vector.GetLong(0x240001, L"value", 0), -5);
    EXPECT_GT(drives::CurrentTimestampMs(), 1700000000123ull);
}

TEST(DravikDecoders, StimulationBlocks)
{
    // The expected points lie on (10 - in) / 4 for type 1; for type 2 the two points below lie on
    // (20 - in) / 8.
    const std::pair<float, float> conversions[] = {{10, 0}, {0, 2.5f}, {-10, 5}};
    for (const auto& [in, out] : conversions)
        EXPECT_EQ(dravik::ConvertAnalogStimulation(1, in), out) << in;
    EXPECT_EQ(dravik::ConvertAnalogStimulation(2, 0), 2.5f);
    EXPECT_EQ(dravik::ConvertAnalogStimulation(2, -20), 5.0f);

    DravikParameterObjectVector vector;
    const auto override = [&vector](NativeID id) {
        vector.CreateAndSet(id, L"manual override", true, zk::PropertySetMode::kCreateOrStore, nullptr);
    };
    vector.Setters().SetDoubleValue(0xD0002, 0.0, nullptr);
    vector.CreateAndSet(0xD0002, L"analog input type", int32_t{2}, zk::PropertySetMode::kCreateOrStore, nullptr);
    override(0xD0002);
    vector.Setters().SetBoolValue(0xD0010, true, nullptr);
    override(0xD0010);
    // Set but not overridden, in contrast to 0xD0010, whose bit 15 must appear in the input word
    // 0x8001. 0xD0015 below has no override either, yet its 1.25 is expected in the outputs.
    vector.Setters().SetBoolValue(0xD000B, true, nullptr);
    vector.Setters().SetBoolValue(0xD0021, true, nullptr);
    override(0xD0021);
    vector.Setters().SetDoubleValue(0xD0015, 1.25, nullptr);
    // Starts with all bits set, so the exact comparison below shows that the mask is replaced and
    // not merely added to.
    uint32_t mask = 0xFFFFFFFF;
    uint8_t inputs[24];
    uint8_t outputs[12];
    // Filled with a pattern other than zero, so that the 0 expected in the last byte proves the
    // block was cleared.
    std::fill(std::begin(inputs), std::end(inputs), uint8_t{0xEE});
    dravik::BuildIoStimulation(vector, mask, inputs, outputs);
    EXPECT_EQ(mask, 1u << 6 | 1u << 22 | 1u << 23);
    EXPECT_EQ(drives::LoadDword(inputs), 0x8001u);
    EXPECT_EQ(drives::LoadFloat(inputs + 8), 0.0f);
    EXPECT_EQ(drives::LoadFloat(inputs + 12), 2.5f);
    EXPECT_EQ(outputs[3], 4);
    EXPECT_EQ(drives::LoadFloat(outputs + 4), 1.25f);
    EXPECT_EQ(inputs[23], 0);
}

TEST(DravikDecoders, EtherCatTypeTextsNeverConvertUndefined)
{
    DravikParameterObjectVector vector;
    // The literal is split after \x1F because a hex escape takes every hex digit that follows;
    // joined, the 5 would become part of the escape.
    vector.CreateAndSet(0x20086, L"ethercat_data_types", std::wstring(L"0:INT\x1F" L"5:REAL"),
                        zk::PropertySetMode::kCreateOrStore, nullptr);
    // 5.9 is cut to 5, and NaN counts as 0. 1e300 and minus infinity clamp to the ends of int32_t,
    // which have no entry, so the default text comes back.
    const std::pair<double, const wchar_t*> cases[] = {{5.9, L"REAL"},
                                                       {0, L"INT"},
                                                       {std::nan(""), L"INT"},
                                                       {1e300, L"-"},
                                                       {-std::numeric_limits<double>::infinity(), L"-"}};
    for (const auto& [value, text] : cases) {
        vector.Setters().SetDoubleValue(0x20086, value, nullptr);
        EXPECT_EQ(dravik::GetEtherCatDataTypeText(vector, 0x20086, L"-"), text) << value;
    }
    EXPECT_EQ(dravik::GetEtherCatDataTypeText(vector, 0x20087, L"-"), L"-");
}

} // namespace

namespace {

// The table of replies compares texts, which cannot tell a 16-bit 0 from a 32-bit one, so the
// stored kinds are checked here. The same counter object holds both: "count" is UInt16 while
// "value" is ULong.
TEST(DravikDecoders, CountersAndWriteLevelsKeepTheirKinds)
{
    DravikParameterObjectVector vector;
    ASSERT_TRUE(DravikInfoDecoders(vector).ApplyErrorCounters(Reply(128), nullptr));
    ASSERT_TRUE(DravikTableDecoders(vector).ApplyTable40Values(0x1B0001, Reply(12), nullptr));
    EXPECT_TRUE(vector.HasKind(0x130001, L"count", zk::VariantKind::UInt16));
    EXPECT_TRUE(vector.HasKind(0x130001, L"value", zk::VariantKind::ULong));
    EXPECT_TRUE(vector.HasKind(0x1B0002, L"pwl_wr", zk::VariantKind::UInt8));
    EXPECT_TRUE(vector.HasKind(0x1B0001, L"value", zk::VariantKind::Long));
}

} // namespace
