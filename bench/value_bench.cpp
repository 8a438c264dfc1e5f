// Parsing and printing a million numbers, each beside the C library's and
// the standard library's conversions of the same input.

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
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kCount = 1'000'000;

const std::vector<double>& Doubles()
{
    static const std::vector<double> values = [] {
        std::mt19937_64 random(1);
        std::uniform_real_distribution<double> exponent(-30, 30);
        std::vector<double> result;
        result.reserve(kCount);
        while (result.size() < kCount) {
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
        for (size_t i = 0; i < kCount; ++i)
            result.push_back(static_cast<int64_t>(random()) >> (random() % 63));
        return result;
    }();
    return values;
}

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
        std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(x));
        return std::string(buffer);
    });
    return texts;
}

// Settings and table cells: 32-bit numbers, every third one hexadecimal.
const std::vector<std::string>& LongTexts()
{
    static const std::vector<std::string> texts = NarrowTexts(Integers(), [](int64_t x) {
        static int n = 0;
        char buffer[32];
        const auto value = static_cast<int32_t>(x);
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

void ParseDoubleText(benchmark::State& state)
{
    const auto& texts = WideDoubleTexts();
    zk::CLocaleScope numbers(zk::LocaleCategory::All);
    for (auto _ : state) {
        for (const std::wstring& text : texts)
            benchmark::DoNotOptimize(zk::ParseDoubleText(text.c_str(), 0.0, zk::kValueParseOptions));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

void BaselineWcstod(benchmark::State& state)
{
    const auto& texts = WideDoubleTexts();
    for (auto _ : state) {
        for (const std::wstring& text : texts) {
            wchar_t* end = nullptr;
            benchmark::DoNotOptimize(std::wcstod(text.c_str(), &end));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

void BaselineStrtod(benchmark::State& state)
{
    const auto& texts = DoubleTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            char* end = nullptr;
            benchmark::DoNotOptimize(std::strtod(text.c_str(), &end));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

void BaselineFromCharsDouble(benchmark::State& state)
{
    const auto& texts = DoubleTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            double value = 0.0;
            benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

void DoubleToText(benchmark::State& state)
{
    const auto& values = Doubles();
    zk::CLocaleScope numbers(zk::LocaleCategory::All);
    for (auto _ : state) {
        for (double x : values)
            benchmark::DoNotOptimize(zk::DoubleToText(x));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
}

void BaselineSnprintf16g(benchmark::State& state)
{
    const auto& values = Doubles();
    for (auto _ : state) {
        for (double x : values) {
            char buffer[64];
            benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.16g", x));
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
}

void BaselineSwprintf16g(benchmark::State& state)
{
    const auto& values = Doubles();
    for (auto _ : state) {
        for (double x : values) {
            wchar_t buffer[256];
            benchmark::DoNotOptimize(std::swprintf(buffer, 256, L"%.*g", 16, x));
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
}

void BaselineToCharsDouble(benchmark::State& state)
{
    const auto& values = Doubles();
    for (auto _ : state) {
        for (double x : values) {
            char buffer[64];
            benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 16));
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
}

void ParseInt64Text(benchmark::State& state)
{
    const auto& texts = WideIntegerTexts();
    for (auto _ : state) {
        for (const std::wstring& text : texts)
            benchmark::DoNotOptimize(zk::ParseInt64Text(text.c_str(), 10, 0));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

void BaselineWcstoll(benchmark::State& state)
{
    const auto& texts = WideIntegerTexts();
    for (auto _ : state) {
        for (const std::wstring& text : texts) {
            wchar_t* end = nullptr;
            benchmark::DoNotOptimize(std::wcstoll(text.c_str(), &end, 10));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

void BaselineFromCharsInt64(benchmark::State& state)
{
    const auto& texts = IntegerTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            int64_t value = 0;
            benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

void ParseHexInt64Text(benchmark::State& state)
{
    const auto& texts = WideHexTexts();
    for (auto _ : state) {
        for (const std::wstring& text : texts)
            benchmark::DoNotOptimize(zk::ParseInt64Text(text.c_str(), 16, 0));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

void BaselineWcstoullHex(benchmark::State& state)
{
    const auto& texts = WideHexTexts();
    for (auto _ : state) {
        for (const std::wstring& text : texts) {
            wchar_t* end = nullptr;
            benchmark::DoNotOptimize(std::wcstoull(text.c_str(), &end, 16));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

void ParseLongAuto(benchmark::State& state)
{
    const auto& texts = WideLongTexts();
    for (auto _ : state) {
        for (const std::wstring& text : texts) {
            bool error = false;
            benchmark::DoNotOptimize(zk::ParseLongAuto(text, &error));
            benchmark::DoNotOptimize(error);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

// The same texts through wcstol with the marker detection by hand.
void BaselineWcstolAuto(benchmark::State& state)
{
    const auto& texts = WideLongTexts();
    for (auto _ : state) {
        for (const std::wstring& text : texts) {
            wchar_t* end = nullptr;
            const bool hex = text.size() > 1 && text[1] == L'x';
            benchmark::DoNotOptimize(std::wcstol(text.c_str() + (hex ? 2 : 0), &end, hex ? 16 : 10));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

void Int64ToText(benchmark::State& state)
{
    const auto& values = Integers();
    for (auto _ : state) {
        for (int64_t x : values)
            benchmark::DoNotOptimize(zk::Int64ToText(x));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
}

void BaselineToCharsInt64(benchmark::State& state)
{
    const auto& values = Integers();
    for (auto _ : state) {
        for (int64_t x : values) {
            char buffer[24];
            benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, x));
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
}

void BaselineSnprintfInt64(benchmark::State& state)
{
    const auto& values = Integers();
    for (auto _ : state) {
        for (int64_t x : values) {
            char buffer[24];
            benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(x)));
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
}

// The whole reading of a property value from its kind name and text.
void FromTypedText(benchmark::State& state)
{
    const auto& texts = WideDoubleTexts();
    zk::CLocaleScope numbers(zk::LocaleCategory::All);
    for (auto _ : state) {
        for (const std::wstring& text : texts)
            benchmark::DoNotOptimize(zk::VariantValue::FromTypedText(L"double", text));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

BENCHMARK(ParseDoubleText)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineFromCharsDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineStrtod)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineWcstod)->Unit(benchmark::kMillisecond);
BENCHMARK(DoubleToText)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineSnprintf16g)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineSwprintf16g)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineToCharsDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseInt64Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineFromCharsInt64)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineWcstoll)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseHexInt64Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineWcstoullHex)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseLongAuto)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineWcstolAuto)->Unit(benchmark::kMillisecond);
BENCHMARK(Int64ToText)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineToCharsInt64)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineSnprintfInt64)->Unit(benchmark::kMillisecond);
BENCHMARK(FromTypedText)->Unit(benchmark::kMillisecond);

} // namespace
