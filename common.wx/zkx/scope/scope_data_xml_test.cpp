/*
 * Checks the XML form of an oscilloscope data set in both directions. The fixture records into one
 * data set, writes it below a "Device" element and reads it into a second, initially empty one,
 * either straight from the tree or through its text. The read tests instead build documents by
 * hand, so that one attribute or word at a time can be wrong, and compare the result, the values
 * left behind and sometimes the log. The last tests call the sample word and colour conversions
 * directly.
 */
#include "zkx/scope/scope_data_xml.h"

#include "support/user_locale.h"
#include "zk/log/run_log.h"
#include "zk/xml/xml_parser.h"
#include "zkx/scope/scope_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <vector>

namespace {

// The check on the parse result does not end the test, so a malformed text is reported here
// together with its content and the caller still goes on with the returned node.
zk::XmlTreeNode Parse(const std::wstring& text)
{
    zk::XmlParseResult result;
    zk::XmlTreeNode node = zk::ParseXmlString(text, L"", result);
    EXPECT_EQ(result.code, zk::XmlError::kNone) << std::string(text.begin(), text.end());
    return node;
}

// Three channels of which 0 and 2 record; channel 1 keeps the invalid ID.
class ScopeXmlTest : public ::testing::Test {
protected:
    ScopeXmlTest()
    {
        raw.SetInvalidID(0);
        raw.SetChannelID(0, 7);
        raw.SetChannelID(2, 9);
    }

    // AddSampleAt takes one value per used channel, in channel order, so first goes to channel 0
    // and second to channel 2. A failed assertion leaves just this helper; the calling test
    // continues.
    void Record(std::int64_t stamp, double first, double second)
    {
        std::array<double, 2> values{first, second};
        ASSERT_TRUE(raw.AddSampleAt(values, stamp));
    }

