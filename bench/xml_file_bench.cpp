// Reading a parameter list file as users open one: a real list of about
// 4 MB (the shipped templates written as the program writes them), from a
// UTF-8 file as the vector export writes it and from a UTF-16LE file as a
// document holds it, against pugixml reading the same file. The two
// alternate within one run; "ratio" is our time over pugixml's, and each
// side's peak heap memory shows as a multiple of the file's size. Expat,
// which builds no tree, is a lower bound for the UTF-8 list. The same list
// in a document file shows what opening a document costs. Files go to
// /dev/shm when it is there, so the figure is the reader's work, not the
// disk's.
#include "allocation_counter.h"
#include "alternate.h"
#include "support/template_parameter_list.h"

#include "zk/platform/file_read.h"
#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_file.h"
#include "zk/xml/xml_parser.h"
#include "zkx/container/encoded_xml_file.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>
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

// A document file holding the real list of at least `megabytes` MB as
// its entry, as the program saves one, made once per size.
struct DocumentFile {
    std::string path;
    size_t entrySize = 0;
};

zkx::EncodedFileHeader DocumentHeader()
{
    zkx::EncodedFileHeader header("*HD*", "Dravik", 0xE7);
    header.SetRootName("DevParameterVector");
    return header;
}

const DocumentFile& DocumentOf(int64_t megabytes)
{
    static std::map<int64_t, DocumentFile> made;
    static const struct Remover {
        ~Remover()
        {
            for (const auto& [size, file] : made)
                std::remove(file.path.c_str());
        }
    } remover;
    DocumentFile& file = made[megabytes];
    if (file.path.empty()) {
        const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        file.path = folder + "/bench_document_open." + std::to_string(megabytes) + "." + std::to_string(getpid());
        const std::string entry = zktest::WriteTemplateParameterList(ZK_SOURCE_RESOURCES, zktest::ListEncoding::kUtf16,
                                                                     static_cast<size_t>(megabytes) << 20);
        if (!zkx::WriteEncodedEntry(wxString(file.path), DocumentHeader(), {entry}).Ok())
            file.path.clear();
        file.entrySize = entry.size();
    }
    return file;
}

// The program's open: the entry read as UTF-8 and parsed into its tree.
bool OpenDocument(const std::string& path)
{
    zkx::EncodedXMLFile file(DocumentHeader());
    const bool read = file.Read(wxString(path)).Ok();
    benchmark::DoNotOptimize(file.GetRoot().GetChildCount());
    return read;
}

// The same through wide text: the entry decoded to 4-byte characters, then
// parsed into its tree.
bool OpenDocumentWide(const std::string& path)
{
    std::wstring text;
    if (!zkx::ReadEncodedFileText(wxString(path), DocumentHeader(), text).Ok())
        return false;
    zk::XmlParseResult result;
    const zk::XmlTreeNode root = zk::ParseXmlString(std::move(text), L"DevParameterVector", result);
    benchmark::DoNotOptimize(root.GetChildCount());
    return result.code == zk::XmlError::kNone;
}

constexpr int kRounds = 5;

// Rounds of both sides, which goes first alternating: the rounds' ratios
// of first's time over second's, sorted, and first's time in all; no ratios
// when a side failed.
std::vector<double> RoundRatios(const std::function<bool()>& first, const std::function<bool()>& second,
                                double& firstSeconds)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    Clock::duration firstTotal{};
    for (int round = 0; round < kRounds; ++round) {
        Clock::duration firstTime{};
        Clock::duration secondTime{};
        for (int side = 0; side < 2; ++side) {
            const bool firstNow = (round + side) % 2 == 0;
            const auto start = Clock::now();
            if (!(firstNow ? first() : second()))
                return {};
            (firstNow ? firstTime : secondTime) += Clock::now() - start;
        }
        ratios.push_back(std::chrono::duration<double>(firstTime) / std::chrono::duration<double>(secondTime));
        firstTotal += firstTime;
    }
    std::sort(ratios.begin(), ratios.end());
    firstSeconds = std::chrono::duration<double>(firstTotal).count();
    return ratios;
}

double Median(const std::vector<double>& sorted)
{
    return sorted[sorted.size() / 2];
}

// RoundRatios as the row's one iteration: the counters "<name>_min",
// "_median" and "_max" are the rounds' ratios; the row's time is first's,
// per round.
bool TimeRounds(benchmark::State& state, const char* name, const std::function<bool()>& first,
                const std::function<bool()>& second)
{
    std::vector<double> ratios;
    for (auto _ : state) {
        double firstSeconds = 0.0;
        ratios = RoundRatios(first, second, firstSeconds);
        if (ratios.empty()) {
            state.SkipWithError("a side failed");
            return false;
        }
        state.SetIterationTime(firstSeconds / kRounds);
    }
    state.counters[std::string(name) + "_min"] = ratios.front();
    state.counters[std::string(name) + "_median"] = Median(ratios);
    state.counters[std::string(name) + "_max"] = ratios.back();
    return true;
}

