// Reading a parameter list file as users open one: a real list of about
// 4 MB (the shipped templates written as the program writes them), from a
// UTF-8 file as the vector export writes it and from a UTF-16LE file as a
// document holds it, against pugixml reading the same file. The two
// alternate within one run; "ratio" is our time over pugixml's, and each
// side's peak heap memory shows as a multiple of the file's size. Expat,
// which builds no tree, is a lower bound for the UTF-8 list. Files go to /dev/shm when it is
// there, so the figure is the reader's work, not the disk's.
#include "allocation_counter.h"
#include "alternate.h"
#include "support/template_parameter_list.h"

#include "zk/platform/file_read.h"
#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_file.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <pugixml.hpp>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t kListBytes = 4u << 20;

enum Encoding { kUtf8 = 8, kUtf16 = 16 };

// The files, written once per run and removed at its end.
struct Files {
    Files()
    {
        const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        const std::string stem = folder + "/bench_xml_file." + std::to_string(getpid());
        utf8 = stem + ".utf8.xml";
        utf16 = stem + ".utf16.xml";
        std::ofstream(utf8, std::ios::binary)
            << zktest::WriteTemplateParameterList(ZK_SOURCE_RESOURCES, zktest::ListEncoding::kUtf8, kListBytes);
        std::ofstream(utf16, std::ios::binary)
            << zktest::WriteTemplateParameterList(ZK_SOURCE_RESOURCES, zktest::ListEncoding::kUtf16, kListBytes);
    }
    ~Files()
    {
        std::remove(utf8.c_str());
        std::remove(utf16.c_str());
    }
    std::string utf8;
    std::string utf16;
};

const std::string& FileFor(Encoding encoding)
{
    static const Files files;
    return encoding == kUtf8 ? files.utf8 : files.utf16;
}

size_t FileSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    return static_cast<size_t>(file.tellg());
}

double PeakTimesFile(const std::function<void()>& read, size_t size)
{
    return static_cast<double>(bench::PeakMemoryOf(read)) / static_cast<double>(size);
}

void ReadListAgainstPugixml(benchmark::State& state)
{
    const std::string& path = FileFor(static_cast<Encoding>(state.range(0)));
    const std::wstring widePath = zk::Utf8ToWide(path);
    pugi::set_memory_management_functions(bench::CountingMalloc, bench::CountingFree);
    const auto ours = [&] {
        zk::XmlParseResult result;
        const zk::XmlTreeNode root = zk::ParseXmlFile(widePath, L"", result);
        if (result.code != zk::XmlError::kNone)
            return false;
        benchmark::DoNotOptimize(root.GetChildCount());
        return true;
    };
    const auto theirs = [&] {
        pugi::xml_document document;
        const bool loaded = document.load_file(path.c_str());
        benchmark::DoNotOptimize(document.first_child());
        return loaded;
    };
    if (!bench::TimeAlternately(state, ours, theirs))
        return;
    const size_t size = FileSize(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.counters["file_mb"] = static_cast<double>(size) / 1e6;
    state.counters["peak_x_file"] = PeakTimesFile([&] { ours(); }, size);
    state.counters["pugixml_peak_x_file"] = PeakTimesFile([&] { theirs(); }, size);
}

// Its handlers only count elements. It reads the file the way ours does.
// Only the UTF-8 list: a document's own UTF-16 form keeps control
// characters that a strict reader refuses.
void ReadListExpat(benchmark::State& state)
{
    const std::string& path = FileFor(kUtf8);
    const XML_Memory_Handling_Suite memory{bench::CountingMalloc, bench::CountingRealloc, bench::CountingFree};
    const auto read = [&] {
        std::string bytes;
        zk::ReadWholeFile(path, bytes);
        XML_Parser parser = XML_ParserCreate_MM(nullptr, &memory, nullptr);
        long elements = 0;
        XML_SetUserData(parser, &elements);
        XML_SetElementHandler(
            parser, [](void* data, const XML_Char*, const XML_Char**) { ++*static_cast<long*>(data); },
            [](void*, const XML_Char*) {});
        const bool parsed = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(elements);
        return parsed;
    };
    for (auto _ : state) {
        if (!read()) {
            state.SkipWithError("the list did not parse");
            return;
        }
    }
    const size_t size = FileSize(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.counters["peak_x_file"] = PeakTimesFile([&] { read(); }, size);
}

// One attribute of 4 MB against the same text as short attributes, one per
// element, in a UTF-8 or a UTF-16LE file, each file parsed into its tree by
// ParseXmlFile: "ratio" is the long attribute's time over the short ones',
// "peak_ratio" its peak heap memory over theirs. The goal is at most twice
// the time and 1.2 times the memory.
void ReadLongAttributeAgainstShortOnes(benchmark::State& state)
{
    constexpr size_t kValueChars = 4u << 20;
    constexpr size_t kShortValue = 100;
    const bool utf16 = state.range(0) == kUtf16;
    const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    const std::string stem = folder + "/bench_xml_attribute." + std::to_string(getpid());
    const std::string longPath = stem + ".long.xml";
    const std::string shortPath = stem + ".short.xml";
    {
        const std::wstring shortElement = L"<p v=\"" + std::wstring(kShortValue, L'x') + L"\"/>";
        std::wstring shortFile = L"<list>";
        for (size_t i = 0; i < kValueChars / shortElement.size(); ++i)
            shortFile += shortElement;
        shortFile += L"</list>";
        const std::wstring frame = L"<list><p v=\"\"/></list>";
        const std::wstring longFile =
            L"<list><p v=\"" + std::wstring(shortFile.size() - frame.size(), L'x') + L"\"/></list>";
        const auto write = [utf16](const std::string& path, const std::wstring& text) {
            std::ofstream(path, std::ios::binary)
                << (utf16 ? "\xFF\xFE" + zk::EncodeUtf16Le(text) : zk::WideToUtf8(text));
        };
        write(longPath, longFile);
        write(shortPath, shortFile);
    }
    const auto parse = [](const std::string& path) {
        return [widePath = zk::Utf8ToWide(path)] {
            zk::XmlParseResult result;
            const zk::XmlTreeNode root = zk::ParseXmlFile(widePath, L"list", result);
            benchmark::DoNotOptimize(root.GetChildCount());
            return result.code == zk::XmlError::kNone && !root.IsEmpty();
        };
    };
    const auto longSide = parse(longPath);
    const auto shortSide = parse(shortPath);
    if (FileSize(longPath) != FileSize(shortPath)) {
        state.SkipWithError("the files differ in size");
    } else if (bench::TimeAlternately(state, longSide, shortSide)) {
        state.counters["peak_ratio"] = static_cast<double>(bench::PeakMemoryOf([&] { longSide(); })) /
                                       static_cast<double>(bench::PeakMemoryOf([&] { shortSide(); }));
    }
    std::remove(longPath.c_str());
    std::remove(shortPath.c_str());
}

} // namespace

BENCHMARK(ReadListAgainstPugixml)->Arg(kUtf8)->Arg(kUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadListExpat)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLongAttributeAgainstShortOnes)->Arg(kUtf8)->Arg(kUtf16)->Unit(benchmark::kMillisecond);
