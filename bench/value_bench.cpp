// Parsing and printing a million numbers, each beside the C library's and
// the standard library's conversions of the same input.

#include "interleave.h"
#include "zk/format/number_parsing.h"
#include "zk/platform/c_locale.h"
#include "zk/value/number_parse.h"
#include "zk/value/number_print.h"
#include "zk/value/variant_value.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Converts one set of a million numbers to and from text with the zk functions and with the C and
// C++ library, so their times can be compared. Two seeded generators, one of doubles and one of
// integers, feed everything: their numbers are printed to narrow texts, and these are widened for
// the functions that read wchar_t. Each stage is a function-local static that its first call
// builds from the stage before. The conversion functions walk one stage each, and the rows
// registered at the end hand them through Against or Alone to RunRow.
constexpr size_t kCount = 1'000'000;

// The first call builds the vector and later calls return the same one, so the reference stays
// valid while rows run. The fixed seed repeats the sequence from run to run, which keeps timings
// comparable.
const std::vector<double>& Doubles()
{
    static const std::vector<double> values = [] {
        std::mt19937_64 random(1);
        std::uniform_real_distribution<double> exponent(-30, 30);
        std::vector<double> result;
        result.reserve(kCount);
        while (result.size() < kCount) {
            // Drawing the exponent evenly spreads the magnitudes from 1e-30 to 1e30. Entries at
            // odd positions are negative, so the rounded ones, at positions 0, 4, 8, are positive:
            // an exponent of 0.5 there gives 3.1623 and is stored as 3.16, while one below about
            // -2.3 rounds to 0.
            const double x = (result.size() % 2 ? -1 : 1) * std::pow(10.0, exponent(random));
            // Every fourth value is a typical parameter value with few digits.
            result.push_back(result.size() % 4 == 0 ? std::round(x * 100) / 100 : x);
        }
        return result;
    }();
    return values;
}

const std::vector<int64_t>& Integers()
{
    static const std::vector<int64_t> values = [] {
        std::mt19937_64 random(2);
        std::vector<int64_t> result;
        result.reserve(kCount);
        // The shift of 0 to 62 bits varies the number of digits; without it nearly all values
        // would have 18 or 19. It keeps the sign, so a shift of 62 leaves a value from -2 to 1.
        for (size_t i = 0; i < kCount; ++i)
            result.push_back(static_cast<int64_t>(random()) >> (random() % 63));
        return result;
    }();
    return values;
}

// Keeps the order of the numbers, and calls print exactly once for each, which the counter in
// LongTexts relies on.
template <typename Number, typename Print>
std::vector<std::string> NarrowTexts(const std::vector<Number>& numbers, Print print)
{
    std::vector<std::string> texts;
    texts.reserve(numbers.size());
    for (Number x : numbers)
        texts.push_back(print(x));
    return texts;
}

const std::vector<std::string>& HexTexts()
{
    static const std::vector<std::string> texts = NarrowTexts(Integers(), [](int64_t x) {
        char buffer[32];
        // A negative number is printed as its 64-bit two's complement, so -1 becomes sixteen f
        // digits. No 0x is written: the readers of these texts are told base 16.
        std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(x));
        return std::string(buffer);
    });
    return texts;
}

// Settings and table cells: 32-bit numbers, every third one hexadecimal.
const std::vector<std::string>& LongTexts()
{
    static const std::vector<std::string> texts = NarrowTexts(Integers(), [](int64_t x) {
        // Lives across the calls, so it counts texts: numbers 0, 3, 6 and so on become
        // hexadecimal.
        static int n = 0;
        char buffer[32];
        const auto value = static_cast<int32_t>(x);
        // The mask clears the sign bit, so a hexadecimal text stays within the positive 32-bit
        // range: -1 gives 0x7FFFFFFF here, but "-1" in the decimal branch.
        if (n++ % 3 == 0)
            std::snprintf(buffer, sizeof buffer, "0x%X", static_cast<uint32_t>(value) & 0x7FFFFFFF);
        else
            std::snprintf(buffer, sizeof buffer, "%d", value);
        return std::string(buffer);
    });
    return texts;
}

const std::vector<std::string>& DoubleTexts()
{
    static const std::vector<std::string> texts = NarrowTexts(Doubles(), [](double x) {
        char buffer[64];
        // Sixteen significant digits are one fewer than a double needs to survive the round trip
        // in every case, so a parsed text may differ from its number in the last bit.
        std::snprintf(buffer, sizeof buffer, "%.16g", x);
        return std::string(buffer);
    });
    return texts;
}

const std::vector<std::string>& IntegerTexts()
{
    static const std::vector<std::string> texts =
        NarrowTexts(Integers(), [](int64_t x) { return std::to_string(x); });
    return texts;
}

// Copies character by character without decoding, which is enough because the texts hold only
// ASCII digits, signs, marks and letters.
std::vector<std::wstring> Widen(const std::vector<std::string>& texts)
{
    std::vector<std::wstring> wide;
    wide.reserve(texts.size());
    for (const std::string& text : texts)
        wide.emplace_back(text.begin(), text.end());
    return wide;
}

