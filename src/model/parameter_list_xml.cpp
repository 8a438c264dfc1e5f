#include "model/parameter_list_xml.h"

#include "zk/property/property_map.h"

namespace zkx {
namespace {

constexpr std::wstring_view kListElement = L"parameterlist";
constexpr std::wstring_view kObjectElement = L"parameter";
constexpr std::wstring_view kPropertyMapElement = L"property-map";
constexpr std::wstring_view kIdAttribute = L"id";
constexpr std::wstring_view kTypeAttribute = L"type";
constexpr std::wstring_view kValueAttribute = L"value";

bool ReadAttribute(const zk::XmlTreeNode& element, std::wstring_view name, std::wstring& text)
{
    text.assign(element.GetAttribute(name).value_or(L""));
    return true;
}

} // namespace

ParameterObjectXMLWriter::ParameterObjectXMLWriter(zk::XmlTreeNode& list) : element_(list.AddChild(kObjectElement)) {}

bool ParameterObjectXMLWriter::WriteId(std::wstring_view idText)
{
    element_.AddAttribute(kIdAttribute, idText);
    return true;
}

bool ParameterObjectXMLWriter::WriteProperties(const zk::PropertyMap& properties)
{
    // The map writer writes nothing for an empty map; the list keeps its shape.
    if (properties.IsEmpty()) {
        element_.AddChild(kPropertyMapElement);
        return true;
    }
    return zk::WritePropertyMap(element_, properties);
}

bool ParameterObjectXMLReader::ReadId(std::wstring& idText)
{
    return ReadAttribute(element_, kIdAttribute, idText);
}

bool ParameterObjectXMLReader::ReadValue(std::wstring& valueText)
{
    return ReadAttribute(element_, kValueAttribute, valueText);
}

bool ParameterObjectXMLReader::ReadType(std::wstring& kindName)
{
    return ReadAttribute(element_, kTypeAttribute, kindName);
}

bool ParameterObjectXMLReader::ReadProperties(zk::PropertyMap& properties)
{
    zk::ReadPropertyMap(element_, properties);
    return true;
}

ParameterObjectVectorXMLWriter::ParameterObjectVectorXMLWriter(zk::XmlTreeNode& node)
    : list_(node.IsEmpty() ? zk::XmlTreeNode() : node.AddChild(kListElement))
{
}

std::unique_ptr<ParameterObjectWriter> ParameterObjectVectorXMLWriter::CreateObjectWriter()
{
    return std::make_unique<ParameterObjectXMLWriter>(list_);
}

ParameterObjectVectorXMLReader::ParameterObjectVectorXMLReader(const zk::XmlTreeNode& node)
    : list_(node.GetChildAt(kListElement, 0))
{
}

bool ParameterObjectVectorXMLReader::Begin()
{
    position_ = 0;
    return !list_.IsEmpty();
}

ParameterObjectReader* ParameterObjectVectorXMLReader::NextObjectReader()
{
    const zk::XmlTreeNode element = list_.GetChild(kObjectElement, position_);
    if (element.IsEmpty())
        return nullptr;
    reader_.SetElement(element);
    return &reader_;
}

bool WriteParameterList(zk::XmlTreeNode& node, const ParameterObjectVector& vector, const std::vector<NativeID>* ids)
{
    ParameterObjectVectorXMLWriter writer(node);
    return writer.Write(vector, ids);
}

bool ReadParameterList(const zk::XmlTreeNode& node, ParameterObjectVector& vector, ParameterListReadStatus* status)
{
    ParameterObjectVectorXMLReader reader(node);
    const bool read = reader.Read(vector);
    if (status != nullptr)
        *status = reader.GetStatus();
    return read;
}

} // namespace zkx
