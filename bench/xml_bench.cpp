// Parsing and writing a parameter list of 2,000 parameters with 20
// properties each (about 4 MB as UTF-16LE), beside pugixml and expat on the
// same bytes.
#include "zk/text_encoding/utf16.h"
#include "zk/xml/xml_parser.h"
#include "zk/xml/xml_writer.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <pugixml.hpp>

#include <cstdio>
#include <string>

namespace {

std::wstring MakeParameterList()
{
    static const wchar_t* const kKeys[] = {
        L"value", L"value_def", L"limit_lo", L"limit_hi", L"unit", L"prec", L"label", L"def_name", L"usr_name",
        L"pwl_rd", L"pwl_wr", L"group", L"index", L"ucsel", L"group_index", L"formula", L"value_table",
        L"scaling", L"no_data_set", L"flags",
    };
    std::wstring text = L"<parameterlist>\n";
    wchar_t id[16];
    for (int p = 0; p < 2000; ++p) {
        std::swprintf(id, std::size(id), L"#%08x", 0x20000 + p);
        text += L" <parameter id=\"";
        text += id;
        text += L"\">\n  <property-map>\n";
        for (int k = 0; k < 20; ++k) {
            text += L"   <property key=\"";
            text += kKeys[k];
            text += k % 3 == 0 ? L"\" type=\"double\" value=\"" : L"\" type=\"long\" value=\"";
            text += std::to_wstring(p * 37 + k);
            text += k % 3 == 0 ? L".25\"/>\n" : L"\"/>\n";
        }
        text += L"  </property-map>\n </parameter>\n";
    }
    text += L"</parameterlist>\n";
    return text;
}

const std::string& DocumentBytes()
{
    static const std::string bytes = "\xFF\xFE" + zk::EncodeUtf16Le(MakeParameterList());
    return bytes;
}

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * DocumentBytes().size()));
}

void ParseOurs(benchmark::State& state)
{
    const std::string& bytes = DocumentBytes();
    for (auto _ : state) {
        zk::XmlParseResult result;
        zk::XmlTreeNode root = zk::ParseXmlBytes(bytes, L"parameterlist", result);
        benchmark::DoNotOptimize(root.GetChildCount());
    }
    SetBytes(state);
}
BENCHMARK(ParseOurs)->Unit(benchmark::kMillisecond);

void ParsePugixml(benchmark::State& state)
{
    const std::string& bytes = DocumentBytes();
    for (auto _ : state) {
        pugi::xml_document document;
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf16_le);
        benchmark::DoNotOptimize(document.first_child());
    }
    SetBytes(state);
}
BENCHMARK(ParsePugixml)->Unit(benchmark::kMillisecond);

// Expat builds no tree; its handlers only count, so it is a lower bound.
void ParseExpat(benchmark::State& state)
{
    const std::string& bytes = DocumentBytes();
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        long elements = 0;
        XML_SetUserData(parser, &elements);
        XML_SetElementHandler(
            parser, [](void* data, const XML_Char*, const XML_Char**) { ++*static_cast<long*>(data); },
            [](void*, const XML_Char*) {});
        XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(elements);
    }
    SetBytes(state);
}
BENCHMARK(ParseExpat)->Unit(benchmark::kMillisecond);

struct StringWriter : pugi::xml_writer {
    std::string bytes;
    void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), size); }
};

void WriteOurs(benchmark::State& state)
{
    zk::XmlParseResult result;
    const zk::XmlTreeNode root = zk::ParseXmlBytes(DocumentBytes(), L"", result);
    for (auto _ : state) {
        const std::string bytes = zk::EncodeXmlDocument(root);
        benchmark::DoNotOptimize(bytes.data());
    }
    SetBytes(state);
}
BENCHMARK(WriteOurs)->Unit(benchmark::kMillisecond);

void WritePugixml(benchmark::State& state)
{
    const std::string& bytes = DocumentBytes();
    pugi::xml_document document;
    document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf16_le);
    for (auto _ : state) {
        StringWriter writer;
        document.save(writer, " ", pugi::format_indent | pugi::format_write_bom | pugi::format_no_declaration,
                      pugi::encoding_utf16_le);
        benchmark::DoNotOptimize(writer.bytes.data());
    }
    SetBytes(state);
}
BENCHMARK(WritePugixml)->Unit(benchmark::kMillisecond);

} // namespace
