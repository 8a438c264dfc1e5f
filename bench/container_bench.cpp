// Container write and read of a 4 MB and a 40 MB document (as UTF-16) against
// plain zlib deflate and inflate of the same UTF-16 bytes, the two one after
// the other in every iteration: the row's time is ours, "ratio" ours over
// zlib's; the 40 MB row is the tenfold input of the 4 MB one. The reads go
// to UTF-8, as a document's parser takes it, and to UTF-16, as a caller
// that only reads the text takes it; each shows its peak heap memory as a
// multiple of the entry. zlib's read does the same work a container read
// does without the container: the whole file of the deflated text into
// memory, the text inflated into fresh memory and, beside the UTF-8 read,
// turned into UTF-8 by a plain loop. Files go to /dev/shm when it is there, so the
// figure is the reading's work, not the disk's.
#include "allocation_counter.h"
#include "interleave.h"

#include "zkx/container/encoded_file.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The document of `megabytes` MB as UTF-16, made once per size.
const wxString& Document(int64_t megabytes)
{
    static std::map<int64_t, wxString> made;
    wxString& text = made[megabytes];
    if (text.empty()) {
        std::wstring xml = L"<Device type=\"Dravik\">\n <parameterlist>\n";
        for (int id = 0; xml.size() < (size_t(megabytes) << 19) - 64; ++id) {
            xml += L"  <parameter id=\"#" + std::to_wstring(0x20000 + id) + L"\">\n   <property-map>\n"
                   L"    <property key=\"value\" type=\"double\" value=\"" + std::to_wstring(id * 0.37) + L"\"/>\n"
                   L"    <property key=\"unit\" type=\"string\" value=\"rpm\"/>\n   </property-map>\n  </parameter>\n";
        }
        text = xml + L" </parameterlist>\n</Device>\n";
    }
    return text;
}

// The same document's bytes as UTF-16 with its mark, made once per size.
const std::string& Utf16Bytes(int64_t megabytes)
{
    static std::map<int64_t, std::string> made;
    std::string& bytes = made[megabytes];
    if (bytes.empty()) {
        bytes.assign("\xFF\xFE", 2);
        for (wchar_t c : Document(megabytes).ToStdWstring()) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
    }
    return bytes;
}

wxString PathFor(const char* what)
{
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return wxString::Format("%s/bench_container_%s.%d.inv", folder, what, static_cast<int>(getpid()));
}

const zkx::EncodedFileHeader kHeader("*HD*", "Dravik", 0xE7);

// Fresh memory per run, as a writer has it.
bool Deflate(const std::string& bytes)
{
    uLongf size = compressBound(bytes.size());
    const auto packed = std::make_unique_for_overwrite<Bytef[]>(size);
    return compress2(packed.get(), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(),
                     Z_DEFAULT_COMPRESSION) == Z_OK;
}

// The document deflated once into a file of its own, read and inflated into
// fresh memory per run, as a reader has it.
class Inflater {
public:
    explicit Inflater(int64_t megabytes) : path_(PathFor(("zlib" + std::to_string(megabytes)).c_str()))
    {
        const std::string& bytes = Utf16Bytes(megabytes);
        size_ = bytes.size();
        std::string packed(compressBound(bytes.size()), '\0');
        uLongf packedSize = packed.size();
        compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), Z_DEFAULT_COMPRESSION);
        if (FILE* file = std::fopen(path_.utf8_str(), "wb")) {
            std::fwrite(packed.data(), 1, packedSize, file);
            std::fclose(file);
        }
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() { std::remove(path_.utf8_str()); }

    // The UTF-16 bytes.
    bool operator()() const
    {
        return Inflate([](const Bytef*, size_t) { return true; });
    }
    // The text after the mark as UTF-8, by a plain loop over its units into
    // fresh memory, as the UTF-8 read makes it.
    bool Utf8() const
    {
        return Inflate([](const Bytef* bytes, size_t size) {
            std::string text;
            text.reserve(size / 2);
            for (size_t i = 2; i + 1 < size; i += 2) {
                char32_t c = bytes[i] | (bytes[i + 1] << 8);
                if (c >= 0xD800 && c < 0xDC00 && i + 3 < size) {
                    c = 0x10000 + ((c - 0xD800) << 10) + ((bytes[i + 2] | (bytes[i + 3] << 8)) - 0xDC00);
                    i += 2;
                }
                if (c < 0x80) {
                    text += static_cast<char>(c);
                } else if (c < 0x800) {
                    text += static_cast<char>(0xC0 | (c >> 6));
                    text += static_cast<char>(0x80 | (c & 0x3F));
                } else if (c < 0x10000) {
                    text += static_cast<char>(0xE0 | (c >> 12));
                    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    text += static_cast<char>(0x80 | (c & 0x3F));
                } else {
                    text += static_cast<char>(0xF0 | (c >> 18));
                    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    text += static_cast<char>(0x80 | (c & 0x3F));
                }
            }
            benchmark::DoNotOptimize(text.data());
            return !text.empty();
        });
    }
    size_t Size() const { return size_; }

