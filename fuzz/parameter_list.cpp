// Parameter lists come inside every document file. Whatever XML arrives,
// reading must end with a consistent answer, and what was read must write
// to a text that reads back to itself.
#include "model/parameter_id_text.h"
#include "model/parameter_list_xml.h"
#include "model/parameter_object_vector.h"
#include "zk/xml/xml_parser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

std::wstring Written(const zkx::ParameterObjectVector& vector)
{
    zk::XmlTreeNode device = zk::XmlTreeNode::CreateElement(L"Device");
    if (!zkx::WriteParameterList(device, vector))
        std::abort();
    return device.ToXmlText();
}

void CheckStatus(bool read, const zkx::ParameterListReadStatus& status, const zkx::ParameterObjectVector& vector)
{
    using zkx::ParameterListReadResult;
    if (read != (status.result == ParameterListReadResult::kRead))
        std::abort();
    if (status.result == ParameterListReadResult::kBadId &&
        (status.element < 0 || zkx::ParseParameterIdText(status.idText).has_value()))
        std::abort();
    if (status.result == ParameterListReadResult::kNoList && vector.GetCount() != 0)
        std::abort();
    // A bad id never becomes an object: at most one object per element read.
    if (status.result == ParameterListReadResult::kBadId && vector.GetCount() > status.element)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zk::XmlParseResult parsed;
    const zk::XmlTreeNode root =
        zk::ParseXmlBytes(std::string_view(reinterpret_cast<const char*>(data), size), L"", parsed);

    zkx::ParameterObjectVector vector;
    zkx::ParameterListReadStatus status;
    const bool read = zkx::ReadParameterList(root, vector, &status);
    CheckStatus(read, status, vector);

    const std::wstring first = Written(vector);
    const zk::XmlTreeNode again = zk::ParseXmlString(first, L"", parsed);
    zkx::ParameterObjectVector reread;
    if (parsed.code != zk::XmlError::kNone || !zkx::ReadParameterList(again, reread) ||
        reread.GetCount() != vector.GetCount() || Written(reread) != first)
        std::abort();
    return 0;
}
