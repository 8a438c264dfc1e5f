/*
 * Writes an oscilloscope data set into an XML element and reads it back. Device and internal
 * recordings use differently named elements but share one writer and one reader, which the public
 * functions call with the kind. Reading goes in a fixed order: the raw data first, since it
 * settles the sizes that Init takes over, then the channel records and the remaining settings, and
 * last the plot points. Samples travel as 64-bit words in hexadecimal and come back bit for bit,
 * while settings are written with six significant digits. A read that fails may already have
 * changed the data set.
 */
#include "zkx/scope/scope_data_xml.h"

#include "zk/format/number_parsing.h"
#include "zk/log/run_log.h"
#include "zk/restext/res_text.h"
#include "zk/scope/scope_raw_data.h"
#include "zk/value/number_scan.h"
#include "zkx/scope/scope_data.h"

#include <bit>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

namespace zkx {

namespace texts::scope_xml {
// $1 is the element, $2 the attribute and $3 its text, in the order ReadDouble passes them.
ResText WarningNoNumber(L"Oscilloscope", L"warning.file number",
                        L"Warning: the oscilloscope data's element '$1' holds '$3' in '$2', which is no number; it "
                        L"is not taken.");
} // namespace texts::scope_xml

namespace {

constexpr std::wstring_view kScopeRoot = L"ScopeRoot";
constexpr std::wstring_view kInternalScopeRoot = L"InternalScopeRoot";

// Which element: the internal one carries three settings more.
enum class ScopeKind { kDevice, kInternal };

// "%g" in the "C" locale, whatever the user's locale.
std::wstring FormatG(double value)
{
    // to_chars writes no terminating zero, so the string is built from its end pointer. Six digits
    // turn 1234567 into 1.23457e+06, and the longest result is far shorter than 32 characters.
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
    return std::wstring(digits, result.ptr);
}

bool ReadUnsigned(const zk::XmlTreeNode& node, std::wstring_view name, std::uint32_t& value)
{
    const auto text = node.GetAttribute(name);
    return text && zk::ParseWholeULong(*text, 10, value);
}

bool ReadSigned(const zk::XmlTreeNode& node, std::wstring_view name, std::int32_t& value)
{
    const auto text = node.GetAttribute(name);
    return text && zk::ParseWholeLong(*text, 10, value);
}

// The whole text as a number with a decimal point or, as a program writes
// it where numbers have a decimal comma, with a comma in its place, whatever
// the locale; leading white space is accepted.
std::optional<double> ScanFileDecimal(std::wstring text)
{
    // Only a single comma in a text without a point is taken as the decimal sign: "0,5" reads as
    // 0.5, while "1,234.5" and "1,2,3" keep their commas and are refused below.
    const std::size_t comma = text.find(L',');
    if (comma != std::wstring::npos && text.find(L',', comma + 1) == std::wstring::npos &&
        text.find(L'.') == std::wstring::npos)
        text[comma] = L'.';
    // ScanDouble is given no length, so a zero character inside the text would look like its end.
    if (text.find(L'\0') != std::wstring::npos)
        return std::nullopt;
    const zk::DoubleScan<wchar_t> scan = zk::ScanDouble(text.c_str(), zk::kScanInCLocale);
    // The scan has to use up the whole text; "0.5s" is no number.
    if (scan.status != zk::DoubleScanStatus::Ok || scan.end != text.c_str() + text.size())
        return std::nullopt;
    return scan.value;
}

// False when the attribute is missing or no number; the log names the
// latter, whose setting then keeps its default.
bool ReadDouble(const zk::XmlTreeNode& node, std::wstring_view name, double& value)
{
    const auto text = node.GetAttribute(name);
    if (!text)
        return false;
    const std::optional<double> number = ScanFileDecimal(std::wstring(*text));
    if (!number) {
        zk::LogMessage(texts::scope_xml::WarningNoNumber.Format3(node.GetName(), name, *text));
        return false;
    }
    // Written only on success, so a caller's default or earlier value survives a failed read.
    value = *number;
    return true;
}

// The hexadecimal digit's value, -1 for what is none.
int HexValue(wchar_t c)
{
    const unsigned digit = zk::DigitOf(c);
    // Letters beyond f can be digits in a larger base, so the bound of 16 is checked here.
    return digit < 16 ? static_cast<int>(digit) : -1;
}

// One word as strtoull(…, 16) reads it: white space, a sign, a "0x" prefix
// before a digit; beyond 64 bits it saturates. Answers where the number
// ends, the start when there are no digits.
const wchar_t* ScanHexWord(const wchar_t* start, const wchar_t* end, std::uint64_t& value)
{
    const zk::IntegerScan<wchar_t> scan = zk::ScanInteger(start, end, zk::UnsignedRules(16));
    value = scan.status == zk::IntegerScanStatus::OutOfRange ? ~std::uint64_t{0} : scan.bits;
    return scan.end;
}

void WriteChannelInfoList(zk::XmlTreeNode& root, const ScopeData& data)
{
    std::vector<ScopeChannelInfo> records;
    for (std::uint32_t channel = 0; channel < data.GetNoOfChannels(); ++channel)
        records.push_back(data.GetChannelInfo(channel));
    // One record for each channel, used or not, in channel order. No channel number is written;
    // the reader goes by position.
    zk::XmlTreeNode list = root.AddChild(L"ChannelInfoList");
    for (const ScopeChannelInfo& record : records) {
        zk::XmlTreeNode info = list.AddChild(L"ChannelInfo");
        info.AddAttribute(L"name", record.name);
        info.AddAttribute(L"unit", record.unit);
        info.AddAttribute(L"perdiv", record.perDivision);
        info.AddAttribute(L"precision", std::to_wstring(record.precision));
        info.AddAttribute(L"color", FormatScopeColour(record.colour));
        info.AddAttribute(L"scaling", FormatG(record.scaling));
        info.AddAttribute(L"offset", FormatG(record.offset));
    }
}

void WriteRawData(zk::XmlTreeNode& root, zk::ScopeRawData& rawData)
{
    zk::XmlTreeNode raw = root.AddChild(L"RawData");
    zk::XmlTreeNode info = raw.AddChild(L"RawDataInfo");
    info.AddAttribute(L"MaxNoOfSamples", std::to_wstring(rawData.GetMaxNoOfSamples()));
    // The reader multiplies this count by the words of a record to know how many sample items to
    // expect, so the two must agree.
    info.AddAttribute(L"NoOfSamples", std::to_wstring(rawData.GetNoOfSamples()));
    info.AddAttribute(L"NoOfChannels", std::to_wstring(rawData.GetNoOfChannels()));
    // IDs are written unsigned, an ID of -1 as 4294967295; the reader's cast back to 32-bit signed
    // restores it.
    info.AddAttribute(L"InvalidID", std::to_wstring(static_cast<std::uint32_t>(rawData.GetInvalidID())));
    zk::XmlTreeNode ids = info.AddChild(L"ChannelIDList");
    for (std::uint32_t channel = 0; channel < rawData.GetNoOfChannels(); ++channel)
        ids.AddChild(L"ChannelID")
            .AddAttribute(L"ID", std::to_wstring(static_cast<std::uint32_t>(rawData.GetChannelID(channel))));
    std::wstring items;
    AppendSampleItems(items, rawData);
    raw.AddChild(L"Samples").AddAttribute(L"SampleItems", items);
}

bool WriteScopeElement(zk::XmlTreeNode& parent, const ScopeData& data, ScopeKind kind)
{
    zk::XmlTreeNode root = parent.AddChild(kind == ScopeKind::kInternal ? kInternalScopeRoot : kScopeRoot);
    // An empty comment is left out, and Init has already emptied the comment when the reader finds
    // none.
    if (!data.GetComment().empty())
        root.AddAttribute(L"Comment", data.GetComment());
    root.AddAttribute(L"SampleInterval", FormatG(data.GetSampleInterval()));
    root.AddAttribute(L"Duration", FormatG(data.GetDuration()));
    root.AddAttribute(L"DurationTolerance", FormatG(data.GetDurationTolerance()));
    root.AddAttribute(L"TimePerDiv", FormatG(data.GetTimePerDiv()));
    root.AddAttribute(L"TimeOffset", FormatG(data.GetTimeOffset()));
    if (kind == ScopeKind::kInternal) {
        root.AddAttribute(L"PreScaler", std::to_wstring(data.GetPreScaler()));
        root.AddAttribute(L"Trigger", std::to_wstring(data.GetTrigger()));
        root.AddAttribute(L"Threshold", FormatG(data.GetThreshold()));
    }
    WriteChannelInfoList(root, data);
    WriteRawData(root, data.GetRawData());
    return true;
}

bool ReadRawData(const zk::XmlTreeNode& root, zk::ScopeRawData& rawData)
{
    // Cleared before anything is checked, so a file refused for its header does not leave the
    // earlier recording's samples behind.
    rawData.Clear();
    const zk::XmlTreeNode raw = root.GetChildAt(L"RawData", 0);
    const zk::XmlTreeNode info = raw.IsEmpty() ? raw : raw.GetChildAt(L"RawDataInfo", 0);
    if (info.IsEmpty())
        return false;
    std::uint32_t maxSamples = 0;
    std::uint32_t samples = 0;
    std::uint32_t channels = 0;
    std::uint32_t invalidId = 0;
    // All four are required; no default is assumed for a size or for the invalid ID.
    if (!ReadUnsigned(info, L"MaxNoOfSamples", maxSamples) || !ReadUnsigned(info, L"NoOfSamples", samples) ||
        !ReadUnsigned(info, L"NoOfChannels", channels) || !ReadUnsigned(info, L"InvalidID", invalidId))
        return false;
    // The largest recording made here is the drive oscilloscope's 0x60000
    // samples of 4 channels; a file asking for far more is none of ours, and
    // its few bytes must not make the store allocate gigabytes. Sizes the
    // store cannot hold end the read too, and so do channels the panels
    // have no rows for.
    constexpr std::uint64_t kMaxRecordWords = std::uint64_t{0x60000} * 8;
    // A record takes one word per channel and one more, and the product is formed in 64 bits so
    // that it cannot wrap. The limit is 3,145,728 words: 0x60000 samples of 4 channels need
    // 1,966,080 and pass. Create comes last because the sizes must be checked before it allocates.
    if (channels > kMaxScopeFileChannels ||
        std::uint64_t{maxSamples} * (std::uint64_t{channels} + 1) > kMaxRecordWords ||
        !rawData.Create(maxSamples, channels, false))
        return false;
    rawData.SetInvalidID(static_cast<std::int32_t>(invalidId));

    const zk::XmlTreeNode idList = info.GetChildAt(L"ChannelIDList", 0);
    if (idList.IsEmpty())
        return false;
    const int idCount = idList.CountChildren(L"ChannelID");
    for (int i = 0; i < idCount; ++i) {
        std::uint32_t id = 0;
        if (!ReadUnsigned(idList.GetChildAt(L"ChannelID", i), L"ID", id))
            return false;
        // The position in the list is the channel number, as the writer put them down.
        rawData.SetChannelID(static_cast<std::uint32_t>(i), static_cast<std::int32_t>(id));
    }

    const zk::XmlTreeNode samplesNode = raw.GetChildAt(L"Samples", 0);
    if (samplesNode.IsEmpty())
        return false;
    const auto items = samplesNode.GetAttribute(L"SampleItems");
    const bool parsed = rawData.AccessSampleRing([&](zk::SampleRingBuffer& ring) {
        // The count is set before any word is stored, and a count the ring refuses ends the read.
        // A missing SampleItems attribute does so too, even for no samples.
        if (!ring.SetWrittenCount(samples) || !items)
            return false;
        // Without samples there must be no items either; leftover text means the count and the
        // list disagree.
        if (samples == 0)
            return items->empty();
        // With 2 channels and 3 samples this expects exactly 9 words, written straight into the
        // ring's records.
        return ParseSampleItems(*items, ring.Records(), ring.GetRecordWords() * samples);
    });
    // Half-read records are no recording.
    if (!parsed)
        rawData.Clear();
    return parsed;
}

bool ReadChannelInfoList(const zk::XmlTreeNode& root, std::vector<ScopeChannelInfo>& records)
{
    const zk::XmlTreeNode list = root.GetChildAt(L"ChannelInfoList", 0);
    if (list.IsEmpty())
        return false;
    int position = 0;
    // The loop relies on GetChild moving position on past the element it returns, and ends at the
    // first empty node.
    for (zk::XmlTreeNode info = list.GetChild(L"ChannelInfo", position); !info.IsEmpty();
         info = list.GetChild(L"ChannelInfo", position)) {
        ScopeChannelInfo record;
        const auto name = info.GetAttribute(L"name");
        const auto unit = info.GetAttribute(L"unit");
        const auto perDivision = info.GetAttribute(L"perdiv");
        const auto colour = info.GetAttribute(L"color");
        // A missing text attribute, or a colour or precision that cannot be read, refuses the
        // whole list. Only scaling and offset below have a fallback.
        if (!name || !unit || !perDivision || !colour || !ParseScopeColour(*colour, record.colour) ||
            !ReadSigned(info, L"precision", record.precision))
            return false;
        record.name = *name;
        record.unit = *unit;
        record.perDivision = *perDivision;
        if (!ReadDouble(info, L"scaling", record.scaling))
            record.scaling = 1.0;
        if (!ReadDouble(info, L"offset", record.offset))
            record.offset = 0.0;
        records.push_back(std::move(record));
    }
    return true;
}

bool ReadScopeElement(const zk::XmlTreeNode& parent, ScopeData& data, ScopeKind kind)
{
    const zk::XmlTreeNode root = parent.GetChildAt(kind == ScopeKind::kInternal ? kInternalScopeRoot : kScopeRoot, 0);
    if (root.IsEmpty())
        return false;
    // Must come before Init, which takes the number of channels and samples from the store filled
    // here.
    if (!ReadRawData(root, data.GetRawData()))
        return false;
    // Puts the settings back to their defaults, so it has to precede every setter below; an
    // attribute missing from the file then leaves the default in place.
    data.Init();
    if (const auto comment = root.GetAttribute(L"Comment"))
        data.SetComment(std::wstring(*comment));
    double number = 0.0;
    if (ReadDouble(root, L"SampleInterval", number))
        data.SetSampleInterval(number);
    std::vector<ScopeChannelInfo> records;
    if (!ReadChannelInfoList(root, records))
        return false;
    // Scaling and offset go into the channel's scale and position as well as its info record.
    // Records beyond the channels change nothing, as the setters ignore such an index.
    for (std::uint32_t channel = 0; channel < records.size(); ++channel) {
        data.SetChannelPosition(channel, records[channel].offset);
        data.SetChannelScale(channel, records[channel].scaling);
        data.SetChannelInfo(channel, records[channel]);
    }
    // Pausing can set the duration from the recorded length. The file's own Duration is therefore
    // applied afterwards; the other way round it could be overwritten.
    data.SetState(ScopeData::eScopePaused);
    if (ReadDouble(root, L"Duration", number))
        data.SetDuration(number);
    if (ReadDouble(root, L"DurationTolerance", number))
        data.SetDurationTolerance(number);
    if (ReadDouble(root, L"TimePerDiv", number))
        data.SetTimePerDiv(number);
    if (ReadDouble(root, L"TimeOffset", number))
        data.SetTimeOffset(number);
    // Init keeps these three, so one that is missing or unreadable leaves the data set's earlier
    // value, not a default.
    if (kind == ScopeKind::kInternal) {
        std::int32_t integer = 0;
        if (ReadSigned(root, L"PreScaler", integer))
            data.SetPreScaler(integer);
        if (ReadSigned(root, L"Trigger", integer))
            data.SetTrigger(integer);
        if (ReadDouble(root, L"Threshold", number))
            data.SetThreshold(number);
    }
    // Once at the end, when scales, positions and time base are all in place.
    data.UpdatePlotPoints();
    return true;
}

// A decimal 0 to 255 between blanks, taken off the front of the text.
bool ReadComponent(std::wstring_view& text, int& value)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == L' ')
        ++i;
    zk::NumberCursor<wchar_t> cursor{text.data() + i, text.data() + text.size()};
    // The limit makes 256 an overflow instead of letting it be cut down to a byte later.
    const zk::DigitRun run = zk::ReadDigitRun(cursor, 10, 255);
    value = static_cast<int>(run.value);
    i = static_cast<std::size_t>(cursor.at - text.data());
    while (i < text.size() && text[i] == L' ')
        ++i;
    // The text moves on even when the component is refused, so a caller has to stop at the first
    // failure.
    text.remove_prefix(i);
    // A count of 0 catches a missing number, as in "1,,3".
    return run.count > 0 && !run.overflow;
}

} // namespace

