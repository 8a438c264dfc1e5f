// The data set's rows as CSV text: exact, whatever the user's locale.
#include "zkx/scope/scope_data.h"

#include <charconv>
#include <cmath>

namespace zkx {

namespace {

constexpr std::uint64_t kTicksPerSecond = 10'000'000;

void AppendAscii(std::wstring& text, const char* begin, const char* end)
{
    for (const char* c = begin; c != end; ++c)
        text.push_back(static_cast<wchar_t>(*c));
}

// Seconds with seven decimals, the ticks' exact value: no rounding, no
// locale.
void AppendSeconds(std::wstring& text, std::uint64_t ticks)
{
    char digits[24];
    const auto whole = std::to_chars(digits, digits + sizeof digits, ticks / kTicksPerSecond);
    AppendAscii(text, digits, whole.ptr);
    text.push_back(L'.');
    std::uint64_t fraction = ticks % kTicksPerSecond;
    wchar_t decimals[7];
    for (int i = 6; i >= 0; --i, fraction /= 10)
        decimals[i] = static_cast<wchar_t>(L'0' + fraction % 10);
    text.append(decimals, 7);
}

// The shortest "C" text that reads back to the same double.
void AppendValue(std::wstring& text, double value)
{
    if (std::isnan(value)) {
        text.append(L"nan");
        return;
    }
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    AppendAscii(text, digits, result.ptr);
}

void AppendField(std::wstring& text, std::size_t from, const std::wstring& quote)
{
    if (quote.empty())
        return;
    text.insert(from, quote);
    text.append(quote);
}

} // namespace

bool ScopeData::ForEachCsvBlock(const std::wstring& separator, const std::wstring& quote,
                                const std::function<bool(const std::wstring&)>& sink) const
{
    const std::uint32_t held = GetSampleCount();
    if (held == 0 || stampBlock_.empty())
        return true;
    // A number holds digits, signs, a point and the letters of "e", "nan"
    // and "inf": only a separator made of those needs the fields quoted.
    const bool quoteFields = separator.find_first_of(L"0123456789+-.aefin") != std::wstring::npos;
    const std::wstring noQuote;
    const std::wstring& fieldQuote = quoteFields ? quote : noQuote;
    const std::uint32_t first = rawData_.GetFirstSampleIndex();
    const std::int64_t firstStamp = rawData_.GetFirstTimeStamp();
    const std::size_t used = usedChannels_.size();
    std::wstring text;
    text.reserve(std::size_t{kBlockSamples} * (16 + 26 * used));
    for (std::uint64_t done = 0; done < held; done += kBlockSamples) {
        const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(kBlockSamples, held - done));
        const auto blockStart = static_cast<std::uint32_t>(first + done);
        rawData_.CopyTimeStamps(blockStart, {stampBlock_.data(), count});
        for (std::size_t u = 0; u < used; ++u)
            rawData_.CopySamples(usedChannels_[u], blockStart, {valueBlock_.data() + u * kBlockSamples, count}, 0.0);
        text.clear();
        for (std::uint32_t n = 0; n < count; ++n) {
            const std::int64_t stamp = stampBlock_[n];
            std::size_t fieldStart = text.size();
            AppendSeconds(text, stamp <= firstStamp ? 0
                                                    : static_cast<std::uint64_t>(stamp) -
                                                          static_cast<std::uint64_t>(firstStamp));
            AppendField(text, fieldStart, fieldQuote);
            for (std::size_t u = 0; u < used; ++u) {
                text.append(separator);
                fieldStart = text.size();
                AppendValue(text, valueBlock_[u * kBlockSamples + n]);
                AppendField(text, fieldStart, fieldQuote);
            }
            text.push_back(L'\n');
        }
        if (!sink(text))
            return false;
    }
    return true;
}

std::wstring ScopeData::GetCsvText(const std::wstring& separator, const std::wstring& quote) const
{
    std::wstring text;
    ForEachCsvBlock(separator, quote, [&text](const std::wstring& block) {
        text.append(block);
        return true;
    });
    return text;
}

} // namespace zkx
