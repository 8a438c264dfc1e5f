// The parameter model's hot paths beside plain baselines in the same run:
// writing and reading a parameter list of 1,000 objects with 20 properties
// each against pugixml doing the same work on the same text, and repeated
// key reads through the vector's lookup against std::unordered_map.
#include "model/parameter_list_xml.h"
#include "model/parameter_object_vector.h"
#include "zk/platform/c_locale.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_parser.h"
#include "zk/xml/xml_writer.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using zk::PropertySetMode;
using zk::VariantValue;

constexpr int kListObjects = 1000;
constexpr int kKeysPerObject = 20;

// The order matters: a key's position picks the kind of value FillObject stores under it, and the
// lookup benchmarks read the first kReadsPerObject entries.
const wchar_t* const kKeys[kKeysPerObject] = {
    L"value", L"value_2", L"limit_lo", L"limit_hi", L"unit", L"prec", L"label", L"def_name", L"usr_name", L"pwl_rd",
    L"pwl_wr", L"group", L"index", L"ucsel", L"group_index", L"formula", L"value_table", L"scale_lo", L"scale_hi",
    L"no_data_set",
};

void FillObject(zkx::ParameterObjectVector& vector, zkx::NativeID id, int n)
{
    vector.Create(id, nullptr);
    for (int k = 0; k < kKeysPerObject; ++k) {
        VariantValue value;
        // The kinds repeat every four keys, so an object holds five each of double, signed
        // integer, text and unsigned integer. For n = 3, "value" gets 1.11, "value_2" gets 3 * 37
        // + 1 = 112, "limit_lo" gets "text 3" and "limit_hi" gets 3 << 8 | 3 = 771.
        if (k % 4 == 0)
            value = VariantValue(n * 0.37 + k);
        else if (k % 4 == 1)
            value = VariantValue(int32_t{n * 37 + k});
        else if (k % 4 == 2)
            value = VariantValue(std::wstring(L"text ") + std::to_wstring(n));
        else
            value = VariantValue(uint32_t(n) << 8 | k);
        vector.SetProperty(id, kKeys[k], value, PropertySetMode::kCreateOrStore, nullptr);
    }
}

// Made once and kept for the whole run.
const zkx::ParameterObjectVector* NewFilledVector(int objects)
{
    // Each call allocates another vector and hands it to the caller. ListVector and LookupVector
    // call this from a static initializer, so each of them fills its vector only once.
    auto* vector = new zkx::ParameterObjectVector;
    for (int n = 0; n < objects; ++n)
        FillObject(*vector, zkx::MakeNativeId(2, static_cast<uint16_t>(n)), n);
    return vector;
}

const zkx::ParameterObjectVector& ListVector()
{
    static const zkx::ParameterObjectVector* vector = NewFilledVector(kListObjects);
    return *vector;
}

// The text comes from the library's own writer and is encoded once. Both read benchmarks parse it,
// and its length is the byte count behind all four list benchmarks.
const std::string& ListBytes()
{
    static const std::string bytes = [] {
        zk::XmlTreeNode device = zk::XmlTreeNode::CreateElement(L"Device");
        zkx::WriteParameterList(device, ListVector());
        return zk::EncodeXmlDocument(device);
    }();
    return bytes;
}

void SetBytes(benchmark::State& state)
{
    // The writers are rated by this length too, not by the size of what they produced, so equal
    // times give equal rates on both sides.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ListBytes().size()));
}

void WriteListOurs(benchmark::State& state)
{
    for (auto _ : state) {
        // The tree is rebuilt in every iteration, so the time covers building the nodes as well as
        // encoding them.
        zk::XmlTreeNode device = zk::XmlTreeNode::CreateElement(L"Device");
        zkx::WriteParameterList(device, ListVector());
        const std::string bytes = zk::EncodeXmlDocument(device);
        benchmark::DoNotOptimize(bytes.data());
    }
    SetBytes(state);
}
BENCHMARK(WriteListOurs)->Unit(benchmark::kMillisecond);