const std::vector<std::wstring>& WideDoubleTexts()
{
    static const std::vector<std::wstring> texts = Widen(DoubleTexts());
    return texts;
}

const std::vector<std::wstring>& WideIntegerTexts()
{
    static const std::vector<std::wstring> texts = Widen(IntegerTexts());
    return texts;
}

const std::vector<std::wstring>& WideHexTexts()
{
    static const std::vector<std::wstring> texts = Widen(HexTexts());
    return texts;
}

const std::vector<std::wstring>& WideLongTexts()
{
    static const std::vector<std::wstring> texts = Widen(LongTexts());
    return texts;
}

// Each side below converts the whole input once.

bool ParseDoublesOurs()
{
    for (const std::wstring& text : WideDoubleTexts())
        benchmark::DoNotOptimize(zk::ParseDoubleText(text.c_str(), 0.0, zk::kValueParseOptions));
    // Every side answers true without checking its results; the common signature is what lets
    // Against and Alone take any of them.
    return true;
}

bool ParseDoublesWcstod()
{
    for (const std::wstring& text : WideDoubleTexts()) {
        wchar_t* end = nullptr;
        benchmark::DoNotOptimize(std::wcstod(text.c_str(), &end));
    }
    return true;
}

bool ParseDoublesStrtod()
{
    for (const std::string& text : DoubleTexts()) {
        char* end = nullptr;
        benchmark::DoNotOptimize(std::strtod(text.c_str(), &end));
    }
    return true;
}

bool ParseDoublesFromChars()
{
    for (const std::string& text : DoubleTexts()) {
        double value = 0.0;
        // The result struct holds only the end pointer and error code. The number goes out through
        // the reference, so it needs its own DoNotOptimize below.
        benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
        benchmark::DoNotOptimize(value);
    }
    return true;
}

bool PrintDoublesOurs()
{
    for (double x : Doubles())
        benchmark::DoNotOptimize(zk::DoubleToText(x));
    return true;
}

bool PrintDoublesSnprintf16g()
{
    for (double x : Doubles()) {
        char buffer[64];
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.16g", x));
        // Marks the characters themselves as used, not just the returned length.
        benchmark::DoNotOptimize(buffer);
    }
    return true;
}

bool PrintDoublesSwprintf16g()
{
    for (double x : Doubles()) {
        wchar_t buffer[256];
        // The size counts wide characters, not bytes, so sizeof would be four times too large
        // where wchar_t has 32 bits.
        benchmark::DoNotOptimize(std::swprintf(buffer, 256, L"%.*g", 16, x));
        benchmark::DoNotOptimize(buffer);
    }
    return true;
}

bool PrintDoublesToChars()
{
    for (double x : Doubles()) {
        char buffer[64];
        // General format with precision 16 gives the same digits as %.16g in the C locale. No
        // terminating null is written.
        benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 16));
        benchmark::DoNotOptimize(buffer);
    }
    return true;
}

bool ParseIntegersOurs()
{
    for (const std::wstring& text : WideIntegerTexts())
        benchmark::DoNotOptimize(zk::ParseInt64Text(text.c_str(), 10, 0));
    return true;
}

bool ParseIntegersWcstoll()
{
    for (const std::wstring& text : WideIntegerTexts()) {
        wchar_t* end = nullptr;
        benchmark::DoNotOptimize(std::wcstoll(text.c_str(), &end, 10));
    }
    return true;
}

bool ParseIntegersFromChars()
{
    for (const std::string& text : IntegerTexts()) {
        int64_t value = 0;
        benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
        benchmark::DoNotOptimize(value);
    }
    return true;
}

bool ParseHexOurs()
{
    for (const std::wstring& text : WideHexTexts())
        benchmark::DoNotOptimize(zk::ParseInt64Text(text.c_str(), 16, 0));
    return true;
}

bool ParseHexWcstoull()
{
    for (const std::wstring& text : WideHexTexts()) {
        wchar_t* end = nullptr;
        // The unsigned reader is needed for the negative numbers' sixteen-digit texts: wcstoll
        // would stop at its maximum for them.
        benchmark::DoNotOptimize(std::wcstoull(text.c_str(), &end, 16));
    }
    return true;
}

bool ParseLongAutoOurs()
{
    for (const std::wstring& text : WideLongTexts()) {
        // Reset for each text, so one failure cannot carry over to the next.
        bool error = false;
        benchmark::DoNotOptimize(zk::ParseLongAuto(text, &error));
        benchmark::DoNotOptimize(error);
    }
    return true;
}

// The same texts through wcstol with the marker detection by hand.
bool ParseLongAutoWcstol()
{
    for (const std::wstring& text : WideLongTexts()) {
        wchar_t* end = nullptr;
        // The size test keeps one-digit texts out. "0x1F" is read from its third character in base
        // 16, while "-5" has a 5 in second place and is read whole in base 10.
        const bool hex = text.size() > 1 && text[1] == L'x';
        benchmark::DoNotOptimize(std::wcstol(text.c_str() + (hex ? 2 : 0), &end, hex ? 16 : 10));
    }
    return true;
}

