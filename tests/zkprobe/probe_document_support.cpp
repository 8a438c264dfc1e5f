/*
 * Loads a parameter list file into a probe's document.
 */
#include "probe_document_support.h"

#include "probe.h"

#include "model/parameter_list_xml.h"
#include "zk/xml/xml_file.h"

namespace zkprobe {

bool ReadParameterListFile(const std::wstring& path, zkx::InverterDocumentCore& document)
{
    zk::XmlParseResult parsed;
    const zk::XmlTreeNode root = zk::ParseXmlFile(path, L"", parsed);
    zkx::ParameterListReadStatus status;
    // A parse error ends the test early, so ReadParameterList sees only a tree that parsed; both
    // failures give the same message.
    if (parsed.code != zk::XmlError::kNone || !zkx::ReadParameterList(root, *document.GetParameters(), &status)) {
        PrintError(L"zkprobe: cannot read the parameter list of " + path);
        return false;
    }
    document.Missing().MarkUnreadValues(path, status.unreadValues);
    return true;
}

} // namespace zkprobe
