// Parsing and writing a real parameter list of about 4 MB (the shipped
// templates as a document holds them, UTF-16LE) against pugixml on the same
// bytes. The two alternate within one run; "ratio" is our time over
// pugixml's. (Expat, a lower bound, refuses the control characters a
// document's own form keeps; bench_xml_file runs it on the UTF-8 list.)
#include "alternate.h"
#include "support/template_parameter_list.h"

#include "zk/xml/xml_parser.h"
#include "zk/xml/xml_writer.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {

const std::string& DocumentBytes()
{
    static const std::string bytes =
        zktest::WriteTemplateParameterList(ZK_SOURCE_RESOURCES, zktest::ListEncoding::kUtf16, 4u << 20);
    return bytes;
}

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * DocumentBytes().size()));
}

void ParseAgainstPugixml(benchmark::State& state)
{
    const std::string& bytes = DocumentBytes();
    bench::TimeAlternately(
        state,
        [&] {
            zk::XmlParseResult result;
            const zk::XmlTreeNode root = zk::ParseXmlBytes(bytes, L"", result);
            benchmark::DoNotOptimize(root.GetChildCount());
            return result.code == zk::XmlError::kNone;
        },
        [&] {
            pugi::xml_document document;
            const bool loaded = document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default,
                                                     pugi::encoding_utf16_le);
            benchmark::DoNotOptimize(document.first_child());
            return loaded;
        });
    SetBytes(state);
}
BENCHMARK(ParseAgainstPugixml)->Unit(benchmark::kMillisecond);

struct StringWriter : pugi::xml_writer {
    std::string bytes;
    void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), size); }
};

// Both write the same tree's document as UTF-16LE with a byte-order mark,
// indented by one blank.
void WriteAgainstPugixml(benchmark::State& state)
{
    const std::string& bytes = DocumentBytes();
    zk::XmlParseResult result;
    const zk::XmlTreeNode root = zk::ParseXmlBytes(bytes, L"", result);
    pugi::xml_document document;
    document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf16_le);
    bench::TimeAlternately(
        state,
        [&] {
            const std::string written = zk::EncodeXmlDocument(root);
            benchmark::DoNotOptimize(written.data());
            return written.size() > 2;
        },
        [&] {
            StringWriter writer;
            document.save(writer, " ", pugi::format_indent | pugi::format_write_bom | pugi::format_no_declaration,
                          pugi::encoding_utf16_le);
            benchmark::DoNotOptimize(writer.bytes.data());
            return writer.bytes.size() > 2;
        });
    SetBytes(state);
}
BENCHMARK(WriteAgainstPugixml)->Unit(benchmark::kMillisecond);

} // namespace