// Opening a document: a real list (4 MB, 40 MB in the /10x row) as a
// document file holds it, read and parsed into its tree by the program's
// open, against the same file read to wide text and parsed from that.
// "ratio_*" is the open's time over the wide read's; "peak_x_entry" the
// peak heap memory of the whole read and parse, the tree included, over the
// entry (goal at most 1.5), "wide_peak_x_entry" the same for the wide read;
// "text_peak_x_entry" and "wide_text_peak_x_entry" those of reading the
// text alone.
void OpenDocumentAgainstWideText(benchmark::State& state)
{
    const DocumentFile& file = DocumentOf(state.range(0));
    if (file.path.empty()) {
        state.SkipWithError("the document could not be written");
        return;
    }
    if (!TimeRounds(state, "ratio", [&] { return OpenDocument(file.path); },
                    [&] { return OpenDocumentWide(file.path); }))
        return;
    const auto entry = static_cast<double>(file.entrySize);
    state.counters["entry_mb"] = entry / 1e6;
    const wxString path(file.path);
    const zkx::EncodedFileHeader header = DocumentHeader();
    state.counters["text_peak_x_entry"] = static_cast<double>(bench::PeakMemoryOf([&] {
                                              std::string text;
                                              zkx::ReadEncodedFileUtf8(path, header, text);
                                          })) /
                                          entry;
    state.counters["wide_text_peak_x_entry"] = static_cast<double>(bench::PeakMemoryOf([&] {
                                                   std::wstring text;
                                                   zkx::ReadEncodedFileText(path, header, text);
                                               })) /
                                               entry;
    state.counters["peak_x_entry"] = static_cast<double>(bench::PeakMemoryOf([&] { OpenDocument(file.path); })) / entry;
    state.counters["wide_peak_x_entry"] =
        static_cast<double>(bench::PeakMemoryOf([&] { OpenDocumentWide(file.path); })) / entry;
}

// The open of the 40 MB document against that of the 4 MB one: "time_*"
// is the larger's time over the smaller's per round, "peak_10x_over_1x"
// the same for peak heap memory, over the entries' size ratio in
// "entry_10x_over_1x" (goal: both at most 11 for a tenfold entry). As the
// times of a loaded machine vary, the growth is also told against the
// wide read of the same file, which both sizes time in rounds of their
// own: "wide_ratio_1x" and "wide_ratio_10x" are the medians of the open's
// time over the wide read's, "wide_ratio_10x_minus_1x" their difference
// (goal at most 0.1).
void OpenDocumentScaling(benchmark::State& state)
{
    const DocumentFile& small = DocumentOf(4);
    const DocumentFile& large = DocumentOf(40);
    if (small.path.empty() || large.path.empty()) {
        state.SkipWithError("the documents could not be written");
        return;
    }
    if (!TimeRounds(state, "time", [&] { return OpenDocument(large.path); },
                    [&] { return OpenDocument(small.path); }))
        return;
    double seconds = 0.0;
    const std::vector<double> smallRatios =
        RoundRatios([&] { return OpenDocument(small.path); }, [&] { return OpenDocumentWide(small.path); }, seconds);
    const std::vector<double> largeRatios =
        RoundRatios([&] { return OpenDocument(large.path); }, [&] { return OpenDocumentWide(large.path); }, seconds);
    if (smallRatios.empty() || largeRatios.empty()) {
        state.SkipWithError("a side failed");
        return;
    }
    state.counters["wide_ratio_1x"] = Median(smallRatios);
    state.counters["wide_ratio_10x"] = Median(largeRatios);
    state.counters["wide_ratio_10x_minus_1x"] = Median(largeRatios) - Median(smallRatios);
    state.counters["entry_10x_over_1x"] =
        static_cast<double>(large.entrySize) / static_cast<double>(small.entrySize);
    state.counters["peak_10x_over_1x"] =
        static_cast<double>(bench::PeakMemoryOf([&] { OpenDocument(large.path); })) /
        static_cast<double>(bench::PeakMemoryOf([&] { OpenDocument(small.path); }));
}

} // namespace

BENCHMARK(OpenDocumentAgainstWideText)->Arg(4)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OpenDocumentAgainstWideText)
    ->Name("OpenDocumentAgainstWideText/10x")
    ->Arg(40)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OpenDocumentScaling)->Name("OpenDocumentScaling/10x")->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(ReadListAgainstPugixml)->Arg(kUtf8)->Arg(kUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadListExpat)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLongAttributeAgainstShortOnes)->Arg(kUtf8)->Arg(kUtf16)->Unit(benchmark::kMillisecond);