private:
    template <typename Then>
    bool Inflate(Then then) const
    {
        FILE* file = std::fopen(path_.utf8_str(), "rb");
        if (file == nullptr)
            return false;
        std::fseek(file, 0, SEEK_END);
        std::string packed(static_cast<size_t>(std::ftell(file)), '\0');
        std::rewind(file);
        const bool read = std::fread(packed.data(), 1, packed.size(), file) == packed.size();
        std::fclose(file);
        uLongf size = size_;
        const auto unpacked = std::make_unique_for_overwrite<Bytef[]>(size);
        return read &&
               uncompress(unpacked.get(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()) ==
                   Z_OK &&
               then(unpacked.get(), size);
    }

    wxString path_;
    size_t size_ = 0;
};

void ContainerWrite(benchmark::State& state)
{
    const wxString path = PathFor("write");
    const wxString& document = Document(state.range(0));
    const std::string& bytes = Utf16Bytes(state.range(0));
    bench::Interleave(state, [&] { return zkx::WriteEncodedFile(path, kHeader, document).Ok(); },
                      [&] { return Deflate(bytes); });
    std::remove(path.utf8_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// Reads the document through read, against zlib reading it as UTF-8 or as
// UTF-16, and shows the read's peak heap memory.
void MeasureRead(benchmark::State& state, const char* what, bool utf8,
                 const std::function<bool(const wxString&)>& read)
{
    const wxString path = PathFor(what);
    static std::map<int64_t, Inflater> inflaters;
    const Inflater& inflate = inflaters.try_emplace(state.range(0), state.range(0)).first->second;
    if (!zkx::WriteEncodedFile(path, kHeader, Document(state.range(0))).Ok()) {
        state.SkipWithError("the container could not be written");
        return;
    }
    bench::Interleave(state, [&] { return read(path); },
                      [&] { return utf8 ? inflate.Utf8() : inflate(); });
    state.counters["peak_x_entry"] =
        static_cast<double>(bench::PeakMemoryOf([&] { read(path); })) / static_cast<double>(inflate.Size());
    std::remove(path.utf8_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(inflate.Size()));
}

// The read a document makes: the text goes on to the XML parser.
void ContainerRead(benchmark::State& state)
{
    MeasureRead(state, "read", true, [](const wxString& path) {
        std::string text;
        return zkx::ReadEncodedFileUtf8(path, kHeader, text).Ok();
    });
}

void ContainerReadUtf16(benchmark::State& state)
{
    MeasureRead(state, "read_utf16", false, [](const wxString& path) {
        std::u16string text;
        return zkx::ReadEncodedFileUtf16(path, kHeader, text).Ok();
    });
}

} // namespace

BENCHMARK(ContainerWrite)->Arg(4)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ContainerRead)->Arg(4)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ContainerReadUtf16)->Arg(4)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond);
