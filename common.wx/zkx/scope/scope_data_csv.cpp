// The data set's rows as CSV text, "%f" whatever the user's locale.
#include "zkx/scope/scope_data.h"

#include <charconv>

namespace zkx {

namespace {

constexpr double kSecondsPerTick = 1e-7;

// As "%f" writes it in the "C" locale, whatever the user's locale: six
// decimals, rounded; "inf" and "nan" for the special values.
void AppendFixed(std::wstring& text, double value)
{
    // The largest double has 309 digits before the point.
    char digits[328];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
    for (const char* c = digits; c != result.ptr; ++c)
        text.push_back(static_cast<wchar_t>(*c));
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
            // As the sample's time counts it: a stamp below the first is 0 s.
            const std::uint64_t ticks =
                stamp <= firstStamp ? 0 : static_cast<std::uint64_t>(stamp) - static_cast<std::uint64_t>(firstStamp);
            AppendFixed(text, static_cast<double>(ticks) * kSecondsPerTick);
            AppendField(text, fieldStart, fieldQuote);
            for (std::size_t u = 0; u < used; ++u) {
                text.append(separator);
                fieldStart = text.size();
                AppendFixed(text, valueBlock_[u * kBlockSamples + n]);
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