// pugixml may deliver a document in several pieces, so each call appends. The size is in bytes,
// even for UTF-16 output.
struct StringWriter : pugi::xml_writer {
    std::string bytes;
    void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), size); }
};

// The same tree from the same vector, values through the same text form.
void WriteListPugixml(benchmark::State& state)
{
    const zkx::ParameterObjectVector& vector = ListVector();
    for (auto _ : state) {
        // The values are turned into text directly in this loop, so the scope covers it all and
        // any locale-dependent number formatting uses the C decimal point.
        const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
        pugi::xml_document document;
        pugi::xml_node list = document.append_child("Device").append_child("parameterlist");
        for (int i = 0; i < vector.GetCount(); ++i) {
            char id[16];
            // Eight hex digits, the '#' and the terminator take 10 of the 16 bytes. An id of
            // 0x20003 becomes "#00020003", the form ReadListPugixml takes apart again.
            std::snprintf(id, sizeof id, "#%08x", vector.GetIdAt(i));
            pugi::xml_node parameter = list.append_child("parameter");
            parameter.append_attribute("id") = id;
            pugi::xml_node map = parameter.append_child("property-map");
            const zk::PropertyMap& properties = vector.GetAt(i)->GetProperties();
            for (int p = 0; p < properties.GetCount(); ++p) {
                const zk::PropertyMapEntry& entry = *properties.GetAt(p);
                pugi::xml_node property = map.append_child("property");
                // pugixml copies the string into the document, so the temporary UTF-8 text may die
                // at the end of the statement.
                property.append_attribute("key") = zk::WideToUtf8(entry.key).c_str();
                property.append_attribute("type") =
                    zk::WideToUtf8(VariantValue::GetKindName(entry.value.GetKind())).c_str();
                property.append_attribute("value") = zk::WideToUtf8(entry.value.ToString()).c_str();
            }
        }
        StringWriter writer;
        // The output is UTF-16 little endian with a byte order mark, one space of indent per level
        // and no XML declaration.
        document.save(writer, " ", pugi::format_indent | pugi::format_write_bom | pugi::format_no_declaration,
                      pugi::encoding_utf16_le);
        benchmark::DoNotOptimize(writer.bytes.data());
    }
    SetBytes(state);
}
BENCHMARK(WriteListPugixml)->Unit(benchmark::kMillisecond);

void ReadListOurs(benchmark::State& state)
{
    for (auto _ : state) {
        zk::XmlParseResult result;
        const zk::XmlTreeNode device = zk::ParseXmlBytes(ListBytes(), L"", result);
        // A new, empty vector in each iteration means that every object has to be created again
        // rather than overwritten.
        zkx::ParameterObjectVector vector;
        zkx::ReadParameterList(device, vector);
        benchmark::DoNotOptimize(vector.GetCount());
    }
    SetBytes(state);
}
BENCHMARK(ReadListOurs)->Unit(benchmark::kMillisecond);

// pugixml parses the same bytes; the objects are made and set as ours are.
void ReadListPugixml(benchmark::State& state)
{
    for (auto _ : state) {
        const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
        pugi::xml_document document;
        // load_buffer parses a private copy and leaves the shared bytes unchanged for the next
        // iteration. The encoding is stated, so pugixml does not have to detect it; ListBytes must
        // therefore be UTF-16 little endian.
        document.load_buffer(ListBytes().data(), ListBytes().size(), pugi::parse_default, pugi::encoding_utf16_le);
        zkx::ParameterObjectVector vector;
        // A missing element yields a null node with no children in pugixml, so the loop would run
        // zero times and leave the vector empty.
        for (const pugi::xml_node parameter : document.child("Device").child("parameterlist").children("parameter")) {
            // The + 1 steps over the leading '#', which every id must have: "#00020003" is read as
            // hexadecimal 20003.
            const zkx::NativeID id = static_cast<zkx::NativeID>(
                std::strtoul(parameter.attribute("id").value() + 1, nullptr, 16));
            // The object has to be created first, because the result of Find is dereferenced
            // straight away on the next line.
            vector.Create(id, nullptr);
            zk::PropertyMap& map = vector.Find(id)->GetProperties();
            for (const pugi::xml_node property : parameter.child("property-map").children("property")) {
                // This reverses the writer: the "type" attribute holds the kind's name and "value"
                // its text, and the two together give back a typed value.
                map.Set(zk::Utf8ToWide(property.attribute("key").value()),
                        VariantValue::FromTypedText(zk::Utf8ToWide(property.attribute("type").value()),
                                                    zk::Utf8ToWide(property.attribute("value").value())),
                        PropertySetMode::kCreateOrStore);
            }
        }
        benchmark::DoNotOptimize(vector.GetCount());
    }
    SetBytes(state);
}
BENCHMARK(ReadListPugixml)->Unit(benchmark::kMillisecond);