bool HasScopeRoot(const zk::XmlTreeNode& parent)
{
    // An empty node is answered here without being asked for its children.
    return !parent.IsEmpty() && parent.CountChildren(kScopeRoot) > 0;
}

bool HasInternalScopeRoot(const zk::XmlTreeNode& parent)
{
    return !parent.IsEmpty() && parent.CountChildren(kInternalScopeRoot) > 0;
}

bool WriteScopeData(zk::XmlTreeNode& parent, const ScopeData& data)
{
    return WriteScopeElement(parent, data, ScopeKind::kDevice);
}

bool WriteInternalScopeData(zk::XmlTreeNode& parent, const ScopeData& data)
{
    return WriteScopeElement(parent, data, ScopeKind::kInternal);
}

bool ReadScopeData(const zk::XmlTreeNode& parent, ScopeData& data)
{
    return ReadScopeElement(parent, data, ScopeKind::kDevice);
}

bool ReadInternalScopeData(const zk::XmlTreeNode& parent, ScopeData& data)
{
    return ReadScopeElement(parent, data, ScopeKind::kInternal);
}

void AppendSampleItems(std::wstring& text, zk::ScopeRawData& rawData)
{
    static constexpr wchar_t kDigits[] = L"0123456789abcdef";
    rawData.AccessSampleRing([&text](const zk::SampleRingBuffer& ring) {
        // At most 16 hexadecimal digits and a semicolon for each word, so the text need not grow
        // again while it is filled.
        text.reserve(text.size() + ring.GetStoredCount() * ring.GetRecordWords() * 17);
        // Items collect here and are appended in blocks, which spares an append for each of them.
        wchar_t chunk[4096];
        std::size_t used = 0;
        std::uint64_t position = ring.GetFirstIndex();
        if (position == zk::SampleRingBuffer::kNoIndex)
            return;
        // The stored records may come in more than one contiguous run, so each turn asks for the
        // run starting at position, until one is empty.
        for (zk::SampleSpan span = ring.GetSpan(position); span.count > 0; span = ring.GetSpan(position)) {
            const std::uint64_t* word = span.records;
            const std::uint64_t* const end = word + span.count * span.recordWords;
            for (; word != end; ++word) {
                // Flushes while the longest item, 17 characters, still fits, so the writes below
                // need no check of their own.
                if (used > std::size(chunk) - 17) {
                    text.append(chunk, used);
                    used = 0;
                }
                const std::uint64_t value = *word;
                // The significant bits rounded up to whole digits: 0x1f has 5 bits, (5 + 3) / 4
                // gives 2 digits. Zero has no significant bit and would get no digit, so its
                // length is set to 1.
                const int length = value == 0 ? 1 : (64 - std::countl_zero(value) + 3) / 4;
                for (int i = length - 1; i >= 0; --i)
                    chunk[used + static_cast<std::size_t>(length - 1 - i)] = kDigits[(value >> (4 * i)) & 0xF];
                used += static_cast<std::size_t>(length);
                chunk[used++] = L';';
            }
            // Counted as a sample index, not a place in memory, so it carries on across the end of
            // a run.
            position = span.firstIndex + span.count;
        }
        // Appends what is left since the last flush.
        text.append(chunk, used);
    });
}