bool PrintIntegersOurs()
{
    for (int64_t x : Integers())
        benchmark::DoNotOptimize(zk::Int64ToText(x));
    return true;
}

bool PrintIntegersToChars()
{
    for (int64_t x : Integers()) {
        // The longest 64-bit number takes 20 characters with its sign, so 24 also leaves room for
        // the null snprintf adds.
        char buffer[24];
        benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, x));
        benchmark::DoNotOptimize(buffer);
    }
    return true;
}

bool PrintIntegersSnprintf()
{
    for (int64_t x : Integers()) {
        char buffer[24];
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(x)));
        benchmark::DoNotOptimize(buffer);
    }
    return true;
}

// The whole reading of a property value from its kind name and text.
bool ReadTypedDoubles()
{
    // The kind name is passed with every text, so its handling is part of the measured time.
    for (const std::wstring& text : WideDoubleTexts())
        benchmark::DoNotOptimize(zk::VariantValue::FromTypedText(L"double", text));
    return true;
}

// AsStarted leaves the process's locale as it finds it; C sets every category for the length of
// the row.
enum class Locale { AsStarted, C };

// Runs a row with every input built before its first round, so no round
// pays for building one, and with the C locale set where asked.
void RunRow(benchmark::State& state, Locale locale, const std::function<void()>& rounds)
{
    // These four calls are enough: each wide list builds its narrow one, which in turn builds
    // Doubles or Integers. A new input list that none of them reaches must be added here.
    WideDoubleTexts();
    WideIntegerTexts();
    WideHexTexts();
    WideLongTexts();
    // Declared outside the if so that the scope lasts until the function returns and covers the
    // rounds.
    std::optional<zk::CLocaleScope> numbers;
    if (locale == Locale::C)
        numbers.emplace(zk::LocaleCategory::All);
    rounds();
    // Must follow the rounds, since the iteration count is final only after the state's loop. An
    // iteration counts as one million items, also where two sides ran in it.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}

// Ours and the baseline in turn in every round.
void Against(benchmark::State& state, bool (*ours)(), bool (*baseline)(), Locale locale)
{
    RunRow(state, locale, [&] { bench::Interleave(state, ours, baseline); });
}

// One side alone: the baselines without a side of ours to pair with, and the
// property reading, which has no baseline.
void Alone(benchmark::State& state, bool (*side)(), Locale locale)
{
    RunRow(state, locale, [&] {
        for (auto _ : state)
            side();
    });
}

// For rows run through Against. Manual time needs a loop that reports its own seconds, and the one
// in Alone does not, so those rows take InMilliseconds.
void InManualTime(benchmark::internal::Benchmark* benchmark)
{
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

void InMilliseconds(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond);
}

// The rows that run zk code on doubles ask for the C locale, as the decimal mark of C library
// conversions follows the locale. The integer rows and the lone baselines run in the locale as
// started.
BENCHMARK_CAPTURE(Against, parse_double_from_chars, ParseDoublesOurs, ParseDoublesFromChars, Locale::C)
    ->Apply(InManualTime);
BENCHMARK_CAPTURE(Alone, parse_double_strtod, ParseDoublesStrtod, Locale::AsStarted)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(Alone, parse_double_wcstod, ParseDoublesWcstod, Locale::AsStarted)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(Against, print_double_snprintf, PrintDoublesOurs, PrintDoublesSnprintf16g, Locale::C)
    ->Apply(InManualTime);
BENCHMARK_CAPTURE(Alone, print_double_swprintf, PrintDoublesSwprintf16g, Locale::AsStarted)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(Alone, print_double_to_chars, PrintDoublesToChars, Locale::AsStarted)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(Against, parse_int64_from_chars, ParseIntegersOurs, ParseIntegersFromChars, Locale::AsStarted)
    ->Apply(InManualTime);
BENCHMARK_CAPTURE(Alone, parse_int64_wcstoll, ParseIntegersWcstoll, Locale::AsStarted)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(Against, parse_hex_wcstoull, ParseHexOurs, ParseHexWcstoull, Locale::AsStarted)->Apply(InManualTime);
BENCHMARK_CAPTURE(Against, parse_long_auto_wcstol, ParseLongAutoOurs, ParseLongAutoWcstol, Locale::AsStarted)
    ->Apply(InManualTime);
BENCHMARK_CAPTURE(Against, print_int64_to_chars, PrintIntegersOurs, PrintIntegersToChars, Locale::AsStarted)
    ->Apply(InManualTime);
BENCHMARK_CAPTURE(Alone, print_int64_snprintf, PrintIntegersSnprintf, Locale::AsStarted)->Apply(InMilliseconds);
BENCHMARK_CAPTURE(Alone, read_typed_double, ReadTypedDoubles, Locale::C)->Apply(InMilliseconds);

} // namespace