    // Each ScopeData is built on the raw data declared before it, so raw has to stay ahead of data
    // and readRaw ahead of read. readRaw starts with no records and no channels, which means that
    // any size seen after a read came from the document.
    zk::ScopeRawData raw{16, 3, true};
    zkx::ScopeData data{raw};
    zk::ScopeRawData readRaw{0, 0, false};
    zkx::ScopeData read{readRaw};
};

TEST_F(ScopeXmlTest, WritesElementsAndAttributesInOrder)
{
    Record(1, 1.0, -2.5);
    data.SetState(zkx::ScopeData::eScopePaused);
    data.SetComment(L"run <1>");
    // More digits than the file keeps: numbers are written with six significant digits, so
    // 0.0123456789 becomes 0.0123457 in the expected text.
    data.SetTimePerDiv(0.0123456789);
    data.SetChannelInfo(0, {L"speed", L"rpm", 2, L"10 rpm", {0x12, 0xAB, 0x0F}, 10.0, -1.5});
    data.SetPreScaler(3);
    data.SetTrigger(-4);
    data.SetThreshold(0.25);
    zk::XmlTreeNode parent = zk::XmlTreeNode::CreateElement(L"Device");
    ASSERT_TRUE(zkx::WriteInternalScopeData(parent, data));
    // One string covers order, escaping and number format together. It runs from the element name
    // to the closing bracket, so an additional attribute would fail the test as well. With a
    // single record the duration is a negative zero, and its sign is written.
    const std::wstring expected =
        L"<InternalScopeRoot Comment=\"run &lt;1&gt;\" SampleInterval=\"0.02\" Duration=\"-0\" "
        L"DurationTolerance=\"0.05\" TimePerDiv=\"0.0123457\" TimeOffset=\"0\" PreScaler=\"3\" Trigger=\"-4\" "
        L"Threshold=\"0.25\">";
    const std::wstring text = parent.ToXmlText();
    EXPECT_NE(text.find(expected), std::wstring::npos) << std::string(text.begin(), text.end());
    const zk::XmlTreeNode root = parent.GetChildAt(L"InternalScopeRoot", 0);
    const zk::XmlTreeNode first = root.GetChildAt(L"ChannelInfoList", 0).GetChildAt(L"ChannelInfo", 0);
    // This is the order in the file, which differs from the order of the initialiser above: perdiv
    // comes before precision. The colour bytes 0x12, 0xAB, 0x0F become "#12AB0F", each padded to
    // two digits.
    const std::vector<std::pair<std::wstring, std::wstring>> attributes = {
        {L"name", L"speed"},     {L"unit", L"rpm"},     {L"perdiv", L"10 rpm"}, {L"precision", L"2"},
        {L"color", L"#12AB0F"}, {L"scaling", L"10"}, {L"offset", L"-1.5"}};
    // Has to stop the test on a mismatch, because the loop below uses the element's attribute
    // count to index the expected list.
    ASSERT_EQ(first.GetAttributeCount(), static_cast<int>(attributes.size()));
    for (int i = 0; i < first.GetAttributeCount(); ++i) {
        EXPECT_EQ(*first.GetAttributeName(i), attributes[i].first);
        EXPECT_EQ(*first.GetAttributeValue(i), attributes[i].second);
    }
    const zk::XmlTreeNode info = root.GetChildAt(L"RawData", 0).GetChildAt(L"RawDataInfo", 0);
    EXPECT_EQ(*info.GetAttributeName(0), L"MaxNoOfSamples");
    EXPECT_EQ(*info.GetAttributeValue(0), L"16");
    EXPECT_EQ(*info.GetAttribute(L"NoOfSamples"), L"1");
    EXPECT_EQ(*info.GetAttribute(L"NoOfChannels"), L"3");
    EXPECT_EQ(*info.GetAttributeName(3), L"InvalidID");
    EXPECT_EQ(*info.GetChildAt(L"ChannelIDList", 0).GetChildAt(L"ChannelID", 2).GetAttribute(L"ID"), L"9");
    // The time stamp, the used channels' columns, the column never written.
    EXPECT_EQ(*root.GetChildAt(L"RawData", 0).GetChildAt(L"Samples", 0).GetAttribute(L"SampleItems"),
              L"1;3ff0000000000000;c004000000000000;7ff8000000000000;");
    // Just the internal element was written, so this pair shows that the two element names are not
    // mistaken for each other.
    EXPECT_FALSE(zkx::HasScopeRoot(parent));
    EXPECT_TRUE(zkx::HasInternalScopeRoot(parent));
}

TEST_F(ScopeXmlTest, ReadsBackWhatWasWritten)
{
    // Twelve records fit the capacity of 16, so none is dropped. Time stamps count 100 ns steps,
    // which puts the records 1 s apart. Values such as 0.1 and -1e-300 would not survive a short
    // decimal text, so they show that samples travel as exact bit patterns.
    for (int i = 0; i < 12; ++i)
        Record(10'000'000LL * i + 3, i * 0.1, -i * 1e-300);
    data.SetState(zkx::ScopeData::eScopePaused);
    data.SetTimeOffset(2.0);
    // The name holds characters outside ASCII, so the comparison after the read also covers their
    // way through the written text and the parser.
    data.SetChannelInfo(2, {L"Strom \u00e4\u20ac", L"A", 3, L"", {255, 0, 128}, 0.5, 2.0});
    data.SetChannelScale(2, 0.5);
    data.SetThreshold(1.5);
    zk::XmlTreeNode parent = zk::XmlTreeNode::CreateElement(L"Device");
    // Both elements go below the same parent, so each reader has to find its own kind beside the
    // other.
    ASSERT_TRUE(zkx::WriteScopeData(parent, data));
    ASSERT_TRUE(zkx::WriteInternalScopeData(parent, data));
    // Through the text, as a file carries it.
    const zk::XmlTreeNode again = Parse(parent.ToXmlText());
    ASSERT_TRUE(zkx::ReadScopeData(again, read));

    EXPECT_EQ(read.GetState(), zkx::ScopeData::eScopePaused);
    EXPECT_EQ(read.GetNoOfChannels(), 3u);
    EXPECT_EQ(read.GetMaxNoOfSamples(), 16u);
    EXPECT_EQ(read.GetSampleCount(), 12u);
    EXPECT_DOUBLE_EQ(read.GetDuration(), data.GetDuration());
    EXPECT_DOUBLE_EQ(read.GetTimeOffset(), 2.0);
    EXPECT_EQ(read.GetChannelInfo(2), data.GetChannelInfo(2));
    EXPECT_DOUBLE_EQ(read.GetChannelScale(2), 0.5);
    EXPECT_DOUBLE_EQ(read.GetChannelPosition(2), 2.0);
    // The device element has no internal settings.
    EXPECT_DOUBLE_EQ(read.GetThreshold(), 0.0);
    EXPECT_EQ(readRaw.GetInvalidID(), 0);
    EXPECT_EQ(readRaw.GetChannelID(0), 7);
    EXPECT_FALSE(readRaw.IsChannelUsed(1));
    for (std::uint32_t i = 0; i < 12; ++i) {
        EXPECT_EQ(readRaw.GetTimeStamp(i), raw.GetTimeStamp(i));
        // Comparing the bits is stricter than comparing doubles: a changed last digit or a lost
        // sign of zero would show. Channel 2 is the second used channel, so a mix-up of columns
        // would show too.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(readRaw.GetSample(2, i, 0.0)),
                  std::bit_cast<std::uint64_t>(raw.GetSample(2, i, 0.0)));
    }
    EXPECT_EQ(read.GetPlotPointCount(), 12u);