// Expects exactly count items, each closed by a semicolon, the last one included: for two words
// "0;1f;" is taken, while "0;1f" and "0;1f;2;" are refused. Words before the failing one have been
// overwritten by then, which is why ReadRawData clears the store on false.
bool ParseSampleItems(std::wstring_view text, std::uint64_t* words, std::size_t count)
{
    const wchar_t* p = text.data();
    const wchar_t* const end = p + text.size();
    for (std::size_t i = 0; i < count; ++i) {
        p = ScanHexWord(p, end, words[i]);
        if (p == end || *p != L';')
            return false;
        ++p;
    }
    return p == end;
}

std::wstring FormatScopeColour(ScopeColour colour)
{
    // Room for the #, six digits and the terminating zero.
    wchar_t text[8];
    std::swprintf(text, std::size(text), L"#%02X%02X%02X", colour.red, colour.green, colour.blue);
    return text;
}

// Takes "#RRGGBB" in either case of digits, or three decimals in rgb( ) or RGB( ). The colour is
// assigned only once the whole text has been accepted, so on false it keeps its value.
bool ParseScopeColour(std::wstring_view text, ScopeColour& colour)
{
    if (text.size() == 7 && text[0] == L'#') {
        int values[6];
        for (std::size_t i = 0; i < 6; ++i) {
            if ((values[i] = HexValue(text[i + 1])) < 0)
                return false;
        }
        // Each pair is the high and the low digit: F and F give 15 << 4 | 15, which is 255.
        colour = {static_cast<std::uint8_t>(values[0] << 4 | values[1]),
                  static_cast<std::uint8_t>(values[2] << 4 | values[3]),
                  static_cast<std::uint8_t>(values[4] << 4 | values[5])};
        return true;
    }
    if (!(text.starts_with(L"rgb(") || text.starts_with(L"RGB(")) || !text.ends_with(L')'))
        return false;
    // Drops the four characters in front and the closing bracket. The checks above guarantee at
    // least five characters, so the length cannot wrap: "rgb(1, 2, 3)" has 12 and leaves the 7 of
    // "1, 2, 3".
    text = text.substr(4, text.size() - 5);
    int components[3];
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // ReadComponent has already taken the blanks after the number, so the comma must come
            // first here.
            if (!text.starts_with(L','))
                return false;
            text.remove_prefix(1);
        }
        if (!ReadComponent(text, components[i]))
            return false;
    }
    // Refuses anything after the third component, such as a fourth one.
    if (!text.empty())
        return false;
    colour = {static_cast<std::uint8_t>(components[0]), static_cast<std::uint8_t>(components[1]),
              static_cast<std::uint8_t>(components[2])};
    return true;
}

} // namespace zkx
