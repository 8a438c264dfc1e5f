// Oscilloscope elements come from document files the user picks. Whatever
// XML they hold must read without a crash; a read that succeeds leaves a
// finished recording, and writing it gives an element that reads back to
// the same samples.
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

void ReadAndRoundTrip(const zk::XmlTreeNode& parent, bool internal)
{
    zk::ScopeRawData raw(0, 0, false);
    zkx::ScopeData data(raw);
    if (!(internal ? zkx::ReadInternalScopeData(parent, data) : zkx::ReadScopeData(parent, data)))
        return;
    if (data.GetState() != zkx::ScopeData::eScopePaused || raw.GetNoOfSamples() > raw.GetMaxNoOfSamples())
        std::abort();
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
    ReadAndRoundTrip(root, false);
    ReadAndRoundTrip(root, true);
    return 0;
}
