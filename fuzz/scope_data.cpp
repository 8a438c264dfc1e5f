// Oscilloscope elements come from document files the user picks. Whatever
// XML they hold must read without a crash; a read that succeeds leaves a
// finished recording, and writing it gives an element that reads back to
// the same samples. Its plot at a geometry taken from the input keeps every
// column summary within the plot and its points.
#include "zk/scope/scope_raw_data.h"
#include "zk/xml/xml_parser.h"
#include "zkx/scope/scope_data.h"
#include "zkx/scope/scope_data_xml.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::wstring SampleItemsOf(const zk::XmlTreeNode& parent, const wchar_t* name)
{
    const zk::XmlTreeNode samples =
        parent.GetChildAt(name, 0).GetChildAt(L"RawData", 0).GetChildAt(L"Samples", 0);
    return std::wstring(samples.GetAttribute(L"SampleItems").value_or(L""));
}

// Width and height from the input's length and first bytes, up to 4095 x
// 1023 pixels, so the corpus reaches narrow, wide and empty plots.
void PlotAndCheck(zkx::ScopeData& data, std::uint32_t geometry)
{
    const auto width = static_cast<std::int32_t>(geometry & 0xFFF);
    const auto height = static_cast<std::int32_t>((geometry >> 12) & 0x3FF);
    data.SetPlotSize(width, height);
    data.UpdatePlotPoints();
    for (const std::uint32_t channel : data.GetUsedChannels()) {
        const zkx::ColumnEnvelope& envelope = data.GetColumnEnvelope(channel);
        const auto columns = envelope.Columns();
        if (columns.size() != static_cast<std::size_t>(width))
            std::abort();
        std::size_t filled = 0;
        for (const zkx::ColumnExtent& column : columns) {
            if (column.IsEmpty())
                continue;
            ++filled;
            if (column.first < column.min || column.first > column.max || column.last < column.min ||
                column.last > column.max)
                std::abort();
        }
        if (filled > data.GetPlotPointCount())
            std::abort();
    }
}

void ReadAndRoundTrip(const zk::XmlTreeNode& parent, bool internal, std::uint32_t geometry)
{
    zk::ScopeRawData raw(0, 0, false);
    zkx::ScopeData data(raw);
    if (!(internal ? zkx::ReadInternalScopeData(parent, data) : zkx::ReadScopeData(parent, data)))
        return;
    if (data.GetState() != zkx::ScopeData::eScopePaused || raw.GetNoOfSamples() > raw.GetMaxNoOfSamples())
        std::abort();
    PlotAndCheck(data, geometry);
    const wchar_t* name = internal ? L"InternalScopeRoot" : L"ScopeRoot";
    zk::XmlTreeNode written = zk::XmlTreeNode::CreateElement(L"Device");
    if (!(internal ? zkx::WriteInternalScopeData(written, data) : zkx::WriteScopeData(written, data)))
        std::abort();
    zk::ScopeRawData againRaw(0, 0, false);
    zkx::ScopeData again(againRaw);
    if (!(internal ? zkx::ReadInternalScopeData(written, again) : zkx::ReadScopeData(written, again)))
        std::abort();
    if (againRaw.GetNoOfSamples() != raw.GetNoOfSamples() || again.GetNoOfChannels() != data.GetNoOfChannels())
        std::abort();
    zk::XmlTreeNode rewritten = zk::XmlTreeNode::CreateElement(L"Device");
    internal ? zkx::WriteInternalScopeData(rewritten, again) : zkx::WriteScopeData(rewritten, again);
    if (SampleItemsOf(rewritten, name) != SampleItemsOf(written, name))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zk::XmlParseResult result;
    const zk::XmlTreeNode root =
        zk::ParseXmlBytes(std::string_view(reinterpret_cast<const char*>(data), size), L"", result);
    if (root.IsEmpty())
        return 0;
    std::uint32_t geometry = static_cast<std::uint32_t>(size) * 2654435761u;
    for (size_t i = 0; i < size && i < 4; ++i)
        geometry ^= std::uint32_t{data[i]} << (8 * i);
    ReadAndRoundTrip(root, false, geometry);
    ReadAndRoundTrip(root, true, geometry);
    return 0;
}