constexpr int kLookupObjects = 600;
// This must not exceed kKeysPerObject, since it bounds an index into kKeys. With 600 objects, one
// iteration makes 3,000 reads.
constexpr int kReadsPerObject = 5;

const zkx::ParameterObjectVector& LookupVector()
{
    static const zkx::ParameterObjectVector* vector = NewFilledVector(kLookupObjects);
    return *vector;
}

// The ids of a panel refresh: every parameter once, in vector order (Arg 0)
// or shuffled (Arg 1), as a sorted list would ask for them.
std::vector<zkx::NativeID> LookupOrder(bool shuffled)
{
    std::vector<zkx::NativeID> ids;
    for (int n = 0; n < kLookupObjects; ++n)
        ids.push_back(zkx::MakeNativeId(2, static_cast<uint16_t>(n)));
    // The generator is seeded with a constant, so both lookup benchmarks, which each build their
    // own list, ask for the ids in the same shuffled order.
    if (shuffled)
        std::shuffle(ids.begin(), ids.end(), std::mt19937(13));
    return ids;
}

// Five keys of each parameter, one parameter after another.
void ReadKeysThroughFind(benchmark::State& state)
{
    const zkx::ParameterObjectVector& vector = LookupVector();
    const std::vector<zkx::NativeID> order = LookupOrder(state.range(0) != 0);
    for (auto _ : state) {
        double sum = 0;
        for (const zkx::NativeID id : order) {
            for (int k = 0; k < kReadsPerObject; ++k)
                sum += vector.GetDouble(id, kKeys[k], 0.0);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookupObjects * kReadsPerObject);
}
BENCHMARK(ReadKeysThroughFind)->Arg(0)->Arg(1);

void ReadKeysThroughUnorderedMap(benchmark::State& state)
{
    const zkx::ParameterObjectVector& vector = LookupVector();
    // The index is filled before the timed loop, so only lookups are measured. It stores pointers
    // to objects the vector owns, which stay valid because nothing changes the vector after it is
    // filled.
    std::unordered_map<zkx::NativeID, const zkx::ParameterObject*> index;
    for (int i = 0; i < vector.GetCount(); ++i)
        index.emplace(vector.GetIdAt(i), vector.GetAt(i));
    const std::vector<zkx::NativeID> order = LookupOrder(state.range(0) != 0);
    for (auto _ : state) {
        double sum = 0;
        for (const zkx::NativeID id : order) {
            for (int k = 0; k < kReadsPerObject; ++k) {
                // The lookup is repeated for every key to match the other benchmark, which passes
                // the id on each read. Moved out of this loop, it would run once per parameter
                // instead of five times.
                const auto found = index.find(id);
                // An id that is not in the index adds 0.0, the same default the reads use for a
                // key.
                sum += found == index.end() ? 0.0 : found->second->GetDouble(kKeys[k], 0.0);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookupObjects * kReadsPerObject);
}
BENCHMARK(ReadKeysThroughUnorderedMap)->Arg(0)->Arg(1);

} // namespace
