// Reading an XML file as users open one: a layout of about 4 MB as UTF-16LE
// (2 MB as UTF-8), from a UTF-8 and from a UTF-16LE file, against pugixml and
// expat reading the same file. Beside the time each shows its peak heap
// memory as a multiple of the file's size. Files go to /dev/shm when it is
// there, so the figure is the reader's work, not the disk's.
#include "allocation_counter.h"

#include "zk/platform/file_read.h"
#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_file.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <pugixml.hpp>

#include <cstdio>
#include <functional>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::wstring MakeLayout()
{
    std::wstring text = L"<Layout name=\"Pumpe \u00fc\u20ac\">\n";
    for (int i = 0; text.size() < (2u << 20) - 200; ++i) {
        text += L" <block id=\"b" + std::to_wstring(i) + L"\" x=\"" + std::to_wstring(i % 640) + L"\" y=\"" +
                std::to_wstring(i / 640) + L"\" kind=\"" + (i % 3 == 0 ? L"gain" : L"sum") + L"\">\n"
                L"  <label>Block \u00e4 " + std::to_wstring(i) + L" &amp; more</label>\n"
                L"  <port name=\"in\" link=\"b" + std::to_wstring(i + 1) + L"\"/>\n </block>\n";
    }
    return text + L"</Layout>\n";
}

enum Encoding { kUtf8 = 8, kUtf16 = 16 };

// The files, written once per run and removed at its end.
struct Files {
    Files()
    {
        const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        const std::string stem = folder + "/bench_xml_file." + std::to_string(getpid());
        utf8 = stem + ".utf8.xml";
        utf16 = stem + ".utf16.xml";
        const std::wstring layout = MakeLayout();
        std::ofstream(utf8, std::ios::binary) << zk::WideToUtf8(layout);
        std::ofstream(utf16, std::ios::binary) << "\xFF\xFE" + zk::EncodeUtf16Le(layout);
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

// Runs read in the timed loop, then once more to measure its peak memory.
void Measure(benchmark::State& state, const std::string& path, const std::function<void()>& read)
{
    for (auto _ : state)
        read();
    const size_t size = FileSize(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.counters["peak_x_file"] = static_cast<double>(bench::PeakMemoryOf(read)) / static_cast<double>(size);
}

void XmlFileOurs(benchmark::State& state)
{
    const std::string& path = FileFor(static_cast<Encoding>(state.range(0)));
    const std::wstring widePath = zk::Utf8ToWide(path);
    Measure(state, path, [&] {
        zk::XmlParseResult result;
        const zk::XmlTreeNode root = zk::ParseXmlFile(widePath, L"layout", result);
        benchmark::DoNotOptimize(root.GetChildCount());
    });
}

void XmlFilePugixml(benchmark::State& state)
{
    const std::string& path = FileFor(static_cast<Encoding>(state.range(0)));
    pugi::set_memory_management_functions(bench::CountingMalloc, bench::CountingFree);
    Measure(state, path, [&] {
        pugi::xml_document document;
        document.load_file(path.c_str());
        benchmark::DoNotOptimize(document.first_child());
    });
}

// Expat builds no tree; its handlers only count, so it is a lower bound. It
// reads the file the way ours does.
void XmlFileExpat(benchmark::State& state)
{
    const std::string& path = FileFor(static_cast<Encoding>(state.range(0)));
    const XML_Memory_Handling_Suite memory{bench::CountingMalloc, bench::CountingRealloc, bench::CountingFree};
    Measure(state, path, [&] {
        std::string bytes;
        zk::ReadWholeFile(path, bytes);
        XML_Parser parser = XML_ParserCreate_MM(nullptr, &memory, nullptr);
        long elements = 0;
        XML_SetUserData(parser, &elements);
        XML_SetElementHandler(
            parser, [](void* data, const XML_Char*, const XML_Char**) { ++*static_cast<long*>(data); },
            [](void*, const XML_Char*) {});
        XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(elements);
    });
}

} // namespace

BENCHMARK(XmlFileOurs)->Arg(kUtf8)->Arg(kUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlFilePugixml)->Arg(kUtf8)->Arg(kUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlFileExpat)->Arg(kUtf8)->Arg(kUtf16)->Unit(benchmark::kMillisecond);