    // Reads into the data set that the device element has already filled. The threshold now comes
    // from the internal element, and the pre-scaler is 1 because the written data set never had
    // another one set.
    ASSERT_TRUE(zkx::ReadInternalScopeData(again, read));
    EXPECT_DOUBLE_EQ(read.GetThreshold(), 1.5);
    EXPECT_EQ(read.GetPreScaler(), 1);
}

TEST_F(ScopeXmlTest, NumbersStayInTheCLocale)
{
    // Replaces the number category alone, which is the one that decides the decimal separator of
    // the C library's conversions.
    locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", nullptr);
    if (german == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // uselocale switches the calling thread and returns the locale it had, which is needed to put
    // it back below.
    const locale_t previous = uselocale(german);
    data.SetSampleInterval(0.0123456789);
    zk::XmlTreeNode parent = zk::XmlTreeNode::CreateElement(L"Device");
    zkx::WriteScopeData(parent, data);
    // The result is kept and asserted after the old locale is back. An assertion here would leave
    // the test early, with the thread still on the German locale and the locale object not freed.
    const bool readBack = zkx::ReadScopeData(parent, read);
    // The thread must be off the German locale before that object is freed, so these two calls
    // cannot change places.
    uselocale(previous);
    freelocale(german);
    EXPECT_EQ(*parent.GetChildAt(L"ScopeRoot", 0).GetAttribute(L"SampleInterval"), L"0.0123457");
    ASSERT_TRUE(readBack);
    EXPECT_DOUBLE_EQ(read.GetSampleInterval(), 0.0123457);
}

// A device element of one used channel and two records, with a marker that
// each case replaces.
std::wstring Element(const std::wstring& info, const std::wstring& channel, const std::wstring& items)
{
    // The arguments are pasted in as raw attribute text without escaping, so a case can leave out,
    // misspell or malform whatever it likes. Channel ID 5 differs from the InvalidID of 0 that the
    // cases mostly use, which makes the channel a used one.
    return L"<Device><ScopeRoot SampleInterval=\"0.5\" Duration=\"7\">"
           L"<ChannelInfoList><ChannelInfo " +
           channel +
           L"/></ChannelInfoList>"
           L"<RawData><RawDataInfo " +
           info + L"><ChannelIDList><ChannelID ID=\"5\"/></ChannelIDList></RawDataInfo>"
                  L"<Samples SampleItems=\"" +
           items + L"\"/></RawData></ScopeRoot></Device>";
}

// The sample text must hold NoOfSamples * (1 + NoOfChannels) words, a time stamp and one value per
// channel for each record. For the two records of one channel here that is 2 * 2 = 4 words.
TEST(ScopeXmlRead, EdgeCases)
{
    const std::wstring info = L"MaxNoOfSamples=\"4\" NoOfSamples=\"2\" NoOfChannels=\"1\" InvalidID=\"0\"";
    const std::wstring channel =
        L"name=\"n\" unit=\"u\" perdiv=\"p\" precision=\"1\" color=\"#0000FF\" scaling=\"2\" offset=\"1\"";
    // Two records: stamp 0 with 1.0, then stamp 0x989680 = 10,000,000, which is 1 s later, with
    // 2.0.
    const std::wstring items = L"0;3ff0000000000000;989680;4000000000000000;";
    struct Case {
        const char* what;
        std::wstring text;
        bool read;
        std::uint32_t samples;  // held after the read
        double scaling;         // of channel 0's record after the read
    };
    // The expected counts show the order of reading. Raw data comes first, so a fault there leaves
    // 0 samples. A fault in the channel list comes later and leaves the 2 samples already held,
    // but the faulty channel's record is not taken in part: "no precision" has a scaling of 2 and
    // still ends with 1.0. A missing or malformed scaling is no failure and reads as 1.0.
    const Case cases[] = {
        {"complete", Element(info, channel, items), true, 2, 2.0},
        {"no samples",
         Element(L"MaxNoOfSamples=\"4\" NoOfSamples=\"0\" NoOfChannels=\"1\" InvalidID=\"0\"", channel, L""), true, 0,
         2.0},
        {"a word too many", Element(info, channel, items + L"1;"), false, 0, 1.0},
        {"a word too few", Element(info, channel, L"0;3ff0000000000000;989680;"), false, 0, 1.0},
        {"no final ;", Element(info, channel, items.substr(0, items.size() - 1)), false, 0, 1.0},
        {"a word that is no number", Element(info, channel, L"0;3ff0000000000000;98g680;4;"), false, 0, 1.0},
        {"empty words read as 0", Element(info, channel, L";;;;"), true, 2, 2.0},
        {"NoOfSamples above MaxNoOfSamples",
         Element(L"MaxNoOfSamples=\"1\" NoOfSamples=\"2\" NoOfChannels=\"1\" InvalidID=\"0\"", channel, items), false,
         0, 1.0},
        {"malformed NoOfChannels",
         Element(L"MaxNoOfSamples=\"4\" NoOfSamples=\"2\" NoOfChannels=\"1x\" InvalidID=\"0\"", channel, items), false,
         0, 1.0},
        {"a recording far beyond the largest the program makes",
         Element(L"MaxNoOfSamples=\"4000000000\" NoOfSamples=\"2\" NoOfChannels=\"1\" InvalidID=\"0\"", channel,
                 items),
         false, 0, 1.0},
        {"negative MaxNoOfSamples",
         Element(L"MaxNoOfSamples=\"-4\" NoOfSamples=\"2\" NoOfChannels=\"1\" InvalidID=\"0\"", channel, items), false,
         0, 1.0},
        {"no InvalidID", Element(L"MaxNoOfSamples=\"4\" NoOfSamples=\"2\" NoOfChannels=\"1\"", channel, items), false,
         0, 1.0},
        {"no precision",
         Element(info, L"name=\"n\" unit=\"u\" perdiv=\"p\" color=\"#0000FF\" scaling=\"2\"", items), false, 2, 1.0},
        {"no perdiv", Element(info, L"name=\"n\" unit=\"u\" precision=\"1\" color=\"#0000FF\"", items), false, 2, 1.0},
        {"a colour that is no colour",
         Element(info, L"name=\"n\" unit=\"u\" perdiv=\"p\" precision=\"1\" color=\"blue\"", items), false, 2, 1.0},
        {"no scaling reads 1.0",
         Element(info, L"name=\"n\" unit=\"u\" perdiv=\"p\" precision=\"1\" color=\"rgb(0, 0, 255)\"", items), true, 2,
         1.0},
        {"a scaling with a decimal comma",
         Element(info, L"name=\"n\" unit=\"u\" perdiv=\"p\" precision=\"1\" color=\"#0000ff\" scaling=\"2,5\"", items),
         true, 2, 2.5},
        {"a malformed scaling reads 1.0",
         Element(info, L"name=\"n\" unit=\"u\" perdiv=\"p\" precision=\"1\" color=\"#0000ff\" scaling=\"2,5x\"", items),
         true, 2, 1.0},
        {"no ChannelInfoList",
         L"<Device><ScopeRoot><RawData><RawDataInfo " + info +
             L"><ChannelIDList/></RawDataInfo><Samples SampleItems=\"" + items + L"\"/></RawData></ScopeRoot></Device>",
         false, 2, 1.0},
        {"no ChannelIDList",
         L"<Device><ScopeRoot><ChannelInfoList/><RawData><RawDataInfo " + info + L"/><Samples SampleItems=\"" + items +
             L"\"/></RawData></ScopeRoot></Device>",
         false, 0, 1.0},
        {"no Samples",
         L"<Device><ScopeRoot><ChannelInfoList/><RawData><RawDataInfo " + info +
             L"><ChannelIDList/></RawDataInfo></RawData></ScopeRoot></Device>",
         false, 0, 1.0},
        {"only an internal element", L"<Device><InternalScopeRoot/></Device>", false, 0, 1.0},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh pair, because a failed read leaves its completed steps behind and
        // they would leak into the next case.
        zk::ScopeRawData raw(0, 0, false);
        zkx::ScopeData data(raw);
        const zk::XmlTreeNode root = Parse(c.text);
        EXPECT_EQ(zkx::ReadScopeData(root, data), c.read) << c.what;
        EXPECT_EQ(data.GetSampleCount(), c.samples) << c.what;
        // The value is also asked for when no channel was read. Such a record reports a scaling of
        // 1.0, which is why the failing rows expect 1.0 although most of their texts say 2.
        EXPECT_DOUBLE_EQ(data.GetChannelInfo(0).scaling, c.scaling) << c.what;
    }
}

TEST(ScopeXmlRead, StepsBeforeAFailureStayApplied)
{
    zk::ScopeRawData raw(0, 0, false);
    zkx::ScopeData data(raw);
    // The raw data is valid: one record of two channels takes 1 * (1 + 2) = 3 words, here
    // "a;1;2;". The read then fails at the channel list, as the ChannelInfo has a name and nothing
    // else.
    const zk::XmlTreeNode root = Parse(Element(L"MaxNoOfSamples=\"4\" NoOfSamples=\"1\" NoOfChannels=\"2\" InvalidID=\"3\"",
                                               L"name=\"n\"", L"a;1;2;"));
    EXPECT_FALSE(zkx::ReadScopeData(root, data));
    EXPECT_EQ(data.GetNoOfChannels(), 2u);
    // SampleInterval and Duration are attributes of the same element but are read at different
    // times: the interval before the channel list, the duration after it. So 0.5 is taken, while
    // the 7 in the text is not.
    EXPECT_DOUBLE_EQ(data.GetSampleInterval(), 0.5);
    // Settings after the channel list are not taken.
    EXPECT_DOUBLE_EQ(data.GetDuration(), 1.0);
    // Fewer IDs than channels: the others stay unused.
    EXPECT_EQ(raw.GetChannelID(0), 5);
    EXPECT_EQ(raw.GetChannelID(1), 3);
    EXPECT_FALSE(raw.IsChannelUsed(1));
    EXPECT_EQ(data.GetSampleCount(), 1u);
}

TEST(ScopeXmlRead, TheStoredDurationReplacesTheRecordedOne)
{
    zk::ScopeRawData raw(0, 0, false);
    zkx::ScopeData data(raw);
    const std::wstring info = L"MaxNoOfSamples=\"4\" NoOfSamples=\"2\" NoOfChannels=\"1\" InvalidID=\"0\"";
    ASSERT_TRUE(zkx::ReadScopeData(
        Parse(Element(info, L"name=\"\" unit=\"\" perdiv=\"\" precision=\"0\" color=\"#000000\"", L"0;0;989680;0;")),
        data));
    // The records are 1 s apart, so rebuilding the raw data alone would not give 7. The stored
    // value is applied after that step and must stay so, or the recorded length would overwrite
    // it.
    EXPECT_DOUBLE_EQ(data.GetDuration(), 7.0);
}

// An internal element of one used channel and two records, 0.5 s apart,
// with the numbers the case gives.
std::wstring InternalElement(const std::wstring& rootNumbers, const std::wstring& channelNumbers)
{
    // The second time stamp, 0x4c4b40, is 5,000,000 steps of 100 ns, hence the half second.
    return L"<Device><InternalScopeRoot " + rootNumbers +
           L"><ChannelInfoList><ChannelInfo name=\"n\" unit=\"u\" perdiv=\"p\" precision=\"1\" color=\"#0000FF\" " +
           channelNumbers +
           L"/></ChannelInfoList><RawData><RawDataInfo MaxNoOfSamples=\"4\" NoOfSamples=\"2\" NoOfChannels=\"1\" "
           L"InvalidID=\"0\"><ChannelIDList><ChannelID ID=\"5\"/></ChannelIDList></RawDataInfo>"
           L"<Samples SampleItems=\"0;0;4c4b40;0;\"/></RawData></InternalScopeRoot></Device>";
}

// Settings files written where numbers have a decimal comma read back as
// those written with a point, whatever the locale that reads them.
TEST(ScopeXmlRead, EitherDecimalSeparatorReads)
{
    const std::wstring withPoint = L"SampleInterval=\"0.25\" Duration=\"7.5\" DurationTolerance=\"0.125\" "
                                   L"TimePerDiv=\"0.5\" TimeOffset=\"-2.5\" Threshold=\"1.75\"";
    std::wstring withComma = withPoint;
    // Turning every point into a comma is enough, since the text has points in its numbers and
    // nowhere else. The values are exact binary fractions, so both forms must give the very same
    // doubles.
    std::replace(withComma.begin(), withComma.end(), L'.', L',');
    for (const char* locale : {"C", zktest::kGermanLocale}) {
        const zktest::UserLocale user(locale);
        // A machine without the German locale skips that half of the test instead of failing it.
        if (!user.Available())
            continue;
        for (const bool comma : {false, true}) {
            SCOPED_TRACE(std::string(locale) + (comma ? " comma" : " point"));
            zk::ScopeRawData raw(0, 0, false);
            zkx::ScopeData data(raw);
            // Marks the current end of the log, so the check at the end of the pass sees just the
            // lines that this read adds.
            const std::uint64_t seen = zk::GetLogLinesAfter(0).logged;
            ASSERT_TRUE(zkx::ReadInternalScopeData(
                Parse(InternalElement(comma ? withComma : withPoint,
                                      comma ? L"scaling=\"2,5\" offset=\"-1,5e0\"" : L"scaling=\"2.5\" offset=\"-1.5e0\"")),
                data));
            EXPECT_DOUBLE_EQ(data.GetSampleInterval(), 0.25);
            EXPECT_DOUBLE_EQ(data.GetDuration(), 7.5);
            EXPECT_DOUBLE_EQ(data.GetDurationTolerance(), 0.125);
            EXPECT_DOUBLE_EQ(data.GetTimePerDiv(), 0.5);
            EXPECT_DOUBLE_EQ(data.GetTimeOffset(), -2.5);
            EXPECT_DOUBLE_EQ(data.GetThreshold(), 1.75);
            EXPECT_DOUBLE_EQ(data.GetChannelInfo(0).scaling, 2.5);
            // The scale and position in use follow the scaling and offset of the channel record,
            // though the file stores just the latter two.
            EXPECT_DOUBLE_EQ(data.GetChannelScale(0), 2.5);
            EXPECT_DOUBLE_EQ(data.GetChannelInfo(0).offset, -1.5);
            EXPECT_DOUBLE_EQ(data.GetChannelPosition(0), -1.5);
            // A decimal comma is an accepted form and must not be logged as a malformed number.
            EXPECT_TRUE(zk::GetLogLinesAfter(seen).lines.empty());
        }
    }
}

// A number in neither form keeps the rule for a malformed one (scaling 1.0,
// offset 0.0, any other setting not taken), and the log names where it is;
// an attribute left out is no fault.
TEST(ScopeXmlRead, ANumberInNeitherFormIsLoggedAndNotTaken)
{
    zk::ScopeRawData raw(0, 0, false);
    zkx::ScopeData data(raw);
    const std::uint64_t seen = zk::GetLogLinesAfter(0).logged;
    // Each text breaks the number form in its own way: two separators, a point mixed with a comma,
    // a trailing letter, no text, a space between digits, a doubled sign. DurationTolerance is
    // left out on purpose. None of this makes the read fail.
    ASSERT_TRUE(zkx::ReadInternalScopeData(
        Parse(InternalElement(L"SampleInterval=\"0,2,5\" Duration=\"1.5,5\" TimePerDiv=\"0,5x\" TimeOffset=\"\" "
                              L"Threshold=\"1 000,5\"",
                              L"scaling=\"2.5.0\" offset=\"--1\"")),
        data));
    // From here on the expected values are those the data set has without the attribute, for
    // instance 0.02 for the sample interval.
    EXPECT_DOUBLE_EQ(data.GetSampleInterval(), 0.02);
    EXPECT_DOUBLE_EQ(data.GetDuration(), 1.0) << "the recorded half second, rounded up";
    EXPECT_DOUBLE_EQ(data.GetDurationTolerance(), 0.05);
    EXPECT_DOUBLE_EQ(data.GetTimePerDiv(), 0.1);
    EXPECT_DOUBLE_EQ(data.GetTimeOffset(), 0.0);
    EXPECT_DOUBLE_EQ(data.GetThreshold(), 0.0);
    EXPECT_DOUBLE_EQ(data.GetChannelInfo(0).scaling, 1.0);
    EXPECT_DOUBLE_EQ(data.GetChannelInfo(0).offset, 0.0);
    const std::vector<std::wstring> lines = zk::GetLogLinesAfter(seen).lines;
    // The lines must come in the order of reading: the sample interval, then the channel's
    // numbers, then the other settings of the root element. DurationTolerance has no entry,
    // because a missing attribute is not logged.
    const std::vector<std::pair<std::wstring, std::wstring>> named = {
        {L"InternalScopeRoot", L"SampleInterval"}, {L"ChannelInfo", L"scaling"},
        {L"ChannelInfo", L"offset"},               {L"InternalScopeRoot", L"Duration"},
        {L"InternalScopeRoot", L"TimePerDiv"},     {L"InternalScopeRoot", L"TimeOffset"},
        {L"InternalScopeRoot", L"Threshold"}};
    ASSERT_EQ(lines.size(), named.size());
    for (std::size_t i = 0; i < named.size(); ++i) {
        // The quotes are part of the search, so a line about 'DurationTolerance' would not pass
        // for one about 'Duration'.
        EXPECT_NE(lines[i].find(L"'" + named[i].first + L"'"), std::wstring::npos) << i;
        EXPECT_NE(lines[i].find(L"'" + named[i].second + L"'"), std::wstring::npos) << i;
    }
    EXPECT_NE(lines[0].find(L"'0,2,5'"), std::wstring::npos);
}

// The control panels of both oscilloscopes have rows for 20 channels: a file
// with more, as the writer makes it, is refused by either reader.
TEST(ScopeXmlRead, NoMoreChannelsThanThePanelsShow)
{
    // The limit itself, one above it, and a count far beyond it.
    for (const std::uint32_t channels : {20u, 21u, 1000u}) {
        zk::ScopeRawData raw(4, channels, true);
        raw.SetInvalidID(0);
        // Using just the last channel keeps each record at one value while the file still has the
        // full channel count.
        raw.SetChannelID(channels - 1, 12);
        std::array<double, 1> value{2.5};
        ASSERT_TRUE(raw.AddSampleAt(value, 1));
        zkx::ScopeData data(raw);
        data.SetState(zkx::ScopeData::eScopePaused);
        zk::XmlTreeNode parent = zk::XmlTreeNode::CreateElement(L"Device");
        ASSERT_TRUE(zkx::WriteScopeData(parent, data));
        ASSERT_TRUE(zkx::WriteInternalScopeData(parent, data));
        const zk::XmlTreeNode file = Parse(parent.ToXmlText());
        const bool fits = channels <= zkx::kMaxScopeFileChannels;
        for (const bool internal : {false, true}) {
            zk::ScopeRawData readRaw(0, 0, false);
            zkx::ScopeData read(readRaw);
            EXPECT_EQ(internal ? zkx::ReadInternalScopeData(file, read) : zkx::ReadScopeData(file, read), fits)
                << channels << (internal ? " internal" : " device");
            // A refused file must change nothing here: the count is checked before the raw data is
            // rebuilt, so no channels and no samples remain.
            EXPECT_EQ(read.GetNoOfChannels(), fits ? channels : 0u) << channels;
            EXPECT_EQ(read.GetSampleCount(), fits ? 1u : 0u) << channels;
        }
    }
    // Pins the number itself, since the loop above compares against the constant and would follow
    // it for some changes.
    EXPECT_EQ(zkx::kMaxScopeFileChannels, 20u);
}

// Every word as the C library's conversion reads it.
TEST(ScopeSampleItems, WordsReadAsStrtoull)
{
    // Among the less obvious words, 17 digits overflow and saturate to all ones, "-1" wraps to all
    // ones, and leading blanks and a "0x" prefix are skipped. A bare "0x" is refused: the
    // conversion takes the 0 and stops at the x instead of the ";".
    const char* words[] = {"",   "0",   "ff",     "FF",      "7ff8000000000000", "ffffffffffffffff",
                           "10000000000000000",   " 1",      "\t2",              "+3",
                           "-1", "0x1f", "0X1F",  "0x",      "00000000000000000001a"};
    for (const char* word : words) {
        const std::string text = std::string(word) + ";";
        char* end = nullptr;
        const unsigned long long expected = std::strtoull(text.c_str(), &end, 16);
        const bool valid = *end == ';';
        // A value that no word in the list stands for, so a parser that returned true without
        // storing anything would be noticed, above all for the empty word, which must give 0.
        std::uint64_t value = 12345;
        EXPECT_EQ(zkx::ParseSampleItems(std::wstring(text.begin(), text.end()), &value, 1), valid) << word;
        if (valid) {
            EXPECT_EQ(value, expected) << word;
        }
    }
}

TEST(ScopeSampleItems, BuiltFromEveryHeldRecordInOrder)
{
    zk::ScopeRawData raw(4, 1, true);
    raw.SetInvalidID(0);
    raw.SetChannelID(0, 1);
    // Six records go into room for four, so the ones stamped 0 and 1 are dropped and the text has
    // to begin with stamp 2.
    for (int i = 0; i < 6; ++i) {
        std::array<double, 1> value{static_cast<double>(i)};
        raw.AddSampleAt(value, i);
    }
    raw.Flush(true);
    // The leading "x" shows that the function appends and keeps what the string already held. It
    // is cut off again before parsing.
    std::wstring text = L"x";
    zkx::AppendSampleItems(text, raw);
    EXPECT_EQ(text, L"x2;4000000000000000;3;4008000000000000;4;4010000000000000;5;4014000000000000;");
    std::vector<std::uint64_t> words(8);
    EXPECT_TRUE(zkx::ParseSampleItems(std::wstring_view(text).substr(1), words.data(), words.size()));
    // Four records of two words make eight, so index 6 is the time stamp of the fourth record, 5.
    EXPECT_EQ(words[6], 5u);
}

TEST(ScopeColourText, HtmlSyntaxAndRgb)
{
    struct Case {
        const wchar_t* text;
        bool valid;
        zkx::ScopeColour colour;
    };
    // Hexadecimal digits may mix letter cases: "#FfA0c3" is 255, 160, 195. The rgb form accepts
    // capitals and blanks around its numbers, but needs exactly three components and refuses 256.
    const Case cases[] = {
        {L"#000000", true, {0, 0, 0}},         {L"#FfA0c3", true, {255, 160, 195}},
        {L"rgb(1,2,3)", true, {1, 2, 3}},      {L"RGB( 10 , 20 , 255 )", true, {10, 20, 255}},
        {L"#12345", false, {}},                {L"#1234567", false, {}},
        {L"#12345G", false, {}},               {L"123456", false, {}},
        {L"rgb(1,2,256)", false, {}},          {L"rgb(1,2)", false, {}},
        {L"rgb(1,2,3,4)", false, {}},          {L"", false, {}},
    };
    for (const Case& c : cases) {
        // Starts from a colour that no valid case expects, so a parser that reports success
        // without setting it fails the comparison.
        zkx::ScopeColour colour{9, 9, 9};
        EXPECT_EQ(zkx::ParseScopeColour(c.text, colour), c.valid) << std::wstring(c.text).size();
        if (c.valid) {
            EXPECT_EQ(colour, c.colour);
        }
    }
    // 0x0A must keep its leading zero, otherwise the text would be too short to be read back.
    EXPECT_EQ(zkx::FormatScopeColour({0x0A, 0xBC, 0xFF}), L"#0ABCFF");
}

} // namespace
