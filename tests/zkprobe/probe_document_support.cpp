#include "probe_document_support.h"

#include "probe.h"

#include "model/parameter_list_xml.h"
#include "zk/xml/xml_file.h"

namespace zkprobe {

bool ReadParameterListFile(const std::wstring& path, zkx::InverterDocumentCore& document)
{
    zk::XmlParseResult parsed;
    const zk::XmlTreeNode root = zk::ParseXmlFile(path, L"", parsed);
    if (parsed.code != zk::XmlError::kNone || !zkx::ReadParameterList(root, *document.GetParameters())) {
        PrintError(L"zkprobe: cannot read the parameter list of " + path);
        return false;
    }
    return true;
}

} // namespace zkprobe
